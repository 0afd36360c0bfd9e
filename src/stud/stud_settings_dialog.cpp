// "&Правила" / "&келво": the settings dialog of the stud game without joker.
#include <string_view>
#include <utility>
#include <vector>

#include "driver/result_files.h"
#include "driver/settings_callbacks.h"
#include "stud_eval/stud_side_tables.h"
#include "stud/side_dialogs.h"
#include "stud/dialog_tools.h"
#include "stud/stud_menu.h"
#include "stud/stud_presets.h"
#include "stud/stud_rules.h"
#include "stud_solver/stud_solver.h"

namespace ps {

using namespace stud;

namespace {

using Items = std::vector<std::string_view>;

// Indexes a table of eleven strings, so from and to must lie in 0..10. For example, numbers(1, 8)
// gives "1".."8". The views point at string literals, which live for the whole program, so the
// returned items stay valid.
Items numbers(int from, int to) {
  static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  Items r;
  for (int n = from; n <= to; ++n) r.push_back(digits[n]);
  return r;
}

// Copies only the views; they still refer to whatever characters the array's elements refer to.
template <std::size_t N>
Items items(const std::array<std::string_view, N>& list) {
  return Items(list.begin(), list.end());
}

// Every list of the dialog with its items, in the order the dialog shows them.
std::vector<std::pair<int, Items>> dialogLists() {
  // Item 1, "x", is the item that the open-card and switch rules select when they reset a fixed
  // card with set(..., 1).
  const Items fixedCard{"x", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  // Item numbers are 1-based positions in these lists, and the rules read them that way. For
  // example, the open dealer cards list runs 0..5, so item 6 means all five open. The deck count
  // list runs 1..8, so item 3 makes ApplyDeckCount write 12 cards per rank.
  std::vector<std::pair<int, Items>> lists = {
      {kRuleStandard,
       {"стандарт", "русский покер", "покер 1,2,3", "балалайка (6+6)", "европейский покер", "дро-покер",
        "покер 5,6,7", "мультипокер", "покер свич"}},
      {kPlayerCards, {"4", "5"}},
      {kDealerCards, {"5", "6"}},
      {kOpenDealerCards, numbers(0, 5)},
      {kMinBet, numbers(0, 10)},
      {kMaxBet, numbers(0, 10)},
      {kDealerFixedCard, fixedCard},
      {kPlayerFixedCard, fixedCard},
      {kDeckCount, numbers(1, 8)},
      {kBoxesFrom, numbers(1, 8)},
      {kBoxesTo, numbers(1, 8)},
      {kAdditionalCards, numbers(0, 5)},
      {kInformationExchange, {"полный обмен инф.", "только вскрышки"}},
  };
  // Every minimum-game list and the "для всех" list get the same items, so one item number names
  // the same entry in each.
  for (int list : kMinGame) lists.emplace_back(list, items(kMinGameList));
  lists.emplace_back(kMinGameForAll, items(kMinGameList));
  std::vector<std::pair<int, Items>> rest = {
      {kAfterSixthCard, {"обмен 1-й", "обмен 2-х(обратно 1)", "7-я карта"}},
      {kBuyGame, {"нет", "есть всегда", "после 2-ого обмена"}},
      {kDealerDiscards, items(kDealerDiscardItems)},
      {kSecondBuy, items(kSecondBuyItems)},
      {kInsurancePayout, items(kInsurancePayoutItems)},
      {kInsuranceFrom, items(kInsuranceFromItems)},
      {kAceKingVersusAceKing, {"стандарт (по 3-й карте)", "всегда победа", "всегда ничья", "всегда проигрыш"}},
      {kSwitchMode, {"нет", "верхних карт", "любых карт"}},
      {kAnteAfterSwitch, {"антэ платится", "антэ не платится", "двойное антэ"}},
  };
  // Moved rather than copied; the lists after the minimum-game lists keep their order.
  for (auto& l : rest) lists.push_back(std::move(l));
  return lists;
}

// dialogLists is rebuilt on each call. Each list gets its item count, then its items at positions
// 1..count.
void fillLists(Dialog& d) {
  for (const auto& [id, items] : dialogLists()) {
    d.set(id, static_cast<int>(items.size()), Attr::ItemCount);
    for (std::size_t k = 0; k < items.size(); ++k) d.set(id, items[k], static_cast<int>(k) + 1);
  }
  // Selects "стандарт", the standard that adds nothing to the defaults.
  d.set(kRuleStandard, 1);
}

// The bound routines, 67 controls in all.
std::vector<Binding> dialogBindings() {
  // Several routines read the id they receive to tell their controls apart. For example,
  // CheckBetRange lets the other bound list follow, and SetAllFoldLoss picks the row to fill.
  // ApplyCardCountRules reacts to the first minimum-game list only.
  return {
      {ApplyRuleStandard, {kRuleStandard}},
      {ApplyCardCountRules, {kPlayerCards, kDealerCards, kOpenDealerCards, kMinGame[0]}},
      {CheckBetRange, {kMinBet, kMaxBet}},
      {OpenMinGameByBet, {kMinGameDependsOnBet}},
      {ApplySixthCardOptions, {kAfterSixthCard, kSixthCardAfterExchange1, kSecondExchangeAfterSixthCard,
                               kThirdExchangeAvailable}},
      {ApplySixthCardAfterExchange1, {kSecondExchangeAfterExchange1}},
      {SetAllSecondExchange, {kSecondExchangeForAll}},
      {SetAllExchangeAvailable, {kExchangeAvailableForAll}},
      {SetAllExchangeCost, {kExchangeCostForAll}},
      {SetAllMinGame, {kMinGameForAll}},
      {CopyAnteNotPaidRow, {kAnteNotPaid[0]}},
      {SetAllAnteNotPaid, {kAnteNotPaidForAll}},
      {SetAllBlindExchange, [] {
         // Called at once, so the blind-exchange row and its "для всех" control share one entry.
         auto r = ids(kBlindExchange);
         r.push_back(kBlindExchangeForAll);
         return r;
       }()},
      {SetAllNoGamePay, {kNoGamePayForAll}},
      {CopyPayAfterExchange, ids(kBetPayNoExchange)},
      {SetAllFoldLoss, {kFoldLossBeforeForAll, kFoldLossAfterForAll}},
      {CheckDeckComposition, ids(kDeckComposition)},
      {ApplyDeckCount, {kDeckCount}},
      {ApplySecondBuyMode, {kSecondBuy}},
      {ApplySwitchModeRules, {kSwitchMode}},
      {SyncAccuracyAndBoxes, {kBoxesFrom, kAccuracy, kAccuracyBar, kInformationExchange}},
      {OpenDoubleCombinations, {kDoubleCombinations}},
      {ClearResultFiles, {kClearFiles}},
      {SolveStudGame, {kCompute}},
  };
}

}  // namespace

// The lists are filled before the defaults because a Text preset can select a list item by its
// text. RememberDeckComposition then aligns the kept counts with the edits just written. Routines
// are bound only after this starting state is complete. If init fails, nothing is touched.
void ShowStudSettings(int&) {
  Dialog& d = settingsDialog();
  if (!d.init(kDialogId)) return;
  fillLists(d);
  setUpAccuracyBar(d);
  applyPresets(d, dialogDefaults());
  RememberDeckComposition(d);
  // The side tables go back to their defaults on each opening of the dialog.
  studSideTables().reset();
  setOpenExchangePrompt(&RunOpenExchangeDialog);
  bindAll(d, dialogBindings());
  d.runModal();
}

}  // namespace ps
