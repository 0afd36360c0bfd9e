#pragma once
// Menu routines of hold'em and Omaha.
namespace ps {
void ShowHoldemSettings(int& checked);
void ShowOmahaSettings(int& checked);
}  // namespace ps
