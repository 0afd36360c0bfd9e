#pragma once
// Menu routines of the stud games.
namespace ps {
void ShowStudSettings(int& checked);
void ShowJokerSettings(int& checked);
}  // namespace ps
