// The joker game's settings dialog is not built yet: its menu entry does nothing.
#include "stud/stud_menu.h"
namespace ps {
void ShowJokerSettings(int&) {}
}  // namespace ps
