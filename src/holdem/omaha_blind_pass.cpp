// The always-bet pass: every rank pattern of the player's hole cards (the
// chunk), the board and the dealer's hole cards, weighted by its card
// combinations, `accuracy` times with random suits.
//
// All suits of a rank start free in every sample, so the suits of one
// sample are, rank by rank, a random choice of distinct suits for the cards
// of that rank. The board's suits are drawn first, as one choice among all
// the ways to suit it; only when they put three cards of one suit on the
// board do the suits of the hole cards matter, and then only whether each
// hole card is of that suit. Otherwise both hands are one look-up each in
// the board's block of the rank table.
#include <algorithm>
#include <vector>

#include "holdem/omaha_pass_tools.h"

namespace ps::omaha_detail {

namespace {

// One way to suit a board: the suit with three or more of its cards (0 when
// none) and which of its five positions have that suit.
struct BoardSuits {
  std::uint8_t flushSuit = 0, positions = 0;
};

// The ways to suit a sorted board, by its shape: bit i set when positions i
// and i + 1 hold equal ranks. Cards of equal rank take distinct suits, so
// every way is equally likely.
struct BoardShapes {
  std::array<std::vector<BoardSuits>, 16> ways;
  BoardShapes() {
    for (unsigned shape = 0; shape < 15; ++shape) {
      int suits[5];
      auto place = [&](auto&& self, int i) -> void {
        if (i == 5) {
          BoardSuits b;
          for (int s = 1; s <= 4; ++s) {
            int n = 0;
            unsigned positions = 0;
            for (int k = 0; k < 5; ++k)
              if (suits[k] == s) ++n, positions |= 1u << k;
            if (n >= 3) b = {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(positions)};
          }
          ways[shape].push_back(b);
          return;
        }
        for (int s = 1; s <= 4; ++s) {
          bool taken = false;
          // The cards of the same rank before this one.
          for (int k = i - 1; k >= 0 && (shape >> k & 1u); --k) taken = taken || suits[k] == s;
          if (taken) continue;
          suits[i] = s;
          self(self, i + 1);
        }
      };
      place(place, 0);
    }
  }
};

const BoardShapes& boardShapes() {
  static const BoardShapes shapes;
  return shapes;
}

}  // namespace

void BlindSums::add(const BlindSums& o) {
  total += o.total;
  for (int c = 0; c < kHandCategories; ++c) {
    dealer[c] += o.dealer[c];
    for (int k = 0; k < kOutcomesWithNoGame; ++k) byOutcome[c][k] += o.byOutcome[c][k];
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
    unsigned shape = 0;
    for (int i = 0; i < 4; ++i)
      if (board[i] == board[i + 1]) shape |= 1u << i;
    const std::vector<BoardSuits>& ways = boardShapes().ways[shape];
    const int wayCount = static_cast<int>(ways.size());
    const HandOrder* block = values_.block(boardTriple, board[3], board[4]);
    const HandOrder playerOrder = block[player_ - 1];
    const HandOrder qualifying = solver_.qualifyingOrder();
    const auto& dealers = tripleShapes();
    const int samples = solver_.settings().accuracy;
    // Dealer combinations by the player's category and the outcome, and by
    // the dealer's category.
    std::uint64_t byOutcome[kHandCategories][kOutcomesWithNoGame] = {}, byDealer[kHandCategories] = {};
    RandomPicks picks(random_);
    for (int k = 0; k < kRankTriples; ++k) {
      const int w = tripleWeight(factors, dealers[k]);
      if (w == 0) continue;
      for (int n = 0; n < samples; ++n) {
        const BoardSuits& suits = ways[picks.below(wayCount)];
        HandOrder player = playerOrder, dealer = block[k];
        if (suits.flushSuit) flushHands(board, suits, dealers[k], player, dealer);
        byOutcome[values_.categoryOf(player)][showdownOutcome(player, dealer, qualifying)] += w;
        byDealer[values_.categoryOf(dealer)] += w;
      }
    }
    for (int c = 0; c < kHandCategories; ++c) {
      sums_.total += weight * static_cast<double>(byDealer[c]);
      sums_.dealer[c] += weight * static_cast<double>(byDealer[c]);
      for (int o = 0; o < kOutcomesWithNoGame; ++o)
        sums_.byOutcome[c][o] += weight * static_cast<double>(byOutcome[c][o]);
    }
  }

  // The board holds three or more cards of one suit: which hole cards are
  // of that suit, and the flushes they make.
  void flushHands(const std::array<int, 5>& board, const BoardSuits& suits, const TripleShape& dealerShape,
                  HandOrder& player, HandOrder& dealer) {
    int boardCards[15] = {};
    unsigned boardRanks = 0;
    for (int i = 0; i < 5; ++i) {
      ++boardCards[board[i]];
      if (suits.positions >> i & 1u) boardRanks |= rankBit(board[i]);
    }
    const unsigned playerRanks = suitedRanks(
        playerShape_, [&](int r) { return boardRanks & rankBit(r) ? 0 : 4 - boardCards[r]; }, random_, false);
    if (twoOrMore(playerRanks)) player = std::max(player, values_.bestFlush(playerRanks, boardRanks));
    const unsigned dealerRanks = suitedRanks(
        dealerShape,
        [&](int r) { return (boardRanks | playerRanks) & rankBit(r) ? 0 : 4 - boardCards[r] - playerCards_[r]; },
        random_, true);
    if (twoOrMore(dealerRanks)) dealer = std::max(dealer, values_.bestFlush(dealerRanks, boardRanks));
  }

  const OmahaSolver& solver_;
  const OmahaHandValues& values_;
  const int player_;
  const TripleShape& playerShape_;
  int playerCards_[15] = {};
  Random& random_;
  BlindSums& sums_;
};

}  // namespace

void runBlindChunk(const OmahaSolver& solver, int playerTriple, Random& random, BlindSums& sums) {
  OmahaBlindChunk(solver, playerTriple, random, sums).run();
}

}  // namespace ps::omaha_detail
