#pragma once
// The three-card poker solver: for every dealt situation (an up-card rank and
// a player rank pattern, split into suit patterns) it values standing (play
// or fold) against every dealer hand, values every allowed exchange of one,
// two or three cards, takes the best play and sums the figures of the pass.
//
// The game: the player has paid an ante of 1 and holds three cards; the
// dealer holds three, one of them possibly face up. The player may exchange
// k cards for a cost, then plays (bets `bet` antes) or folds and loses the
// ante. A dealer below the qualifier pays the ante 1:1 and returns the bet;
// a qualifying dealer is beaten by a higher hand (ante 1:1 unless "Не платят
// антэ", bet paid by the player's category), pushes an equal hand and beats
// a lower one (ante and bet lost). The ante bonus of the player's category is
// paid when the dealer does not qualify or the player wins, and on a push or
// a loss too when `anteBonusOnLoss` is set.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/parallel.h"
#include "threecard/threecard_values.h"

namespace ps {

// The settings of one computation, as read from the settings dialog. Kinds of
// play k: 0 standing ("без обмена"), 1..3 an exchange of k cards.
struct ThreeCardSettings {
  int openDealerCards = 0;                  // 0 or 1: the dealer's first card is face up
  double bet = 1.0;                         // the bet, in antes
  std::array<bool, 4> exchangeAvailable{};  // [1..3]: exchange of k cards offered
  std::array<double, 4> exchangeCost{};     // [1..3]: its cost, in antes
  std::array<bool, 4> anteNotPaid{};        // [0..3]: a win does not pay the ante
  std::array<bool, 4> blindExchange{};      // [0..3]: no fold after this kind of play
  double qualifier = HighCardValue(12, 3, 2);  // the dealer qualifies at this value or more
  std::array<double, 8> anteBonus{};        // [1..7] by category, in antes
  std::array<double, 8> betPay{};           // [1..7] by category, in multiples of `bet`
  bool anteBonusOnLoss = true;              // the ante bonus is paid on a push or loss too
  std::array<int, 15> deckComposition{};    // [2..14]: cards per rank, 0..4
  int boxesFrom = 1, boxesTo = 1;           // the range of box counts, one pass each
  int accuracy = 1;                         // iterations per pass as typed (1..1000)
  bool exchangePruning = true;              // evaluate only the sensible exchanges
  bool writeFiles = true;                   // write "exchange.txt" and "rezult.txt"

  // The top rank of the qualifier (12 for Q-3-2).
  int qualifierTop() const { return static_cast<int>(qualifier) - 100; }
  int deckSize() const;
  // The largest exchange offered (0 when none).
  int largestExchange() const;
};

// The default settings of the dialog: the standard deck, Q-3-2, no exchange.
ThreeCardSettings DefaultThreeCardSettings();

// What one pass computes.
struct ThreeCardPassFigures {
  int boxes = 0;                      // box count of the pass
  double totalWeight = 0;             // weighted number of situations
  double expectedValue = 0;           // МО: percent of the ante, per box
  double standardDeviation = 0;       // СКО: antes, for all `boxes` boxes together
  double noGameShare = 0;             // fraction 0..1 of dealer hands that do not qualify
  std::array<double, 8> playerCategoryShare{};  // [1..7]: fraction of final hands by category
  std::array<double, 4> kindOfPlayShare{};      // [1..3]: percent of situations exchanging k cards
  std::array<double, 4> kindOfPlayGain{};       // [1..3]: percent of the ante gained by them
  // The lowest hand value worth playing in the pass of one box (999 when
  // none): slot 0 without an up card or for up cards below the qualifier's
  // top rank, slot j for the up card qualifierTop + j - 1.
  std::array<double, 13> minimalPlayableValue{};
};

// What a pass reports while it runs, on the thread that called runPass.
// Both may be empty.
struct ThreeCardPassHooks {
  // Each line of "exchange.txt", in enumeration order.
  std::function<void(std::string_view line)> exchangeLine;
  // The pass's progress (the time estimate).
  std::function<void(const ChunkProgress& progress)> progress;
};

// The choice that the exchange pruning allows for an exchange of k cards of
// the hand P1 >= P2 >= P3 with suits `suits` and value pv: -1 none, 0 every
// choice, c > 0 only choice c (k = 1: the card exchanged; k = 2: the card
// kept). `upRank` is 0 without an up card.
int ExchangeSelection(int k, const std::array<int, 3>& ranks, const std::array<int, 3>& suits,
                      double pv, int upRank, int boxes);

// The value of one situation's plays, for tests and the exchange log.
struct ThreeCardPlay {
  double standValue = 0;   // standing (after the fold rule), antes
  double bestValue = 0;    // the best play, antes
  int bestKind = 0;        // 0 stand, 1..3 exchange size
  int bestChoice = 0;      // k = 1: card exchanged, k = 2: card kept (1..3)
};

class ThreeCardSolver {
 public:
  explicit ThreeCardSolver(const ThreeCardSettings& settings);

  // One pass over `boxes` boxes with `iterations` repetitions of the
  // enumeration. The chunks run on `threads` threads with random streams
  // drawn from `seed`; the figures do not depend on `threads`.
  ThreeCardPassFigures runPass(int boxes, int iterations, std::uint64_t seed, int threads,
                               const ThreeCardPassHooks& hooks = {}) const;

  // The plays of one hand for one box with no up card and a full deck of
  // the settings' composition: ranks P1 >= P2 >= P3 and suits 1..4. Only
  // meant for decks with four cards of every rank (nothing is sampled).
  ThreeCardPlay evaluateHand(const std::array<int, 3>& ranks, const std::array<int, 3>& suits) const;

  const ThreeCardValueTable& values() const { return values_; }

 private:
  friend class ThreeCardSituation;
  // A dealer hand pattern, listed in the order of the hands' values. Its
  // card combinations are the product of C(count[r], m) over three (rank r,
  // m cards) terms, stored as the index 4 * r + m into a table of those
  // numbers; the suited ones are the suits free in every one of three suit
  // masks f (slot 0 holds the up card's suit, slot 1 no suit). A pattern of
  // three ranks has two entries: the plain combinations (all less the
  // suited) and, valued as a flush, the suited ones.
  struct DealerEntry {
    short order;                 // ThreeCardValueTable::order of the hand
    std::int8_t plain, suited;   // combinations = plain * all + suited * suited ones
    std::uint8_t c[3], f[3];
  };
  // The entries of one dealer view, with the first entry at or above every
  // value order.
  struct DealerList {
    std::vector<DealerEntry> entries;
    std::vector<short> firstAtOrder;  // [order]: index of the first entry with order >= it
    int qualifying = 0;               // index of the first entry at the qualifier or above
  };
  void indexList(DealerList& list) const;

  ThreeCardSettings s_;
  ThreeCardValueTable values_;
  DealerList closedDealer_;                  // no up card: three hidden cards
  std::array<DealerList, 15> upDealer_;     // [u]: the two hidden cards with up card u
  std::vector<std::array<int, 3>> playerPatterns_;          // P1 >= P2 >= P3, enumeration order
};

}  // namespace ps
