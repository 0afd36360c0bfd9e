#pragma once
// The Omaha solver. The game: the player (each box) and the dealer hold
// three hole cards each and share five board cards; a hand is the best of
// two hole and three board cards. The player has paid an ante of 1; having
// seen his cards and the flop (the first three board cards) he bets `bet`
// antes or folds and loses the ante. The showdown is paid by the hold'em
// payoff (holdem_payoff.h) with one minimum game for the Ante and the Bet
// and no Blind: a dealer below it pays the ante by the player's category
// ("нет игры") and returns the bet; a qualifying dealer is beaten by a
// higher hand (ante and bet paid by the player's category), pushes an
// equal one and beats a lower one.
//
// Two enumerations:
// - the always-bet pass goes through every rank pattern of the player's hole
//   cards, the board and the dealer's hole cards, weighted by their card
//   combinations, with the suits drawn at random: the value of always
//   betting, the dealer's categories and his no-game share. It takes no
//   cards of other boxes out of the deck, so its figures do not depend on
//   the number of boxes;
// - the flop-decision pass goes through every player and flop rank pattern,
//   draws their suits and the cards of the other boxes, values betting over
//   every turn, river and dealer pattern (their suits drawn again for each
//   dealer pattern) and folds where betting is worth less than the ante.
// Both run in chunks of one player rank triple, each with its own random
// stream, summed in chunk order: a seed gives the same figures on any number
// of threads. One run can do both, chunk by chunk.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/parallel.h"
#include "holdem/holdem_board_suits.h"
#include "holdem/holdem_control_variate.h"
#include "holdem/holdem_payoff.h"
#include "omaha/omaha_values.h"

namespace ps {

struct OmahaSettings {
  std::array<int, 15> deckComposition{};  // [2..14]: cards per rank, 0..4
  double bet = 2.0;                       // the bet, in antes
  // The pays by the player's category (the Bet pay per ante bet), the
  // minimum game (betThreshold, and anteThreshold the same), the cap; no
  // Blind.
  PayoffRules payoff;
  bool blindBet = false;                  // always bet, no flop decision
  int boxesFrom = 1, boxesTo = 1;         // the box counts, one pass each
  int accuracy = 1;                       // suit samples per rank pattern, 1..1000
  bool writeFiles = false;                // append each pass's line to "rezult.txt"

  int deckTotal() const;
  // The cards a pass over `boxes` boxes deals: hole cards and board, and the
  // other boxes' hole cards when the flop decision runs.
  int cardsDealt(int boxes) const;
};

// The dialog's defaults: one deck, Bet 2, minimum game 7-7.
OmahaSettings DefaultOmahaSettings();

// The always-bet pass.
struct OmahaBlindFigures {
  double totalWeight = 0;  // weighted number of deals
  double value = 0;        // the player's mean result, antes
  double moment = 0;       // its mean square
  double noGameShare = 0;  // fraction of deals with a dealer below the minimum game
  std::array<double, kHandCategories> dealerCategoryShare{};  // fraction of deals by the dealer's category
  double meanVariance = 0;  // antes²: the estimated sampling variance of `value`
};

// The flop-decision pass.
struct OmahaFlopFigures {
  double totalWeight = 0;  // weighted number of player and flop situations
  double foldShare = 0;    // fraction of situations folded
  double value = 0;        // mean result under the best play, antes (one sample per situation)
  double moment = 0;       // its mean square
  ControlVariateSums betAndChoice;  // every situation's weight, betting value and value chosen
};

struct OmahaPassFigures {
  OmahaBlindFigures blind;  // when the run made the always-bet pass
  OmahaFlopFigures flop;    // when it made the flop-decision pass
};

// What a run reports while it runs, on the thread that called it; both may
// be empty.
struct OmahaPassHooks {
  // The chunk runner's progress (the time estimate).
  std::function<void(const ChunkProgress&)> progress;
  // In chunk order, at every new first hole rank 2 .. 14.
  std::function<void(int firstRank)> firstRank;
};

// The result of betting in one situation of the flop-decision pass.
struct OmahaBetValue {
  double value = 0;   // mean result of betting, antes
  double moment = 0;  // its mean square
};

class OmahaSolver {
 public:
  OmahaSolver(const OmahaSettings& settings, const OmahaHandValues& values);

  // The always-bet pass (when `blind`) and the flop-decision pass over
  // `boxes` boxes (when `flop`), in one run of chunks.
  OmahaPassFigures run(bool blind, bool flop, int boxes, std::uint64_t seed, int threads,
                       const OmahaPassHooks& hooks = {}) const;
  OmahaBlindFigures blindBetPass(std::uint64_t seed, int threads) const {
    return run(true, false, 1, seed, threads).blind;
  }
  OmahaFlopFigures flopDecisionPass(int boxes, std::uint64_t seed, int threads) const {
    return run(false, true, boxes, seed, threads).flop;
  }

  // The value of betting with the hole cards and flop `cards` (codes 10 *
  // rank + suit: three hole cards, then the flop) when the cards `gone` are
  // out of the deck too: every turn, river and dealer rank pattern, their
  // suits drawn from a stream of `seed`. For tests.
  OmahaBetValue betValue(const std::array<int, 6>& cards, const std::vector<int>& gone, std::uint64_t seed) const;

  // What the passes read.
  const OmahaSettings& settings() const { return s_; }
  const OmahaHandValues& values() const { return values_; }
  HandOrder qualifyingOrder() const { return qualifyingOrder_; }
  // The result of a showdown in antes, by the player's category and the
  // outcome (omaha_detail::showdownOutcome).
  const std::array<double, 4>& results(int category) const { return results_[category]; }
  // The ways to suit a sorted board whose every suit is free.
  BoardSuitTables::Table boardSuits(const std::array<int, 5>& board) const {
    return boardSuits_.table(boardSuitTable_[repeats(board)]);
  }

 private:
  OmahaSettings s_;
  const OmahaHandValues& values_;
  HandOrder qualifyingOrder_ = 0;                             // the lowest order that qualifies
  std::array<std::array<double, 4>, kHandCategories> results_{};  // [category][outcome]
  // The board suit tables of the always-bet pass, whose samples start with
  // every suit free: one per layout of repeated ranks (bit i: positions i
  // and i + 1 hold one rank), all made before any pass reads them.
  static unsigned repeats(const std::array<int, 5>& board) {
    unsigned r = 0;
    for (int i = 0; i < 4; ++i)
      if (board[i] == board[i + 1]) r |= 1u << i;
    return r;
  }
  BoardSuitTables boardSuits_;
  std::array<int, 16> boardSuitTable_{};
};

}  // namespace ps
