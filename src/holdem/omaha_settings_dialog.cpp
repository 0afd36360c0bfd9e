// The Omaha settings dialog: defaults and bindings.
#include <string>

#include "app/shared/result_files.h"
#include "app/shared/settings_callbacks.h"
#include "holdem/holdem_menu.h"
#include "holdem/omaha_controls.h"
#include "holdem/omaha_dialogs.h"
#include "platform/dialog.h"

namespace ps {

using namespace omaha;

namespace {

// The accuracy scroll bar's range maximum, the same as the top of the settings' accuracy range
// 1..1000.
constexpr int kMaxAccuracy = 1000;
constexpr int kBoxCountItems = 8;

// The ante pays of a column, high card .. royal; both rows start equal.
constexpr std::array<const char*, 11> kAntePayDefaults{"1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
                                                       "2.0", "2.0", "10.0", "50.0", "100.0"};

}  // namespace

void PrepareOmahaSettings(Dialog& d) {
  d.set(kBet, "2");
  d.set(kMaxPayout, "1000");
  // The item count is set before the items. Items are numbered from 1, so item i + 1 holds
  // kMinGameItems[i] and selection 8 is "7-7".
  d.set(kMinGame, static_cast<int>(kMinGameItems.size()), Attr::ItemCount);
  for (std::size_t i = 0; i < kMinGameItems.size(); ++i) d.set(kMinGame, kMinGameItems[i], static_cast<int>(i) + 1);
  d.set(kMinGame, kDefaultMinGameItem);
  d.set(kBlindBet, false);
  // Every rank starts at four cards, and each count is bound to ClampDeckCounts.
  for (int id : kDeckCounts) {
    d.set(id, "4");
    d.bind(id, ClampDeckCounts);
  }
  for (int id : kBetPays) d.set(id, "1.0");
  // Both ante rows take the same defaults, which are also the values DefaultOmahaSettings gives.
  for (std::size_t c = 0; c < kAntePayDefaults.size(); ++c) {
    d.set(kAntePaysNoGame[c], kAntePayDefaults[c]);
    d.set(kAntePaysWithGame[c], kAntePayDefaults[c]);
  }
  // Both box lists get the items "1" .. "8", and each starts at item 1.
  for (int id : {kBoxesFrom, kBoxesTo}) {
    d.set(id, kBoxCountItems, Attr::ItemCount);
    for (int i = 1; i <= kBoxCountItems; ++i) d.set(id, std::to_string(i), i);
    d.set(id, 1);
  }
  // The first box list, the accuracy edit and the scroll bar share SyncAccuracyAndBoxes. The
  // second box list is not bound.
  d.bind(kBoxesFrom, SyncAccuracyAndBoxes);
  d.set(kAccuracy, "1");
  d.bind(kAccuracy, SyncAccuracyAndBoxes);
  // The bar starts at 1, matching the edit's "1", and moves by 1 for both small and big steps.
  d.set(kAccuracyBar, 1, Attr::Position);
  d.set(kAccuracyBar, kMaxAccuracy, Attr::RangeMax);
  d.bind(kAccuracyBar, SyncAccuracyAndBoxes);
  d.set(kAccuracyBar, 1, Attr::SmallStep);
  d.set(kAccuracyBar, 1, Attr::BigStep);
  d.set(kWriteFiles, false);
  d.bind(kClearFiles, ClearResultFiles);
}

void ShowOmahaSettings(int&) {
  Dialog& dialog = settingsDialog();
  // If the resource cannot be loaded, the dialog is not shown.
  if (!dialog.init(kSettingsDialogId)) return;
  PrepareOmahaSettings(dialog);
  dialog.runModal();
}

}  // namespace ps
