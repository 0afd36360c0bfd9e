#include "holdem/holdem_main_enumeration.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "common/binomial.h"
#include "common/card_names.h"
#include "common/random.h"
#include "common/stream_keys.h"
#include "common/record.h"
#include "holdem/holdem_exchange.h"

namespace ps {

using namespace holdem;

namespace {

// The value of an action a street does not offer: never the best.
// What the street files show for an action the street does not offer.
constexpr double kNoValue = -999.0;
// "Nothing chosen yet": below every real value, however large the stakes.
constexpr double kNothingChosen = -std::numeric_limits<double>::infinity();
constexpr SuitMask kAllSuits = 0xF;
constexpr int kMaxRiverCards = 26;  // 13 ranks, at most two suit classes each


// The card combinations of sorted ranks from the cards left of each rank:
// the product of C(count, n) over each run of n equal ranks.
template <std::size_t N>
double rankPatternWeight(const std::array<int, 15>& count, const std::array<int, N>& ranks) {
  double w = 1;
  for (std::size_t i = 0; i < N;) {
    std::size_t n = 1;
    while (i + n < N && ranks[i + n] == ranks[i]) ++n;
    w *= binomial(count[ranks[i]], static_cast<int>(n));
    i += n;
  }
  return w;
}

// The suit that decides the street card's classes and how many cards of it
// count. After the flop: a suit with three of the player's five cards, else
// the flop's most frequent suit (the first of equals) with its flop count.
// After the turn: a suit with four of the six, else the board's most
// frequent suit with its board count.
struct FlushSuit {
  int suit = 0, count = 0;
};
FlushSuit flushSuitOf(HoldemCard h1, HoldemCard h2, const HoldemCard* board, int boardCards, int enough) {
  std::array<int, 4> n{};
  for (int i = 0; i < boardCards; ++i) ++n[board[i].suit];
  FlushSuit f;
  for (int s = 1; s < 4; ++s)
    if (n[s] > n[f.suit]) f.suit = s;
  f.count = n[f.suit];
  ++n[h1.suit];
  ++n[h2.suit];
  for (int s = 0; s < 4; ++s)
    if (n[s] >= enough) f = {s, n[s]};
  return f;
}

// The suit classes of a street card of rank r (`DrawStreetCard`): one card
// of a random free suit carrying the weight of the rank's n cards, or, when
// the flush suit's card of that rank is free and `flush.count` >= 2, that
// card with weight 1 apart and a random card of another suit for the rest.
// `k` scales the weights (0.5 for a river card of the turn card's rank when
// their order does not matter). body(weight, card, cards left).
template <typename Body>
void drawStreetCard(const DeckLeft& before, int r, FlushSuit flush, double k, Random& random, Body&& body) {
  const int n = before.count[r];
  if (n * k <= 0) return;
  DeckLeft after = before;
  after.count[r] = n - 1;
  const SuitMask free = before.free[r];
  if (flush.count >= 2 && (free >> flush.suit & 1)) {
    const double rest = n * k - k;
    if (rest > 0) {
      const int s = PickFreeSuit(static_cast<SuitMask>(free & ~(1u << flush.suit)), random);
      if (s >= 0) {
        after.free[r] = static_cast<SuitMask>(free & ~(1u << s));
        body(rest, HoldemCard{r, s}, after);
      }
    }
    after.free[r] = static_cast<SuitMask>(free & ~(1u << flush.suit));
    body(k, HoldemCard{r, flush.suit}, after);
    return;
  }
  const int s = PickFreeSuit(free, random);
  if (s < 0) return;  // no card of the rank can be dealt: it weighs 0
  after.free[r] = static_cast<SuitMask>(free & ~(1u << s));
  body(n * k, HoldemCard{r, s}, after);
}

// The stream of the river cards under one turn card.
std::uint64_t riverKey(std::uint64_t situationKey, HoldemCard turn) {
  return subKey(situationKey, static_cast<std::uint64_t>(turn.rank * 4 + turn.suit + 1));
}

// Every turn card class of a flop situation: body(weight, card, cards left,
// the flush suit for the river, the key of the river stream).
template <typename Body>
void forEachTurn(const DeckLeft& left, HoldemCard h1, HoldemCard h2, std::array<HoldemCard, 5>& board,
                 std::uint64_t situationKey, Body&& body) {
  Random random(situationKey);
  const FlushSuit flopFlush = flushSuitOf(h1, h2, board.data(), 3, 3);
  for (int t = 2; t <= 14; ++t)
    drawStreetCard(left, t, flopFlush, 1.0, random, [&](double wt, HoldemCard turn, const DeckLeft& afterTurn) {
      board[3] = turn;
      body(wt, afterTurn, flushSuitOf(h1, h2, board.data(), 4, 4), riverKey(situationKey, turn));
    });
}

// Every turn and river card class of a flop situation where their order does
// not matter: a river of the turn card's rank or above, half weight when the
// ranks are equal. body(turn weight, river weight, cards left), with the
// street cards in board[3] and board[4].
template <typename Body>
void forEachTurnAndRiver(const DeckLeft& left, HoldemCard h1, HoldemCard h2, std::array<HoldemCard, 5>& board,
                         std::uint64_t situationKey, Body&& body) {
  forEachTurn(left, h1, h2, board, situationKey,
              [&](double wt, const DeckLeft& afterTurn, FlushSuit turnFlush, std::uint64_t rkey) {
                Random random(rkey);
                const int t = board[3].rank;
                for (int v = t; v <= 14; ++v)
                  drawStreetCard(afterTurn, v, turnFlush, v == t ? 0.5 : 1.0, random,
                                 [&](double wv, HoldemCard river, const DeckLeft& afterRiver) {
                                   board[4] = river;
                                   body(wt, wv, afterRiver);
                                 });
              });
}

// The suit cases of a flop rank pattern f1 <= f2 <= f3. The cases before
// the last count exactly the flops that share suits with the player's
// cards (one representative where several suits are alike); the last takes
// the weight left and a random flop among the configurations they do not
// cover. The player holds (r1, s) and (r2, c) off suit, (r1, s) and (r2, s)
// suited (suits 0 and 1).
constexpr int kOffsuitFlopCases = 10, kSuitedFlopCases = 9;
constexpr int kNoSuit = -1;

struct FlopCase {
  double weight = 0;
  std::array<int, 3> suit{kNoSuit, kNoSuit, kNoSuit};  // the fixed suits
  std::array<SuitMask, 3> random{};                    // else a random suit of these
  bool remainder = false;                              // the last case
};

FlopCase flopCase(int k, const std::array<int, 3>& f, int r1, int r2, bool suited, const DeckLeft& hole,
                  double remainder) {
  const bool paired = f[0] == f[1] || f[1] == f[2];
  auto c = [&](int r) { return hole.count[r]; };
  auto free = [&](int r, int suit) { return (hole.free[r] >> suit & 1) != 0; };
  auto allFree = [&](int suit) { return free(f[0], suit) && free(f[1], suit) && free(f[2], suit); };
  constexpr SuitMask kNot0 = 0xE, kNot1 = 0xD;
  FlopCase x;
  auto fixed = [&](double w, int a, int b, int d) {
    x.weight = w;
    x.suit = {a, b, d};
  };
  // The weight of the rank `r` that a case leaves to one odd card: all its
  // cards when the player holds one of the case's suit, else one fewer.
  auto odd = [&](int r, bool held) { return held ? c(r) : c(r) - 1; };
  if (!suited) {
    switch (k) {
      case 1:
        if (!paired && allFree(0)) fixed(1, 0, 0, 0);
        break;
      case 2:
        if (!paired && allFree(1)) fixed(1, 1, 1, 1);
        break;
      case 3:
        if (!paired) {
          const int n = allFree(2) + allFree(3);
          const int suit = allFree(2) ? 2 : 3;
          fixed(n, suit, suit, suit);
        }
        break;
      case 4:
        if (f[0] != f[1] && free(f[0], 0) && free(f[1], 0))
          fixed(odd(f[2], f[2] == r1), 0, 0, kNoSuit), x.random[2] = kNot0;
        break;
      case 5:
        if (!paired && free(f[0], 0) && free(f[2], 0)) fixed(odd(f[1], f[1] == r1), 0, kNoSuit, 0), x.random[1] = kNot0;
        break;
      case 6:
        if (f[1] != f[2] && free(f[1], 0) && free(f[2], 0))
          fixed(odd(f[0], f[0] == r1), kNoSuit, 0, 0), x.random[0] = kNot0;
        break;
      case 7:
        if (f[0] != f[1] && free(f[0], 1) && free(f[1], 1))
          fixed(odd(f[2], f[2] == r2), 1, 1, kNoSuit), x.random[2] = kNot1;
        break;
      case 8:
        if (!paired && free(f[0], 1) && free(f[2], 1)) fixed(odd(f[1], f[1] == r2), 1, kNoSuit, 1), x.random[1] = kNot1;
        break;
      case 9:
        if (f[1] != f[2] && free(f[1], 1) && free(f[2], 1))
          fixed(odd(f[0], f[0] == r2), kNoSuit, 1, 1), x.random[0] = kNot1;
        break;
      default: x.weight = remainder, x.remainder = true; break;
    }
    return x;
  }
  auto held = [&](int r) { return r == r1 || r == r2; };
  switch (k) {
    case 1:
      if (!paired && allFree(0)) fixed(1, 0, 0, 0);
      break;
    case 2:
      if (f[0] != f[1] && free(f[0], 0) && free(f[1], 0)) fixed(odd(f[2], held(f[2])), 0, 0, 2);
      break;
    case 3:
      if (!paired && free(f[0], 0) && free(f[2], 0)) fixed(odd(f[1], held(f[1])), 0, 2, 0);
      break;
    case 4:
      if (f[1] != f[2] && free(f[1], 0) && free(f[2], 0)) fixed(odd(f[0], held(f[0])), 2, 0, 0);
      break;
    case 5:
      if (!paired) {
        const int n = allFree(1) + allFree(2) + allFree(3);
        const int suit = allFree(1) ? 1 : allFree(2) ? 2 : 3;
        fixed(n, suit, suit, suit);
      }
      break;
    case 6:
      if (free(f[0], 0)) fixed(f[1] == f[2] ? 3 : 9, 0, 2, kNoSuit), x.random[2] = kNot0;
      break;
    case 7:
      if (!paired && free(f[1], 0)) fixed(9, 2, 0, kNoSuit), x.random[2] = kNot0;
      break;
    case 8:
      if (free(f[2], 0) && !(f[0] == f[1] && f[1] == f[2]))
        fixed(f[0] != f[1] ? 9 : 3, 2, kNoSuit, 0), x.random[1] = kNot0;
      break;
    default: x.weight = remainder, x.remainder = true; break;
  }
  return x;
}

// Deals a case's flop from `left` (the free suits after the hole cards):
// the fixed cards first, then the random ones. The last case picks, each
// equally likely, one of the free configurations the other cases do not
// cover: off suit, no two cards of suit 0 or of suit 1 and not all three of
// one suit; suited, none of suit 0 and not all three of one suit. False when
// the case cannot be dealt.
bool dealFlopCase(const FlopCase& c, const std::array<int, 3>& f, bool suited, DeckLeft& left, Random& random,
                  std::array<HoldemCard, 5>& board) {
  auto take = [&](int i, int suit) {
    left.free[f[i]] = static_cast<SuitMask>(left.free[f[i]] & ~(1u << suit));
    board[i] = {f[i], suit};
  };
  if (c.remainder) {
    std::array<std::array<int, 3>, 64> options;
    int n = 0;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        for (int d = 0; d < 4; ++d) {
          const std::array<int, 3> s{a, b, d};
          bool ok = !(a == b && b == d);
          for (int i = 0; i < 3 && ok; ++i) {
            ok = (left.free[f[i]] >> s[i] & 1) && !(suited && s[i] == 0);
            for (int j = 0; j < i && ok; ++j)
              ok = !(f[j] == f[i] && s[j] == s[i]) && (suited || s[j] != s[i] || s[i] > 1);
          }
          if (ok) options[n++] = s;
        }
    if (n == 0) return false;
    const std::array<int, 3>& s = options[random.below(n)];
    for (int i = 0; i < 3; ++i) take(i, s[i]);
    return true;
  }
  for (int i = 0; i < 3; ++i)
    if (c.suit[i] != kNoSuit) {
      if (!(left.free[f[i]] >> c.suit[i] & 1)) return false;
      take(i, c.suit[i]);
    }
  for (int i = 0; i < 3; ++i)
    if (c.suit[i] == kNoSuit) {
      const int suit = PickFreeSuit(static_cast<SuitMask>(left.free[f[i]] & c.random[i]), random);
      if (suit < 0) return false;
      take(i, suit);
    }
  return true;
}

}  // namespace

int PickFreeSuit(SuitMask mask, Random& random) {
  const int n = std::popcount(static_cast<unsigned>(mask));
  if (n == 0) return -1;
  int k = random.below(n);
  for (int s = 0; s < 4; ++s)
    if ((mask >> s & 1) && k-- == 0) return s;
  return -1;
}

std::string HoldemCardName(HoldemCard c) { return {cardRankLetter(c.rank), suitLetter(c.suit + 1)}; }

double EvaluateHoldemHand(const RankPatternValues& table, HoldemCard h1, HoldemCard h2,
                          const std::array<HoldemCard, 5>& board, int triple) {
  std::array<int, 4> n{};
  std::array<std::uint32_t, 4> ranks{};
  auto add = [&](HoldemCard c) {
    ++n[c.suit];
    ranks[c.suit] |= 1u << c.rank;
  };
  add(h1);
  add(h2);
  for (const HoldemCard& c : board) add(c);
  for (int s = 0; s < 4; ++s)
    if (n[s] >= 5) return FlushValue(ranks[s]);
  return table(h1.rank, h2.rank, triple, board[3].rank, board[4].rank);
}

DealerTally DealerShowdown(const RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                           const std::array<HoldemCard, 5>& board, int triple) {
  DealerTally t;
  std::array<int, 4> n{};
  std::array<std::uint32_t, 4> ranks{};
  for (const HoldemCard& c : board) {
    ++n[c.suit];
    ranks[c.suit] |= 1u << c.rank;
  }
  int hp = 0;  // the board's flush suit: the only one a dealer can make a flush in
  for (int s = 1; s < 4; ++s)
    if (n[s] > n[hp]) hp = s;
  const int onBoard = n[hp];
  const std::uint32_t boardFlush = ranks[hp];
  const double* values = table.board(triple, board[3].rank, board[4].rank);
  const double P = EvaluateHoldemHand(table, h1, h2, board, triple);
  t.playerCategory = static_cast<int>(P / 100.0);

  auto add = [&](double D, double w) {
    if (w <= 0) return;
    t.weight[DealerLevel(D) * kOutcomes + OutcomeOf(P, D)] += w;
    t.total += w;
  };
  // The dealer's value with `cards` cards of the flush suit, of ranks `mask`.
  auto valueWith = [&](double plain, std::uint32_t mask, int cards) {
    return onBoard + cards >= 5 ? FlushValue(boardFlush | mask) : plain;
  };
  for (int d1 = 2; d1 <= 14; ++d1) {
    const int c1 = left.count[d1];
    if (c1 <= 0) continue;
    const bool free1 = left.free[d1] >> hp & 1;
    for (int d2 = d1; d2 <= 14; ++d2) {
      const int c2 = left.count[d2];
      const double dw = d1 == d2 ? c1 * (c1 - 1) / 2.0 : static_cast<double>(c1) * c2;
      if (dw <= 0) continue;
      const double plain = values[(d1 - 2) + 13 * (d2 - 2)];
      if (onBoard < 3) {
        add(plain, dw);
        continue;
      }
      const double none = valueWith(plain, 0, 0);
      const bool free2 = left.free[d2] >> hp & 1;
      const std::uint32_t m1 = 1u << d1, m2 = 1u << d2;
      if (onBoard == 3) {
        // A flush needs both of the dealer's cards of the suit.
        if (d1 != d2 && free1 && free2) {
          add(none, dw - 1);
          add(valueWith(plain, m1 | m2, 2), 1);
        } else {
          add(none, dw);
        }
      } else if (d1 == d2) {
        if (free1) {
          add(none, dw + 1 - c1);
          add(valueWith(plain, m1, 1), c1 - 1);
        } else {
          add(none, dw);
        }
      } else if (free1 && free2) {
        add(none, dw + 1 - c1 - c2);
        add(valueWith(plain, m1, 1), c2 - 1);
        add(valueWith(plain, m2, 1), c1 - 1);
        add(valueWith(plain, m1 | m2, 2), 1);
      } else if (free1) {
        add(none, dw - c2);
        add(valueWith(plain, m1, 1), c2);
      } else if (free2) {
        add(none, dw - c1);
        add(valueWith(plain, m2, 1), c1);
      } else {
        add(none, dw);
      }
    }
  }
  return t;
}

ValueSums TallySums(const DealerTally& tally, const HoldemPayoff& payoff, double stake) {
  ValueSums v;
  v.weight = tally.total;
  for (int level = 0; level < kDealerLevels; ++level)
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      const double w = tally.weight[level * kOutcomes + outcome];
      if (w == 0) continue;
      const double p = payoff(tally.playerCategory, level, outcome, stake);
      v.value += w * p;
      v.moment += w * p * p;
    }
  return v;
}

