/*
 * Builds a pass's read-only tables: hand values from the rules, then the dealer layout from those
 * values, then drawn-rank multisets of 1 to 5 cards. Final-hand tables are built only under the
 * simplified algorithm with some kind offered.
 */
#include "joker_solver/joker_pass_tables.h"

namespace ps {

JokerPassTables::JokerPassTables(const JokerPassSetup& s, int threads)
    : setup(s),
      jokerRow(s.options.openDealerCards == 1 || s.options.rules.plusFourToFlush == 1 ? kAllSuits : suitBit(1)),
      jokerRankMatchesJoker(s.options.jokerHasSuitAndRank == 1 && s.options.rules.plusHighCard == 0) {
  values.build(jokerHandRules(s.options, s.kickerWeight));
  dealer.build(values, s.options.openDealerCards == 1);
  for (int size = 1; size <= 5; ++size) draws[size] = drawnRankMultisets(size, 2, kJokerCode);
  if (s.options.simplifiedAlgorithm == 1 && s.anyKindOffered()) finalHands.build(s, dealer, threads);
}

}  // namespace ps
