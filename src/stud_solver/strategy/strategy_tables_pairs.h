#pragma once
// What the tables of one-card exchanges, sixth cards and pair hands share:
// the pair classes' row labels and the rule that lets the sixth-card tables
// stand for the one-card exchange.
#include <string>

#include "stud_eval/hand_values.h"
#include "stud_solver/strategy/strategy_files.h"

namespace ps {

// The number of pair classes: 4 with at most one open dealer card, 11 with two.
int pairClassCount(int openDealerCards);
// The row label of a pair class: long (a qualifier below a pair) or short
// (a pair or better); the short label of a class that only arises with a
// qualifier below a pair is empty.
const std::string& pairClassLabel(int openDealerCards, int pairClass, bool longForm);

// When the sixth card is offered on the same terms as the one-card exchange
// (cost, the dealer's minimum game, blind, ante), its tables stand for both
// and the one-card tables are left out.
bool sixthCardStandsForExchange1(const StrategyTableContext& c);

// The highest pair code from A-A (214) down to 2-2 (202) at which `favours`
// holds, 201 when none; or, scanning up, the top of the run of favourable
// codes from 3-3 (203), falling back to 2-2 when 3-3 is not favourable.
template <class Favours>
int highestPair(bool upward, Favours&& favours) {
  if (!upward) return firstWhere(kPairOfAces, kPairOfTwos, favours, 201);
  if (!favours(kPairOfTwos + 1)) return favours(kPairOfTwos) ? kPairOfTwos : 201;
  int p = kPairOfTwos + 1;
  while (p < kPairOfAces && favours(p + 1)) ++p;
  return p;
}

}  // namespace ps
