#pragma once
// Menu routines of three-card poker and the bonus calculator.
namespace ps {
void ShowThreeCardSettings(int& checked);
void ShowBonusCalculator(int& checked);
}  // namespace ps
