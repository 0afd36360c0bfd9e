#include "holdem/holdem_payoff.h"

namespace ps {

namespace {

// The result of one stake: against a dealer who qualifies for it, the win
// pay, nothing on a tie, the stake lost on a loss; against one who does not,
// the no-game pay whatever the outcome.
double stakeResult(int outcome, bool qualifies, double winPay, double noGamePay, double lost) {
  if (!qualifies) return noGamePay;
  return outcome == Win ? winPay : outcome == Tie ? 0.0 : -lost;
}

}  // namespace

HoldemPayoff::HoldemPayoff(const PayoffRules& r) : maxPayout_(r.maxPayout) {
  for (int outcome = 0; outcome < kOutcomes; ++outcome)
    for (int level = 0; level < kDealerLevels; ++level) {
      const double d = DealerLevelValue(level);
      for (int k = 0; k < kHandCategories; ++k) {
        Term& t = terms_[StakePayoffs::index(k, level, outcome)];
        // The Bet is returned when the dealer does not qualify for it.
        t.perStake = stakeResult(outcome, d >= r.betThreshold, r.betPays[k], 0.0, 1.0);
        t.base = stakeResult(outcome, d >= r.anteThreshold, r.antePaysGame[k], r.antePaysNoGame[k], 1.0);
        if (r.blindStake > 0)
          t.base += stakeResult(outcome, d >= r.blindThreshold, r.blindPaysGame[k], r.blindPaysNoGame[k],
                                r.blindStake);
      }
    }
}

StakePayoffs HoldemPayoff::forStake(double stake) const {
  StakePayoffs p;
  for (std::size_t i = 0; i < terms_.size(); ++i)
    p.v_[i] = std::min(terms_[i].base + terms_[i].perStake * stake, maxPayout_);
  return p;
}

}  // namespace ps
