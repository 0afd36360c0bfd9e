// The always-bet pass: every rank pattern of the player's hole cards (the
// chunk), the board and the dealer's hole cards, weighted by its card
// combinations, `accuracy` times with random suits.
//
// All suits of a rank start free in every sample, so the suits of one
// sample are, rank by rank, a random choice of distinct suits for the cards
// of that rank. The board's suits are drawn first, as one pick among all
// the ways to suit it (holdem_board_suits.h); only when they put three cards
// of one suit on the board do the suits of the hole cards matter, and then
// only whether each hole card is of that suit. Otherwise both hands are one
// look-up each in the board's block of the rank table.
#include <algorithm>

#include "omaha/omaha_pass_tools.h"

namespace ps::omaha_detail {

void BlindSums::add(const BlindSums& o) {
  total += o.total;
  for (int c = 0; c < kHandCategories; ++c) {
    dealer[c] += o.dealer[c];
    for (int k = 0; k < kOutcomesWithNoGame; ++k) {
      byOutcome[c][k] += o.byOutcome[c][k];
      squaredByOutcome[c][k] += o.squaredByOutcome[c][k];
    }
  }
}

namespace {

// The work of one player rank triple.
class OmahaBlindChunk {
 public:
  OmahaBlindChunk(const OmahaSolver& solver, int playerTriple, Random& random, BlindSums& sums)
      : solver_(solver), values_(solver.values()), player_(playerTriple),
        playerShape_(tripleShapes()[playerTriple - 1]), random_(random), sums_(sums) {
    for (int i = 0; i < playerShape_.distinct; ++i) playerCards_[playerShape_.rank[i]] = playerShape_.cards[i];
  }

  void run() {
    const RankTriple& p = RankTripleOf(player_);
    Counts afterPlayer = solver_.settings().deckComposition;
    const double playerWeight = takeGroup(afterPlayer, std::array<int, 3>{p.a, p.b, p.c});
    if (playerWeight == 0) return;
    int boardTriple = 0;
    for (int d = 2; d <= 14; ++d)
      for (int e = d; e <= 14; ++e)
        for (int h = e; h <= 14; ++h) {
          ++boardTriple;
          for (int f = h; f <= 14; ++f)
            for (int g = f; g <= 14; ++g) {
              Counts counts = afterPlayer;
              const std::array<int, 5> board{d, e, h, f, g};
              const double w = playerWeight * takeGroup(counts, board);
              if (w > 0) runBoard(boardTriple, board, counts, w);
            }
        }
  }

 private:
  void runBoard(int boardTriple, const std::array<int, 5>& board, const Counts& counts, double weight) {
    FactorTable factors;
    fillFactors(counts, factors);
    int boardCards[15] = {};
    for (int r : board) ++boardCards[r];
    const BoardSuitTables::Table ways = solver_.boardSuits(board);
    const HandOrder* block = values_.block(boardTriple, board[3], board[4]);
    const HandOrder playerOrder = block[player_ - 1];
    const HandOrder qualifying = solver_.qualifyingOrder();
    const auto& dealers = tripleShapes();
    const int samples = solver_.settings().accuracy;
    // Dealer combinations by the player's category and the outcome, and by
    // the dealer's category; and the sum of their squares by the outcome,
    // for the sampling error of the mean.
    std::uint64_t byOutcome[kHandCategories][kOutcomesWithNoGame] = {}, byDealer[kHandCategories] = {};
    std::uint64_t squaredByOutcome[kHandCategories][kOutcomesWithNoGame] = {};
    for (int k = 0; k < kRankTriples; ++k) {
      const int w = tripleWeight(factors, dealers[k]);
      if (w == 0) continue;
      for (int n = 0; n < samples; ++n) {
        const BoardSuitTables::Outcome suits = ways.draw(random_);
        HandOrder player = playerOrder, dealer = block[k];
        if (suits.flushSuit() >= 0) flushHands(board, boardCards, suits.positions(), dealers[k], player, dealer);
        const int category = values_.categoryOf(player), outcome = showdownOutcome(player, dealer, qualifying);
        byOutcome[category][outcome] += w;
        squaredByOutcome[category][outcome] += static_cast<std::uint64_t>(w) * w;
        byDealer[values_.categoryOf(dealer)] += w;
      }
    }
    for (int c = 0; c < kHandCategories; ++c) {
      sums_.total += weight * static_cast<double>(byDealer[c]);
      sums_.dealer[c] += weight * static_cast<double>(byDealer[c]);
      for (int o = 0; o < kOutcomesWithNoGame; ++o) {
        sums_.byOutcome[c][o] += weight * static_cast<double>(byOutcome[c][o]);
        sums_.squaredByOutcome[c][o] += weight * weight * static_cast<double>(squaredByOutcome[c][o]);
      }
    }
  }

  // The board holds three or more cards of one suit: which hole cards are
  // of that suit, and the flushes they make.
  void flushHands(const std::array<int, 5>& board, const int* boardCards, unsigned positions,
                  const TripleShape& dealerShape, HandOrder& player, HandOrder& dealer) {
    unsigned boardRanks = 0;
    for (int i = 0; i < 5; ++i)
      if (positions >> i & 1u) boardRanks |= rankBit(board[i]);
    const unsigned playerRanks = suitedRanks(
        playerShape_, [&](int r) { return boardRanks & rankBit(r) ? 0 : 4 - boardCards[r]; }, bounds_, random_,
        false);
    if (twoOrMore(playerRanks)) player = std::max(player, values_.bestFlush(playerRanks, boardRanks));
    const unsigned dealerRanks = suitedRanks(
        dealerShape,
        [&](int r) { return (boardRanks | playerRanks) & rankBit(r) ? 0 : 4 - boardCards[r] - playerCards_[r]; },
        bounds_, random_, true);
    if (twoOrMore(dealerRanks)) dealer = std::max(dealer, values_.bestFlush(dealerRanks, boardRanks));
  }

  const OmahaSolver& solver_;
  const OmahaHandValues& values_;
  const int player_;
  const TripleShape& playerShape_;
  int playerCards_[15] = {};
  const std::array<std::uint64_t, 20>& bounds_ = suitDrawBounds();
  Random& random_;
  BlindSums& sums_;
};

}  // namespace

void runBlindChunk(const OmahaSolver& solver, int playerTriple, Random& random, BlindSums& sums) {
  OmahaBlindChunk(solver, playerTriple, random, sums).run();
}

}  // namespace ps::omaha_detail
