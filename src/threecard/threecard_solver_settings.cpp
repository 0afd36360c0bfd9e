// The three-card solver's settings: the deck's size, the largest exchange
// on offer and the defaults.
#include "threecard/threecard_solver.h"

namespace ps {

int ThreeCardSettings::deckSize() const {
  int n = 0;
  for (int r = 2; r <= 14; ++r) n += deckComposition[r];
  return n;
}

int ThreeCardSettings::largestExchange() const {
  for (int k = 3; k >= 1; --k)
    if (exchangeAvailable[k]) return k;
  return 0;
}

ThreeCardSettings DefaultThreeCardSettings() {
  ThreeCardSettings s;
  s.anteBonus = {0, 0, 0, 0, 1, 3, 4, 4};
  s.betPay = {0, 1, 1, 1, 1, 1, 1, 1};
  s.exchangeCost = {0, 1, 1, 1};
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  return s;
}

}  // namespace ps
