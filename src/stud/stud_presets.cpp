#include "stud/stud_presets.h"

#include "platform/dialog.h"
#include "stud_eval/stud_side_tables.h"
#include "stud/dialog_tools.h"
#include "stud/stud_rules.h"

namespace ps {

namespace stud {

namespace {

using Ids = std::vector<int>;

template <std::size_t N>
Ids rowWithout(std::size_t skipped, const std::array<int, N>& ids, std::initializer_list<int> more = {}) {
  Ids r;
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (k != skipped && ids[k] != 0) r.push_back(ids[k]);
  r.insert(r.end(), more);
  return r;
}

const Ids kAllMinGames = row(kMinGame, {kMinGameForAll});
const Ids kCostsWithForAll = [] {
  Ids r = rowWithout(0, kExchangeCost);  // 1062 is never set
  r.push_back(kExchangeCostForAll);
  return r;
}();

// The Bet pays of both lines by pay column (Empty .. StraightFlush,
// FiveOfAKind, Royal); five of a kind is off until a deck holds five cards
// of a rank.
std::vector<Preset> betPayDefaults() {
  static const char* const pays[12] = {"1.0", "1.0", "1.0", "2.0",  "3.0",  "4.0",
                                       "5.0", "7.0", "20.0", "50.0", "20.0", "100.0"};
  std::vector<Preset> r;
  for (std::size_t c = 0; c < 12; ++c)
    r.push_back(text({kBetPayNoExchange[c], kBetPayAfterExchange[c]}, pays[c],
                     c == kFiveOfAKindPay ? Enable::Off : Enable::Keep));
  return r;
}

std::vector<Preset> buildDefaults() {
  std::vector<Preset> p = {
      // Top strip.
      text({kPlayerCards, kDealerCards}, "5"),
      text({kOpenDealerCards}, "1"),
      text({kMinBet, kMaxBet}, "2"),
      item({kPlayerFixedCard, kDealerFixedCard}, 1, Enable::On),
      text({kDeckCount}, "1"),
      check({kMinGameDependsOnBet}, false, Enable::Off),
      text(row(kDeckComposition), "4"),
      // Run panel.
      item({kBoxesFrom, kBoxesTo}, 1),
      item({kAdditionalCards}, 1, Enable::Off),
      text({kAccuracy}, "1"),
      position({kAccuracyBar}, 1),
      item({kInformationExchange}, 1, Enable::On),
      check({kExchangePruning}, true, Enable::On),
      check({kSimplifiedAlgorithm}, false, Enable::On),
      check({kWriteFiles}, true),
      // Kind-of-play grid: only the exchange of one card, at one ante.
      check({kExchangeAvailable[1]}, true, Enable::On),
      check(rowWithout(1, kExchangeAvailable), false, Enable::On),
      check({kExchangeAvailableForAll}, false),
      text(kCostsWithForAll, "1.0"),
      item(kAllMinGames, kMinGameAceKing, Enable::On),
      check(row(kAnteNotPaid, {kAnteNotPaidForAll}), false),
      check(row(kBlindExchange, {kBlindExchangeForAll}), false),
      check(row(kSecondExchangeAvailable), false, Enable::On),
      check({kSecondExchangeForAll}, false),
      check({kSixthCardAfterExchange1}, false, Enable::Off),
      item({kAfterSixthCard}, 1, Enable::Off),
  };
  for (auto& pay : betPayDefaults()) p.push_back(std::move(pay));
  std::vector<Preset> rest = {
      text(rowWithout(kFiveOfAKindPay, kNoGamePay, {kNoGamePayForAll}), "1.0"),
      text({kNoGamePay[kFiveOfAKindPay]}, "1.0", Enable::Off),
      text({kMaxPayout}, "201", Enable::On),
      check({kReturnDiscards}, false, Enable::On),
      // Fold losses: the ante.
      text(row(kFoldLossBeforeExchange, {kFoldLossBeforeForAll}), "1.0"),
      text(row(kFoldLossAfterExchange, {kFoldLossAfterForAll}), "1.0"),
      // Purchase and insurance: none.
      item({kBuyGame, kDealerDiscards, kSecondBuy}, 1, Enable::On),
      text({kBuyGameCost}, "1.0", Enable::On),
      text({kSecondBuyCost}, "2.0", Enable::Off),
      check({kBuyWithoutAnte, kBuyBlind, kInsurance, kSafeInsurance, kInsuranceOrBuy, kInsuranceWithoutAnte},
            false, Enable::On),
      text({kInsuranceCost}, "0.0", Enable::On),
      item({kInsurancePayout}, 6, Enable::On),  // "50%"
      item({kInsuranceFrom}, 6, Enable::On),    // "стрит"
      // Dealer and table rules.
      check({kDealerDraws}, false, Enable::Off),
      text({kViewFourDealerCardsCost}, "0.5", Enable::On),
      check({kDoubleCombinations, kWrapAroundStraight, kViewFourDealerCards, kDeucesBeatAnyPair,
             kAceKingPaysEven},
            false, Enable::On),
      item({kAceKingVersusAceKing}, 1, Enable::On),
      // Bottom row: no switch.
      check({kNoOneWayStraightDraw, kNoBluff}, false),
      item({kSwitchMode}, 1, Enable::On),
      text({kSwitchCost}, "2.0"),
      item({kAnteAfterSwitch}, 1),
  };
  for (auto& r : rest) p.push_back(std::move(r));
  return p;
}

// What the standards share.
const Ids kAnteNotPaidUpToSecondExchange = rowWithout(8, kAnteNotPaid);
std::vector<Preset> russianPurchaseAndInsurance() {
  // Purchase always, the second one as a bonus; safe insurance from three
  // of a kind, paying 100%.
  return {
      text({kSecondBuyCost}, "0.0"),     item({kBuyGame}, 2),        check({kInsurance}, true),
      item({kSecondBuy}, 2),             check({kSafeInsurance}, true), item({kInsuranceFrom}, 5),
      item({kInsurancePayout}, 11),
  };
}

std::vector<std::vector<Preset>> buildStandards() {
  std::vector<std::vector<Preset>> s(kRuleStandards + 1);
  // 2 "русский покер": exchanges of two, three and four cards and the sixth
  // card, no ante on any kind up to the second exchange, double combinations.
  s[2] = join(
      {
          check({1113, 1077, 1201, kSixthCardAvailable}, true),
          check({kExchangeAvailable[1]}, false),
          check(kAnteNotPaidUpToSecondExchange, true),
          text({kMaxPayout}, "300"),
          check({kDoubleCombinations}, true),
      },
      russianPurchaseAndInsurance());
  // 3 "покер 1,2,3": exchanges of one, two or three cards, no ante on two and three.
  s[3] = {
      check({1113, 1077}, true),
      check({1090, 1093}, true),
  };
  // 4 "балалайка (6+6)": only the sixth card, then a second exchange; the
  // dealer qualifies with "2-2" and discards his lowest card to a purchase.
  s[4] = {
      item(kAllMinGames, kMinGameFirstPair),
      check({kSixthCardAvailable, kSecondExchangeAfterSixthCard}, true),
      check({kExchangeAvailable[1]}, false),
      only({kAfterSixthCard}, Enable::On),
      item({kBuyGame}, 2),
      item({kDealerDiscards}, 2),
  };
  // 5 "европейский покер": four player cards, exchanges of one to four
  // cards, its own pays, half an ante lost by a fold before the exchange.
  s[5] = {
      text({kPlayerCards}, "4"),
      check({1077, 1113, 1201}, true),
      only({kSixthCardAvailable}, Enable::Off),
      text({1010, 1070}, "120.0"),
      text({1012}, "3.0"),
      text({1015, 1039}, "3.0"),
      text({1016, 1040}, "4.0"),
      text({1018, 1028}, "6.0"),
      text({1019, 1041}, "5.0"),
      text({1020, 1072}, "60.0"),
      text({1021}, "40.0"),
      text({kMaxPayout}, "300"),
      text(row(kFoldLossBeforeExchange, {kFoldLossBeforeForAll}), "0.5"),
  };
  // 6 "дро-покер": no open card, a drawing dealer who qualifies with "8-8",
  // free blind exchanges of one or two cards, lower pays.
  s[6] = {
      text({kOpenDealerCards}, "0"),
      only({kDealerFixedCard, kInformationExchange}, Enable::Off),
      item(kAllMinGames, 23),
      text(kCostsWithForAll, "0.0"),
      check({1088, 1091, 1113}, true),
      text({1015, 1039}, "1.0"),
      text({1016, 1040}, "2.0"),
      text({1019, 1041}, "3.0"),
      check({kDealerDraws}, true, Enable::On),
      only({kViewFourDealerCards}, Enable::Off),
  };
  // 7 "покер 5,6,7": four player cards, Bet 4, a second exchange after the
  // exchange of one card, the sixth card after it and then the seventh, a
  // third exchange for two antes.
  s[7] = {
      text({kPlayerCards}, "4"),
      text({kMinBet, kMaxBet}, "4"),
      only({kSixthCardAvailable}, Enable::Off),
      check({kThirdExchangeAvailable, kSecondExchangeAfterExchange1}, true),
      check({kSixthCardAfterExchange1}, true, Enable::On),
      item({kAfterSixthCard}, 3, Enable::On),
      text({1198}, "2.0"),
      only({kDoubleCombinations, kWrapAroundStraight}, Enable::Off),
  };
  // 8 "мультипокер": six decks (the deck composition follows at once), only
  // the sixth card, the dealer qualifies with "2-2", pays with five of a kind.
  Preset sixDecks = text({kDeckCount}, "6");
  sixDecks.then = &ApplyDeckCount;
  s[8] = {
      sixDecks,
      item(kAllMinGames, kMinGameFirstPair),
      check({kSixthCardAvailable}, true),
      check({kExchangeAvailable[1]}, false),
      text({1010, 1070}, "100.5"),
      text({1011, 1075}, "25.5"),
      text({1015, 1039}, "1.5"),
      text({1016, 1040}, "2.0"),
      text({1017, 1042}, "3.0"),
      text({1018, 1028}, "3.0"),
      text({1019, 1041}, "3.0"),
      text({1020, 1072}, "50.5"),
      text({1021, 1044}, "5.5"),
  };
  // 9 "покер свич": two boxes switching their top cards, double ante after
  // a switch, no exchange, no ante on any kind; purchase and insurance as in
  // "русский покер".
  s[9] = join(
      {
          only({kPlayerFixedCard, kDealerFixedCard, kSimplifiedAlgorithm}, Enable::Off),
          item({kBoxesTo, kBoxesFrom}, 2),
          check(row(kAnteNotPaid), true),
          check({kExchangeAvailable[1]}, false),
          item({kSwitchMode}, 2),
          item({kAnteAfterSwitch}, 3),
      },
      russianPurchaseAndInsurance());
  return s;
}

}  // namespace

const std::vector<Preset>& dialogDefaults() {
  static const std::vector<Preset> defaults = buildDefaults();
  return defaults;
}

const std::vector<Preset>& ruleStandard(int item) {
  static const std::vector<std::vector<Preset>> standards = buildStandards();
  return presetsOfItem(standards, item);
}

void applyPresets(Dialog& d, const std::vector<Preset>& presets, int id, int code) {
  for (const Preset& p : presets) {
    for (int target : p.ids) {
      switch (p.kind) {
        case Preset::Kind::Text: d.set(target, std::string_view(p.text)); break;
        case Preset::Kind::Item: d.set(target, p.number); break;
        case Preset::Kind::Check: d.set(target, p.number != 0); break;
        case Preset::Kind::Position: d.set(target, p.number, Attr::Position); break;
        case Preset::Kind::None: break;
      }
      if (p.enable != Enable::Keep) setEnabled(d, target, p.enable == Enable::On);
    }
    if (p.then) p.then(d, id, code);
  }
}

}  // namespace stud

void ApplyRuleStandard(Dialog& d, int id, int code) {
  const int standard = d.selectedItem(stud::kRuleStandard);
  stud::applyPresets(d, stud::dialogDefaults(), id, code);
  RememberDeckComposition(d);
  StudSideTables& tables = studSideTables();
  tables.resetMinGameByBet();
  tables.resetDoubleCombinationPays();
  stud::applyPresets(d, stud::ruleStandard(standard), id, code);
}

}  // namespace ps
