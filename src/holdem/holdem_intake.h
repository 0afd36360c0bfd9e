#pragma once
// Intake rows the hold'em and Omaha settings share: the deck composition
// and the Bet and Ante pay rows, read with the shared field reader under
// the names a refusal shows ("состав колоды, 10", "Выплаты по ставке Ante,
// нет игры, флеш").
#include <array>
#include <string>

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

// The largest bet, in antes, of the games whose figure is the mean of a
// sampled flop decision (casino hold'em's flop bet, Omaha's Bet). The
// figure's sampling error grows with the bet: at 100 antes casino hold'em's
// figure moves between seeds by about 0.2 % of itself, and Omaha's on the
// ranks 9 .. A by about 1 %.
inline constexpr double kLargestSampledBet = 100;

// Stops the computation (ComputationStopped) when an expected value, antes
// a hand, lies where no hand can: below the largest loss the rules allow or
// above the maximum payout. Only a sampling error can put it there.
void RequireWithinRules(double value, double largestLoss, double maxPayout);

}  // namespace ps
