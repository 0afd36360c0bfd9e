#pragma once
// `BlindBetPass`: the line of always making the first bet (the bet of the
// first street that has one) and nothing else, shown down against every
// dealer hand. Its value is the pass result when the first bet is made
// blind (box 1085); the dealer's final-hand distribution and the share of
// deals in which he does not qualify for the Bet come from it in every pass.
//
// Every starting-hand class of the player (169: 91 rank pairs, 78 of them
// also suited), every board rank pattern (6188 sorted five-rank multisets)
// and every pair of dealer ranks (91) is weighted by its exact number of
// card combinations; the suits are drawn at random, `samples` times per
// pattern, uniformly among the cards still in the deck (the board's five at
// once, holdem_board_suits.h; the dealer's two only when the board holds a
// suit three times, since otherwise nobody can make a flush). The player's
// hole cards keep fixed suits (spades and clubs off suit, spades both when
// suited), which loses nothing: the suits are symmetric.
//
// The work is cut into chunks of consecutive board patterns (a board's
// 169 seven-rank orders are one block of the table, so every player and
// dealer hand of the chunk is valued from a few cache lines). Each chunk
// has its own sums and random stream; the sums are added in chunk order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "holdem/holdem_board_suits.h"
#include "holdem/holdem_payoff.h"
#include "holdem/holdem_rank_values.h"
#include "holdem/holdem_settings.h"

namespace ps {

class Random;

// What the pass yields.
struct BlindBetFigures {
  double blindBetValue = 0;      // antes per box: the mean result of the always-bet line
  double standardDeviation = 0;  // antes, one box
  double noGameProbability = 0;  // fraction of deals in which the dealer does not qualify for the Bet
  std::array<double, kHandCategories> dealerCategoryProbabilities{};  // fractions, by `HandCategory`
  double totalWeight = 0;        // card combinations counted, times the samples
  double meanVariance = 0;       // antes²: the estimated sampling variance of blindBetValue
};

class BlindBetPass {
 public:
  // A showdown's part in the sums, without its weight.
  struct Showdown {
    double x = 0;         // the player's result, antes
    int category = 0;     // the dealer's `HandCategory`
    bool noGame = false;  // the dealer does not qualify for the Bet
  };
  // The sums of one chunk, and of the pass once the chunks are added.
  struct Sums {
    double weight = 0, valueSum = 0, momentSum = 0, noGameWeight = 0;
    std::array<double, kHandCategories> dealerCategory{};
    // Σ w², Σ w²·x, Σ w²·x² over the samples: the sampling variance of the mean.
    double squaredWeight = 0, squaredValueSum = 0, squaredMomentSum = 0;
    void add(const Sums& o);
    // `samples` samples of one showdown, each of weight `weight`.
    void add(const Showdown& v, double weight, int samples);
  };

  // `table` filled; `payoff` built from `settings`.
  BlindBetPass(const HoldemSettings& settings, const RankPatternValues& table, const HoldemPayoff& payoff);

  // Suits drawn per pattern: the suit samples of the settings when the
  // pass gives the result (the first bet blind, or a bet-or-fold decision on
  // the flop alone, whose value adds to this one), else one.
  int samples() const { return samples_; }
  std::size_t chunkCount() const;
  void runChunk(std::size_t chunk, Random& random, Sums& sums) const;
  BlindBetFigures figures(const Sums& total) const;

 private:
  struct Board {
    std::array<int, 5> ranks;  // sorted
    int triple;                // `TripleIndex` of the first three
  };
  void runBoard(std::size_t board, Random& random, Sums& sums) const;
  HoldemOrder withFlush(HoldemOrder rankOrder, std::uint32_t suitRanks, int cards) const;
  Showdown showdown(HoldemOrder player, HoldemOrder dealer) const;

  const HoldemSettings& s_;
  const RankPatternValues& table_;
  StakePayoffs payoffs_;
  HoldemOrder qualifyingOrder_;  // the lowest dealer order that qualifies for the Bet
  int samples_ = 1;
  std::vector<Board> boards_;
  // The suit draws of the board cards, by board and hole class.
  BoardSuitTables boardSuits_;
  std::vector<std::uint16_t> boardSuitTable_;
};

}  // namespace ps
