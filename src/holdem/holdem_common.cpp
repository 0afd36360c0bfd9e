/*
 * Implements the helpers that the hold'em and Omaha settings and results dialogs share: the
 * minimum-game list and its qualifying thresholds, the run panel defaults, the pay-row copy
 * routines and the filling of results figures. The pay routines are bound to dialog controls and
 * receive the id of the control that changed. They read that control's text and write it,
 * unchanged, into other edits.
 */
#include "holdem/holdem_common.h"

#include "driver/settings_callbacks.h"
#include "common/record.h"
#include "platform/dialog.h"

namespace ps {

using namespace holdem;

// List positions are 1-based, so item k shows kMinGameList[k - 1].
const std::array<std::string_view, kMinGameItems> kMinGameList{
    "x", "AK", "2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8", "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A"};

namespace {

constexpr int kFirstPairItem = 3;  // "2-2"

void setRow(Dialog& d, const std::array<int, kHandCategories>& ids, const std::string& text) {
  for (int id : ids) d.set(id, std::string_view(text));
}

void setNumber(Dialog& d, int id, double value, int width, int decimals) {
  d.set(id, std::string_view(fieldText(formatF(value, width, decimals))));
}

}  // namespace

// Items 0 and 1 give 0, and item 2 ("AK") gives 100. Pairs give 199 + item, so "2-2" (3) gives 202
// and "A-A" (15) gives 214.
double MinGameThreshold(int item) {
  if (item <= 1) return 0;
  if (item < kFirstPairItem) return 100;
  return 199 + item;
}

void FillMinGameList(Dialog& d, int id, int selectedItem) {
  d.set(id, kMinGameItems, Attr::ItemCount);
  for (int k = 1; k <= kMinGameItems; ++k) d.set(id, kMinGameList[k - 1], k);
  d.set(id, selectedItem);
}

void PrepareRunPanel(Dialog& d) {
  for (int id : {kBoxesFrom, kBoxesTo}) {
    d.set(id, kMaxBoxes, Attr::ItemCount);
    for (int i = 1; i <= kMaxBoxes; ++i) d.set(id, std::to_string(i), i);
    d.set(id, 1);
  }
  d.bind(kBoxesFrom, SyncAccuracyAndBoxes);
  d.set(kAccuracy, "1");
  d.bind(kAccuracy, SyncAccuracyAndBoxes);
  d.set(kAccuracyBar, 1, Attr::RangeMin);
  d.set(kAccuracyBar, kMaxAccuracy, Attr::RangeMax);
  d.set(kAccuracyBar, 1, Attr::Position);
  d.bind(kAccuracyBar, SyncAccuracyAndBoxes);
  d.set(kAccuracyBar, 1, Attr::SmallStep);
  d.set(kAccuracyBar, 1, Attr::BigStep);
}

void SetAllBetPay(Dialog& d, int, int) { setRow(d, kBetPays, d.text(kBetPaysForAll)); }

void CopyPayRows(Dialog& d, int id, const PayRowPair& rows) {
  // The "для всех" ids are tested first because they fill a whole row. A column edit outside the
  // game row changes nothing.
  if (id == rows.gameForAll) return setRow(d, rows.game, d.text(id));
  if (id == rows.noGameForAll) return setRow(d, rows.noGame, d.text(id));
  for (int c = 0; c < kHandCategories; ++c)
    if (rows.game[c] == id) d.set(rows.noGame[c], std::string_view(d.text(id)));
}

void SetAllAntePays(Dialog& d, int id, int) {
  CopyPayRows(d, id, {kAntePaysGame, kAntePaysNoGame, kAntePaysGameForAll, kAntePaysNoGameForAll});
}

void FillShowdownResults(Dialog& d, const ShowdownFigures& f, double minutes) {
  // Fractions become percent here: an expectedValue of 0.0123 shows as 1.230.
  setNumber(d, kResultsExpectedValue, f.expectedValue * 100.0, 10, 3);
  setNumber(d, kResultsDeviation, f.standardDeviation, 10, 3);
  setNumber(d, kResultsBetShare, f.betProbability * 100.0, 10, 3);
  setNumber(d, kResultsNoGame, f.noGameProbability * 100.0, 10, 3);
  setNumber(d, kResultsMinutes, minutes, 9, 2);
  for (int c = 0; c < kHandCategories; ++c)
    setNumber(d, kResultsDealerShares[c], f.dealerCategoryShare[c] * 100.0, 11, 5);
}

}  // namespace ps