void CategoryTally::add(const DealerTally& t, double factor) {
  DealerTally& d = byCategory[t.playerCategory];
  d.playerCategory = t.playerCategory;
  d.total += factor * t.total;
  for (std::size_t i = 0; i < t.weight.size(); ++i) d.weight[i] += factor * t.weight[i];
}

ValueSums CategoryTally::sums(const HoldemPayoff& payoff, double stake) const {
  ValueSums v;
  for (const DealerTally& t : byCategory)
    if (t.total > 0) v.add(TallySums(t, payoff, stake));
  return v;
}

CategoryTally FlopShowdownTally(const RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                                const std::array<HoldemCard, 3>& flop, std::uint64_t situationKey) {
  CategoryTally out;
  std::array<HoldemCard, 5> board{flop[0], flop[1], flop[2], {}, {}};
  const int triple = TripleIndex(flop[0].rank, flop[1].rank, flop[2].rank);
  forEachTurnAndRiver(left, h1, h2, board, situationKey, [&](double wt, double wv, const DeckLeft& afterRiver) {
    out.add(DealerShowdown(table, afterRiver, h1, h2, board, triple), wt * wv);
  });
  return out;
}

const char* DecisionWord(double bet, double check, double fold) {
  const double m = std::max({bet, check, fold});
  const char* word = "pas ";
  if (bet == m) word = "BET ";
  if (check == m) word = "chec";
  return word;
}

