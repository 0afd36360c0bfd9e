// The hold'em results dialog.
#include <string>

#include "holdem/holdem_dialog.h"
#include "platform/dialog.h"

namespace ps {

using namespace holdem;

void FillHoldemResults(Dialog& d, const ShowdownFigures& f, int firstBetStreet, double minutes) {
  // The shared showdown figures and the time come first; only the bet label is specific to
  // hold'em.
  FillShowdownResults(d, f, minutes);
  // Streets count from 1, and `firstBetStreet` gives kStreets + 1 when no street has a bet, so
  // then the label is not set.
  if (firstBetStreet >= 1 && firstBetStreet <= kStreets)
    d.set(kResultsBetLabel, "bet " + std::string(kStreetNames[firstBetStreet - 1]) + " игрока");
}

}  // namespace ps
