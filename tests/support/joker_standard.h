#pragma once
// The joker game's rule standard "j - Туз пик" as the solver's settings,
// with the dialog's defaults otherwise, no exchange and no files: one
// joker standing for the ace of spades, a joker with four to a straight or
// a flush completes it, the dealer qualifies with ace-king, one open card,
// Bet 2 antes, the simplified algorithm (ties split). Shared by the joker
// solver's tests and its benchmark.
#include "joker_solver/joker_settings.h"

namespace pstest {

inline ps::JokerSettings jokerStandardRules() {
  ps::JokerSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  // Per kind of play NoExchange .. SixthCard (element 0 is not a kind).
  s.minGameItem.fill(1);
  s.minGameCode.fill(100);
  s.exchangeCost.fill(1);
  s.minGameItem[0] = s.minGameCode[0] = 0;
  s.exchangeCost[0] = s.exchangeCost[ps::NoExchange] = 0;
  s.noGamePay.fill(1);
  const double pays[ps::joker::kPayColumns] = {0, 1, 1, 2, 3, 4, 5, 7, 20, 50, 0, 100, 100};
  for (int c = 0; c < ps::joker::kPayColumns; ++c) {
    s.betPayNoExchange[c] = c == 0 ? 0 : 1 + s.bet * pays[c];
    for (int k = ps::NoExchange; k <= ps::SixthCard; ++k) s.betPayAfterExchange[k][c] = s.betPayNoExchange[c];
  }
  s.foldLossBeforeExchange.fill(-1);
  s.foldLossAfterExchange.fill(-1);
  s.foldLossBeforeExchange[1] = s.foldLossAfterExchange[1] = 0;  // no open card has rank 1
  s.insuranceFrom = 500;
  s.writeFiles = 0;
  return s;
}

}  // namespace pstest
