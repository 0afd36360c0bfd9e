#pragma once
// The strategy-table sums of one situation of the joker game: which cells
// of which families (joker_strategy_sums.h) the situation adds to, with
// the value the family's play gains over standing (or, for the minimal
// hands and the bluff, the bet over the fold). The additions go to the
// chunk's log; the calling thread adds the logs in chunk order.
//
// A cell outside its family's table adds nothing: a negative count of seen
// cards (written to the diagnostics as "ka1<0"), a count beyond the table
// (several decks, other boxes' cards), a kb beyond jokers + 3.
#include "common/sums_log.h"
#include "joker_solver/joker_dealer.h"
#include "joker_solver/joker_exchange.h"
#include "joker_solver/joker_pass_setup.h"
#include "joker_solver/joker_strategy_sums.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

// What the sums read of a situation, after standing and the exchange search.
struct JokerStrategySituation {
  // The dealt hand as the exchange search reads it: the cards, their value,
  // the open card, the joker's rank, the dealer's deck and the suits left.
  const JokerExchangeSituation* dealt = nullptr;
  double weight = 0;        // W
  int jokers = 0;           // in the hand
  int suitClass = 1;        // 2: four natural cards (with the jokers as the rules say) of one suit
  int naturalSuit = 0;      // the suit of the suited cards (classes 2 and 3)
  int openRankSeen = 0;     // h: the open rank's cards in the hand and the other boxes' shown cards
  double betValue = 0;      // E, before the fold comparison
  double standValue = 0;    // S
  // The exchange search of the situation (null when no kind is offered).
  const JokerExchangeResult* exchange = nullptr;
};

void recordJokerStrategySums(const JokerPassSetup& setup, const JokerStrategySums& sums,
                             const JokerStrategySituation& situation, SumsLog& log, UnitDiagnostics& diagnostics);

// The row of the one-card sums without a pair for the open rank B against
// the kept ranks `a` (descending; four for the one-card exchange, five for
// the sixth card).
int jokerOneCardOpenRow(int openRank, int qualifier, const int* a, int count);

}  // namespace ps
