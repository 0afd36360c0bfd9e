#pragma once
// How the dealer's hidden cards end against a player's hand in the joker
// game, counted exactly: every multiset of hidden ranks (four beside an open
// card, five without) weighted by its card combinations, valued from the
// hand-value table, and the suited combinations of a hand without a pair
// split off as flushes by the suits still available. No sampling.
//
// The dealer qualifies with a value at least his minimum game; a qualified
// dealer below the player loses (below a pair: a win over a low qualifier,
// paid like any win in this game), equal values tie, and with the kicker
// weight 0 a tie counts half won and half lost.
//
// A count goes in two steps: the cards of a deal are counted into two
// histograms over the dealer's values (without and with a flush), kept as
// running sums; then any player value against any minimum game is read from
// them with a few binary searches. The values of every hidden multiset are
// sorted once per pass (JokerDealerLayout), so a count only adds weights.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "joker_solver/joker_hand_values.h"

namespace ps {

// Suit sets as bits: bit s - 1 for suit s (1..4 = s, c, d, h).
using SuitMask = std::uint8_t;
inline constexpr SuitMask kAllSuits = 0xF;
inline constexpr SuitMask suitBit(int suit) { return static_cast<SuitMask>(1u << (suit - 1)); }

// The hidden multisets beside one open rank (or without an open card), for
// one joker rank, with their values in order.
struct JokerDealerLayer {
  int hidden = 4;  // hidden cards: four beside an open card, five without
  // The hidden multisets as their groups of equal ranks (rank x 6 + size,
  // 0 for no group), in the order of their values without a flush: those
  // of value plainValues[v] are sets[slotStart[v] .. slotStart[v + 1]).
  std::vector<std::array<std::uint8_t, 5>> sets;
  std::vector<std::uint32_t> slotStart;
  std::vector<double> plainValues;  // distinct, ascending
  // The multisets that can make a flush (no natural rank twice, none of the
  // open card's rank), with the slots of their two values, their natural
  // ranks as bits (bit r for rank r) and their jokers.
  struct Flushable {
    std::uint16_t set, plainSlot, flushSlot;
    std::uint16_t ranks;
    std::uint8_t jokers;
  };
  std::vector<Flushable> flushable;
  // The same sets in runs of one plain slot and one flush slot (runs in
  // the order of their flush slot, then their plain slot): where the
  // weights are whole numbers, their order does not change the sums.
  struct FlushRun {
    std::uint16_t plainSlot, flushSlot;
    std::uint32_t end;  // one past the run's last set in flushableInRuns
  };
  std::vector<Flushable> flushableInRuns;
  std::vector<FlushRun> flushRuns;
  // For the count by what is missing (one flush suit): per run its sets by
  // jokers, per set of flushableInRuns its run, and per natural rank the
  // sets (of flushableInRuns) that hold it.
  std::vector<std::array<std::uint16_t, 6>> runJokers;
  std::vector<std::uint16_t> runOfSet;
  std::array<std::vector<std::uint16_t>, 16> setsWithRank;
  std::vector<double> flushValues;  // distinct, ascending
};

// Every layer of a pass: built from its hand values, then only read (by
// every thread).
class JokerDealerLayout {
 public:
  // Layers for the joker ranks the values hold; with `openCard` for the
  // open ranks 2..15, else for no open card.
  void build(const JokerHandValues& values, bool openCard);
  const JokerDealerLayer& layer(int jokerRank, int openRank) const;
  // The most plain slots (distinct values without a flush) of any layer.
  std::size_t maxPlainSlots() const;

 private:
  bool openCard_ = true;
  int firstJokerRank_ = 2;
  std::vector<JokerDealerLayer> layers_;  // [joker rank][open rank]
};

// The dealer's side of one valuation.
struct JokerDealerQuery {
  double playerValue = 0;  // PV
  int qualifier = 100;     // the dealer's minimum game (MinGameCode)
  int openRank = 0;        // B: 0 no open card, 2..14, 15 a joker
  int jokerRank = 14;      // the rank the jokers replace
  // Cards left for the dealer's hidden cards, by rank 2..15 (15: jokers).
  const int* deck = nullptr;
  // The suits still available per rank 2..15 (15: the joker row).
  const SuitMask* suits = nullptr;
  // Suits in which the dealer's natural cards can make a flush, and those
  // in which a hidden joker may be part of one (setFlushSuits()).
  SuitMask flushSuits = kAllSuits, jokerFlushSuits = kAllSuits;
  // With one open card and cards of the other boxes kept unseen, a hidden
  // set with m matching cards weighs C(dealerOther, 4 - m) /
  // C(unseenOther, 4 - m) more: only dealerOther of the unseenOther
  // non-matching cards can be the dealer's.
  bool otherBoxesRatio = false;
  int dealerOtherCards = 0, unseenOtherCards = 0;
  std::uint16_t matchingRanks = 0;  // bit r: rank r is a matching card (matchingRanks())
};

// The outcome fractions of one valuation (playerWins holds the wins over a
// low qualifier, and with kicker weight 0 half the ties; playerLoses the
// other half).
struct JokerDealerOutcome {
  double dealerNoGame = 0;
  double playerWins = 0;
  double playerLoses = 0;
  double tie = 0;
  double playerWinsLowQualifier = 0;
  double totalWeight = 0;  // of the hidden sets; 0: none can be dealt, every fraction 0
  double tieApart = 0;     // with a kicker weight the tie, which the pays keep whole

