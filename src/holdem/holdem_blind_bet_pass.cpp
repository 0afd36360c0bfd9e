#include "holdem/holdem_blind_bet_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "driver/computation.h"
#include "common/binomial.h"
#include "common/random.h"
#include "holdem/holdem_control_variate.h"

namespace ps {

namespace {

constexpr int kBoardsPerChunk = 8;
constexpr int kDealerPairs = 91;

// The suit of the k-th free card (k from 0) of every mask.
struct SuitPicks {
  std::array<std::array<std::int8_t, 4>, 16> suit{};
  std::array<std::int8_t, 16> count{};
  constexpr SuitPicks() {
    for (int m = 0; m < 16; ++m) {
      int n = 0;
      for (int s = 0; s < 4; ++s)
        if (m & (1 << s)) suit[m][n++] = static_cast<std::int8_t>(s);
      count[m] = static_cast<std::int8_t>(n);
    }
  }
};
constexpr SuitPicks kPicks;

// Random free cards of a rank (the dealer's), each equally likely. One
// uniform number holds 52 random bits, spent as the choices need them: a
// choice among two or four cards takes one or two bits; a choice among three
// takes 26 bits, which makes it uneven by at most one part in 2^26.
class SuitDraws {
 public:
  explicit SuitDraws(Random& random) : random_(random) {}
  // Takes a free card of the rank; its suit, or -1 when none is left.
  int take(SuitMask& free) {
    if (free == 0xF) {  // every card of the rank left: two bits
      const int s = static_cast<int>(bits(2));
      free = static_cast<SuitMask>(free & ~(1u << s));
      return s;
    }
    const int n = kPicks.count[free];
    int pick = 0;
    switch (n) {
      case 0: return -1;
      case 1: break;
      case 2: pick = static_cast<int>(bits(1)); break;
      case 4: pick = static_cast<int>(bits(2)); break;
      default: pick = static_cast<int>((bits(kThreeWayBits) * 3) >> kThreeWayBits); break;
    }
    const int s = kPicks.suit[free][pick];
    free = static_cast<SuitMask>(free & ~(1u << s));
    return s;
  }

