#pragma once
// The Omaha game played with real cards, for the tests: a deck of ranks
// with four suits each, deals, and the result of a showdown by the rules,
// all from the plain evaluation of omaha_reference.h.
#include <algorithm>
#include <cmath>
#include <array>
#include <random>
#include <thread>
#include <vector>

#include "omaha/omaha_solver.h"
#include "omaha_reference.h"

namespace omahatest {

// Every card of the ranks low .. 14, four suits each (codes 10 * rank + suit).
inline std::vector<int> deckOf(int low) {
  std::vector<int> deck;
  for (int r = low; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) deck.push_back(10 * r + s);
  return deck;
}

// The settings' deck: four cards of each rank low .. 14.
inline ps::OmahaSettings settingsWithDeck(int low) {
  ps::OmahaSettings s = ps::DefaultOmahaSettings();
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = r >= low ? 4 : 0;
  return s;
}

// The player's result in antes when he bets with `player` (hole cards
// h[0..2]) against `dealer` on `board`.
inline double showdownResult(const ps::OmahaSettings& s, const int* player, const int* dealer, const int* board) {
  const double vp = referenceOmaha(player, board), vd = referenceOmaha(dealer, board);
  const int c = static_cast<int>(vp / 100);
  const ps::PayoffRules& p = s.payoff;
  double x;
  if (vd < p.betThreshold) x = p.antePaysNoGame[c];
  else if (vd > vp) x = -s.bet - 1;
  else if (vp > vd) x = p.antePaysGame[c] + p.betPays[c] * s.bet;
  else x = 0;
  return std::min(x, p.maxPayout);
}

// Mean, standard deviation and their standard errors of a sample.
struct SampleFigures {
  double mean = 0, deviation = 0, meanError = 0, deviationError = 0;
};

class Moments {
 public:
  void add(double x) {
    ++n_;
    s1_ += x, s2_ += x * x, s3_ += x * x * x, s4_ += x * x * x * x;
  }
  void merge(const Moments& o) {
    n_ += o.n_;
    s1_ += o.s1_, s2_ += o.s2_, s3_ += o.s3_, s4_ += o.s4_;
  }
  SampleFigures figures() const {
    const double m = s1_ / n_;
    const double var = s2_ / n_ - m * m;
    // The fourth central moment, for the error of the deviation.
    const double m4 = s4_ / n_ - 4 * m * s3_ / n_ + 6 * m * m * s2_ / n_ - 3 * m * m * m * m;
    SampleFigures f;
    f.mean = m;
    f.deviation = std::sqrt(var);
    f.meanError = std::sqrt(var / n_);
    f.deviationError = std::sqrt(std::max(0.0, m4 - var * var) / n_) / (2 * f.deviation);
    return f;
  }

 private:
  double n_ = 0, s1_ = 0, s2_ = 0, s3_ = 0, s4_ = 0;
};

// Always betting, one box: `deals` random deals from the deck on each of
// `threads` threads.
inline SampleFigures simulateAlwaysBet(const ps::OmahaSettings& s, const std::vector<int>& deck, int deals,
                                       unsigned seed, int threads = 1) {
  std::vector<Moments> m(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      std::mt19937_64 random(seed + t);
      std::vector<int> cards = deck;
      for (int n = 0; n < deals; ++n) {
        for (int i = 0; i < 11; ++i) std::swap(cards[i], cards[i + random() % (cards.size() - i)]);
        m[t].add(showdownResult(s, &cards[0], &cards[3], &cards[6]));
      }
    });
  for (std::thread& w : workers) w.join();
  for (int t = 1; t < threads; ++t) m[0].merge(m[t]);
  return m[0].figures();
}

// The exact share of each category 0..10 of one hand (three hole cards and
// the board) over every deal of eight cards from the ranks low .. 14, four
// suits each. Deals are counted by their rank patterns: the suits of a
// pattern matter only through a flush, which needs two hole and three board
// cards of one suit, and only one suit can have that; so the count goes
// through the sets of hole and board ranks holding that suit.
inline std::array<double, 11> exactCategoryShares(int low) {
  auto choose = [](int n, int k) {
    if (k < 0 || k > n) return 0.0;
    double c = 1;
    for (int i = 0; i < k; ++i) c = c * (n - i) / (i + 1);
    return c;
  };
  std::array<double, 11> count{};
  double total = 0;
  std::array<int, 3> h;
  std::array<int, 5> b;
  for (h[0] = low; h[0] <= 14; ++h[0])
    for (h[1] = h[0]; h[1] <= 14; ++h[1])
      for (h[2] = h[1]; h[2] <= 14; ++h[2])
        for (b[0] = low; b[0] <= 14; ++b[0])
          for (b[1] = b[0]; b[1] <= 14; ++b[1])
            for (b[2] = b[1]; b[2] <= 14; ++b[2])
              for (b[3] = b[2]; b[3] <= 14; ++b[3])
                for (b[4] = b[3]; b[4] <= 14; ++b[4]) {
                  int inHole[15] = {}, onBoard[15] = {};
                  for (int r : h) ++inHole[r];
                  for (int r : b) ++onBoard[r];
                  double ways = 1;
                  for (int r = low; r <= 14; ++r) ways *= choose(4, inHole[r]) * choose(4 - inHole[r], onBoard[r]);
                  if (ways == 0) continue;
                  // The best hand without a flush, from the ranks.
                  int plain = 0;
                  for (int i = 0; i < 3; ++i)
                    for (int j = i + 1; j < 3; ++j)
                      for (int k = 0; k < 5; ++k)
                        for (int l = k + 1; l < 5; ++l)
                          for (int m = l + 1; m < 5; ++m)
                            plain = std::max(plain, static_cast<int>(
                                                        referenceValue({h[i], h[j], b[k], b[l], b[m]}, false) / 100));
                  // The distinct ranks that may hold the flush suit.
                  unsigned holeRanks = 0, boardRanks = 0;
                  for (int r : h) holeRanks |= 1u << r;
                  for (int r : b) boardRanks |= 1u << r;
                  double flushWays = 0;
                  for (unsigned sh = holeRanks; sh; sh = (sh - 1) & holeRanks) {
                    if (__builtin_popcount(sh) < 2) continue;
                    for (unsigned sb = boardRanks & ~sh; sb; sb = (sb - 1) & boardRanks & ~sh) {
                      if (__builtin_popcount(sb) < 3) continue;
                      // Exactly the ranks sh of the hole and sb of the board
                      // hold the suit: the other cards take the other three.
                      double w = 4;  // the suit
                      for (int r = low; r <= 14; ++r) {
                        const int hs = inHole[r] - (sh >> r & 1u), bs = onBoard[r] - (sb >> r & 1u);
                        w *= choose(3, hs) * choose(3 - hs, bs);
                      }
                      if (w == 0) continue;
                      // A straight flush takes two ranks of sh and three of sb.
                      int flush = 6;
                      for (int top = 5; top <= 14; ++top) {
                        // A-2-3-4-5 has its ace at the top.
                        unsigned window = top == 5 ? 1u << 14 | 0x3Cu : 0x1Fu << (top - 4);
                        if (__builtin_popcount(window & sh) == 2 && __builtin_popcount(window & sb) == 3)
                          flush = std::max(flush, top == 14 ? 10 : 9);
                      }
                      count[std::max(plain, flush)] += w;
                      flushWays += w;
                    }
                  }
                  count[plain] += ways - flushWays;
                  total += ways;
                }
  for (double& c : count) c /= total;
  return count;
}

}  // namespace omahatest
