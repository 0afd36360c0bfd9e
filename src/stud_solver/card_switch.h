#pragma once
// "обмен карт между боксами (свич)": two neighbouring boxes may swap cards
// before play, the top cards or any cards, for a price. The enumeration of a
// pass values one box at a time, so the switch is valued in two steps:
//
//   1. Every number of boxes runs two phases, as dealt (0) and after a
//      switch (1, its Bet pays shifted by the ante rule after a switch),
//      each as a one-box pass and a pass of the whole table. The one-box
//      passes record the value of every dealt hand (SwitchHandTable, by the
//      hand's suit case, rank multiset and the dealer's open rank), and every
//      pass sums the value of each switch class of hands; the class means of
//      the whole table less those of one box carry what the other boxes
//      change.
//   2. A simulation deals pairs of boxes at random from the deck, values each
//      pair as dealt and after every switch the mode allows by table look-up,
//      takes the best and derives the figures of the number of boxes, the
//      switch probability and the final-hand row. Switched deals of the
//      first 15 000 are logged in "switch.txt" when files are written.
//
// The simulation runs in chunks of deals, each with its own random stream,
// reduced in chunk order: a fixed seed gives the same figures and the same
// "switch.txt" on any number of threads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/parallel.h"
#include "stud_shared/pass_results.h"
#include "stud_solver/stud_settings.h"

namespace ps {

struct StudBoxTables;
class StudLabelTables;

// Phase 1 pays every Bet pay of every kind raised by (the standing ante rule
// - the ante rule after a switch) / minimum Bet: one ante at the minimum Bet,
// up for a doubled ante, down for a waived one.
void shiftPaysAfterSwitch(StudSettings& settings);

// The switch class of a dealt hand (0 no pair, 1 a pair below the dealer's
// open rank, 2 a pair at or above it, 3 two pairs, 4 three of a kind, 5 a
// straight or better) and its index within the class (no pair: 1 four of a
// suit, 2 a two-way straight draw, 3 a one-way draw, 4 nothing; a pair: its
// rank - 1; else 1).
struct SwitchClass {
  int cls = 0;
  int index = 1;
};
// P: ranks 1..5 non-increasing (5 = -10 with four player cards);
// `fourSuited`: four cards of one suit (all four with four cards).
SwitchClass switchClassOf(const int* P, int playerCards, double handValue, bool fourSuited, int b1,
                          bool sixthCardOnOffer);

// The suit case of a hand as the passes record it: 0 no four cards of a
// suit (or a rank pattern dealt with one suit pattern only), 1 a flush
// (with four cards: four of a suit), 2..6 four of a suit in five cards with
// the odd card of case 1..5.
inline int suitCaseOfPattern(int playerCards, int suitPattern, int oddCardCase) {
  if (suitPattern == 1) return 0;
  if (playerCards == 4) return suitPattern - 1;
  return suitPattern == 3 ? 1 : oddCardCase + 1;
}
// The same from a hand's cards (CardCodes sorted non-increasing), dealt from
// `deckCount` decks.
int suitCaseOfCards(const int* sortedCards, int playerCards, int deckCount);

// The value of every hand a box can be dealt in one phase, as the one-box
// pass left it: by the dealer's open rank (0 without one), the rank
// multiset of the hand (four cards: with a 2 as the fifth rank) and the
// suit case. The simulation adds the class difference of the whole table
// and the hand's category.
class SwitchHandTable {
 public:
  struct Cell {
    double value = 0;  // antes
    double m2 = 0;     // second moment of the box's result
    int category = 0;  // the HandCategory of the hand (for the final-hand row)
  };
  static constexpr std::size_t kSuitCases = 7, kMultisets = 6188, kOpenRanks = 15;
  static constexpr std::size_t kCells = kSuitCases * kMultisets * kOpenRanks;

  // Every cell 0 (the storage is kept from one box count to the next).
  void reset();
  // P: ranks 1..5 non-increasing (5 = -10 with four player cards).
  static std::size_t index(int suitCase, const int* P, int b1);
  Cell& operator[](std::size_t i) { return cells_[i]; }
  const Cell& operator[](std::size_t i) const { return cells_[i]; }
  void prefetch(std::size_t i) const { __builtin_prefetch(&cells_[i]); }

 private:
  std::vector<Cell> cells_;
};

// The figures the simulation gives a number of boxes.
struct SwitchOutcome {
  double expectedValue = 0;      // fraction of the ante, per box
  double standardDeviation = 0;  // antes, for the number of boxes
  double switchProbability = 0;  // share of deals with a switch
  CategoryRow finalHandRow{};    // box 2's hand after the decision, by category
  std::uint64_t deals = 0;
  std::uint64_t switchLines = 0;  // lines written to "switch.txt"
};

struct SwitchSimulationOptions {
  int boxes = 2;                 // the number of boxes (for the deviation)
  std::uint64_t seed = 1;
  std::uint64_t streamBase = 0;  // distinguishes it from the passes' streams
  int threads = 1;
  std::uint64_t deals = 0;       // accuracy x StudSettings::switchDealsPerAccuracy
  bool logSwitches = false;      // "switch.txt" is open (files written, at most two boxes)
  const StudLabelTables* labels = nullptr;  // card names of the log
  std::function<void(const ChunkProgress&)> progress;  // the time estimate
};

// The switch of one computation: the phases' tables of the current number
// of boxes and the simulation.
class CardSwitch {
 public:
  // A new number of boxes: the tables start empty.
  void startBoxCount();
  // Where the one-box pass of `phase` records its hands.
  SwitchHandTable* handTable(int phase) { return &hands_[phase]; }
  // A pass of `phase` ended with these sums: its class means are kept (one
  // box) or, for the whole table, taken less the one-box means.
  void passEnded(int phase, bool oneBoxPass, const StudPassSums& sums);
  // The class differences of a phase (whole table - one box).
  const SwitchClassTable& classDifference(int phase) const { return difference_[phase]; }

  // Deals `options.deals` pairs of boxes and values the switch.
  SwitchOutcome simulate(const StudBoxTables& tables, const SwitchSimulationOptions& options);

 private:
  void prepare(const StudBoxTables& tables, int phase);

  SwitchHandTable hands_[2];
  SwitchClassTable oneBox_[2]{}, difference_[2]{};
};

// "switch.txt": opened (emptied) at the head of a number of boxes of at most
// two boxes when files are written, closed at its end.
void openSwitchLog();
void closeSwitchLog();

}  // namespace ps
