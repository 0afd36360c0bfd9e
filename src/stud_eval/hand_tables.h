#pragma once
// Tables of the stud game without joker that are built once per number of
// boxes and then only read: binomial coefficients, straight windows, the
// slot of a hand value, and the hand values of every rank pattern of five,
// four and six cards. The stud solver builds them at the head of each box
// count; the dealer-outcome evaluator and the solver's passes read them from
// any number of threads (they are never written while a pass runs).
//
// Hand values (HandValue) in this game: 100 x category + detail, where
// int(value / 100) is the HandCategory (the values the code names, such as
// kPairOfTwos and kFlush, are in stud_eval/hand_values.h):
//   no pair          ace-king by the "АК на АК" rule (113, 100 + third card,
//                    or 100); an ace-high hand is worth its second card when
//                    the standing qualifier is at most 202 ("2-2"), any
//                    other no-pair hand 0; with a pair qualifier above "2-2"
//                    the count of high cards that could still pair up (1..5)
//   pair             200 + rank            two pairs   300 + higher pair
//   three of a kind  400 + rank            straight    500 + second-highest
//                    (A-2-3-4-5 and 2-3-4-5-6 are both 505, T-J-Q-K-A 513,
//                    a player's wrap-around straight 504)
//   flush            600, no detail        full house  700 + rank of three
//   four of a kind   800 + rank            straight flush 900 + second-
//                    highest (the royal flush exactly 913)
//   five of a kind   1000 + rank
// A kicker term (rank / 100) is added only where the dealer's first open rank
// equals the rank that defines the hand (pairs, two pairs, ace-king by third
// card), and only with kickerWeight 1: kickers only split ties with a dealer
// whose open card has the same rank. kickerValue() below is the one place
// both the tables and the evaluator form it, so that equal hands compare
// exactly equal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/binomial.h"
#include "stud_eval/hand_values.h"
#include "stud_eval/six_card_dealer_table.h"
#include "stud_eval/stud_side_tables.h"

namespace ps {

// hand value + kickerWeight x rank / 100, formed the same way everywhere.
inline double kickerValue(double base, int kickerWeight, int kickerRank) {
  return kickerWeight == 0 ? base : base + kickerRank / 100.0;
}

// "2-2 старше любой пары": a pair of twos (202, whatever its kickers) is
// worth 215, above every other pair. The one place the rule is written.
inline double withDeucesRule(double handValue, int deucesBeatAnyPair) {
  return deucesBeatAnyPair == 1 && static_cast<long>(handValue) == kPairOfTwos ? double(kDeucesAboveAnyPair)
                                                                             : handValue;
}

// Straights (A-2-3-4-5 up to T-J-Q-K-A, no wrap-around) through one rank,
// for the ranks 2..14: 2, 3, 4, 5, 5, 5, 5, 5, 5, 4, 3, 2, 2.
int straightsThroughRank(int rank);

// The ace-king rule of list 1273 ("АК на АК"), in item order.
enum class AceKingRule : int {
  ByThirdCard = 1,  // "стандарт (по 3-й карте)"
  AlwaysWin = 2,    // "всегда победа"
  AlwaysTie = 3,    // "всегда ничья"
  AlwaysLose = 4,   // "всегда проигрыш"
};

// Small tables of the per-box-count set-up that do not depend on the hands.
class StudSetupTables {
 public:
  StudSetupTables() { fill(); }
  void fill();

  // Straights (2-6 .. T-A and the wheel A-5) containing both ranks a and b,
  // 2..14, either order; read by the evaluator as (first open rank, second
  // open rank). (14, 14) = 1, (5, 5) = 5.
  int straightWindowCount(int a, int b) const { return straightWindow_[a][b]; }
  // The slot 0..164 of a HandValue 100 x category + detail: 15 x category +
  // detail, for detail 0..14 and category 0..10; other details read 0.
  int categoryRankIndex(int detail, int category) const {
    if (detail < 0 || detail > 99 || category < 0 || category > 10) return 0;
    return categoryRank_[category][detail];
  }
  // (j + 0.5) / 9 for the straight height j = value - 505 (0..8) and the
  // row 0 ("старшую") or 1 ("младшую"): dealerDiscards / 5.
  double straightHeightShare(int height, int row) const { return straightHeight_[row][height]; }

