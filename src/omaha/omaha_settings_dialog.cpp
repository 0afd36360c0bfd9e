// The Omaha settings dialog: defaults and bindings.
#include <array>

#include "driver/result_files.h"
#include "driver/settings_callbacks.h"
#include "omaha/omaha_dialogs.h"
#include "omaha/omaha_menu.h"
#include "platform/dialog.h"

namespace ps {

using namespace holdem;
using namespace omaha;

namespace {

// The ante pays by category, high card .. royal; both rows start equal.
constexpr std::array<const char*, kHandCategories> kAntePayDefaults{"1.0", "1.0", "1.0",  "1.0",  "1.0",  "1.0",
                                                                    "2.0", "2.0", "10.0", "50.0", "100.0"};

}  // namespace

// Puts the defaults into the dialog and binds its handlers; these are the values ReadOmahaSettings
// reads back when Compute runs. Both ante rows start from kAntePayDefaults, so the game and
// no-game pays begin equal.
void PrepareOmahaSettings(Dialog& d) {
  d.set(kBet, "2");
  d.set(kMaxPayout, "1000");
  FillMinGameList(d, kBetMinGame, kDefaultMinGameItem);
  d.set(kBlindBet, false);
  for (int id : kDeckCounts) {
    d.set(id, "4");
    d.bind(id, ClampDeckCounts);
  }
  for (int id : kBetPays) d.set(id, "1.0");
  d.bind(kBetPaysForAll, SetAllBetPay);
  for (int c = 0; c < kHandCategories; ++c) {
    d.set(kAntePaysNoGame[c], kAntePayDefaults[c]);
    d.set(kAntePaysGame[c], kAntePayDefaults[c]);
    d.bind(kAntePaysGame[c], SetAllAntePays);
  }
  d.bind(kAntePaysNoGameForAll, SetAllAntePays);
  d.bind(kAntePaysGameForAll, SetAllAntePays);
  PrepareRunPanel(d);
  d.set(kWriteFiles, false);
  d.bind(kClearFiles, ClearResultFiles);
  // Compute passes the dialog to SolveOmahaGame, which reads these fields back and runs the
  // passes.
  d.bind(kCompute, SolveOmahaGame);
}

// The checked argument is not read. The shared settings dialog is reused, and if it cannot be
// initialised the call returns without showing anything.
void ShowOmahaSettings(int&) {
  Dialog& dialog = settingsDialog();
  if (!dialog.init(kSettingsDialog)) return;
  PrepareOmahaSettings(dialog);
  dialog.runModal();
}

}  // namespace ps
