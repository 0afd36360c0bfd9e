#pragma once
// What every number of boxes rebuilds before its passes: the options as the
// number of open dealer cards leaves them, the deck's size and number of
// decks, the purchase model's rows, the suit-pattern probabilities of a dealt
// rank pattern and the flush shares. The hand-value tables themselves belong
// to the evaluator's table set (stud_eval/hand_tables.h).
#include <array>

#include "stud_eval/buy_game_shares.h"
#include "stud_solver/stud_settings.h"

namespace ps {

struct StudBoxSetup {
  StudSettings options;  // the settings with the resets of this box count applied
  int boxes = 1;
  int deckSize = 52;
  int deckCount = 1;
  double purchaseScale = 0;
  int kickerWeight = 1;
  int strategyTablesDue = 0;
  int openExchangeCode = 1001;
  double straightFlushShare = 0, flushShare = 0;  // set with the binomial table
  int standingQualifier = 100;  // the MinGameCode of NoExchange (q)

  // The purchase model's shares by the dealer's first open rank (0: none open).
  BuyGameShares purchaseShares;

  // Probability of a suit pattern of a dealt rank pattern:
  // [playerCards - 4][pairedCardCount 0..4][suitPattern 1..3][oddCardCase 1..5].
  double suitPatternProbability(int playerCards, int pairedCardCount, int suitPattern,
                                int oddCardCase) const {
    return suitPattern_[playerCards - 4][pairedCardCount][suitPattern][oddCardCase];
  }

  // Builds everything above for one number of boxes.
  void build(const StudSettings& settings, int boxCount);

 private:
  void fillSuitPatterns();
  std::array<std::array<std::array<std::array<double, 6>, 4>, 5>, 2> suitPattern_{};
};

}  // namespace ps
