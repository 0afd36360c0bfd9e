#pragma once
// The tables of one number of boxes that every pass reads: the box set-up,
// the binomials, the small tables, the hand-value tables and the evaluator's
// rules, built at the head of each number of boxes.
#include <cstddef>

#include "stud_eval/dealer_outcomes.h"
#include "stud_eval/hand_tables.h"
#include "stud_solver/box_setup.h"
#include "stud_solver/seven_card_values.h"

namespace ps {

class SimplifiedTables;

struct StudBoxTables {
  StudBoxSetup setup;
  BinomialTable binomial;
  StudSetupTables setupTables;
  HandValueTables hands;
  // The evaluator's rules, read by every situation, and the evaluator with
  // their counting branch.
  DealerRules dealerRules;
  DealerEvaluator dealer;
  // With a seventh card after the sixth: the best five of seven by open
  // rank and rank multiset; else not allocated.
  SevenCardValues sevenCards;
  // With "упрощенный алгоритм": the values of final hands after an
  // exchange (the computation builds them after the rest); else null.
  const SimplifiedTables* simplified = nullptr;

  // Builds everything for `boxCount`, the hand-value tables on up to
  // `threads` threads (in the storage of an earlier build when the sizes
  // match); throws std::bad_alloc (the size is then handTableBytes()).
  void build(const StudSettings& settings, int boxCount, int threads = 1);
  std::size_t handTableBytes() const { return handBytes_; }

 private:
  std::size_t handBytes_ = 0;
};

// The evaluator's rules for a box count (everything but the tables).
DealerRules dealerRulesFor(const StudBoxSetup& setup);

// The settings that select the hand-table variant for a box count.
HandTableSettings handTableSettingsFor(const StudBoxSetup& setup);

}  // namespace ps
