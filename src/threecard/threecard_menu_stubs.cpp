// Placeholder menu routines until the three-card dialogs are built.
#include "threecard/threecard_menu.h"
namespace ps {
void ShowThreeCardSettings(int&) {}
void ShowBonusCalculator(int&) {}
}  // namespace ps
