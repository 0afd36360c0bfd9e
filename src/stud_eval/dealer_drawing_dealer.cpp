// The counting branch for the dealer who draws ("дилер меняет 1-2 карты
// (дро-покер)"): one deck, five dealer cards, none open. The dealer keeps
// his hand by a fixed rule and draws to it:
//   straight, flush, straight flush, full house, four of a kind  stands pat
//   four of one suit (five ranks, no straight)     keeps the four, draws 1
//   four to a straight (a..a-3, or a..a-4 with one gap)  keeps them, draws 1
//   two pairs                                      keeps them, draws 1
//   three of a kind                                keeps it, draws 2
//   one pair                                       keeps it and the highest other card, draws 2
//   anything else                                  keeps the three highest, draws 2
// Every class of the dealer's five cards is counted from the cards left per
// rank; suits enter as fixed shares of five cards of different ranks (15/256
// hold exactly four of one suit, 1/256 five, 15/16 neither). The cards the
// dealer draws come from what is left after his five, his discards removed
// on average (n'(r): the expected count of rank r left for the draw). Each
// group of classes is a probability: its weights are divided by the number
// of equally likely cases of the group. A dealer who ends without a pair
// (or with a pair below the qualifier) has no game; a pat straight is worth
// 500, a straight drawn to four open-ended cards is compared at a + 499.5
// (between the two straights it can make), a straight flush drawn to three
// cards is beaten by any value above 900.
// Every quotient guards its divisor: an empty class weighs 0.
#include <algorithm>
#include <cassert>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/hand_values.h"

namespace ps::dealer {

namespace {

// Shares of five cards of different ranks.
constexpr double kFourOfOneSuit = 15.0 / 256;
constexpr double kNoFourOfOneSuit = 15.0 / 16;
constexpr double kNotOneSuit = 255.0 / 256;
// A card drawn to four of a suit: 9 of the suit and 35 of the other nine
// ranks are left of a full deck.
constexpr double kFlushOuts = 9.0 / 35;
constexpr double kOtherOuts = 26.0 / 35;
// Two cards drawn to three kept cards of different ranks that pair nothing:
// the shares that make a straight flush, a flush, neither.
constexpr double kDrawnStraightFlush = 0.00002080123264;
constexpr double kDrawnFlush = 0.00257935284736;
constexpr double kDrawnNeither = 0.997399845916;

// Expected counts per rank left for the dealer's draw: index 1 is the ace
// counted low, 15 and 16 hold nothing.
struct Left {
  double n[17];
  double operator[](int r) const { return n[r]; }
};

class DrawingDealer {
 public:
  DrawingDealer(const DealerOutcomeContext& context, const DealerQuery& query, double v)
      : C_(*context.rules->binomial),
        v_(v),
        q_(query.dealerQualifier),
        unseen_(context.situation.unseenPool),
        dealerPool_(context.situation.dealerPool) {
    for (int r = 0; r < 17; ++r) n_[r] = 0;
    for (int r = 2; r <= 14; ++r) n_[r] = std::max(0, (*query.remainingRankCounts)[r]);
    n_[1] = n_[14];
    for (int r = 2; r <= 14; ++r) allPairs_ += C_(n_[r], 2);
  }

  bool count(OutcomeProbabilities& out);

