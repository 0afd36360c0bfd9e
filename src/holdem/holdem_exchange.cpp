#include "holdem/holdem_exchange.h"

#include <algorithm>

#include "common/random.h"
#include "common/stream_keys.h"
#include "common/record.h"

namespace ps {

namespace {

// The suit most of `cards` share (the first of equals) and how many do.
struct SuitCount {
  int suit = 0, count = 0;
};
template <std::size_t N>
SuitCount mostFrequentSuit(const std::array<HoldemCard, N>& cards) {
  std::array<int, 4> n{};
  for (const HoldemCard& c : cards) ++n[c.suit];
  SuitCount most;
  for (int s = 0; s < 4; ++s)
    if (n[s] > most.count) most = {s, n[s]};
  return most;
}

SuitMask without(SuitMask mask, int suit) { return static_cast<SuitMask>(mask & ~(1u << suit)); }
bool has(SuitMask mask, int suit) { return (mask >> suit & 1) != 0; }

// How a new card gets its suit: any free suit, a free suit other than the
// exchange suit, or the exchange suit itself.
enum class SuitWay { Any, Drawn, Exchange };

// The weighted sums of a candidate's replacements, by flop action.
class ReplacementSums {
 public:
  ReplacementSums(const RankPatternValues& table, const HoldemPayoff& payoff, const std::array<HoldemCard, 3>& flop,
                  const ShowdownStakes& stakes, double fold, bool foldOffered)
      : table_(table), payoff_(payoff), flop_(flop), stakes_(stakes), fold_(fold), foldOffered_(foldOffered) {}

  // The player holding n1, n2 after the exchange, `left` the cards still in
  // the deck; `weight` card combinations.
  void add(double weight, HoldemCard n1, HoldemCard n2, const DeckLeft& left, std::uint64_t key) {
    const CategoryTally tally = FlopShowdownTally(table_, left, n1, n2, flop_, key);
    W_ += weight;
    for (int i = 0; i < stakes_.count; ++i) {
      const ValueSums v = tally.sums(payoff_, stakes_.stake[i]);
      double value = v.mean(), moment = v.secondMoment();
      // Having seen the new cards, the player may still fold.
      if (foldOffered_ && fold_ > value) value = fold_, moment = fold_ * fold_;
      S_[i] += weight * value;
      Q_[i] += weight * moment;
    }
  }

  // The mean and second moment less the cost.
  CandidateValue value(double cost) const {
    CandidateValue c;
    c.weight = W_;
    if (W_ <= 0) return c;
    for (int i = 0; i < stakes_.count; ++i) {
      const double mean = S_[i] / W_;
      c.value[i] = mean - cost;
      c.moment[i] = Q_[i] / W_ - 2 * cost * mean + cost * cost;
    }
    return c;
  }

