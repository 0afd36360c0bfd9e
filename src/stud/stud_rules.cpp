#include "stud/stud_rules.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "driver/conversions.h"
#include "driver/settings_callbacks.h"
#include "common/record.h"
#include "stud/dialog_tools.h"

namespace ps {

using namespace stud;

namespace {

// The counts per rank (2 .. A) that the deck-composition edits last showed
// as whole numbers. A text that is no whole number of cards ("x", "4.5")
// keeps its rank's count, so the five-of-a-kind pays follow the last
// readable composition.
std::array<std::int64_t, 13> keptDeckCounts{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

constexpr int kMostCardsOfRankInOneDeck = 4;

// Seeing four of the dealer's five cards is offered with one open card, one
// deck and five dealer cards only.
void applyFourCardViewRule(Dialog& d) {
  const bool allowed = d.selectedItem(kOpenDealerCards) == 2 && d.selectedItem(kDeckCount) == 1 &&
                       d.selectedItem(kDealerCards) == 1;
  if (!allowed) d.set(kViewFourDealerCards, false);
  setEnabled(d, kViewFourDealerCards, allowed);
}

void applyDealerRules(Dialog& d) {
  ApplyDealerDrawRule(d, kMinGame[0]);
  applyFourCardViewRule(d);
}

void readDeckComposition(const Dialog& d) {
  for (std::size_t r = 0; r < kDeckComposition.size(); ++r) {
    std::string text;
    d.get(kDeckComposition[r], text);
    if (auto count = ReadInteger(text)) keptDeckCounts[r] = *count;
  }
}

void applyOpenDealerCards(Dialog& d) {
  const int item = d.selectedItem(kOpenDealerCards);  // open cards + 1
  const bool noOpenCard = item == 1;
  const bool threeOrMoreOpen = item >= 4;
  // The dealer's fixed card is one of his open cards.
  if (noOpenCard) d.set(kDealerFixedCard, 1);
  setEnabled(d, kDealerFixedCard, !noOpenCard);
  if (threeOrMoreOpen) {
    d.set(kSimplifiedAlgorithm, false);
    d.set(kAceKingVersusAceKing, 1);
  }
  setEnabled(d, kSimplifiedAlgorithm, !threeOrMoreOpen);
  setEnabled(d, kAceKingVersusAceKing, !threeOrMoreOpen);
  // Showdowns tell the other boxes something only with one or two open cards.
  if (noOpenCard || threeOrMoreOpen) d.set(kInformationExchange, 1);
  setEnabled(d, kInformationExchange, !noOpenCard && !threeOrMoreOpen);
  // With all five cards open there is nothing to insure and no game to buy.
  const bool allOpen = item == 6;
  if (allOpen) {
    d.set(kInsurance, false);
    d.set(kBuyGame, 1);
  }
  setEnabled(d, kInsurance, !allOpen);
  setEnabled(d, kBuyGame, !allOpen);
  setEnabled(d, kSwitchMode, item <= 2);
  applyDealerRules(d);
}

}  // namespace

void RememberDeckComposition(const Dialog& d) { readDeckComposition(d); }

void CheckBetRange(Dialog& d, int id, int) {
  const int minItem = d.selectedItem(kMinBet), maxItem = d.selectedItem(kMaxBet);
  if (minItem > maxItem) {
    if (id == kMinBet) d.set(kMaxBet, minItem);
    else d.set(kMinBet, maxItem);
  }
  if (d.selectedItem(kMinBet) == d.selectedItem(kMaxBet)) {
    d.set(kMinGameDependsOnBet, false);
    setEnabled(d, kMinGameDependsOnBet, false);
    for (int list : kMinGame) setEnabled(d, list, true);
    setEnabled(d, kMinGameForAll, true);
    setEnabled(d, kSwitchMode, true);
  } else {
    // Boxes that switch cards cannot play different Bets.
    setEnabled(d, kMinGameDependsOnBet, true);
    d.set(kSwitchMode, 1);
    setEnabled(d, kSwitchMode, false);
  }
}

void ApplySwitchModeRules(Dialog& d, int id, int) {
  if (id != kSwitchMode) return;
  const bool switching = d.selectedItem(kSwitchMode) > 1;
  if (switching) {
    d.set(kSimplifiedAlgorithm, false);
    d.set(kPlayerFixedCard, 1);
    d.set(kDealerFixedCard, 1);
  }
  setEnabled(d, kSimplifiedAlgorithm, !switching);
  setEnabled(d, kPlayerFixedCard, !switching);
  setEnabled(d, kDealerFixedCard, !switching);
  // Cards are switched between pairs of boxes.
  for (int boxes : {kBoxesFrom, kBoxesTo}) {
    const int item = d.selectedItem(boxes);
    if (item % 2 == 1) d.set(boxes, item + 1);
  }
}

void ApplyDeckCount(Dialog& d, int id, int code) {
  const int decks = d.selectedItem(kDeckCount);
  const std::string cards = formatI(kMostCardsOfRankInOneDeck * decks, 2);
  for (int edit : kDeckComposition) d.set(edit, std::string_view(cards));
  applyDealerRules(d);
  CheckDeckComposition(d, id, code);
}

void CheckDeckComposition(Dialog& d, int, int) {
  readDeckComposition(d);
  const bool fiveOfAKind = std::any_of(keptDeckCounts.begin(), keptDeckCounts.end(),
                                       [](std::int64_t n) { return n > kMostCardsOfRankInOneDeck; });
  for (int pay : kFiveOfAKindPays) setEnabled(d, pay, fiveOfAKind);
}

void ApplySixthCardOptions(Dialog& d, int, int) {
  const bool secondAfterSixth = d.isChecked(kSecondExchangeAfterSixthCard);
  const bool sixthAfterExchange1 = d.isChecked(kSixthCardAfterExchange1);
  const bool thirdExchange = d.isChecked(kThirdExchangeAvailable);
  const bool afterSixthApplies = secondAfterSixth || (sixthAfterExchange1 && thirdExchange);
  if (!afterSixthApplies) d.set(kAfterSixthCard, 1);
  setEnabled(d, kAfterSixthCard, afterSixthApplies);
  if (d.selectedItem(kAfterSixthCard) == 3) {  // "7-я карта"
    for (int box : {kDoubleCombinations, kWrapAroundStraight}) {
      d.set(box, false);
      setEnabled(d, box, false);
    }
    if (secondAfterSixth) d.set(kThirdExchangeAvailable, false);
    setEnabled(d, kThirdExchangeAvailable, !secondAfterSixth);
  } else {
    for (int box : {kDoubleCombinations, kWrapAroundStraight, kThirdExchangeAvailable})
      setEnabled(d, box, true);
  }
}

void ApplySixthCardAfterExchange1(Dialog& d, int, int) {
  const bool on = d.isChecked(kSecondExchangeAfterExchange1);
  if (!on) d.set(kSixthCardAfterExchange1, false);
  setEnabled(d, kSixthCardAfterExchange1, on);
}

void ApplyCardCountRules(Dialog& d, int id, int) {
  if (id == kOpenDealerCards) {
    applyOpenDealerCards(d);
  } else if (id == kDealerCards || id == kMinGame[0]) {
    applyDealerRules(d);
  } else if (id == kPlayerCards) {
    // A four-card hand has no sixth card to buy.
    const bool fiveCards = d.selectedItem(kPlayerCards) != 1;
    if (!fiveCards) d.set(kSixthCardAvailable, false);
    setEnabled(d, kSixthCardAvailable, fiveCards);
  }
}

void SetAllFoldLoss(Dialog& d, int id, int) {
  std::string text;
  if (!d.get(id, text)) return;
  if (id == kFoldLossBeforeForAll) {
    for (int edit : kFoldLossBeforeExchange) d.set(edit, std::string_view(text));
  } else if (id == kFoldLossAfterForAll) {
    for (int edit : kFoldLossAfterExchange) d.set(edit, std::string_view(text));
  }
}

void SetAllSecondExchange(Dialog& d, int, int) {
  const bool on = d.isChecked(kSecondExchangeForAll);
  for (int box : kSecondExchangeAvailable) d.set(box, on);
}

}  // namespace ps
