#pragma once
// A figure printed with every digit it has, so that two runs compare equal
// only when their doubles are the same.
#include <cstdio>
#include <string>

namespace pstest {

inline std::string fullPrecision(double v) {
  char s[40];
  std::snprintf(s, sizeof s, " %.17g", v);
  return s;
}

}  // namespace pstest
