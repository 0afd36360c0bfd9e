#pragma once
// The menu routine of Omaha.
namespace ps {
void ShowOmahaSettings(int& checked);
}  // namespace ps