 private:
  int straightWindow_[15][15]{};
  int categoryRank_[11][100]{};
  double straightHeight_[2][9]{};
};

// Shares of a five-card hand dealt from d decks (uses rows up to 52 d).
double straightFlushShare(int deckCount, const BinomialTable& binomial);  // 40/2598960 with one deck
double flushShare(int deckCount, const BinomialTable& binomial);          // 5108/2598960 with one deck
// With d decks two cards of one rank may share a suit: the share of a pair,
// of two pairs and of three of a kind whose cards are also suited with the
// other cards of a hand (0 with one deck).
double pairFlushShare(int deckCount);      // (d - 1) / (64 (4d - 1))
double twoPairsFlushShare(int deckCount);  // (d - 1)^2 / (16 (4d - 1)^2)
double tripsFlushShare(int deckCount);     // (d - 1)(d - 2) / (16 (4d - 1)(4d - 2))

// Row extents of the strategy-statistics arrays for n = max(1, open dealer
// cards): 12n + 1, max(0, 7n - 3), max(0, 34n - 19), 8n + 1.
struct StatisticsExtents {
  int drawRows;      // minimal sums, draw exchanges
  int pairRows;      // pair draws, pair kickers, one-card pair table
  int exchangeRows;  // three- and four-card exchanges, five-card exchange
  int twoCardRows;   // two-card exchanges
};
StatisticsExtents statisticsExtents(int openDealerCards);

// Everything the hand-value tables depend on.
struct HandTableSettings {
  int kickerWeight = 1;                    // 1, or 0 (simplified algorithm, not one open card, six-card dealer)
  AceKingRule aceKingRule = AceKingRule::ByThirdCard;
  int wrapAroundStraight = 0;              // "круговой стрит": J-Q-K-A-2, Q-K-A-2-3, K-A-2-3-4
  int standingQualifier = 100;             // q: MinGameCode of NoExchange
  int playerCards = 5;                     // p: 4 or 5
  int doubleCombinations = 0;              // the double-combination pays apply
  DoubleCombinationPays doubleCombinationPays{};
  int dealerCards = 5;                     // 6: also build the six-card dealer tables
  int openDealerCards = 1;                 // the six-card dealer's table is laid out for this count
  bool fourCardTable = false;              // also build the four-card table
};

// The hand values of every rank tuple, in any order of the ranks (a look-up
// never needs a sort), for every dealer's first open rank 0..14 (0 and 1:
// no open card, so no kicker).
//   handValue(flush, r1..r5, open)    HandValue of five ranks, flush flag 0/1
//   rankPattern(r1..r5)               equal neighbours in the sorted ranks,
//                                     0 all different .. 4 five of a kind
//   doublePay(flush, r1..r5)          the ace-king double-combination pay
//   fourCardValue(r1..r4, open)       HandValue of four cards (no straights
//                                     or flushes)
//   sixCardDealer()                   a six-card dealer's values by rank
//                                     multiset (six_card_dealer_table.h):
//                                     18 564 multisets, not 13^6 tuples
// A value depends on the open rank only through its kicker term, so a tuple
// keeps one entry: its value without kicker, the open rank that adds the
// kicker and the kicker's rank; a look-up adds the term exactly as the fill
// forms it (kickerValue), so the value is the same to the last bit as a
// table with one cell per open rank would hold, in a fifteenth of the memory.
// build() allocates (std::bad_alloc on failure; bytesNeeded() names the
// size) and fills; the object may then be shared read-only. A later build()
// reuses the storage of the earlier one (fresh memory is slow to touch: keep
// one object for the whole computation and release() it at the end).
// Tables a build does not ask for (four-card, six-card) are released.
class HandValueTables {
 public:
  static std::size_t bytesNeeded(const HandTableSettings& settings);
  // Fills on up to `threads` threads; the tables are the same on any number.
  void build(const HandTableSettings& settings, int threads = 1);
  void release();
  bool built() const { return five_ != nullptr; }
  bool hasFourCardTable() const { return four_ != nullptr; }
  // The six-card dealer's values by rank multiset, for the evaluator.
  const SixCardDealerTable& sixCardDealer() const { return sixDealer_; }
  const HandTableSettings& settings() const { return settings_; }

