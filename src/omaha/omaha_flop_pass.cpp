// The flop-decision pass: for every player rank triple (the chunk) and flop
// rank triple, `accuracy` times: the suits of the six cards and the other
// boxes' cards are drawn, betting is valued over every turn and river rank
// pair and every dealer rank triple, and the player folds when betting is
// worth less than the ante he would lose.
//
// The turn and river suits are drawn again for every dealer triple. They
// matter only through the board's suit counts, so for each turn and river
// rank pair the few ways to suit them (at most 16, all equally likely) are
// valued for the player once, and each dealer triple draws one of them.
// The dealer's own suits matter only when that way puts three cards of a
// suit on the board, and then only whether his cards are of that suit; a
// rank pair none of whose ways does so draws nothing at all.
#include <algorithm>
#include <vector>

#include "omaha/omaha_pass_tools.h"

namespace ps::omaha_detail {

void FlopSums::add(const FlopSums& o) {
  total += o.total;
  valueSum += o.valueSum;
  momentSum += o.momentSum;
  foldShare += o.foldShare;
  betAndChoice.add(o.betAndChoice);
}

namespace {

// A dealer rank triple's card combinations: at most 4 x 4 x 4 = 64, and
// those of all triples together at most C(46, 3) = 15 180 (the deck less
// the hole cards and the flop), so 16 bits hold each and their sums.
using TripleWeight = std::uint16_t;

// The player's hole cards and the flop with their suits, the cards left.
class OmahaFlopSituation {
 public:
  OmahaFlopSituation(const OmahaSolver& solver, Random& random)
      : solver_(solver), values_(solver.values()), random_(random) {}

  // Deals the hole ranks of `playerTriple` and the flop ranks of
  // `flopTriple` with random suits from the deck; the weight of the
  // pattern (0: it cannot be dealt, and nothing is drawn).
  double deal(int playerTriple, int flopTriple) {
    player_ = playerTriple;
    flop_ = flopTriple;
    counts_ = solver_.settings().deckComposition;
    const RankTriple& p = RankTripleOf(playerTriple);
    const RankTriple& f = RankTripleOf(flopTriple);
    const double w = takeGroup(counts_, std::array<int, 3>{p.a, p.b, p.c}) *
                     takeGroup(counts_, std::array<int, 3>{f.a, f.b, f.c});
    if (w == 0) return 0;
    free_.fill(0xF);
    for (int r : {p.a, p.b, p.c}) holeSuits_.push(r, takeSuit(r));
    for (int r : {f.a, f.b, f.c}) flopSuits_.push(r, takeSuit(r));
    return w;
  }

  // Deals given cards (hole cards, then the flop) and takes `gone` out.
  void place(const std::array<int, 6>& cards, const std::vector<int>& gone) {
    counts_ = solver_.settings().deckComposition;
    free_.fill(0xF);
    auto triple = [&](int first) {
      std::array<int, 3> r{cards[first] / 10, cards[first + 1] / 10, cards[first + 2] / 10};
      std::sort(r.begin(), r.end());
      return TripleIndex(r[0], r[1], r[2]);
    };
    player_ = triple(0);
    flop_ = triple(3);
    for (int i = 0; i < 6; ++i) {
      take(cards[i] / 10, cards[i] % 10);
      (i < 3 ? holeSuits_ : flopSuits_).push(cards[i] / 10, cards[i] % 10);
    }
    for (int c : gone) take(c / 10, c % 10);
  }

  // Takes `n` random cards of the other boxes out of the deck, every card
  // left equally likely.
  void dealOtherBoxes(int n) {
    int left = 0;
    for (int r = 2; r <= 14; ++r) left += counts_[r];
    for (; n > 0 && left > 0; --n, --left) {
      int pick = random_.below(left), r = 14;
      while (pick >= counts_[r]) pick -= counts_[r--];
      --counts_[r];
      takeSuit(r);
    }
  }

  OmahaBetValue betValue();

 private:
  // The suits of three known cards: rank masks and card counts by suit.
  struct Suits {
    std::array<unsigned, 5> ranks{};
    std::array<int, 5> count{};
    void push(int rank, int suit) { ranks[suit] |= rankBit(rank), ++count[suit]; }
  };
  // One way to suit the turn and river.
  struct TurnRiverSuits {
    int turnSuit, riverSuit;
    int flushSuit;         // the suit with three board cards or more, 0 when none
    unsigned boardRanks;   // the board's ranks of that suit
    HandOrder player;      // the player's hand
  };

