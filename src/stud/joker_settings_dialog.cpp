// "&Правила" / "&покер с джокером": the settings dialog of the stud game
// with jokers.
#include <string_view>
#include <vector>

#include "driver/result_files.h"
#include "driver/settings_callbacks.h"
#include "joker_solver/joker_solver.h"
#include "stud_eval/stud_side_tables.h"
#include "stud_shared/joker_controls.h"
#include "stud/joker_presets.h"
#include "stud/joker_rules.h"
#include "stud/dialog_tools.h"
#include "stud/stud_menu.h"

namespace ps {

using namespace joker;

namespace {

// Item 1 is "0" and item 2 is "1", the two cases ApplyOpenCards handles.
constexpr std::array<std::string_view, 2> kOpenCardItems{"0", "1"};
constexpr std::array<std::string_view, 8> kBoxItems{"1", "2", "3", "4", "5", "6", "7", "8"};

// Must run before applyPresets, whose item presets select by number in these lists.
void fillLists(Dialog& d) {
  using stud::fillList;
  fillList(d, kRuleStandard, kRuleStandardItems);
  // Item 1 is the first rule standard, the one made of the defaults alone.
  d.set(kRuleStandard, 1);
  fillList(d, kOpenDealerCards, kOpenCardItems);
  fillList(d, kJokerCard, kJokerCardItems);
  fillList(d, kJokerCount, kJokerCountItems);
  fillList(d, kDealerFixedCard, kFixedCardItems);
  fillList(d, kPlayerFixedCard, kFixedCardItems);
  // Each minimum-game list and the "для всех" list share one item set, so an item number means the
  // same game in each.
  for (int list : kMinGame) fillList(d, list, kMinGameItems);
  fillList(d, kMinGameForAll, kMinGameItems);
  fillList(d, kDealerDiscards, stud::kDealerDiscardItems);
  fillList(d, kSecondBuy, stud::kSecondBuyItems);
  fillList(d, kInsurancePayout, stud::kInsurancePayoutItems);
  fillList(d, kInsuranceFrom, stud::kInsuranceFromItems);
  fillList(d, kInformationExchange, kInformationExchangeItems);
  fillList(d, kBoxesFrom, kBoxItems);
  fillList(d, kBoxesTo, kBoxItems);
  // These item orders are what ApplyJokerWild's item numbers point at; for example, item 3 of
  // kJokerPlusTrips is "карэ".
  fillList(d, kJokerPlusFourToStraight, std::array<std::string_view, 2>{"пустая", "стрит"});
  fillList(d, kJokerPlusFourToFlush, std::array<std::string_view, 2>{"пустая", "флеш"});
  // Item 1 "флеш" is the one ApplyJokerCount renames to "пустая" and back.
  fillList(d, kJokerPlusFourToStraightFlush, std::array<std::string_view, 2>{"флеш", "с-флеш"});
  fillList(d, kJokerPlusHighCard, std::array<std::string_view, 2>{"пустая", "пара"});
  fillList(d, kJokerPlusPair, std::array<std::string_view, 3>{"пара", "2 пары", "тройка"});
  fillList(d, kJokerPlusTwoPairs, std::array<std::string_view, 2>{"2 пары", "фул"});
  fillList(d, kJokerPlusTrips, std::array<std::string_view, 3>{"тройка", "фул", "карэ"});
  fillList(d, kJokerPlusQuads, std::array<std::string_view, 2>{"карэ", "покер"});
}

// Each routine is bound to every id in its list; one bound to several ids learns which fired from
// its id argument, as ApplyJokerCount and SetAllJokerFoldLoss dispatch on it.
std::vector<stud::Binding> dialogBindings() {
  using stud::ids;
  return {
      {ApplyJokerRuleStandard, {kRuleStandard}},
      {ApplyOpenCards, {kOpenDealerCards}},
      {ApplyJokerCount, {kJokerCard, kJokerCount, kJokerPlusFourToFlush}},
      {ApplyJokerWild, {kJokerWild}},
      {ClampJokerDeckCounts, ids(kDeckComposition)},
      {SetAllJokerExchangeAvailable, {kExchangeAvailableForAll}},
      {SetAllExchangeCost, {kExchangeCostForAll}},
      {SetAllMinGame, {kMinGameForAll}},
      {CopyAnteNotPaidRow, {kAnteNotPaid[0]}},
      {SetAllAnteNotPaid, {kAnteNotPaidForAll}},
      {SetAllBlindExchange, {kBlindExchange[0], kBlindExchangeForAll}},
      {CopyPayAfterExchange, ids(kBetPayNoExchange)},
      {SetAllNoGamePay, {kNoGamePayForAll}},
      {SetAllJokerFoldLoss, {kFoldLossBeforeForAll, kFoldLossAfterForAll}},
      {ApplySecondBuyMode, {kSecondBuy}},
      {SyncAccuracyAndBoxes, {kBoxesFrom, kAccuracy, kAccuracyBar}},
      {ClearResultFiles, {kClearFiles}},
      {SolveJokerStudGame, {kCompute}},
  };
}

}  // namespace

// The int argument is not used.
void ShowJokerSettings(int&) {
  Dialog& d = settingsDialog();
  // If the dialog cannot be set up, nothing is filled or shown.
  if (!d.init(kDialogId)) return;
  fillLists(d);
  stud::setUpAccuracyBar(d);
  // Lists, then the accuracy bar, then the defaults; the routines are bound only after every value
  // is in place.
  stud::applyPresets(d, dialogDefaults());
  // The side table's joker double-combination pays go back to their reset state at each opening
  // too.
  studSideTables().resetJokerDoubleCombinationPays();
  stud::bindAll(d, dialogBindings());
  // The bound routines act while the dialog runs.
  d.runModal();
}

}  // namespace ps