 private:
  // The win, tie and no-game sums of one group.
  struct Sums {
    double win = 0, tie = 0, noGame = 0;
    void addTo(OutcomeProbabilities& out, double divisor) const {
      if (!(divisor > 0)) return;
      out.playerWins += win / divisor;
      out.tie += tie / divisor;
      out.dealerNoGame += noGame / divisor;
    }
  };
  void cmp(Sums& s, double value, double w) const {
    if (v_ > value)
      s.win += w;
    else if (v_ == value)
      s.tie += w;
  }
  void pair(Sums& s, int r, double w) const {
    if (200 + r < q_)
      s.noGame += w;
    else
      cmp(s, 200 + r, w);
  }
  static double pairs(double n) { return n * (n - 1) / 2; }  // C(n, 2) of an expected count
  // n' with the kept ranks less their kept copies, `spread` ranks less
  // their share of `discards` cards out of `pool`, the rest as they are.
  template <typename IsSpread>
  Left left(std::initializer_list<std::pair<int, int>> kept, IsSpread&& spread, int discards, double pool) const {
    Left l;
    const double share = pool > 0 ? 1 - discards / pool : 0.0;
    for (int r = 0; r < 17; ++r) l.n[r] = (r >= 2 && r <= 14 && spread(r)) ? n_[r] * share : n_[r];
    for (const auto& [rank, copies] : kept) l.n[rank] = n_[rank] - copies;
    l.n[1] = l.n[14];
    l.n[15] = l.n[16] = 0;
    return l;
  }
  int count(int r) const { return (r >= 1 && r <= 16) ? n_[r] : 0; }

  void fourFlushDraws(Sums& s) const;
  void fourStraightDraws(Sums& s) const;
  void twoPairs(Sums& s) const;
  void threeHighest(Sums& s, OutcomeProbabilities& out, double hands) const;
  void onePair(Sums& s) const;
  void threeOfAKind(Sums& s) const;
  void patHands(Sums& s) const;