  int takeSuit(int rank) {
    const int s = randomSuit(free_[rank], random_);
    free_[rank] &= ~suitBit(s);
    return s;
  }
  void take(int rank, int suit) {
    --counts_[rank];
    free_[rank] &= ~suitBit(suit);
  }
  // What a dealer triple that draws one way to suit the turn and river
  // reads of it.
  struct DealerWay {
    std::array<std::uint8_t, 15> freeSuits;  // [rank]: suits left when the flush suit is one of them, else 0
    bool flush;                              // the way puts three cards of a suit on the board
    unsigned boardRanks;                     // the board's ranks of that suit
    HandOrder player;                        // the player's hand
  };

  int suitWays(int t, int r, HandOrder playerOrder, std::array<TurnRiverSuits, 16>& ways) const;
  void dealerWays(const std::array<TurnRiverSuits, 16>& ways, int wayCount, int t, int r,
                  std::array<DealerWay, 16>& out) const;
  void drawDealerFlushes(const HandOrder* block, const TripleWeight* weights, HandOrder plain, int wayCount,
                         const std::array<DealerWay, 16>& ways, std::uint32_t* plainSums,
                         std::uint32_t (*flushSums)[kOutcomesWithNoGame]);

  const OmahaSolver& solver_;
  const OmahaHandValues& values_;
  Random& random_;
  int player_ = 0, flop_ = 0;
  Counts counts_{};
  std::array<unsigned, 15> free_{};  // [rank]: suits still free, bit s - 1
  Suits holeSuits_, flopSuits_;
};

int OmahaFlopSituation::suitWays(int t, int r, HandOrder playerOrder, std::array<TurnRiverSuits, 16>& ways) const {
  int n = 0;
  for (int st = 1; st <= 4; ++st) {
    if (!(free_[t] & suitBit(st))) continue;
    const unsigned riverFree = t == r ? free_[t] & ~suitBit(st) : free_[r];
    for (int sr = 1; sr <= 4; ++sr) {
      if (!(riverFree & suitBit(sr))) continue;
      TurnRiverSuits& w = ways[n++];
      w = {st, sr, 0, 0, playerOrder};
      for (int s = 1; s <= 4; ++s)
        if (flopSuits_.count[s] + (st == s) + (sr == s) >= 3) w.flushSuit = s;
      if (!w.flushSuit) continue;
      const int s = w.flushSuit;
      w.boardRanks = flopSuits_.ranks[s] | (st == s ? rankBit(t) : 0u) | (sr == s ? rankBit(r) : 0u);
      if (twoOrMore(holeSuits_.ranks[s]))
        w.player = std::max(playerOrder, values_.bestFlush(holeSuits_.ranks[s], w.boardRanks));
    }
  }
  return n;
}

void OmahaFlopSituation::dealerWays(const std::array<TurnRiverSuits, 16>& ways, int wayCount, int t, int r,
                                    std::array<DealerWay, 16>& out) const {
  for (int i = 0; i < wayCount; ++i) {
    const TurnRiverSuits& way = ways[i];
    DealerWay& d = out[i];
    d.freeSuits.fill(0);
    d.flush = way.flushSuit != 0;
    d.boardRanks = way.boardRanks;
    d.player = way.player;
    if (!way.flushSuit) continue;
    const unsigned s = suitBit(way.flushSuit);
    for (int rank = 2; rank <= 14; ++rank) {
      unsigned free = free_[rank];
      if (rank == t) free &= ~suitBit(way.turnSuit);
      if (rank == r) free &= ~suitBit(way.riverSuit);
      d.freeSuits[rank] = static_cast<std::uint8_t>(free & s ? kSuitsIn[free] : 0);
    }
  }
}

namespace {

// The dealer rank triples holding a rank, for each rank 2..14 (91 each).
using TriplesWithRank = std::array<std::array<std::uint16_t, 91>, 15>;
const TriplesWithRank& triplesWithRank() {
  static const auto table = [] {
    TriplesWithRank t{};
    std::array<int, 15> n{};
    for (int k = 0; k < kRankTriples; ++k) {
      const TripleShape& d = tripleShapes()[k];
      for (int i = 0; i < d.distinct; ++i) t[d.rank[i]][n[d.rank[i]]++] = static_cast<std::uint16_t>(k);
    }
    return t;
  }();
  return table;
}

// The card combinations of every dealer rank triple, in triple order: with
// the cards left after the flop, made once, and after each turn and river,
// where only the triples holding their ranks change.
class DealerWeights {
 public:
  explicit DealerWeights(const Counts& left) {
    fillFactors(left, factors_);
    for (int k = 0; k < kRankTriples; ++k) base_[k] = static_cast<TripleWeight>(tripleWeight(factors_, shapes_[k]));
  }
  // `left` holds the cards left after the turn t and the river r.
  void afterTurnRiver(const Counts& left, int t, int r, TripleWeight* weights) const {
    FactorTable factors = factors_;
    for (int rank : {t, r})
      for (int m = 1; m < 4; ++m) factors[4 * rank + m] = static_cast<int>(oneRankCombinations(left[rank], m));
    std::copy(base_.begin(), base_.end(), weights);
    for (int k : with_[t]) weights[k] = static_cast<TripleWeight>(tripleWeight(factors, shapes_[k]));
    if (r != t)
      for (int k : with_[r]) weights[k] = static_cast<TripleWeight>(tripleWeight(factors, shapes_[k]));
  }

