#pragma once
// Inside the dealer-outcome evaluator: the straights a dealer hand can make
// and the counts the closed forms take of them. Only the evaluator's own
// sources include this.
//   ordinary runs  2-3-4-5-6 .. T-J-Q-K-A (ordinaryRun(low), low 2..10),
//                  worth 500 + the second-highest rank (503 + low)
//   the wheel      A-2-3-4-5, worth 505
//   wrap-around    J-Q-K-A-2, Q-K-A-2-3, K-A-2-3-4 ("круговой стрит"), worth
//                  500 for the dealer
namespace ps::dealer {

struct StraightRun {
  int ranks[5];
};
inline constexpr StraightRun kWheel = {{14, 2, 3, 4, 5}};
inline constexpr StraightRun kBroadway = {{10, 11, 12, 13, 14}};
inline constexpr StraightRun kWrapRuns[3] = {{{11, 12, 13, 14, 2}}, {{12, 13, 14, 2, 3}}, {{13, 14, 2, 3, 4}}};
inline constexpr StraightRun ordinaryRun(int low) { return {{low, low + 1, low + 2, low + 3, low + 4}}; }

inline bool runContains(const StraightRun& run, int rank) {
  for (int r : run.ranks)
    if (r == rank) return true;
  return false;
}

// The card sets that complete `run` beside one open card of rank `open`:
// the product of the counts of its four other ranks; 0 when the run misses
// the open rank.
template <typename Counts>
double handsThroughOpenRank(const StraightRun& run, const Counts& n, int open) {
  double product = 1;
  bool throughOpen = false;
  for (int r : run.ranks) {
    if (r == open)
      throughOpen = true;
    else
      product *= n[r];
  }
  return throughOpen ? product : 0.0;
}

// Beside one open card O, the hidden sets of the ace-king class counted at
// rank r that are straights (so that a closed form can take them out):
// `through(run)` gives a run's sets through O. With O at most a queen the
// class holds the ace, the king, r and a lower card; with O a king or an ace
// it holds the partner of O, r and two lower cards.
template <typename Through>
double aceKingStraights(int r, int open, bool wrap, Through&& through) {
  const int o = open;
  double x = 0;
  if (r == 12) {
    if (o == 10 || o == 11 || o >= 13) x += through(kBroadway);
    if (wrap && (o <= 3 || o >= 11)) x += through(kWrapRuns[0]) + through(kWrapRuns[1]);
  } else if (r == 11) {
    if (o == 12) x += through(kBroadway) + (wrap ? through(kWrapRuns[0]) : 0.0);
  } else if (r == 4) {
    if (wrap && (o <= 3 || o >= 13)) x += through(kWrapRuns[2]);
  } else if (r == 3) {
    if (wrap && (o == 4 || o == 12)) x += through(kWrapRuns[2]) + through(kWrapRuns[1]);
  }
  return x;
}

}  // namespace ps::dealer
