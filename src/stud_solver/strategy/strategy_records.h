#pragma once
// The strategy statistics of one situation: the dealt hand and the dealer's
// open cards classified into the cells of each table, with the value gained
// by the table's action over its alternative (strategy_stats.h). The
// situation walker records every situation after its kinds of play have been
// valued and before its sums.
#include "stud_eval/dealer_outcomes.h"
#include "stud_solver/exchange/exchange_candidates.h"
#include "stud_solver/strategy/strategy_stats.h"
#include "stud_solver/stud_settings.h"

namespace ps {

// What the tables read of one situation (the walker's state at that point).
struct StudStrategySituation {
  const StudSettings* options = nullptr;  // the box count's (StudBoxSetup::options)
  int deckCount = 1;
  int boxes = 1;
  int b1 = 0, b2 = 0;                     // the dealer's open ranks, highest first
  double weight = 0;                      // the situation's play weight
  double handValue = 0;                   // the dealt hand's value (code and fraction)
  double doublePay = 0;                   // the dealt hand's double-combination pay (0: none)
  const int* dealtRanks = nullptr;        // [1..5]: the hand's ranks, non-increasing
  const int* pairedFirst = nullptr;       // [1..5]: the ranks, paired ones first
  const int* dealtCards = nullptr;        // [1..5]: the cards (10 x rank + suit) in pairedFirst order
  const int* own = nullptr;               // [rank]: the hand's cards of the rank
  int suitPattern = 1;                    // 2: four cards of one suit, 3: five
  int commonSuit = 0;                     // the suit of the suited cards (patterns 2 and 3)
  int offSuitPosition = -1;               // pattern 2 of five cards: the card off the common suit
  int dealerOpenSuit = 0;
  const CardCounts* suitCounts = nullptr;   // the unseen cards by rank and suit
  const RankCounts* unseenRanks = nullptr;  // the unseen cards by rank
  int openRankSeen1 = 0, openRankSeen2 = 0;  // cards of the open ranks the player saw besides them
  double standValue = 0;                  // standing (the best Bet or folding)
  double standBetEv = 0;                  // the best Bet, before the fold comparison
  double standInsurance = 0, standPurchase = 0;  // of the best Bet's call
  const FoldLosses* foldBefore = nullptr;  // the fold loss before an exchange, by open rank
};

// Logs the cells of every table the situation falls in. `exchanges`: the
// kinds of play valued beyond standing, or null when none is on offer.
void recordStrategyStatistics(const StudStrategySituation& x, const ExchangeSearchResult* exchanges,
                              StrategyStatsLog& log);

}  // namespace ps