 private:
  const std::array<TripleShape, kRankTriples>& shapes_ = tripleShapes();
  const TriplesWithRank& with_ = triplesWithRank();
  FactorTable factors_;
  std::array<TripleWeight, kRankTriples> base_;
};

// The weights of the dealer hands `block[k]` with weights[k] by the outcome
// against the player's hand (a loop without branches, for the vector unit).
// The loop runs in 16-bit lanes, eight triples a step: every order (there
// are 7 462) compares as a signed 16-bit number, and the weights of all
// triples add up to less than 2^16.
void countOutcomes(const HandOrder* block, const TripleWeight* weights, HandOrder player, HandOrder qualifying,
                   std::uint32_t (&sums)[kOutcomesWithNoGame]) {
  using Lane = std::uint16_t;
  auto all = [](bool b) { return static_cast<Lane>(0 - static_cast<int>(b)); };  // every bit when true
  const auto p = static_cast<std::int16_t>(player), q = static_cast<std::int16_t>(qualifying);
  Lane noGame = 0, lose = 0, win = 0, tie = 0;
  for (int k = 0; k < kRankTriples; ++k) {
    const auto dealer = static_cast<std::int16_t>(block[k]);
    const Lane w = weights[k], qualified = w & all(dealer >= q);
    noGame = static_cast<Lane>(noGame + (w & ~qualified));
    lose = static_cast<Lane>(lose + (qualified & all(dealer > p)));
    win = static_cast<Lane>(win + (qualified & all(dealer < p)));
    tie = static_cast<Lane>(tie + (qualified & all(dealer == p)));
  }
  sums[Lose] = lose, sums[Tie] = tie, sums[Win] = win, sums[kNoGame] = noGame;
}

}  // namespace

// Each dealer triple draws its way to suit the turn and river; one that
// puts three cards of a suit on the board moves its weight from the plain
// outcome to [way][outcome] of its way.
void OmahaFlopSituation::drawDealerFlushes(const HandOrder* block, const TripleWeight* weights, HandOrder plain,
                                           int wayCount, const std::array<DealerWay, 16>& ways,
                                           std::uint32_t* plainSums,
                                           std::uint32_t (*flushSums)[kOutcomesWithNoGame]) {
  const auto& dealers = tripleShapes();
  const HandOrder qualifying = solver_.qualifyingOrder();
  const auto& bounds = suitDrawBounds();
  // The triples that can be dealt, each taking the next of three picks per
  // draw.
  std::uint16_t dealt[kRankTriples];
  int dealtCount = 0;
  for (int k = 0; k < kRankTriples; ++k) {
    dealt[dealtCount] = static_cast<std::uint16_t>(k);
    dealtCount += weights[k] != 0;
  }
  RandomPicks picks;
  auto dealer = [&](int k) {
    const int i = picks.below(wayCount);
    const DealerWay& way = ways[i];
    if (!way.flush) return;
    const unsigned ranks = suitedRanksOnlyFlush(dealers[k], way.freeSuits.data(), bounds, random_);
    const HandOrder own = block[k];
    HandOrder hand = own;
    if (twoOrMore(ranks)) hand = std::max(hand, values_.bestFlush(ranks, way.boardRanks));
    plainSums[showdownOutcome(plain, own, qualifying)] -= weights[k];
    flushSums[i][showdownOutcome(way.player, hand, qualifying)] += weights[k];
  };
  for (int n = 0; n < dealtCount; n += 3) {
    picks.load(random_.nextBits());
    dealer(dealt[n]);
    if (n + 1 < dealtCount) dealer(dealt[n + 1]);
    if (n + 2 < dealtCount) dealer(dealt[n + 2]);
  }
}

OmahaBetValue OmahaFlopSituation::betValue() {
  const HandOrder qualifying = solver_.qualifyingOrder();
  double value = 0, moment = 0, total = 0;
  std::array<TurnRiverSuits, 16> ways;
  std::array<DealerWay, 16> dealerWaysOf;
  const DealerWeights dealerWeights(counts_);
  for (int t = 2; t <= 14; ++t)
    for (int r = t; r <= 14; ++r) {
      const double turnRiverWeight = t == r ? oneRankCombinations(counts_[t], 2)
                                            : oneRankCombinations(counts_[t], 1) * oneRankCombinations(counts_[r], 1);
      if (turnRiverWeight == 0) continue;
      Counts left = counts_;
      --left[t], --left[r];
      const HandOrder* block = values_.block(flop_, t, r);
      const HandOrder plain = block[player_ - 1];  // the player's hand without a flush
      const int wayCount = suitWays(t, r, plain, ways);
      bool anyFlush = false;
      for (int i = 0; i < wayCount; ++i) anyFlush = anyFlush || ways[i].flushSuit;
      // Dealer combinations by outcome against the player's hand without a
      // flush on the board, first for every dealer triple; then each triple
      // draws its way to suit the turn and river, and one that puts three
      // cards of a suit on the board moves to [way][outcome] of those ways.
      // Without such a way nothing needs drawing.
      TripleWeight weights[kRankTriples];
      dealerWeights.afterTurnRiver(left, t, r, weights);
      std::uint32_t plainSums[kOutcomesWithNoGame];
      countOutcomes(block, weights, plain, qualifying, plainSums);
      std::uint32_t flushSums[16][kOutcomesWithNoGame] = {};
      if (anyFlush) {
        dealerWays(ways, wayCount, t, r, dealerWaysOf);
        drawDealerFlushes(block, weights, plain, wayCount, dealerWaysOf, plainSums, flushSums);
      }
      auto add = [&](HandOrder player, const std::uint32_t* sums) {
        const auto& x = solver_.results(values_.categoryOf(player));
        for (int o = 0; o < kOutcomesWithNoGame; ++o) {
          const double w = turnRiverWeight * sums[o];
          value += w * x[o];
          moment += w * x[o] * x[o];
          total += w;
        }
      };
      add(plain, plainSums);
      for (int i = 0; i < wayCount; ++i)
        if (ways[i].flushSuit) add(ways[i].player, flushSums[i]);
    }
  if (total <= 0) return {};
  return {value / total, moment / total};
}

}  // namespace

void runFlopChunk(const OmahaSolver& solver, int boxes, int playerTriple, Random& random, FlopSums& sums) {
  for (int flop = 1; flop <= kRankTriples; ++flop)
    for (int n = 0; n < solver.settings().accuracy; ++n) {
      OmahaFlopSituation situation(solver, random);
      const double w = situation.deal(playerTriple, flop);
      if (w == 0) continue;
      situation.dealOtherBoxes(3 * (boxes - 1));
      OmahaBetValue bet = situation.betValue();
      const double alwaysBet = bet.value;
      sums.total += w;
      // Folding loses the ante; on equal values the player bets.
      if (bet.value < -1.0) {
        sums.foldShare += w;
        bet = {-1.0, 1.0};
      }
      sums.valueSum += w * bet.value;
      sums.momentSum += w * bet.moment;
      sums.betAndChoice.add(w, alwaysBet, bet.value);
    }
}

OmahaBetValue betValueOf(const OmahaSolver& solver, const std::array<int, 6>& cards, const std::vector<int>& gone,
                         Random& random) {
  OmahaFlopSituation situation(solver, random);
  situation.place(cards, gone);
  return situation.betValue();
}

}  // namespace ps::omaha_detail