 private:
  const RankPatternValues& table_;
  const HoldemPayoff& payoff_;
  const std::array<HoldemCard, 3>& flop_;
  const ShowdownStakes& stakes_;
  const double fold_;
  const bool foldOffered_;
  double W_ = 0;
  std::array<double, 2> S_{}, Q_{};
};

// One new card for the hole card the candidate throws away: every rank,
// the card of the exchange suit of each rank apart when the player may make
// a flush with it.
void replaceOneCard(const DeckLeft& left, HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                    int candidate, std::uint64_t situationKey, Random& random, ReplacementSums& sums) {
  const bool first = candidate == ReplaceFirst;
  const HoldemCard kept = first ? h2 : h1, thrown = first ? h1 : h2;
  const SuitCount exchange = mostFrequentSuit(std::array<HoldemCard, 4>{kept, flop[0], flop[1], flop[2]});
  DeckLeft after = left;
  for (int x = 2; x <= 14; ++x) {
    const int n = left.count[x];
    if (n <= 0) continue;
    after.count[x] = n - 1;
    const SuitMask free = left.free[x];
    auto value = [&](double weight, int suit, std::uint64_t stratum) {
      after.free[x] = without(free, suit);
      const HoldemCard fresh{x, suit};
      sums.add(weight, first ? fresh : kept, first ? kept : fresh, after,
               streamKey(situationKey, {static_cast<std::uint64_t>(candidate), static_cast<std::uint64_t>(x),
                                        stratum}));
    };
    if (exchange.count >= 2 && thrown.suit != exchange.suit && has(free, exchange.suit)) {
      if (n > 1) {
        const int suit = PickFreeSuit(without(free, exchange.suit), random);
        if (suit >= 0) value(n - 1, suit, 1);
      }
      value(1, exchange.suit, 2);
    } else {
      const int suit = PickFreeSuit(free, random);
      if (suit >= 0) value(n, suit, 0);  // no card of the rank can be dealt: it weighs 0
    }
    after.count[x] = left.count[x];
    after.free[x] = free;
  }
}

// Two new cards: every pair of ranks a <= b, with the cards of the flop's
// most frequent suit apart when the flop holds two or more of it.
void replaceBothCards(const DeckLeft& left, const std::array<HoldemCard, 3>& flop, std::uint64_t situationKey,
                      Random& random, ReplacementSums& sums) {
  const SuitCount exchange = mostFrequentSuit(flop);
  const int e = exchange.suit;
  struct Stratum {
    double weight;
    SuitWay a, b;
  };
  auto suitOf = [&](SuitWay way, SuitMask free) {
    if (way == SuitWay::Exchange) return has(free, e) ? e : -1;
    return PickFreeSuit(way == SuitWay::Drawn ? without(free, e) : free, random);
  };
  DeckLeft after = left;
  for (int a = 2; a <= 14; ++a)
    for (int b = a; b <= 14; ++b) {
      const double na = std::max(0, left.count[a]), nb = std::max(0, left.count[b]);
      const double P = a == b ? na * (na - 1) / 2 : na * nb;
      if (P <= 0) continue;
      const bool split = exchange.count >= 2;
      const bool availA = split && has(left.free[a], e), availB = split && has(left.free[b], e);
      std::array<Stratum, 4> strata;
      int count = 0;
      using enum SuitWay;
      if (a == b && availA) {
        strata[count++] = {P - na + 1, Drawn, Drawn};
        strata[count++] = {na - 1, Exchange, Drawn};
      } else if (a != b && availA && availB) {
        strata[count++] = {(na - 1) * (nb - 1), Drawn, Drawn};
        strata[count++] = {nb - 1, Exchange, Drawn};
        strata[count++] = {na - 1, Drawn, Exchange};
        strata[count++] = {1, Exchange, Exchange};
      } else if (a != b && availA) {
        strata[count++] = {(na - 1) * nb, Drawn, Drawn};
        strata[count++] = {nb, Exchange, Drawn};
      } else if (a != b && availB) {
        strata[count++] = {na * (nb - 1), Drawn, Drawn};
        strata[count++] = {na, Drawn, Exchange};
      } else {
        strata[count++] = {P, Any, Any};
      }
      --after.count[a];
      --after.count[b];
      for (int k = 0; k < count; ++k) {
        const Stratum& st = strata[k];
        if (st.weight <= 0) continue;
        // The card of rank a takes its suit first, so two cards of one
        // rank never share a suit.
        after.free[a] = left.free[a];
        after.free[b] = left.free[b];
        const int sa = suitOf(st.a, after.free[a]);
        if (sa < 0) continue;
        after.free[a] = without(after.free[a], sa);
        const int sb = suitOf(st.b, after.free[b]);
        if (sb < 0) continue;
        after.free[b] = without(after.free[b], sb);
        sums.add(st.weight, {a, sa}, {b, sb}, after,
                 streamKey(situationKey, {ReplaceBoth, static_cast<std::uint64_t>(a * 15 + b),
                                          static_cast<std::uint64_t>(k)}));
      }
      after.count[a] = left.count[a];
      after.count[b] = left.count[b];
      after.free[a] = left.free[a];
      after.free[b] = left.free[b];
    }
}

}  // namespace

bool ExchangeCandidateTried(const HoldemSettings& s, int candidate, HoldemCard h1, HoldemCard h2,
                            const std::array<HoldemCard, 3>& flop) {
  if (!s.exchangeAvailable[ExchangeSize(candidate) - 1]) return false;
  const bool paired = flop[0].rank == flop[1].rank || flop[1].rank == flop[2].rank;
  const bool monotone = flop[0].suit == flop[1].suit && flop[1].suit == flop[2].suit;
  if (s.exchangePruning && !monotone && !paired) return false;
  auto onBoard = [&](int r) { return r == flop[0].rank || r == flop[1].rank || r == flop[2].rank; };
  if (onBoard(h1.rank) && candidate != ReplaceSecond) return false;
  if (onBoard(h2.rank) && candidate != ReplaceFirst) return false;
  if (h1.rank == h2.rank && h1.rank >= flop[0].rank) return false;
  const SuitCount most = mostFrequentSuit(std::array<HoldemCard, 5>{h1, h2, flop[0], flop[1], flop[2]});
  if (most.count >= 4) {
    if (candidate == ReplaceBoth) return false;
    if ((candidate == ReplaceFirst ? h1 : h2).suit == most.suit) return false;
  }
  return true;
}

CandidateValue ExchangeCandidateValue(const HoldemSettings& s, const RankPatternValues& table,
                                      const HoldemPayoff& payoff, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                                      const std::array<HoldemCard, 3>& flop, int candidate,
                                      const ShowdownStakes& stakes, double fold, std::uint64_t situationKey) {
  const int size = ExchangeSize(candidate);
  ReplacementSums sums(table, payoff, flop, stakes, fold, !s.blindExchange[size - 1]);
  Random random(streamKey(situationKey, {static_cast<std::uint64_t>(candidate)}));
  if (candidate == ReplaceBoth)
    replaceBothCards(left, flop, situationKey, random, sums);
  else
    replaceOneCard(left, h1, h2, flop, candidate, situationKey, random, sums);
  return sums.value(s.exchangeCost[size - 1]);
}

std::string ExchangeLine(int candidate, HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                         double best, double standing) {
  Record line;
  if (candidate == ReplaceFirst)
    line.A(" (", 2).A(HoldemCardName(h1), 3).A(")", 1).A(HoldemCardName(h2), 3).A(" |", 3);
  else if (candidate == ReplaceSecond)
    line.A(HoldemCardName(h1), 3).A(" (", 2).A(HoldemCardName(h2), 3).A(") ", 2).A("|", 2);
  else
    line.A(" (", 2).A(HoldemCardName(h1), 3).A(HoldemCardName(h2), 3).A(") ", 2).A("|", 2);
  for (const HoldemCard& c : flop) line.A(HoldemCardName(c), 3);
  line.F(best * 100, 8, 2).F(standing * 100, 8, 2);
  return line.str();
}

}  // namespace ps
