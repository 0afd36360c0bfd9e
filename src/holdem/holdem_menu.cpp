// The menu routine of hold'em.
#include "holdem/holdem_menu.h"

#include "driver/settings_callbacks.h"
#include "holdem/holdem_dialog.h"
#include "platform/dialog.h"

namespace ps {

void ShowHoldemSettings(int&) {
  Dialog& dialog = settingsDialog();
  if (!dialog.init(holdem::kSettingsDialog)) return;
  PrepareHoldemSettings(dialog);
  dialog.runModal();
}

}  // namespace ps
