#include "stud/joker_presets.h"

#include "platform/dialog.h"
#include "stud_eval/stud_side_tables.h"
#include "stud_shared/joker_controls.h"
#include "stud/joker_rules.h"
#include "stud/dialog_tools.h"

namespace ps {

namespace joker {

namespace {

using stud::check;
using stud::Enable;
using stud::item;
using stud::join;
using stud::only;
using stud::position;
using stud::Preset;
using stud::row;
using stud::text;

// The cells of a row of the exchange grid from the column `first` on.
template <std::size_t N>
std::vector<int> cellsFrom(std::size_t first, const std::array<int, N>& ids, std::initializer_list<int> more = {}) {
  std::vector<int> r(ids.begin() + first, ids.end());
  r.insert(r.end(), more);
  return r;
}

const std::vector<int> kAllMinGames = row(kMinGame, {kMinGameForAll});

// The Bet pays of both lines by pay column (the hidden Empty column is
// never written), and the same value in each line.
std::vector<Preset> betPays(const std::array<const char*, kPayColumns>& pays) {
  std::vector<Preset> r;
  for (int c = PayAceKing; c < kPayColumns; ++c)
    if (pays[c]) r.push_back(text({kBetPayNoExchange[c], kBetPayAfterExchange[c]}, pays[c]));
  return r;
}

std::vector<Preset> buildDefaults() {
  std::vector<Preset> p = {
      // Top row: one joker, the ace, one open dealer card.
      text({kOpenDealerCards}, "1"),
      text({kBet}, "2"),
      item({kPlayerFixedCard}, 1),
      item({kDealerFixedCard}, 1, Enable::On),
      item({kJokerCard}, kJokerCardAce),
      item({kJokerCount}, 1),
      check({kJokerHasNoSuitOrRank}, false, Enable::On),
      text({kPdocPercent}, "0.0"),
      text(row(kDeckComposition), "4"),
      // Exchange grid: only the exchange of one card, at one ante.
      check({kExchangeAvailable[1]}, true, Enable::On),
      check(cellsFrom(2, kExchangeAvailable), false, Enable::On),
      check({kExchangeAvailable[0], kExchangeAvailableForAll}, false),
      text(cellsFrom(1, kExchangeCost, {kExchangeCostForAll}), "1.0"),  // 1062 is never set
      item(kAllMinGames, 1),
      check(row(kAnteNotPaid, {kAnteNotPaidForAll}), false),
      check(row(kBlindExchange, {kBlindExchangeForAll}), false),
  };
  p = join(std::move(p), betPays({nullptr, "1.0", "1.0", "2.0", "3.0", "4.0", "5.0", "7.0", "20.0", "50.0", "0.0",
                                  "100.0", "100.0"}));
  return join(std::move(p),
              {
                  text(row(kNoGamePay, {kNoGamePayForAll}), "1.0"),
                  text({kMaxPayout}, "201"),
                  check({kJokerComboWithoutAnte}, false),
                  // Fold losses: the ante.
                  text(row(kFoldLossBeforeExchange, {kFoldLossBeforeForAll}), "1.0"),
                  text(row(kFoldLossAfterExchange, {kFoldLossAfterForAll}), "1.0"),
                  // Purchase and insurance: none.
                  check({kBuyGame}, false, Enable::On),
                  item({kDealerDiscards, kSecondBuy}, 1, Enable::On),
                  text({kBuyGameCost}, "1.0", Enable::On),
                  text({kSecondBuyCost}, "2.0", Enable::Off),
                  check({kBuyWithoutAnte, kBuyBlind, kInsurance, kSafeInsurance, kInsuranceOrBuy,
                         kInsuranceWithoutAnte},
                        false, Enable::On),
                  text({kInsuranceCost}, "0.0", Enable::On),
                  item({kInsurancePayout}, 6, Enable::On),  // "50%"
                  item({kInsuranceFrom}, 6, Enable::On),    // "стрит"
                  // Computation.
                  item({kBoxesFrom, kBoxesTo}, 1),
                  text({kAccuracy}, "1"),
                  position({kAccuracyBar}, 1),
                  item({kInformationExchange}, 1, Enable::On),
                  check({kExchangePruning, kSimplifiedAlgorithm}, true, Enable::On),
                  check({kWriteFiles}, true),
                  // Joker rules: a joker completes four to a straight or a flush.
                  item({kJokerPlusFourToStraight, kJokerPlusFourToFlush}, 2),
                  item({kJokerPlusFourToStraightFlush, kJokerPlusHighCard, kJokerPlusPair, kJokerPlusTwoPairs,
                        kJokerPlusTrips, kJokerPlusQuads},
                       1),
                  check({kJokerWild}, false, Enable::On),
                  text({kTwoJokersHighCard, kTwoJokersPairAndTrips, kThreeJokers}, ""),
              });
}

std::vector<std::vector<Preset>> buildStandards() {
  std::vector<std::vector<Preset>> s(kRuleStandards + 1);
  // 2 "j - 53 карта": the joker is a 53rd card, without suit or rank.
  s[2] = {
      item({kJokerCard}, kJokerCardFiftyThird),
      check({kJokerHasNoSuitOrRank}, true, Enable::Off),
  };
  // 3 "J-покер": any card may stand for the joker, which has no suit or
  // rank; the dealer qualifies with "2-2"; every joker rule at its
  // strongest, except that a joker and a pair make two pairs.
  s[3] = join(
      {
          text({kPdocPercent}, "5.4545"),
          check({kJokerHasNoSuitOrRank}, true),
          item({kJokerCard}, kJokerCardAny),
          item(kAllMinGames, kMinGameFirstPair),
          text({kMaxPayout}, "301"),
          item({kJokerPlusFourToStraightFlush, kJokerPlusHighCard, kJokerPlusTwoPairs, kJokerPlusQuads}, 2),
          item({kJokerPlusPair}, 2),
          item({kJokerPlusTrips}, 3),
      },
      betPays({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "15.0", "35.0", "150.0",
               "75.0", "75.0"}));
  // 4 "бешеные двойки": four jokers, the deuces; no exchange and no sixth
  // card; the dealer qualifies with "8-8"; every joker rule at its
  // strongest and the joker is any card.
  s[4] = join(
      {
          item({kJokerCount}, 3),
          item({kJokerCard}, 2),
          item(kAllMinGames, 16),
          only({kSixthCardAvailable}, Enable::Off),
          check({kExchangeAvailable[1]}, false),
          text({kMaxPayout}, "301"),
          item({kJokerPlusFourToStraightFlush, kJokerPlusHighCard, kJokerPlusTwoPairs, kJokerPlusQuads}, 2),
          item({kJokerPlusPair, kJokerPlusTrips}, 3),
          check({kJokerWild}, true),
          // What several jokers make, for four jokers.
          text({kTwoJokersHighCard}, kTwoJokersHighCardText),
          text({kTwoJokersPairAndTrips}, kTwoJokersPairAndTripsText),
          text({kThreeJokers}, kThreeJokersText),
      },
      betPays({nullptr, nullptr, nullptr, "1.0", "1.0", "2.0", "2.0", "3.0", "3.0", "10.0", "30.0", "50.0",
               nullptr}));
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

}  // namespace joker

void ApplyJokerRuleStandard(Dialog& d, int id, int code) {
  const int standard = d.selectedItem(joker::kRuleStandard);
  stud::applyPresets(d, joker::dialogDefaults(), id, code);
  studSideTables().resetJokerDoubleCombinationPays();
  stud::applyPresets(d, joker::ruleStandard(standard), id, code);
}

}  // namespace ps