  const BinomialTable& C_;
  double v_;
  int q_;
  int unseen_, dealerPool_;
  int n_[17];
  double allPairs_ = 0;
};

// Group 1: four of one suit; each hand is met once per odd card.
void DrawingDealer::fourFlushDraws(Sums& s) const {
  const int U = unseen_;
  for (int a = 14; a >= 5; --a)
    for (int b = a - 1; b >= 4; --b)
      for (int c = b - 1; c >= 3; --c)
        for (int d = c - 1; d >= 2; --d) {
          const double kept = double(n_[a]) * n_[b] * n_[c] * n_[d];
          if (kept == 0) continue;
          const int e0 = U - n_[a] - n_[b] - n_[c] - n_[d];
          // The odd card may not make a straight; the rank that would
          // complete a gapped or wheel draw is g.
          const bool consecutive = a - d == 3, gapped = a - d == 4, wheelDraw = a == 14 && b <= 5;
          int g = 0;
          if (gapped) g = a - 1 == b ? (b - 1 == c ? c - 1 : b - 1) : a - 1;
          if (wheelDraw) g = 2 + 3 + 4 + 5 - b - c - d;
          const int straightOuts = consecutive ? count(a + 1) + count(a - 4) : (gapped || wheelDraw) ? count(g) : 0;
          const double w = kept * (e0 - straightOuts) * kFourOfOneSuit;
          const Left l = left({{a, 1}, {b, 1}, {c, 1}, {d, 1}}, [](int) { return true; }, 1, e0);
          for (int r : {a, b, c, d}) pair(s, r, w * l[r]);
          const double nothing = U - 5 - l[a] - l[b] - l[c] - l[d];
          cmp(s, kFlush, w * nothing * kFlushOuts);
          if (consecutive) {
            const double outs = l[a + 1] + l[a - 4];
            if (v_ > a + 499.5) s.win += w * outs * kOtherOuts;
            s.noGame += w * (nothing - outs) * kOtherOuts;
          } else if (gapped || wheelDraw) {
            cmp(s, wheelDraw ? 505 : 499 + a, w * n_[g] * kOtherOuts);
            s.noGame += w * (nothing - n_[g]) * kOtherOuts;
          } else {
            s.noGame += w * nothing * kOtherOuts;
          }
        }
}

// Group 2a: four to a straight, not four of one suit: a..a-3 (a = 5..14),
// or a..a-4 with one gap (a = 6..14).
void DrawingDealer::fourStraightDraws(Sums& s) const {
  const int U = unseen_;
  for (int kind = 0; kind < 4; ++kind)
    for (int a = kind == 0 ? 5 : 6; a <= 14; ++a) {
      // The kept ranks (1 = the ace counted low) and the gap.
      int kept[4];
      int gap = 0;
      switch (kind) {
        case 0: kept[0] = a, kept[1] = a - 1, kept[2] = a - 2, kept[3] = a - 3; break;
        case 1: kept[0] = a, kept[1] = a - 1, kept[2] = a - 2, kept[3] = a - 4, gap = a - 3; break;
        case 2: kept[0] = a, kept[1] = a - 1, kept[2] = a - 3, kept[3] = a - 4, gap = a - 2; break;
        default: kept[0] = a, kept[1] = a - 2, kept[2] = a - 3, kept[3] = a - 4, gap = a - 1; break;
      }
      const double product = double(n_[kept[0]]) * n_[kept[1]] * n_[kept[2]] * n_[kept[3]];
      if (product == 0) continue;
      // The odd card's rank lies outside a-4 .. a+1 and makes no longer draw.
      bool excluded[15] = {};
      for (int r = a - 4; r <= a + 1; ++r)
        if (r >= 1 && r <= 14) excluded[r == 1 ? 14 : r] = true;
      if (kind == 1 && a < 13) excluded[a + 2] = true;
      if (kind == 3 && a > 6) excluded[a - 5] = true;
      int e = U;
      for (int r = 2; r <= 14; ++r)
        if (excluded[r]) e -= n_[r];
      const double w = product * e * kNoFourOfOneSuit;
      const Left l = left({{kept[0], 1}, {kept[1], 1}, {kept[2], 1}, {kept[3], 1}},
                          [&](int r) { return !excluded[r]; }, 1, e);
      double rest = U - 5;
      for (int r : kept) {
        pair(s, r, w * l[r]);
        rest -= l[r];
      }
      if (kind == 0) {
        const double outs = l[a + 1] + l[a - 4];
        if (v_ > a + 499.5) s.win += w * outs;
        s.noGame += w * (rest - outs);
      } else {
        cmp(s, 499 + a, w * n_[gap]);
        s.noGame += w * (rest - n_[gap]);
      }
    }
}

// Group 2b: two pairs a > b, one card drawn.
void DrawingDealer::twoPairs(Sums& s) const {
  const int U = unseen_;
  for (int a = 14; a >= 3; --a)
    for (int b = a - 1; b >= 2; --b) {
      const int e = U - n_[a] - n_[b];
      const double w = C_(n_[a], 2) * C_(n_[b], 2) * e;
      if (w == 0) continue;
      const Left l = left({{a, 2}, {b, 2}}, [](int) { return true; }, 1, e);
      cmp(s, 700 + a, w * l[a]);
      cmp(s, 700 + b, w * l[b]);
      cmp(s, 300 + a, w * (U - 5 - l[a] - l[b]));
    }
}

// Group 3a: no pair, the three highest a > b > c kept, two cards drawn. The
// pat straights met on the way go straight into `out` (`hands` = C(U, 5)).
void DrawingDealer::threeHighest(Sums& s, OutcomeProbabilities& out, double hands) const {
  const int U = unseen_;
  const double drawPairs = C_(U - 5, 2);
  for (int a = 14; a >= 6; --a)
    for (int b = a - 1; b >= 5; --b)
      for (int c = b - 1; c >= 4; --c) {
        // A pat straight of the dealer is worth 500.
        const bool run = b == a - 1 && c == a - 2;
        if ((run || (a == 14 && b == 5 && c == 4)) && hands > 0) {
          const int low = run ? a - 4 : 2;
          const int high = run ? a : 5;
          double product = run ? 1.0 : n_[14];
          for (int r = low; r <= high; ++r) product *= n_[r];
          const double w = product * kNotOneSuit / hands;
          if (v_ > 500)
            out.playerWins += w;
          else if (v_ == 500)
            out.tie += w;
        }
        if (a < 7) continue;
        // The two discards come from a low region, two cards of different
        // ranks that give no four to a straight.
        const bool closeRun = (b == a - 1 && (c == a - 2 || c == a - 3)) || (b == a - 2 && c == a - 3);
        const int top = closeRun ? a - 5 : c - 1;
        double region = 0, regionPairs = 0;
        for (int r = 2; r <= top; ++r) {
          region += n_[r];
          regionPairs += C_(n_[r], 2);
        }
        double excludedSets = 0;
        if (b == a - 2 && c == a - 3 && a >= 8) excludedSets = double(n_[a - 5]) * n_[a - 6];
        if (!closeRun) {
          if (c == b - 1 && b > 5)
            excludedSets = double(n_[c - 1]) * n_[c - 2] + double(n_[c - 1]) * n_[c - 3] + double(n_[c - 2]) * n_[c - 3];
          else if (c == b - 2)
            excludedSets = double(n_[c - 1]) * n_[c - 2];
        }
        const double w =
            double(n_[a]) * n_[b] * n_[c] * kNoFourOfOneSuit * (C_(static_cast<int>(region), 2) - regionPairs - excludedSets);
        if (w == 0) continue;
        const Left l = left({{a, 1}, {b, 1}, {c, 1}}, [&](int r) { return r <= top; }, 2, region);
        const double x = U - 5 - l[a] - l[b] - l[c];
        double counted = 0;
        for (int r : {a, b, c}) {
          cmp(s, 400 + r, w * pairs(l[r]));
          pair(s, r, w * l[r] * x);
          counted += pairs(l[r]) + l[r] * x;
        }
        cmp(s, 300 + a, w * (l[b] + l[c]) * l[a]);
        cmp(s, 300 + b, w * l[b] * l[c]);
        double y = drawPairs - counted - (l[b] + l[c]) * l[a] - l[b] * l[c];
        for (int r = 2; r <= 14; ++r) {
          if (r == a || r == b || r == c || !(l[r] > 0)) continue;
          pair(s, r, w * pairs(l[r]));
          y -= pairs(l[r]);
        }
        if (v_ > 900) s.win += w * kDrawnStraightFlush * y;
        cmp(s, kFlush, w * kDrawnFlush * y);
        double z = 0;
        if (b == a - 1 && c == a - 2)
          z = (l[a + 2] + l[a - 3]) * l[a + 1] + l[a - 3] * l[a - 4];
        else if (b == a - 1 && c == a - 3)
          z = (l[a + 1] + l[a - 4]) * l[a - 2];
        else if (b == a - 2 && c == a - 3)
          z = (l[a + 1] + l[a - 4]) * l[a - 1];
        else if (b == a - 1 && c == a - 4)
          z = l[a - 2] * l[a - 3];
        else if (b == a - 2 && c == a - 4)
          z = l[a - 1] * l[a - 3];
        else if (b == a - 3 && c == a - 4)
          z = l[a - 1] * l[a - 2];
        cmp(s, 500 + a, w * kDrawnNeither * z);
        s.noGame += w * kDrawnNeither * (y - z);
      }
}

// Group 3b: one pair p, the highest other card k kept, two cards drawn.
void DrawingDealer::onePair(Sums& s) const {
  const int U = unseen_;
  const double drawPairs = C_(U - 5, 2);
  for (int p = 2; p <= 14; ++p)
    for (int k = 4; k <= 14; ++k) {
      if (k == p) continue;
      double below = 0, belowPairs = 0;
      for (int r = 2; r < k; ++r) {
        if (r == p) continue;
        below += n_[r];
        belowPairs += C_(n_[r], 2);
      }
      const double w = n_[k] * C_(n_[p], 2) * (C_(static_cast<int>(below), 2) - belowPairs);
      if (w == 0) continue;
      const Left l = left({{p, 2}, {k, 1}}, [&](int r) { return r < k && r != p; }, 2, below);
      const double x = U - 5 - l[p] - l[k];
      const double fullHouse = l[p] * l[k], trips = x * l[p], twoPairs = x * l[k];
      const double kickerFull = pairs(l[k]), quads = pairs(l[p]);
      cmp(s, 700 + p, w * fullHouse);
      cmp(s, 400 + p, w * trips);
      cmp(s, 300 + std::max(p, k), w * twoPairs);
      cmp(s, 700 + k, w * kickerFull);
      cmp(s, 800 + p, w * quads);
      double rest = drawPairs - fullHouse - trips - twoPairs - kickerFull - quads;
      for (int r = 2; r <= 14; ++r) {
        if (r == p || r == k) continue;
        cmp(s, 300 + std::max(r, p), w * pairs(l[r]));
        rest -= pairs(l[r]);
      }
      pair(s, p, w * rest);
    }
}

// Group 3c: three of a kind t, two cards drawn.
void DrawingDealer::threeOfAKind(Sums& s) const {
  const int U = unseen_;
  const double drawPairs = C_(U - 5, 2);
  for (int t = 2; t <= 14; ++t) {
    if (n_[t] < 3) continue;
    const int others = U - n_[t];
    const double w = C_(n_[t], 3) * (C_(others, 2) - (allPairs_ - C_(n_[t], 2)));
    if (w == 0) continue;
    const Left l = left({{t, 3}}, [&](int r) { return r != t; }, 2, others);
    const double quads = (U - 5 - l[t]) * l[t];
    cmp(s, 800 + t, w * quads);
    double rest = drawPairs - quads;
    for (int r = 2; r <= 14; ++r) {
      if (r == t || !(l[r] > 0)) continue;
      cmp(s, 700 + t, w * pairs(l[r]));
      rest -= pairs(l[r]);
    }
    cmp(s, 400 + t, w * rest);
  }
}

// Group 5: pat flushes, straight flushes, full houses, four of a kind.
void DrawingDealer::patHands(Sums& s) const {
  const double x = C_(dealerPool_, 5) / 2598960.0;
  if (static_cast<long>(v_) == 900) s.tie += 40 * x;  // a dealer's pat straight flush is never beaten
  cmp(s, kFlush, 5108 * x);
  for (int r = 2; r <= 14; ++r) {
    cmp(s, 700 + r, (allPairs_ - C_(n_[r], 2)) * C_(n_[r], 3));
    cmp(s, 800 + r, C_(n_[r], 4) * (unseen_ - n_[r]));
  }
}

bool DrawingDealer::count(OutcomeProbabilities& out) {
  const int U = unseen_;
  const double hands = C_(U, 5);
  if (!(hands > 0)) return false;
  Sums flushDraws, straightDraws, twoCardDraws, pat;
  fourFlushDraws(flushDraws);
  fourStraightDraws(straightDraws);
  twoPairs(straightDraws);
  threeHighest(twoCardDraws, out, hands);
  onePair(twoCardDraws);
  threeOfAKind(twoCardDraws);
  patHands(pat);
  flushDraws.addTo(out, 5 * hands * (U - 5));
  straightDraws.addTo(out, hands * (U - 5));
  twoCardDraws.addTo(out, hands * C_(U - 5, 2));
  pat.addTo(out, hands);
  return true;
}

}  // namespace

BranchCount countDrawingDealer(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  assert(context.rules->binomial != nullptr && query.remainingRankCounts != nullptr);
  BranchCount count;
  DrawingDealer dealer(context, query, v);
  if (!dealer.count(count.outcomes)) {
    count.dealerHandExists = false;
    return count;
  }
  // The outcomes are probabilities already; the losses are the rest. Where
  // the fixed shares book a little more than every hand (strong player
  // hands, with few cards of his ranks left), they are scaled back to one:
  // no loss is negative.
  const OutcomeProbabilities& o = count.outcomes;
  count.total = std::max(1.0, o.dealerNoGame + o.playerWins + o.tie);
  return count;
}

}  // namespace ps::dealer
