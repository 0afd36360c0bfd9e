/*
 * Routines bound to controls of the joker stud settings dialog, each called with the dialog, the
 * id of the control that fired and a callback code. Each reads the firing control or a related
 * selection and rewrites dependent selections, item texts, checks and enabled states; the dialog
 * is the only state they share.
 */
#include "stud/joker_rules.h"

#include <string>

#include "driver/settings_callbacks.h"
#include "platform/dialog.h"
#include "stud_shared/joker_controls.h"
#include "stud/dialog_tools.h"

namespace ps {

using namespace joker;
using stud::setEnabled;

namespace {

// Items of the joker-count list: "1", "2", "4".
constexpr int kOneJoker = 1, kFourJokers = 3;

}  // namespace

void ApplyJokerWild(Dialog& d, int, int) {
  if (!d.isChecked(kJokerWild)) return;
  // The strongest reading of every rule: the joker is any card it needs.
  static constexpr std::pair<int, int> kStrongest[] = {
      {kJokerPlusHighCard, 2}, {kJokerPlusPair, 3},           {kJokerPlusTwoPairs, 2},
      {kJokerPlusTrips, 3},    {kJokerPlusQuads, 2},          {kJokerPlusFourToStraight, 2},
      {kJokerPlusFourToFlush, 2}, {kJokerPlusFourToStraightFlush, 2},
  };
  // Items count from 1 in fill order, so {kJokerPlusPair, 3} selects "тройка" and
  // {kJokerPlusFourToStraightFlush, 2} selects "с-флеш".
  for (const auto& [list, item] : kStrongest) d.set(list, item);
}

void ApplyJokerCount(Dialog& d, int id, int) {
  switch (id) {
    case kJokerPlusFourToFlush:
      // Four to a straight flush with a joker is no better than four to a
      // flush with one, so its lower choice takes the same name.
      if (d.selectedItem(kJokerPlusFourToFlush) == 1) {
        // Item 1 of the flush list is "пустая": item 1 of the straight-flush list is renamed to
        // match and selected; any other choice restores "флеш" and keeps the selection.
        d.set(kJokerPlusFourToStraightFlush, "пустая", 1);
        d.set(kJokerPlusFourToStraightFlush, 1);
      } else {
        d.set(kJokerPlusFourToStraightFlush, "флеш", 1);
      }
      return;
    case kJokerCard:
      if (d.selectedItem(kJokerCard) == kJokerCardFiftyThird) {
        // The 53rd card forces the box on and locks it; any other card only unlocks it, keeping
        // its check.
        d.set(kJokerHasNoSuitOrRank, true);
        setEnabled(d, kJokerHasNoSuitOrRank, false);
      } else {
        setEnabled(d, kJokerHasNoSuitOrRank, true);
      }
      return;
    case kJokerCount: {
      // Items 1, 2 and 3 mean one, two and four jokers; a value below 1 falls through both
      // branches and changes nothing.
      const int n = d.selectedItem(kJokerCount);
      if (n == kOneJoker) {
        setEnabled(d, kSixthCardAvailable, true);
        d.set(kTwoJokersHighCard, "");
        d.set(kTwoJokersPairAndTrips, "");
        d.set(kThreeJokers, "");
        d.set(kExchangePruning, true);
      } else if (n > kOneJoker) {
        setEnabled(d, kSixthCardAvailable, false);
        d.set(kSixthCardAvailable, false);
        d.set(kTwoJokersHighCard, kTwoJokersHighCardText);
        d.set(kTwoJokersPairAndTrips, kTwoJokersPairAndTripsText);
        // The three-joker text shows only with four jokers (item 3); with two it is emptied.
        d.set(kThreeJokers, n == kFourJokers ? kThreeJokersText : "");
        d.set(kExchangePruning, false);
      }
      return;
    }
    default: return;
  }
}

void ApplyOpenCards(Dialog& d, int id, int) {
  if (id != kOpenDealerCards) return;
  switch (d.selectedItem(kOpenDealerCards)) {
    case 1:  // "0": nothing of the dealer's hand is seen
      // Item 1 is "0": both controls are put on item 1 and locked; item 2 unlocks them without
      // moving their selections.
      d.set(kDealerFixedCard, 1);
      setEnabled(d, kDealerFixedCard, false);
      d.set(kInformationExchange, 1);
      setEnabled(d, kInformationExchange, false);
      return;
    case 2:  // "1"
      setEnabled(d, kDealerFixedCard, true);
      setEnabled(d, kInformationExchange, true);
      return;
    default: return;
  }
}

void SetAllJokerFoldLoss(Dialog& d, int id, int) {
  const bool before = id == kFoldLossBeforeForAll;
  if (!before && id != kFoldLossAfterForAll) return;
  std::string text;
  d.get(id, text);
  // The typed text is copied unparsed into every cell of the row of whichever "для всех" edit
  // fired.
  for (int cell : before ? kFoldLossBeforeExchange : kFoldLossAfterExchange) d.set(cell, std::string_view(text));
}

void SetAllJokerExchangeAvailable(Dialog& d, int id, int code) {
  SetAllExchangeAvailable(d, id, code);
  // After the shared copy, two or four jokers clear the sixth-card box again, so the row copy
  // cannot leave it checked.
  if (d.selectedItem(kJokerCount) > kOneJoker) d.set(kSixthCardAvailable, false);
}

}  // namespace ps
