#pragma once
// The Omaha solver. The game: the player (each box) and the dealer hold
// three hole cards each and share five board cards; a hand is the best of
// two hole and three board cards. The player has paid an ante of 1; having
// seen his cards and the flop (the first three board cards) he bets `bet`
// antes or folds and loses the ante. A dealer below the minimum game pays
// the ante by the player's category ("нет игры") and returns the bet; a
// qualifying dealer is beaten by a higher hand (ante and bet paid by the
// player's category), pushes an equal one and beats a lower one (ante and
// bet lost). No result pays more than `maxPayout`.
//
// Two enumerations make a pass over one box count:
// - the always-bet pass goes through every rank pattern of the player's hole
//   cards, the board and the dealer's hole cards, weighted by their card
//   combinations, with the suits drawn at random: the value of always
//   betting, the dealer's categories and his no-game share. It takes no
//   cards of other boxes out of the deck;
// - the flop-decision pass goes through every player and flop rank pattern,
//   draws their suits and the cards of the other boxes, values betting over
//   every turn, river and dealer pattern (their suits drawn again for each
//   dealer pattern) and folds where betting is worth less than the ante.
// Both run in chunks of one player rank triple, each with its own random
// stream, summed in chunk order: a seed gives the same figures on any number
// of threads.
#include <array>
#include <cstdint>
#include <functional>

#include "holdem/omaha_values.h"

namespace ps {

struct OmahaSettings {
  std::array<int, 15> deckComposition{};   // [2..14]: cards per rank, 0..4
  double bet = 2.0;                        // the bet, in antes
  double maxPayout = 1000.0;               // cap of one result, in antes
  int blindBet = 0;                        // 1: always bet, no flop decision
  int boxesFrom = 1, boxesTo = 1;          // the box counts, one pass each
  int accuracy = 1;                        // suit samples per rank pattern, 1..1000
  int writeFiles = 0;                      // append each pass's line to "rezult.txt"
  double minGameThreshold = 207.0;         // the dealer qualifies with a value at least this
  // By the player's category 0..10: the bet's pay per unit of bet as typed,
  // the ante's pay without and with a qualifying dealer.
  std::array<double, 11> betPays{};
  std::array<double, 11> antePaysNoGame{};
  std::array<double, 11> antePaysWithGame{};

  int deckTotal() const;
  // The cards a pass over `boxes` boxes deals: hole cards, board and the
  // other boxes' hole cards when the flop decision runs.
  int cardsDealt(int boxes) const;
};

// The dialog's defaults: one deck, Bet 2, minimum game 7-7.
OmahaSettings DefaultOmahaSettings();

// The always-bet pass.
struct OmahaBlindFigures {
  double totalWeight = 0;     // weighted number of deals
  double value = 0;           // the player's mean result, antes
  double deviation = 0;       // its standard deviation, antes, one box
  double noGameShare = 0;     // fraction of deals with a dealer below the minimum game
  std::array<double, 11> dealerCategoryShare{};  // fraction of deals by the dealer's category
};

// The flop-decision pass.
struct OmahaFlopFigures {
  double totalWeight = 0;  // weighted number of player and flop situations
  double foldGain = 0;     // what folding adds to always betting, antes per situation
  double foldShare = 0;    // fraction of situations folded
  double deviation = 0;    // standard deviation of the result under the best play, antes, one box
};

// What the passes report while they run; both may be empty.
struct OmahaPassHooks {
  // In chunk order, at every new first hole rank (2 .. 14), on the thread
  // that runs the pass.
  std::function<void(int firstRank)> progress;
  // Once, when the chunk of the triple (2, 2, 2) is done: the share of the
  // pass's work done so far (any thread).
  std::function<void(double doneShare)> estimate;
};

// The result of betting in one situation of the flop-decision pass.
struct OmahaBetValue {
  double value = 0;   // mean result of betting, antes
  double moment = 0;  // its mean square
};

class OmahaSolver {
 public:
  // The settings' pays are taken as they are; the bet pays are multiplied by
  // the bet here, in the solver's own copy.
  OmahaSolver(const OmahaSettings& settings, const OmahaHandValues& values);

  OmahaBlindFigures blindBetPass(std::uint64_t seed, int threads, const OmahaPassHooks& hooks = {}) const;
  OmahaFlopFigures flopDecisionPass(int boxes, std::uint64_t seed, int threads,
                                    const OmahaPassHooks& hooks = {}) const;

  // The value of betting with the hole cards and flop `cards` (codes 10 *
  // rank + suit: three hole cards, then the flop) when the cards `gone` are
  // out of the deck too: every turn, river and dealer rank pattern with its
  // suits drawn from `random`. For tests.
  OmahaBetValue betValue(const std::array<int, 6>& cards, const std::vector<int>& gone, std::uint64_t seed) const;

  // The result of a showdown, antes: player's and dealer's hand orders.
  double showdown(HandOrder player, HandOrder dealer) const;

 private:
  friend class OmahaFlopSituation;
  friend class OmahaBlindChunk;
  // The four outcomes of a showdown, by the dealer's hand.
  enum Outcome { NoGame = 0, Lose = 1, Win = 2, Tie = 3 };
  // The result of each outcome for a player's category.
  const std::array<double, 4>& results(int category) const { return results_[category]; }

  OmahaSettings s_;
  const OmahaHandValues& values_;
  HandOrder qualifyingOrder_ = 0;                  // the lowest order that qualifies
  std::array<std::array<double, 4>, 11> results_{};  // [category][outcome], capped
};

}  // namespace ps
