#pragma once
// The expected value of a game whose decision pass samples situations and
// knows, for each, both the value of always betting (A) and the value of the
// play chosen (V: A, or folding, or an exchange, whichever is worth more),
// while an always-bet pass of its own estimates the mean of A apart (B):
// casino hold'em, where the flop is the only street with a bet, and Omaha.
//
// The decision pass's weighted mean V̄ estimates the figure by itself. Its
// mean of A, Ā, and B estimate the same value: the always-bet value does not
// depend on a decision, and the other boxes' cards the decision pass takes
// out at random move no expectation. So for every fixed c
//     V̄ − c·(Ā − B)
// has the expectation of V̄, and the sampling variance
//     Var V̄ − 2c·Cov(V̄, Ā) + c²·(Var Ā + Var B)
// (B is sampled apart, so it moves with neither), least at
//     c = Cov(V̄, Ā) / (Var Ā + Var B),
// where it lies below Var V̄ by Cov(V̄, Ā)² / (Var Ā + Var B). Where the
// player bets, V is A; where he folds, V does not move with A. So c is about
// the part of Ā's spread that comes from hands he bets. When V never moves
// (folding every hand gives −1 in every situation), c is 0 and the figure is
// V̄ exactly; adding B with c = 1, the mean of the other pass plus the gain of
// folding, would add the two passes' sampling errors instead.
//
// The weights are card combinations fixed by the enumeration, so a weighted
// mean x̄ = Σ w·x / Σ w is linear in the sampled values: Var x̄ is
// Σ w²·Var x / (Σ w)², estimated by Σ w²·(x − x̄)² / (Σ w)², and covariances
// alike. A rank pattern is sampled once or a few times, so the spread within
// a pattern, which is the sampling error, cannot be told from the spread
// between patterns, which is not: the estimates count both and overstate
// the error, by up to ten times in the passes measured. c, a ratio of them,
// comes out near the slope of V on A: about 0.9 with the default rules of
// both games, where 0.98 to 1 would be best, so that the figure moves
// between seeds about as little as the always-bet mean plus the fold gain
// did there, and several times less than V̄ alone. c is estimated from the
// same situations, which biases the figure by O(1/n) in their number n, far
// below its sampling error.
//
// The sums are added chunk by chunk in chunk order, so a seed gives the same
// figure on any number of threads.

namespace ps {

// The sums of the decision pass's situations: weight w (card combinations),
// the always-bet value A and the chosen value V.
struct ControlVariateSums {
  double w = 0, wA = 0, wV = 0;                        // Σ w, Σ w·A, Σ w·V
  double ww = 0, wwA = 0, wwV = 0, wwAA = 0, wwAV = 0;  // Σ w², Σ w²·A, Σ w²·V, Σ w²·A², Σ w²·A·V

  void add(double weight, double alwaysBet, double chosen) {
    const double w2 = weight * weight;
    w += weight, wA += weight * alwaysBet, wV += weight * chosen;
    ww += w2, wwA += w2 * alwaysBet, wwV += w2 * chosen;
    wwAA += w2 * alwaysBet * alwaysBet, wwAV += w2 * alwaysBet * chosen;
  }
  void add(const ControlVariateSums& o);
  bool operator==(const ControlVariateSums&) const = default;
};

// The estimated variance of a weighted mean x̄ from Σ w, Σ w², Σ w²·x and
// Σ w²·x²: Σ w²·(x − x̄)² / (Σ w)², never below 0 (where every x is x̄,
// rounding can leave the raw sums' difference just below it).
double WeightedMeanVariance(double w, double ww, double wwx, double wwxx, double mean);

// A sampled mean and the estimated variance of that mean (WeightedMeanVariance,
// so not below 0).
struct SampledMean {
  double mean = 0;
  double variance = 0;
};

// V̄ − c·(Ā − B) of the sums and the always-bet pass's mean B, with c as
// above. V̄ alone (c = 0) where the variances leave c undefined (no
// situation, or A the same in every one).
struct CombinedMean {
  double mean = 0;    // the figure, antes
  double weight = 0;  // c
};
CombinedMean CombineWithAlwaysBet(const ControlVariateSums& s, const SampledMean& alwaysBet);

}  // namespace ps