void MainTaskSums::reset() {
  handWeight = valueSum = momentSum = 0;
  flopOptionGain = {};
  flopOptionWeight = betTakenWeight = betOpportunityWeight = 0;
  for (ChunkLines& r : rows) r.clear();
  exchangeLines.clear();
}

namespace {

// A street's choice among its actions: each action's value, the best of
// them (with folding, when the street offers it) and its second moment.
struct StreetChoice {
  std::array<double, 2> value{kNoValue, kNoValue};  // by action: check, bet (kNoValue: not offered)
  double best = kNothingChosen, bestMoment = 0, check = kNothingChosen;

  // Action `a` with sums `v` on a street of mode `m`, where folding is worth `fold`.
  void offer(int a, const ValueSums& v, int m, double fold) {
    double V = v.mean(), M = v.secondMoment();
    value[a] = V;
    foldIfBetter(m, fold, V, M);
    take(a, V, M);
  }
  // Action `a` worth V, second moment M, once folding (and, on the flop, an
  // exchange) has been weighed; value[a] is set.
  void take(int a, double V, double M) {
    if (V > best) best = V, bestMoment = M;
    if (a == 0) check = V;
  }
  // A street of mode 1 lets the player fold when that loses less.
  static void foldIfBetter(int m, double fold, double& V, double& M) {
    if (m == BetOrFold && fold > V) V = fold, M = fold * fold;
  }
  // Whether the best choice puts money in: a bet over a check, or over a fold.
  bool betTaken(int m, double fold) const { return m == BetCheckOrFold ? best > check : best > fold; }
};

// One repeat of one starting-hand class: the decisions from the river back
// to the preflop, its rows and its sums.
class TaskWalker {
 public:
  TaskWalker(const HoldemSettings& s, const RankPatternValues& table, const HoldemPayoff& payoff, int boxes,
             std::uint64_t seed, std::size_t task, MainTaskSums& sums)
      : s_(s),
        table_(table),
        payoff_(payoff),
        boxes_(boxes),
        seed_(seed),
        task_(task),
        sums_(sums),
        rowSampling_(streamKey(seed, {4, task})),
        fast_(s.simplifiedAlgorithm ? 1.0 : 0.0),
        prior_(1.0 - s.onlyOneBet),
        firstBetStreet_(s.firstBetStreet()) {}