  // The shares the outcome rows of the results count, adding up to 1 with
  // dealerNoGame: a tie the pays keep whole counts half won and half lost,
  // as a split tie does.
  double winShare() const { return playerWins + tieApart / 2; }
  double lossShare() const { return playerLoses + tieApart / 2; }
};

// The count of one deal's hidden cards. A counter keeps its histograms from
// one count to the next (one counter per thread of work); a count with the
// same cards left as the one before (the suit classes of one rank pattern)
// takes the weights by value from it and counts only the flushes anew.
class JokerPlainCountMemo;

class JokerDealerCounter {
 public:
  // Counts of new cards read from and kept in `memo` (null: none); with a
  // memo the flushes' changes of the last few flush keys are kept too.
  void useMemo(JokerPlainCountMemo* memo) { memo_ = memo; }
  // Counts the hidden sets the query's cards allow (its player value and
  // minimum game are not used here).
  void count(const JokerDealerLayout& layout, const JokerDealerQuery& query);
  // A player's value against the counted cards and a minimum game.
  JokerDealerOutcome outcome(double playerValue, int qualifier, int kickerWeight) const;

 private:
  const JokerDealerLayer* layer_ = nullptr;
  JokerPlainCountMemo* memo_ = nullptr;
  // Weight of the values below each slot (one more than the slots).
  std::vector<double> plainBelow_, flushBelow_;
  std::vector<std::uint32_t> runningMoved_;  // the flush count's running sums
  // The last few results of the same cards, by the flushes they allowed
  // (the suit classes of one rank pattern often allow the same ones).
  struct FlushKey {
    std::array<std::uint16_t, 4> eligible{};  // per flush suit tested: the natural ranks that can take it
    std::array<std::uint8_t, 6> jokersJoin{};  // by jokers: the suits tested they may join
    bool operator==(const FlushKey&) const = default;
  };
  struct Kept {
    FlushKey key;
    std::vector<double> plainBelow, flushBelow;
  };
  static constexpr int kKept = 4;
  std::array<Kept, kKept> kept_;
  int keptCount_ = 0, nextKept_ = 0;
  // With a memo, the flushes' whole-number changes by the flushes they
  // allow and the jokers left (a layer's flushes do not depend on the other
  // cards left), the last few of any cards; the least recently used goes.
  struct FlushDelta {
    const JokerDealerLayer* layer = nullptr;
    FlushKey key;
    int jokersLeft = 0;
    std::uint64_t used = 0;
    // Running sums of what is taken off the plain slots (negative) and of
    // what the flush slots get.
    std::vector<double> plain, flush;
  };
  static constexpr int kFlushDeltas = 8;
  std::array<FlushDelta, kFlushDeltas> deltas_;
  std::uint64_t deltaClock_ = 0;
  bool deltaMode_ = false;  // the last count read as plainRun_ and delta_
  const FlushDelta* delta_ = nullptr;
  std::vector<double> plainRun_;  // running sums of plainWeights_
  bool plainRunReady_ = false;
  // Reads the count as plainRun_ (made when not yet) and `delta`.
  void readDelta(FlushDelta* delta);
  double total_ = 0;
  // The weights by value before the flushes, and what they were counted from.
  std::vector<double> plainWeights_;
  std::array<int, 16> deck_{};
  bool ratio_ = false;
  int dealerOther_ = 0, unseenOther_ = 0;
  std::uint16_t matchingRanks_ = 0;
};

// One count and one outcome, for the query's player value and minimum game.
JokerDealerOutcome countJokerDealerOutcome(const JokerDealerLayout& layout, int kickerWeight,
                                           const JokerDealerQuery& query);

// The flush suits of the dealer's counting: beside a natural open card its
// suit, and a hidden joker only when that suit is spades or the joker
// completes four to a flush; beside an open joker every suit when it
// completes four to a flush, else none; without an open card every suit.
void setFlushSuits(JokerDealerQuery& query, int openSuit, int plusFourToFlush);

// The cards that belong with the open card (the matching cards): its rank;
// with the showdowns-and-jokers information also the jokers; beside an
// open joker the jokers and, when the joker has a suit and rank and a
// joker with a high card makes nothing, the cards of the joker's rank.
std::uint16_t matchingRanks(int openRank, int jokerRank, int showdownsAndJokers, bool jokerRankMatchesJoker);

// The unseen-card figures of a situation with one open card.
struct JokerUnseenFigures {
  int matching = 0;     // unseenMatchingCards: matching cards the player has not seen
  int dealerOther = 0;  // dealerOtherCards: non-matching cards that can be the dealer's
  int unseenOther = 0;  // unseenOtherCards: non-matching cards the player has not seen
};

// What the figures are formed from.
struct JokerUnseenInputs {
  int openRank = 0, jokerRank = 14;
  const int* dealerDeck = nullptr;  // by rank 2..15
  const int* deckComposition = nullptr;  // natural cards per rank 2..14
  int deckSize = 52, fiftyThirdCard = 0, jokerCount = 1, showdownsAndJokers = 0;
  bool jokerRankMatchesJoker = false;  // the joker's rank matches an open joker
  bool informationExchange = false;
  int boxes = 1, additionalCards = 0;
  int openCardMayBeJoker = 0;
  int openRankSeen = 0;   // S: cards of the open rank seen (hand and other boxes)
  int otherSeen = 0;      // O: the other cards seen (hand and other boxes)
  int jokersSeen = 0;     // with the showdowns-and-jokers information beside a natural
                          // open card: the jokers seen (hand and other boxes)
  int unseen = 0;         // every card the player has not seen
  const int* playerRanks = nullptr;  // five, for the check lines
};

// The figures, and the check lines (text window) where the bookkeeping of
// the situation does not add up; `checks` stays empty when it does.
JokerUnseenFigures jokerUnseenFigures(const JokerUnseenInputs& in, std::vector<std::string>* checks);

}  // namespace ps
