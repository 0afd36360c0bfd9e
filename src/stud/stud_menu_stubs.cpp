// Placeholder menu routines until the stud dialogs are built.
#include "stud/stud_menu.h"
namespace ps {
void ShowStudSettings(int&) {}
void ShowJokerSettings(int&) {}
}  // namespace ps
