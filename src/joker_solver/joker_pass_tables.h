#pragma once
// What every unit of a joker pass reads: the pass's set-up and the tables
// built from it once per pass (then only read, by every thread).
#include <array>
#include <vector>

#include "common/rank_multisets.h"
#include "joker_solver/joker_dealer.h"
#include "joker_solver/joker_final_hand_tables.h"
#include "joker_solver/joker_hand_values.h"
#include "joker_solver/joker_pass_setup.h"

namespace ps {

struct JokerPassTables {
  // Builds the tables of a pass, the simplified algorithm's on `threads`
  // threads.
  explicit JokerPassTables(const JokerPassSetup& s, int threads = 1);
  const JokerPassSetup& setup;
  JokerHandValues values;
  JokerDealerLayout dealer;
  SuitMask jokerRow;  // the suits a joker may take in a dealer's flush
  bool jokerRankMatchesJoker;  // beside an open joker the joker's rank is a matching card
  // The rank multisets of 1..5 drawn cards (2..14, 15 a joker), by size.
  std::array<std::vector<DrawnRanks>, 6> draws;
  // With the simplified algorithm: what betting each final hand is worth.
  JokerFinalHandTables finalHands;
};

}  // namespace ps
