// Hold'em and Omaha have no dialogs yet: their menu entries do nothing.
#include "holdem/holdem_menu.h"
namespace ps {
void ShowHoldemSettings(int&) {}
}  // namespace ps
