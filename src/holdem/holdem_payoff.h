#pragma once
// The player's net result of a showdown against the dealer, in antes, for
// the hold'em games and Omaha.
//
// A showdown is known by the player's hand category (`HandCategory` 0..10,
// which chooses the pay column), the dealer's level (what his hand is for the
// minimum-game tests), the outcome (the player's `HandValue` below, equal
// to or above the dealer's) and the player's stake on the streets. For each
// of the three stakes:
//   - Bet (staked on the streets, `stake` antes in all): in play when the
//     dealer qualifies for the Bet. A win pays `betPays` per ante staked, a
//     tie returns it, a loss loses it. Returned when the dealer does not
//     qualify.
//   - Ante (one ante): against a dealer who qualifies for the Ante, a win
//     pays the "есть игра" row, a tie returns it, a loss loses it. Against a
//     dealer who does not qualify, the "нет игры" row is paid whatever the
//     outcome; it is the whole Ante result then (so 0 returns the ante).
//   - Blind (`blindStake` antes, none when 0): the same with the Blind rows
//     and qualifier; a win pays the "есть игра" row in antes whatever the
//     size of the Blind, a loss loses the Blind stake.
// The sum is capped from above at `maxPayout`; a loss is never capped.
//
// The result is linear in the stake for each (category, level, outcome), so
// the table keeps a base and a factor per stake unit: stakes of any size
// (1.5 antes, or bets that add up to more than 100 antes) are paid exactly.
#include <algorithm>
#include <array>

#include "holdem/holdem_common.h"

namespace ps {

// The dealer's level: 0 below A-K high, 1 A-K high, 2 .. 14 a pair of that
// rank, 15 two pairs or better.
constexpr int kDealerLevels = 16;
constexpr int kHighestLevel = 15;

// The dealer's level of a dealer `HandValue`.
inline int DealerLevel(double dealerValue) {
  const int category = static_cast<int>(dealerValue / 100.0);
  if (category <= 1) return category;
  if (category == 2) return static_cast<int>(dealerValue) - 200;
  return kHighestLevel;
}

// The dealer value that a level stands for in the minimum-game tests: 0,
// 100, then 200 + level (215 lies above every pair, so two pairs or better
// qualify for every minimum game).
inline double DealerLevelValue(int level) { return level == 0 ? 0.0 : level == 1 ? 100.0 : 200.0 + level; }

// The outcome of a showdown, as an index.
enum ShowdownOutcome : int { Lose = 0, Tie = 1, Win = 2 };
constexpr int kOutcomes = 3;

inline ShowdownOutcome OutcomeOf(double playerValue, double dealerValue) {
  return playerValue > dealerValue ? Win : playerValue < dealerValue ? Lose : Tie;
}

// The pays, stakes, minimum games and cap that decide a showdown's result.
struct PayoffRules {
  std::array<double, kHandCategories> betPays{};          // per ante bet, when the dealer qualifies for the Bet
  std::array<double, kHandCategories> antePaysNoGame{};   // Ante result when the dealer does not qualify for it
  std::array<double, kHandCategories> antePaysGame{};     // Ante pay on a win against a qualifying dealer
  std::array<double, kHandCategories> blindPaysNoGame{};  // Blind result when the dealer does not qualify for it
  std::array<double, kHandCategories> blindPaysGame{};    // Blind pay on a win against a qualifying dealer
  double blindStake = 0;                                  // antes; 0 when no Blind is staked
  double betThreshold = 0, anteThreshold = 0, blindThreshold = 0;  // `MinGameThreshold` values
  double maxPayout = 1000;                                // cap of one hand's net result, antes
};

// The results of every showdown for one stake, flat for the hot loops.
class StakePayoffs {
 public:
  double operator()(int category, int level, int outcome) const { return v_[index(category, level, outcome)]; }
  static int index(int category, int level, int outcome) {
    return category + kHandCategories * (level + kDealerLevels * outcome);
  }

 private:
  friend class HoldemPayoff;
  std::array<double, kHandCategories * kDealerLevels * kOutcomes> v_{};
};

class HoldemPayoff {
 public:
  HoldemPayoff() = default;
  explicit HoldemPayoff(const PayoffRules& rules);

  // The player's net result in antes.
  double operator()(int category, int level, int outcome, double stake) const {
    const Term& t = terms_[StakePayoffs::index(category, level, outcome)];
    return std::min(t.base + t.perStake * stake, maxPayout_);
  }
  StakePayoffs forStake(double stake) const;

 private:
  struct Term {
    double base = 0, perStake = 0;
  };
  std::array<Term, kHandCategories * kDealerLevels * kOutcomes> terms_{};
  double maxPayout_ = 0;
};

}  // namespace ps
