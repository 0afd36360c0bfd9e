#pragma once
// A three-card hand valued the slow, obvious way, without the solver's hand
// values: the reference of the tests.
#include <algorithm>
#include <cstdint>

namespace tctest {

// A hand's strength, written without the solver's hand values: category
// (straight flush 6, trips 5, straight 4, flush 3, pair 2, high card 1) and
// the ranks that break ties, packed so that a larger key is a better hand.
struct RefHand {
  int key;       // comparison key
  int category;  // 1..6 as above
  bool royal;    // A-K-Q of one suit
  bool qualifies;
  int r[3];      // ranks, highest first
  std::uint64_t mask;
};

inline RefHand referenceHand(int c0, int c1, int c2) {
  int r[3] = {c0 / 4 + 2, c1 / 4 + 2, c2 / 4 + 2};
  std::sort(r, r + 3, [](int a, int b) { return a > b; });
  const bool flush = c0 % 4 == c1 % 4 && c1 % 4 == c2 % 4;
  const bool distinct = r[0] != r[1] && r[1] != r[2];
  const bool wheel = r[0] == 14 && r[1] == 3 && r[2] == 2;
  const bool straight = distinct && (r[0] - r[2] == 2 || wheel);
  const int top = wheel ? 3 : r[0];
  RefHand h{};
  std::copy(r, r + 3, h.r);
  h.mask = (1ull << c0) | (1ull << c1) | (1ull << c2);
  int detail;
  if (straight && flush) h.category = 6, detail = top;
  else if (r[0] == r[2]) h.category = 5, detail = r[0];
  else if (straight) h.category = 4, detail = top;
  else if (flush) h.category = 3, detail = r[0] * 225 + r[1] * 15 + r[2];
  else if (r[0] == r[1]) h.category = 2, detail = r[0] * 15 + r[2];
  else if (r[1] == r[2]) h.category = 2, detail = r[1] * 15 + r[0];
  else h.category = 1, detail = r[0] * 225 + r[1] * 15 + r[2];
  h.key = h.category * 10000 + detail;
  h.royal = straight && flush && r[0] == 14 && r[2] == 12;
  h.qualifies = h.category > 1 || r[0] >= 12;
  return h;
}

// The card code of the solver (10 * rank + suit 1..4) of reference card c.
inline int cardCode(int c) { return 10 * (c / 4 + 2) + c % 4 + 1; }

}  // namespace tctest
