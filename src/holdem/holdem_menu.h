#pragma once
// The menu routine of hold'em.
namespace ps {
void ShowHoldemSettings(int& checked);
}  // namespace ps