  void run(int r1, int r2, bool suited);
  // One flop action of one flop situation (of weight 1), the later streets
  // decided: the sums the flop level divides into the action's value.
  ValueSums flopActionSums(HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop, const DeckLeft& left,
                           int preflopAction, int flopAction, std::uint64_t situationKey) {
    h1_ = h1, h2_ = h2;
    handWeight_ = boardWeight_ = 1;
    board_ = {flop[0], flop[1], flop[2], {}, {}};
    triple_ = TripleIndex(flop[0].rank, flop[1].rank, flop[2].rank);
    preflopAction_ = preflopAction;
    CategoryTally tally;
    bool tallied = false;
    return flopActionSums(left, situationKey, flopAction, tally, tallied);
  }

 private:
  // The stake of an action on a street: nothing on a street without a bet.
  double staked(int street, int action) const {
    return s_.streetMode[street] != NoBet ? s_.betSize[street] * action : 0.0;
  }
  int mode(int street) const { return s_.streetMode[street]; }
  // What a street's actions are tried: the bet, and the check in mode 2.
  int lastAction(int street) const { return mode(street) == BetCheckOrFold ? 0 : 1; }
  bool rowDrawn(double threshold) { return rowSampling_.next() <= threshold; }
  // Counts a chance of weight `w` to make the first bet of the hand.
  void countFirstBet(int street, double w, const StreetChoice& c, double fold) {
    if (firstBetStreet_ != street + 1) return;
    sums_.betOpportunityWeight += w;
    if (c.betTaken(mode(street), fold)) sums_.betTakenWeight += w;
  }

