#include "holdem/holdem_settings.h"

namespace ps {

using namespace holdem;

int HoldemSettings::deckSize() const {
  int n = 0;
  for (int r = 2; r <= 14; ++r) n += deckComposition[r];
  return n;
}

int HoldemSettings::firstBetStreet() const {
  for (int s = 0; s < kStreets; ++s)
    if (streetMode[s] != NoBet) return s + 1;
  return kStreets + 1;
}

double HoldemSettings::firstBet() const {
  const int street = firstBetStreet();
  return street <= kStreets ? betSize[street - 1] : 0.0;
}

bool HoldemSettings::flopBetOrFoldOnly() const {
  return streetMode[Preflop] == NoBet && streetMode[Flop] == BetOrFold && streetMode[Tern] == NoBet &&
         streetMode[River] == NoBet;
}

HoldemSettings DefaultHoldemSettings() {
  HoldemSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.streetMode = {NoBet, BetOrFold, NoBet, NoBet};
  s.betSize = {0, 2, 0, 0};
  PayoffRules& p = s.payoff;
  p.betPays.fill(1);
  p.antePaysGame = {1, 1, 1, 1, 1, 1, 2, 3, 10, 20, 100};
  p.antePaysNoGame = p.antePaysGame;
  p.betThreshold = p.anteThreshold = p.blindThreshold = MinGameThreshold(5);  // "4-4"
  s.exchangeCost = {1, 1};
  return s;
}

}  // namespace ps
