#pragma once
// Intake rows the hold'em and Omaha settings share: the deck composition
// and the Bet and Ante pay rows, read with the shared field reader under
// the names a refusal shows ("состав колоды, 10", "Выплаты по ставке Ante,
// нет игры, флеш").
#include <array>
#include <string>
#include <vector>

#include "holdem/holdem_payoff.h"

namespace ps {

class FieldReader;

// Cards per rank 2 .. 14 (index 2 .. 14): whole numbers 0 .. 4, since the
// suits of a rank are drawn one by one.
void ReadDeckComposition(FieldReader& r, std::array<int, 15>& deck);

// The Bet pays, then the Ante pays column by column ("нет игры" before
// "есть игра"); pays keep their sign.
void ReadBetAndAntePays(FieldReader& r, PayoffRules& p);

// The name of a pay field: "Выплаты по ставке STAKE, ROW, CATEGORY".
std::string PayFieldName(const char* stake, const char* row, int category);

// Names of fields both games read, as a refusal names them.
inline constexpr const char* kMaxPayoutName = "максимальная выплата (антэ)";
inline constexpr const char* kBlindStakeName = "Размер ставки, Blind";

// The largest bet, in antes, of the games whose figure is the mean of a
// sampled flop decision (casino hold'em's flop bet, Omaha's Bet). The
// figure's sampling error grows with the bet: at 100 antes casino hold'em's
// figure moves between seeds by about 0.2 % of itself, and Omaha's on the
// ranks 9 .. A by about 1 %.
inline constexpr double kLargestSampledBet = 100;

// The worst and the best result a hand can have under the rules and pays as
// set, antes, with the fields that set each: a bound no expected value can
// pass.
struct ResultRange {
  double lowest = 0, highest = 0;
  std::vector<std::string> lowestFields, highestFields;  // field names, as a refusal names them
  bool empty = true;                                     // nothing offered yet

  // Widens the range to hold `result`, set by `fields`; of equal results the
  // first offered names the bound.
  void offer(double result, const std::vector<std::string>& fields);
  // Every result of a showdown paid by `rules` with `stake` antes bet on the
  // streets (the stake set by `stakeFields`), capped at the maximum payout:
  // each hand category against each dealer level, won, tied or lost. The
  // results are HoldemPayoff's, worked out here stake by stake to name the
  // fields (tests/holdem/figures_test.cpp holds the two together).
  void offerShowdowns(const PayoffRules& rules, double stake, const std::vector<std::string>& stakeFields);
};

// Stops the computation (ComputationStopped) when an expected value, antes
// a hand, lies where no hand can: below the range's lowest result or above
// its highest. Only a sampling error can put it there; the message names
// the fields that set the bound.
void RequireWithinRules(double value, const ResultRange& range);

}  // namespace ps