  ValueSums showdownEnumeration(int action);
  ValueSums flopEnumeration(int action);
  void removeOtherBoxes(DeckLeft& left, Random& random) const;
  std::pair<double, double> flopDecision(const DeckLeft& left, std::uint64_t situationKey);
  // The exchanges of hole cards for the flop actions valued at the showdown
  // (`actions`, with their stakes): V and M of each become those of the
  // best exchange when it is worth more; its line and gain are counted.
  void exchangeDecision(const DeckLeft& left, std::uint64_t situationKey, const ShowdownStakes& showdown,
                        const std::array<int, 2>& actions, double F, std::array<double, 2>& V,
                        std::array<double, 2>& M);
  // A flop action after which the player decides nothing more.
  bool showdownAfterFlop(int a) const {
    return (mode(Flop) != NoBet && a == 1 && s_.onlyOneBet) || mode(Tern) + mode(River) == 0;
  }
  ValueSums flopActionSums(const DeckLeft& left, std::uint64_t situationKey, int a, CategoryTally& tally,
                           bool& tallied);
  ValueSums turnWithDecision(const DeckLeft& left, std::uint64_t situationKey);
  ValueSums turnWithoutDecision(const DeckLeft& left, std::uint64_t situationKey);
  void riverDecision(const DealerTally& tally, double wv, double B, double statWeight, double outer, bool turnDecision,
                     ValueSums& into);

  void preflopRow(const std::array<double, 2>& value, double fold, double best);
  void streetRow(int street, int boardCards, const std::array<double, 2>& value, double fold);

  const HoldemSettings& s_;
  const RankPatternValues& table_;
  const HoldemPayoff& payoff_;
  const int boxes_;
  const std::uint64_t seed_;
  const std::size_t task_;
  MainTaskSums& sums_;
  Random rowSampling_;
  const double fast_;
  const double prior_;
  const int firstBetStreet_;