 private:
  std::uint64_t bits(int n) {
    if (left_ < n) {
      pool_ = static_cast<std::uint64_t>(random_.next() * kTwoTo52);
      left_ = 52;
    }
    const std::uint64_t b = pool_ & ((std::uint64_t{1} << n) - 1);
    pool_ >>= n;
    left_ -= n;
    return b;
  }
  static constexpr double kTwoTo52 = 4503599627370496.0;
  static constexpr int kThreeWayBits = 26;
  Random& random_;
  std::uint64_t pool_ = 0;
  int left_ = 0;
};

// The free cards of every rank once the hole cards are dealt: (r1, suit 0)
// and (r2, suit 1), or suit 0 for both when suited.
std::array<SuitMask, 15> freeAfterHoleCards(int r1, int r2, bool suited) {
  std::array<SuitMask, 15> free;
  free.fill(0xF);
  free[r1] &= static_cast<SuitMask>(~1u);
  free[r2] &= static_cast<SuitMask>(~(suited ? 1u : 2u));
  return free;
}

}  // namespace

void BlindBetPass::Sums::add(const Showdown& v, double sampleWeight, int samples) {
  const double w = sampleWeight * samples;
  weight += w;
  valueSum += w * v.x;
  momentSum += w * v.x * v.x;
  dealerCategory[v.category] += w;
  if (v.noGame) noGameWeight += w;
  const double ww = w * sampleWeight;
  squaredWeight += ww;
  squaredValueSum += ww * v.x;
  squaredMomentSum += ww * v.x * v.x;
}

void BlindBetPass::Sums::add(const Sums& o) {
  weight += o.weight;
  valueSum += o.valueSum;
  momentSum += o.momentSum;
  noGameWeight += o.noGameWeight;
  for (int c = 0; c < kHandCategories; ++c) dealerCategory[c] += o.dealerCategory[c];
  squaredWeight += o.squaredWeight;
  squaredValueSum += o.squaredValueSum;
  squaredMomentSum += o.squaredMomentSum;
}

BlindBetPass::BlindBetPass(const HoldemSettings& settings, const RankPatternValues& table,
                           const HoldemPayoff& payoff)
    : s_(settings),
      table_(table),
      payoffs_(payoff.forStake(settings.firstBet())),
      qualifyingOrder_(table.firstOrderAtLeast(settings.payoff.betThreshold)) {
  samples_ = s_.blindBet || s_.flopBetOrFoldOnly() ? s_.suitSamples() : 1;
  ForEachBoardRankPattern([&](const std::array<int, 5>& b, int triple) { boards_.push_back({b, triple}); });
  boardSuitTable_.reserve(boards_.size() * kHoleClasses);
  for (const Board& board : boards_)
    for (const HoleClass& hole : kHoleClassList)
      boardSuitTable_.push_back(static_cast<std::uint16_t>(
          boardSuits_.tableOf(board.ranks, freeAfterHoleCards(hole.r1, hole.r2, hole.suited))));
}

std::size_t BlindBetPass::chunkCount() const { return (boards_.size() + kBoardsPerChunk - 1) / kBoardsPerChunk; }

void BlindBetPass::runChunk(std::size_t chunk, Random& random, Sums& sums) const {
  const std::size_t first = chunk * kBoardsPerChunk;
  const std::size_t end = std::min(boards_.size(), first + kBoardsPerChunk);
  for (std::size_t i = first; i < end; ++i) runBoard(i, random, sums);
}

// The seven-card order of a hand whose non-flush order is `rankOrder`, when
// `suitRanks` are the ranks of its `cards` cards of the suit that holds three
// or more board cards.
HoldemOrder BlindBetPass::withFlush(HoldemOrder rankOrder, std::uint32_t suitRanks, int cards) const {
  return cards >= 5 ? table_.flushOrder(suitRanks) : rankOrder;
}

BlindBetPass::Showdown BlindBetPass::showdown(HoldemOrder P, HoldemOrder D) const {
  Showdown v;
  v.x = payoffs_(table_.categoryOf(P), table_.levelOf(D), OutcomeOf(P, D));
  v.category = table_.categoryOf(D);
  v.noGame = D < qualifyingOrder_;
  return v;
}

void BlindBetPass::runBoard(std::size_t boardIndex, Random& random, Sums& sums) const {
  const Board& board = boards_[boardIndex];
  const std::array<int, 5>& b = board.ranks;
  const HoldemOrder* orders = table_.board(board.triple, b[3], b[4]);

  // The dealer's hands without a flush, the same for every hole class.
  struct DealerHand {
    int d1, d2;
    HoldemOrder order;
    int level, category;
    bool noGame;
  };
  std::array<DealerHand, kDealerPairs> dealer;
  {
    int i = 0;
    for (int d1 = 2; d1 <= 14; ++d1)
      for (int d2 = d1; d2 <= 14; ++d2) {
        const HoldemOrder D = orders[(d1 - 2) + 13 * (d2 - 2)];
        dealer[i++] = {d1, d2, D, table_.levelOf(D), table_.categoryOf(D), D < qualifyingOrder_};
      }
  }

  // A board position of each rank (-1: not on the board).
  std::array<int, 15> onBoard;
  onBoard.fill(-1);
  for (int i = 0; i < 5; ++i) onBoard[b[i]] = i;
  // The ranks of every set of board positions (bit i: position i).
  std::array<std::uint32_t, 32> ranksAt{};
  for (unsigned set = 1; set < ranksAt.size(); ++set) {
    const int i = std::countr_zero(set);
    ranksAt[set] = ranksAt[set & (set - 1)] | 1u << b[i];
  }

  SuitDraws draws(random);
  for (std::size_t c = 0; c < kHoleClassList.size(); ++c) {
    const HoleClass& hole = kHoleClassList[c];
    // Card combinations of the hole cards, then of the board from what is left.
    std::array<int, 15> left = s_.deckComposition;
    const int c1 = left[hole.r1], c2 = left[hole.r2];
    double h = hole.r1 == hole.r2 ? oneRankCombinations(c1, 2) : (hole.suited ? 0.25 : 0.75) * c1 * c2;
    --left[hole.r1];
    --left[hole.r2];
    for (int i = 0; i < 5;) {
      int n = 1;
      while (i + n < 5 && b[i + n] == b[i]) ++n;
      h *= oneRankCombinations(left[b[i]], n);
      i += n;
    }
    if (h <= 0) continue;
    for (int r : b) --left[r];

    const int s1 = 0, s2 = hole.suited ? 0 : 1;
    const std::array<SuitMask, 15> freeAfterHole = freeAfterHoleCards(hole.r1, hole.r2, hole.suited);
    const BoardSuitTables::Table boardSuits = boardSuits_.table(boardSuitTable_[boardIndex * kHoleClassList.size() + c]);
    const HoldemOrder P = orders[(hole.r1 - 2) + 13 * (hole.r2 - 2)];
    const int playerCategory = table_.categoryOf(P);

    // The dealer's cards of each rank: one of them, two of them.
    std::array<double, 15> one, two;
    for (int r = 2; r <= 14; ++r) one[r] = oneRankCombinations(left[r], 1), two[r] = oneRankCombinations(left[r], 2);
    for (const DealerHand& d : dealer) {
      const double w = h * (d.d1 == d.d2 ? two[d.d1] : one[d.d1] * one[d.d2]);
      if (w <= 0) continue;
      // Samples whose board holds no suit three times: no flush for anyone,
      // the ranks decide; they are counted and added at once.
      int plain = 0;
      for (int sample = 0; sample < samples_; ++sample) {
        const BoardSuitTables::Outcome suits = boardSuits.draw(random);
        const int flushSuit = suits.flushSuit();
        if (flushSuit < 0) {
          ++plain;
          continue;
        }
        const std::uint32_t boardRanks = ranksAt[suits.positions()];
        std::uint32_t player = boardRanks, dealerRanks = boardRanks;
        int playerCards = suits.cards(), dealerCards = playerCards;
        if (flushSuit == s1) player |= 1u << hole.r1, ++playerCards;
        if (flushSuit == s2) player |= 1u << hole.r2, ++playerCards;
        // The dealer's cards come from what the hole cards and the board left.
        SuitMask free1 = onBoard[d.d1] >= 0 ? suits.freeAfter(onBoard[d.d1]) : freeAfterHole[d.d1];
        if (draws.take(free1) == flushSuit) dealerRanks |= 1u << d.d1, ++dealerCards;
        SuitMask free2 = d.d1 == d.d2 ? free1 : onBoard[d.d2] >= 0 ? suits.freeAfter(onBoard[d.d2]) : freeAfterHole[d.d2];
        if (draws.take(free2) == flushSuit) dealerRanks |= 1u << d.d2, ++dealerCards;
        sums.add(showdown(withFlush(P, player, playerCards), withFlush(d.order, dealerRanks, dealerCards)), w, 1);
      }
      if (plain > 0) {
        const double x = payoffs_(playerCategory, d.level, OutcomeOf(P, d.order));
        sums.add(Showdown{x, d.category, d.noGame}, w, plain);
      }
    }
  }
}

BlindBetFigures BlindBetPass::figures(const Sums& t) const {
  BlindBetFigures f;
  f.totalWeight = t.weight;
  if (t.weight <= 0) return f;
  f.blindBetValue = t.valueSum / t.weight;
  f.standardDeviation = deviationForBoxes(f.blindBetValue, t.momentSum / t.weight, 1);
  f.meanVariance =
      WeightedMeanVariance(t.weight, t.squaredWeight, t.squaredValueSum, t.squaredMomentSum, f.blindBetValue);
  f.noGameProbability = t.noGameWeight / t.weight;
  for (int c = 0; c < kHandCategories; ++c) f.dealerCategoryProbabilities[c] = t.dealerCategory[c] / t.weight;
  return f;
}

}  // namespace ps
