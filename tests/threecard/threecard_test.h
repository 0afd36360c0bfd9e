#pragma once
// What the three-card tests share: the standard casino game (its settings
// and its payoff between two reference hands) and readers of dialog fields.
#include <string>

#include "../support/dialog_fields.h"
#include "platform/dialog.h"
#include "reference_hand.h"
#include "threecard/threecard_solver.h"

namespace tctest {

// The standard casino game: ante bonus straight 1, trips 4, straight flush
// and royal 5, the Bet paid 1:1, the dealer qualifies with a queen, no
// exchange.
inline ps::ThreeCardSettings standardGame() {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.anteBonus = {0, 0, 0, 0, 1, 4, 5, 5};
  s.betPay = {0, 1, 1, 1, 1, 1, 1, 1};
  s.bet = 1;
  s.qualifier = ps::HighCardValue(12, 3, 2);
  s.anteBonusOnLoss = 1;
  s.exchangeAvailable = {0, 0, 0, 0};
  return s;
}

// The standard game's ante bonus of a reference hand.
inline double standardAnteBonus(const RefHand& h) {
  switch (h.category) {
    case 4: return 1;
    case 5: return 4;
    case 6: return 5;
    default: return 0;
  }
}

// The standard game's payoff, in antes, of playing `p` against the dealer's `d`.
inline double standardPayoff(const RefHand& p, const RefHand& d) {
  const double A = standardAnteBonus(p);
  if (!d.qualifies) return 1 + A;
  if (p.key > d.key) return 2 + A;
  if (p.key == d.key) return A;
  return -2 + A;
}

using pstest::checked;
using pstest::text;

}  // namespace tctest