  HoldemCard h1_, h2_;
  double handWeight_ = 0;
  DeckLeft afterHole_;
  int preflopAction_ = 1, flopAction_ = 1;
  std::array<HoldemCard, 5> board_{};
  int triple_ = 1;
  double boardWeight_ = 0;
};

void TaskWalker::run(int r1, int r2, bool suited) {
  DeckLeft& left = afterHole_;
  for (int r = 2; r <= 14; ++r) {
    left.count[r] = s_.deckComposition[r];
    left.free[r] = kAllSuits;
  }
  const int c1 = left.count[r1], c2 = left.count[r2];
  handWeight_ = r1 == r2 ? binomial(c1, 2) : (suited ? 0.25 : 0.75) * c1 * c2;
  --left.count[r1];
  --left.count[r2];
  h1_ = {r1, 0};
  h2_ = {r2, suited ? 0 : 1};
  left.free[r1] = static_cast<SuitMask>(left.free[r1] & ~(1u << h1_.suit));
  left.free[r2] = static_cast<SuitMask>(left.free[r2] & ~(1u << h2_.suit));
  if (handWeight_ <= 0) return;
  sums_.handWeight += handWeight_;

  const int m = mode(Preflop);
  const int later = mode(Flop) + mode(Tern) + mode(River);
  const double F = -1.0 - s_.payoff.blindStake;
  StreetChoice choice;
  for (int a = 1; a >= lastAction(Preflop); --a)
    choice.offer(a,
                 (m != NoBet && a == 1 && s_.onlyOneBet) || later == 0 ? showdownEnumeration(a) : flopEnumeration(a),
                 m, F);
  countFirstBet(Preflop, handWeight_, choice, F);
  if (s_.writeFiles) preflopRow(choice.value, F, choice.best);
  sums_.valueSum += handWeight_ * choice.best;
  sums_.momentSum += handWeight_ * choice.bestMoment;
}

ValueSums TaskWalker::showdownEnumeration(int action) {
  const double stake = staked(Preflop, action);
  Random random(streamKey(seed_, {2, task_, static_cast<std::uint64_t>(action)}));
  ValueSums out;
  ForEachBoardRankPattern([&](const std::array<int, 5>& b, int triple) {
    DeckLeft left = afterHole_;
    const double bw = rankPatternWeight(left.count, b);
    if (bw <= 0) return;
    for (int r : b) --left.count[r];
    // The board's suits are drawn afresh for every sample; every dealer
    // hand is then counted against it.
    for (int sample = 0; sample < s_.suitSamples(); ++sample) {
      DeckLeft afterBoard = left;
      std::array<HoldemCard, 5> board;
      bool dealt = true;
      for (int i = 0; i < 5 && dealt; ++i) {
        const int suit = PickFreeSuit(afterBoard.free[b[i]], random);
        dealt = suit >= 0;
        if (dealt) afterBoard.free[b[i]] = static_cast<SuitMask>(afterBoard.free[b[i]] & ~(1u << suit));
        board[i] = {b[i], suit};
      }
      if (dealt) out.add(TallySums(DealerShowdown(table_, afterBoard, h1_, h2_, board, triple), payoff_, stake), bw);
    }
  });
  return out;
}

void TaskWalker::removeOtherBoxes(DeckLeft& left, Random& random) const {
  int pool = 0;
  for (int r = 2; r <= 14; ++r) pool += std::max(0, left.count[r]);
  for (int card = 0; card < 2 * (boxes_ - 1) && pool > 0; ++card) {
    int k = random.below(pool);
    int r = 14;
    for (; r > 2; --r) {
      const int c = std::max(0, left.count[r]);
      if (k < c) break;
      k -= c;
    }
    --left.count[r];
    --pool;
    const int suit = PickFreeSuit(left.free[r], random);
    if (suit >= 0) left.free[r] = static_cast<SuitMask>(left.free[r] & ~(1u << suit));
  }
}

ValueSums TaskWalker::flopEnumeration(int action) {
  preflopAction_ = action;
  Random random(streamKey(seed_, {1, task_, static_cast<std::uint64_t>(action)}));
  const bool suited = h1_.suit == h2_.suit;
  const int cases = s_.simplifiedAlgorithm ? 1 : suited ? kSuitedFlopCases : kOffsuitFlopCases;
  ValueSums out;
  int triple = 0;
  std::array<int, 3> f;
  for (f[0] = 2; f[0] <= 14; ++f[0])
    for (f[1] = f[0]; f[1] <= 14; ++f[1])
      for (f[2] = f[1]; f[2] <= 14; ++f[2]) {
        ++triple;
        std::array<int, 15> counts = afterHole_.count;
        const double fw = rankPatternWeight(counts, f);
        if (fw <= 0) continue;
        for (int r : f) --counts[r];
        double remainder = fw;
        for (int k = 1; k <= cases; ++k) {
          DeckLeft left{counts, afterHole_.free};
          FlopCase c;
          if (s_.simplifiedAlgorithm) {
            c.weight = fw;
            c.random = {kAllSuits, kAllSuits, kAllSuits};
          } else {
            c = flopCase(k, f, h1_.rank, h2_.rank, suited, afterHole_, remainder);
            remainder -= std::max(0.0, c.weight);
          }
          if (c.weight <= 0 || !dealFlopCase(c, f, suited, left, random, board_)) continue;
          triple_ = triple;
          boardWeight_ = c.weight;
          out.weight += c.weight;
          if (boxes_ >= 2) removeOtherBoxes(left, random);
          const auto [best, moment] =
              flopDecision(left, streamKey(seed_, {3, task_, static_cast<std::uint64_t>(action),
                                                   static_cast<std::uint64_t>(triple), static_cast<std::uint64_t>(k)}));
          out.value += c.weight * best;
          out.moment += c.weight * moment;
        }
      }
  return out;
}

std::pair<double, double> TaskWalker::flopDecision(const DeckLeft& left, std::uint64_t situationKey) {
  const int m = mode(Flop);
  const double w = handWeight_ * boardWeight_;
  const double preflopStake = prior_ * staked(Preflop, preflopAction_);
  const double F = -1.0 - s_.payoff.blindStake - preflopStake;
  StreetChoice choice;
  CategoryTally tally;
  bool tallied = false;
  std::array<double, 2> V{}, M{};
  ShowdownStakes showdown;  // the actions after which the player decides nothing more
  std::array<int, 2> showdownAction{};
  for (int a = 1; a >= lastAction(Flop); --a) {
    const ValueSums sums = flopActionSums(left, situationKey, a, tally, tallied);
    V[a] = choice.value[a] = sums.mean();
    M[a] = sums.secondMoment();
    StreetChoice::foldIfBetter(m, F, V[a], M[a]);
    if (!showdownAfterFlop(a)) continue;
    if (V[a] > choice.value[a]) sums_.flopOptionGain[0] += w * (V[a] - choice.value[a]);
    sums_.flopOptionWeight += w;
    showdownAction[showdown.count] = a;
    showdown.stake[showdown.count++] = prior_ * staked(Preflop, preflopAction_) + staked(Flop, a);
  }
  if (showdown.count > 0 && (s_.exchangeAvailable[0] || s_.exchangeAvailable[1]))
    exchangeDecision(left, situationKey, showdown, showdownAction, F, V, M);
  for (int a = 1; a >= lastAction(Flop); --a) choice.take(a, V[a], M[a]);
  countFirstBet(Flop, w, choice, F);
  if (s_.writeFiles && m != NoBet && rowDrawn(1.0 / (5 - 4 * fast_))) streetRow(Flop, 3, choice.value, F);
  return {choice.best, choice.bestMoment};
}

void TaskWalker::exchangeDecision(const DeckLeft& left, std::uint64_t situationKey, const ShowdownStakes& showdown,
                                  const std::array<int, 2>& actions, double F, std::array<double, 2>& V,
                                  std::array<double, 2>& M) {
  const std::array<HoldemCard, 3> flop{board_[0], board_[1], board_[2]};
  std::array<double, 2> best{}, bestMoment{};
  std::array<int, 2> winner{};
  for (int i = 0; i < showdown.count; ++i) best[i] = V[actions[i]], bestMoment[i] = M[actions[i]];
  for (int c = ReplaceFirst; c <= kExchangeCandidates; ++c) {
    if (!ExchangeCandidateTried(s_, c, h1_, h2_, flop)) continue;
    const CandidateValue e =
        ExchangeCandidateValue(s_, table_, payoff_, left, h1_, h2_, flop, c, showdown, F, situationKey);
    if (e.weight <= 0) continue;
    for (int i = 0; i < showdown.count; ++i)
      if (e.value[i] > best[i]) best[i] = e.value[i], bestMoment[i] = e.moment[i], winner[i] = c;
  }
  const double w = handWeight_ * boardWeight_;
  for (int i = 0; i < showdown.count; ++i) {
    if (winner[i] == 0) continue;
    double& value = V[actions[i]];
    if (s_.writeFiles) sums_.exchangeLines.add(ExchangeLine(winner[i], h1_, h2_, flop, best[i], value));
    sums_.flopOptionGain[ExchangeSize(winner[i])] += w * (best[i] - value);
    value = best[i];
    M[actions[i]] = bestMoment[i];
  }
}

ValueSums TaskWalker::flopActionSums(const DeckLeft& left, std::uint64_t situationKey, int a, CategoryTally& tally,
                                     bool& tallied) {
  flopAction_ = a;
  if (showdownAfterFlop(a)) {
    if (!tallied) {
      tally = FlopShowdownTally(table_, left, h1_, h2_, {board_[0], board_[1], board_[2]}, situationKey);
      tallied = true;
    }
    return tally.sums(payoff_, prior_ * staked(Preflop, preflopAction_) + staked(Flop, a));
  }
  return mode(Tern) != NoBet ? turnWithDecision(left, situationKey) : turnWithoutDecision(left, situationKey);
}

ValueSums TaskWalker::turnWithDecision(const DeckLeft& left, std::uint64_t situationKey) {
  const int m = mode(Tern);
  const double earlier = prior_ * (staked(Preflop, preflopAction_) + staked(Flop, flopAction_));
  const double F = -1.0 - s_.payoff.blindStake - earlier;
  ValueSums flopSums;
  struct RiverCard {
    double weight;
    HoldemCard card;
    DealerTally tally;
  };
  std::array<RiverCard, kMaxRiverCards> rivers;
  forEachTurn(
      left, h1_, h2_, board_, situationKey,
      [&](double wt, const DeckLeft& afterTurn, FlushSuit turnFlush, std::uint64_t rkey) {
        flopSums.weight += wt;
        // The river cards and their showdowns serve every turn action.
        Random random(rkey);
        int riverCount = 0;
        for (int v = 2; v <= 14; ++v)
          drawStreetCard(
              afterTurn, v, turnFlush, 1.0, random, [&](double wv, HoldemCard river, const DeckLeft& afterRiver) {
                board_[4] = river;
                rivers[riverCount++] = {wv, river, DealerShowdown(table_, afterRiver, h1_, h2_, board_, triple_)};
              });
        StreetChoice choice;
        for (int a = 1; a >= lastAction(Tern); --a) {
          ValueSums turnSums;
          if ((a == 1 && s_.onlyOneBet) || mode(River) == NoBet) {
            const double stake = staked(Tern, a) + earlier;
            for (int i = 0; i < riverCount; ++i)
              turnSums.add(TallySums(rivers[i].tally, payoff_, stake), rivers[i].weight);
          } else {
            const double B = earlier + prior_ * staked(Tern, a);
            for (int i = 0; i < riverCount; ++i) {
              board_[4] = rivers[i].card;
              riverDecision(rivers[i].tally, rivers[i].weight, B, handWeight_ * boardWeight_ * wt, 1.0, true, turnSums);
            }
          }
          choice.offer(a, turnSums, m, F);
        }
        countFirstBet(Tern, handWeight_ * boardWeight_ * wt, choice, F);
        if (s_.writeFiles && rowDrawn(1.0 / (50 - 40 * fast_))) streetRow(Tern, 4, choice.value, F);
        flopSums.value += wt * choice.best;
        flopSums.moment += wt * choice.bestMoment;
      });
  return flopSums;
}

ValueSums TaskWalker::turnWithoutDecision(const DeckLeft& left, std::uint64_t situationKey) {
  const double B = prior_ * (staked(Preflop, preflopAction_) + staked(Flop, flopAction_));
  ValueSums flopSums;
  forEachTurnAndRiver(left, h1_, h2_, board_, situationKey, [&](double wt, double wv, const DeckLeft& afterRiver) {
    const DealerTally tally = DealerShowdown(table_, afterRiver, h1_, h2_, board_, triple_);
    riverDecision(tally, wv, B, handWeight_ * boardWeight_ * wt, wt, false, flopSums);
  });
  return flopSums;
}

void TaskWalker::riverDecision(const DealerTally& tally, double wv, double B, double statWeight, double outer,
                               bool turnDecision, ValueSums& into) {
  const int m = mode(River);
  const double F = -1.0 - s_.payoff.blindStake - B;
  StreetChoice choice;
  for (int a = 1; a >= lastAction(River); --a) choice.offer(a, TallySums(tally, payoff_, staked(River, a) + B), m, F);
  countFirstBet(River, statWeight * wv, choice, F);
  if (s_.writeFiles && rowDrawn(turnDecision ? 1.0 / (100 - 80 * fast_) : 1.0 / (500 - 400 * fast_)))
    streetRow(River, 5, choice.value, F);
  into.weight += outer * wv;
  into.value += outer * wv * choice.best;
  into.moment += outer * wv * choice.bestMoment;
}

void TaskWalker::preflopRow(const std::array<double, 2>& value, double fold, double best) {
  Record row;
  row.A(HoldemCardName(h2_), 3).A(HoldemCardName(h1_), 3);
  const int m = mode(Preflop);
  if (m == NoBet) {
    row.F(best * 100, 8, 2);
  } else {
    row.A("", 2).A(DecisionWord(value[1], m == BetCheckOrFold ? value[0] : kNothingChosen, fold), 6).F(value[1] * 100, 8, 2);
    if (m == BetCheckOrFold) row.F(value[0] * 100, 8, 2);
    row.F(fold * 100, 8, 2);
  }
  sums_.rows[Preflop].add(row.str());
}

void TaskWalker::streetRow(int street, int boardCards, const std::array<double, 2>& value, double fold) {
  Record row;
  row.A(HoldemCardName(h1_), 3).A(HoldemCardName(h2_), 3).A("|", 3);
  for (int i = 0; i < boardCards; ++i) row.A(HoldemCardName(board_[i]), 3);
  const int m = mode(street);
  row.A(" ", 1).A(DecisionWord(value[1], m == BetCheckOrFold ? value[0] : kNothingChosen, fold), 6).F(value[1] * 100, 9, 2);
  if (mode(street) == BetCheckOrFold) row.F(value[0] * 100, 9, 2);
  row.F(fold * 100, 9, 2);
  sums_.rows[street].add(row.str());
}

}  // namespace

