#pragma once
// The seven-rank table of the hold'em tests, filled once per test program.
#include "holdem/holdem_rank_values.h"

namespace hetest {

inline const ps::RankPatternValues& sharedTable() {
  static ps::RankPatternValues t;
  if (!t.filled()) t.fill(8);
  return t;
}

}  // namespace hetest