  static std::size_t fiveIndex(int r1, int r2, int r3, int r4, int r5) {
    return ((((static_cast<std::size_t>(r1 - 2) * 13 + (r2 - 2)) * 13 + (r3 - 2)) * 13 + (r4 - 2)) * 13) +
           (r5 - 2);
  }
  static std::size_t fourIndex(int r1, int r2, int r3, int r4) {
    return (((static_cast<std::size_t>(r1 - 2) * 13 + (r2 - 2)) * 13 + (r3 - 2)) * 13) + (r4 - 2);
  }
  double handValue(int flush, int r1, int r2, int r3, int r4, int r5, int open) const {
    return five_[static_cast<std::size_t>(flush) * kFiveTuples + fiveIndex(r1, r2, r3, r4, r5)].at(open);
  }
  // Starts bringing a tuple's entry towards the cache ahead of its look-up.
  void prefetch(int flush, int r1, int r2, int r3, int r4, int r5) const {
    __builtin_prefetch(&five_[static_cast<std::size_t>(flush) * kFiveTuples + fiveIndex(r1, r2, r3, r4, r5)]);
  }
  int rankPattern(int r1, int r2, int r3, int r4, int r5) const {
    return five_[fiveIndex(r1, r2, r3, r4, r5)].pattern;
  }
  int doublePay(int flush, int r1, int r2, int r3, int r4, int r5) const {
    return five_[static_cast<std::size_t>(flush) * kFiveTuples + fiveIndex(r1, r2, r3, r4, r5)].doublePay;
  }
  double fourCardValue(int r1, int r2, int r3, int r4, int open) const {
    return four_[fourIndex(r1, r2, r3, r4)].at(open);
  }

  static constexpr std::size_t kFiveTuples = 13ull * 13 * 13 * 13 * 13;
  static constexpr std::size_t kFourTuples = 13ull * 13 * 13 * 13;

 private:
  // One rank tuple (16 bytes, one cache line holds four).
  struct Entry {
    static constexpr std::uint8_t kNoKicker = 0xFF;
    double value;                 // the HandValue without kicker term
    std::int32_t doublePay;       // five cards: the double-combination pay
    std::uint8_t kickerOpenRank;  // the open rank that adds the kicker, or kNoKicker
    std::uint8_t kickerRank;
    std::uint8_t pattern;         // five cards: equal neighbours (both flush halves)
    std::uint8_t unused;
    double at(int open) const { return open == kickerOpenRank ? kickerValue(value, 1, kickerRank) : value; }
  };
  static_assert(sizeof(Entry) == 16);

  // Large blocks, kept from one build to the next while their size stays.
  struct FreeBlock {
    void operator()(void* p) const;
  };
  template <typename T>
  using Block = std::unique_ptr<T[], FreeBlock>;
  template <typename T>
  static void ensure(Block<T>& block, std::size_t& capacity, std::size_t count);
  static void setValue(Entry& e, double base, int kickerOpenRank, int kickerRank, int kickerWeight);
  // The slices of a parallel fill: every tuple with these leading ranks.
  void fillFiveCardSlice(int r1, int r2);
  void fillFourCardSlice(int r1);

  HandTableSettings settings_{};
  Block<Entry> five_;                   // [flush][r1..r5]
  Block<Entry> four_;                   // [r1..r4]
  SixCardDealerTable sixDealer_;
  std::size_t capacity_[2] = {};
};

// The value of one five-card rank pattern (any order), as the tables hold
// it; the tables are filled from this, and tests compare against it.
double fiveCardHandValue(const HandTableSettings& settings, int flush, const int ranks[5], int open);
// The six-card dealer's value of six ranks (any order): his best five cards,
// suits ignored, no kickers.
double sixCardHandValue(const HandTableSettings& settings, const int ranks[6]);

}  // namespace ps