ValueSums FlopActionSums(const HoldemSettings& settings, const RankPatternValues& table, const HoldemPayoff& payoff,
                         const DeckLeft& left, HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                         int preflopAction, int flopAction, std::uint64_t situationKey) {
  MainTaskSums unused;
  HoldemSettings s = settings;
  s.writeFiles = 0;
  return TaskWalker(s, table, payoff, 1, 0, 0, unused)
      .flopActionSums(h1, h2, flop, left, preflopAction, flopAction, situationKey);
}

std::vector<double> FlopCaseWeights(const std::array<int, 3>& f, HoldemCard h1, HoldemCard h2, const DeckLeft& hole) {
  const bool suited = h1.suit == h2.suit;
  double remainder = rankPatternWeight(hole.count, f);
  std::vector<double> weights;
  for (int k = 1; k <= (suited ? kSuitedFlopCases : kOffsuitFlopCases); ++k) {
    const double w = std::max(0.0, flopCase(k, f, h1.rank, h2.rank, suited, hole, remainder).weight);
    remainder -= w;
    weights.push_back(w);
  }
  return weights;
}

HoldemMainEnumeration::HoldemMainEnumeration(const HoldemSettings& settings, const RankPatternValues& table,
                                             const HoldemPayoff& payoff, int boxes, std::uint64_t seed)
    : s_(settings), table_(table), payoff_(payoff), boxes_(boxes), seed_(seed) {}

