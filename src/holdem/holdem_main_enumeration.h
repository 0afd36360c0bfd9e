#pragma once
// The main enumeration of a hold'em pass: every starting-hand class of the
// player (169, each `accuracy` times), the player's decisions street by
// street from the river back to the preflop, and the showdowns against every
// dealer hand.
//
// Ranks are enumerated with exact weights (card combinations); suits are
// drawn. A street card is one card per rank, of a random free suit, carrying
// the weight of all the cards of its rank, except that the card of the suit
// that can still make the player a flush is taken apart with weight 1. The
// dealer's two cards are enumerated by rank pair, split exactly by how many
// of them are of the board's flush suit.
//
// A bet is staked at its real size; a street without a decision stakes
// nothing. With "возможна только одна ставка bet" the bets before the
// current one are not at stake.
//
// Random streams: the suits of the flop (and the other boxes' cards) of a
// preflop action come from the stream of (task, action); the turn cards of a
// flop situation from the stream of that situation, the river cards under a
// turn card from the stream of (situation, turn card); an exchange of hole
// cards after the flop from the streams of (situation, candidate). Every
// action of a street sees the same later cards, so adding or pricing an
// action or an exchange moves no draw. The street files' row sampling has a
// stream of its own per task.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/parallel.h"
#include "common/random.h"
#include "common/stream_keys.h"
#include "holdem/holdem_board_suits.h"
#include "holdem/holdem_control_variate.h"
#include "holdem/holdem_payoff.h"
#include "holdem/holdem_rank_values.h"
#include "holdem/holdem_settings.h"

namespace ps {

// A card: rank 2..14, suit 0..3 (s, c, d, h).
struct HoldemCard {
  int rank = 0;
  int suit = 0;
};

// The cards still in the deck: how many of each rank, and which suits of it.
// With a deck of fewer than four cards of a rank the count rules the
// weights and the free suits only which cards can be drawn.
struct DeckLeft {
  std::array<int, 15> count{};
  std::array<SuitMask, 15> free{};
};

// A random free suit of a mask, each equally likely; -1 when none is free.
int PickFreeSuit(SuitMask mask, Random& random);

// A card's two-character name ("2s" .. "Ah").
std::string HoldemCardName(HoldemCard c);

// The order of seven cards: two hole cards and a board whose first three
// ranks are sorted (`triple` their `TripleIndex`); and their value.
HoldemOrder EvaluateHoldemOrder(const RankPatternValues& table, HoldemCard h1, HoldemCard h2,
                                const std::array<HoldemCard, 5>& board, int triple);
double EvaluateHoldemHand(const RankPatternValues& table, HoldemCard h1, HoldemCard h2,
                          const std::array<HoldemCard, 5>& board, int triple);

// The dealer's hands against one complete board, in card combinations, by
// the dealer's level and the showdown's outcome; with the player's category.
struct DealerTally {
  int playerCategory = 0;
  double total = 0;
  std::array<double, kDealerLevels * kOutcomes> weight{};
  std::uint64_t used = 0;  // bit i set when weight[i] may be other than 0
};

// Every dealer hand of the cards `left` (after the board) against the
// player's `h1`, `h2` and the `board`.
DealerTally DealerShowdown(const RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                           const std::array<HoldemCard, 5>& board, int triple);

// Weight, weight x result and weight x result squared.
struct ValueSums {
  double weight = 0, value = 0, moment = 0;
  void add(const ValueSums& o, double factor = 1) {
    weight += factor * o.weight;
    value += factor * o.value;
    moment += factor * o.moment;
  }
  double mean() const { return weight > 0 ? value / weight : 0.0; }
  double secondMoment() const { return weight > 0 ? moment / weight : 0.0; }
};

// The sums of a tally at a stake (antes bet).
ValueSums TallySums(const DealerTally& tally, const HoldemPayoff& payoff, double stake);

// The showdown tallies of every turn and river card after a flop (the flop
// cards sorted by rank), by the player's category: the valuation of a flop
// action after which the player has no more decisions. `left` holds the
// cards after the flop (and the other boxes' cards); the turn and river
// suits are drawn from the streams of `situationKey`.
struct CategoryTally {
  std::array<DealerTally, kHandCategories> byCategory{};
  void add(const DealerTally& t, double factor);
  ValueSums sums(const HoldemPayoff& payoff, double stake) const;
};
CategoryTally FlopShowdownTally(const RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                                const std::array<HoldemCard, 3>& flop, std::uint64_t situationKey);

// The text of a row's decision: "BET " when betting is best, "chec" when
// checking is (a tie with betting included), else "pas ".
const char* DecisionWord(double bet, double check, double fold);

// What the main enumeration adds up over a pass, by task, and the rows of
// the street files of the task.
struct MainTaskSums {
  double handWeight = 0, valueSum = 0, momentSum = 0;
  // The gains of folding and of exchanging one and two cards on the flop:
  // no figure reads them; the exchange tests do, their only view of which
  // exchange the situations took.
  std::array<double, 3> flopOptionGain{};
  double betTakenWeight = 0, betOpportunityWeight = 0;
  // With a bet or a fold on the flop alone: every flop situation's weight,
  // its bet's value and the value chosen (the bet, folding or an exchange).
  ControlVariateSums flopBetAndChoice;
  std::array<ChunkLines, holdem::kStreets> rows;  // preflop, flop, tern, river
  ChunkLines exchangeLines;                        // "exchange.txt"
  void reset();
};

// The sums of one flop action in one flop situation (the flop's cards
// sorted by rank, `left` the cards after it), the decisions of the turn and
// the river taken: what the flop decision divides into the action's value.
ValueSums FlopActionSums(const HoldemSettings& settings, const RankPatternValues& table, const HoldemPayoff& payoff,
                         const DeckLeft& left, HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                         int preflopAction, int flopAction, std::uint64_t situationKey);

// The weights of the suit cases of the flop rank pattern f1 <= f2 <= f3
// without "быстрый алгоритм" (10 off suit, 9 suited, the last the weight
// left), the player holding `h1` and `h2` and `hole` the cards after them.
std::vector<double> FlopCaseWeights(const std::array<int, 3>& f, HoldemCard h1, HoldemCard h2, const DeckLeft& hole);

class HoldemMainEnumeration {
 public:
  // `table` filled; `payoff` built from `settings`.
  HoldemMainEnumeration(const HoldemSettings& settings, const RankPatternValues& table, const HoldemPayoff& payoff,
                        int boxes, std::uint64_t seed);

  // A task is one repeat of one starting-hand class, in class order.
  std::size_t taskCount() const;
  void runTask(std::size_t task, MainTaskSums& sums) const;

  // The header lines of the street files, "" for a street without a file.
  static std::string headerLine(const HoldemSettings& settings, int street);

 private:
  const HoldemSettings& s_;
  const RankPatternValues& table_;
  const HoldemPayoff& payoff_;
  int boxes_;
  std::uint64_t seed_;
};

}  // namespace ps
