#pragma once
// Classic five-card stud as the solver's settings: one deck, Bet 2 antes,
// the dealer qualifies with ace-king, one open dealer card, no exchange, no
// files; and the settings dialog's defaults. Shared by the solver's tests
// and its benchmark.
#include "stud_solver/stud_settings.h"

namespace pstest {

inline ps::StudSettings classicStud() {
  ps::StudSettings s;
  s.deckComposition.fill(0);
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.minGameCode.fill(100);
  for (int r = 0; r <= 14; ++r) s.foldLossBeforeExchange[r] = s.foldLossAfterExchange[r] = -1;
  const double pays[11] = {1, 1, 1, 2, 3, 4, 5, 7, 20, 50, 20};
  for (auto& stage : s.betPayTable)
    for (int c = 0; c < 11; ++c) stage[c] = pays[c];
  s.royalBetPay.fill(100);
  s.noGamePayTable.fill(1);
  s.royalNoGamePay = 1;
  s.side.reset();
  s.writeFiles = 0;
  return s;
}

// The settings dialog as it opens: classic stud with the one-card exchange
// for one ante ("обмен1") and "оптимизация обменов"; files off.
inline ps::StudSettings studDefaults() {
  ps::StudSettings s = classicStud();
  s.exchangeCost.fill(1);
  s.exchangeAvailable[ps::Exchange1] = 1;
  s.exchangePruning = 1;
  return s;
}

}  // namespace pstest