std::size_t HoldemMainEnumeration::taskCount() const {
  return static_cast<std::size_t>(kHoleClasses) * static_cast<std::size_t>(std::max(0, s_.accuracy));
}

void HoldemMainEnumeration::runTask(std::size_t task, MainTaskSums& sums) const {
  const HoleClass& c = kHoleClassList[task / static_cast<std::size_t>(s_.accuracy)];
  TaskWalker(s_, table_, payoff_, boxes_, seed_, task, sums).run(c.r1, c.r2, c.suited);
}

std::string HoldemMainEnumeration::headerLine(const HoldemSettings& s, int street) {
  const int m = s.streetMode[street];
  if (street == Preflop) {
    Record r;
    r.A("A1 A2", 6);
    if (m == NoBet) return r.A("MO", 8).str();
    r.A("", 7).A("MObet", 8);
    if (m == BetCheckOrFold) r.A("MOchek", 8);
    return r.A("MOpas", 8).str();
  }
  if (m == NoBet) return "";
  static constexpr std::array<const char*, kStreets> kCards{"", "A3 A4 A5", "A3 A4 A5 A6", "A3 A4 A5 A6 A7"};
  std::string text = std::string("A1 A2  | ") + kCards[street] + (street == River ? "         " : "          ");
  text += m == BetCheckOrFold ? "MObet    MOchek    MOpas" : "MObet    MOpas";
  return (FreeLine() << text).str();
}

}  // namespace ps
