// The further exchanges: which card a hand gives up, and the shape its
// statistics are kept under.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "stud_eval/cards.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_solver/second_exchange.h"

using namespace ps;

namespace {

int rankOf(char c) {
  const std::string order = "23456789TJQKA";
  return static_cast<int>(order.find(c)) + 2;
}
int suitOf(char c) { return static_cast<int>(std::string("scdh").find(c)) + 1; }

// The category of five cards counted from their ranks and suits.
int categoryOf(const int* r, const int* s) {
  int count[15] = {};
  for (int i = 0; i < 5; ++i) ++count[r[i]];
  int most = 0, pairs = 0;
  for (int x = 2; x <= 14; ++x) {
    most = std::max(most, count[x]);
    pairs += count[x] == 2;
  }
  const bool flush = std::all_of(s, s + 5, [&](int x) { return x == s[0]; });
  bool straight = most == 1 && (r[0] - r[4] == 4 || (r[0] == 14 && r[1] == 5));
  if (straight && flush) return StraightFlush;
  if (most == 4) return Quads;
  if (most == 3 && pairs == 1) return FullHouse;
  if (flush) return Flush;
  if (straight) return Straight;
  if (most == 3) return Trips;
  if (pairs == 2) return TwoPairs;
  if (pairs == 1) return Pair;
  return r[0] == 14 && r[1] == 13 ? AceKing : Empty;
}

// Five cards sorted by rank, highest first (stable among equal ranks); the
// flush count is that of the commonest suit.
SortedHand sortedOf(const int* r, const int* s) {
  int order[5] = {0, 1, 2, 3, 4};
  std::stable_sort(order, order + 5, [&](int a, int b) { return r[a] > r[b]; });
  SortedHand h;
  int perSuit[5] = {};
  int rs[5], ss[5];
  for (int i = 0; i < 5; ++i) {
    h.ranks[i + 1] = rs[i] = r[order[i]];
    h.suits[i + 1] = ss[i] = s[order[i]];
    ++perSuit[ss[i]];
  }
  h.maxSuit = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
  h.flushCount = perSuit[h.maxSuit];
  h.category = categoryOf(rs, ss);
  return h;
}

// "Ks Kc Qd Jh Ts".
SortedHand hand(const std::string& text) {
  std::istringstream in(text);
  std::string c;
  int r[5], s[5], n = 0;
  while (in >> c) r[n] = rankOf(c[0]), s[n] = suitOf(c[1]), ++n;
  return sortedOf(r, s);
}

// Five real cards with the card at `position` replaced, sorted.
SortedHand replaced(const SortedHand& h, int position, int rank, int suit) {
  int rs[5], ss[5], k = 0;
  for (int p = 1; p <= 5; ++p)
    if (p != position) rs[k] = h.ranks[p], ss[k] = h.suits[p], ++k;
  rs[4] = rank, ss[4] = suit;
  return sortedOf(rs, ss);
}

RankCounts fullDeckLess(const std::string& text) {
  RankCounts u{};
  for (int x = 2; x <= 14; ++x) u[x] = 4;
  std::istringstream in(text);
  std::string c;
  while (in >> c) --u[rankOf(c[0])];
  return u;
}

struct GiveUpCase {
  const char* name;
  const char* cards;
  GiveUpRules rules;
  int expected;
};

GiveUpRules rulesWith(bool pruning, bool cheap, bool wrap = false, int kind = Exchange1) {
  GiveUpRules r;
  r.firstKind = kind;
  r.pruning = pruning;
  r.cheap = cheap;
  r.wrapAround = wrap;
  return r;
}

}  // namespace

TEST(GiveUpCard, RulesByShape) {
  const GiveUpCase cases[] = {
      {"made straight, pruning on: none", "9s 8c 7d 6h 5s", rulesWith(true, true), 0},
      {"made straight, pruning off: lowest unpaired", "9s 8c 7d 6h 5s", rulesWith(false, true), 5},
      {"flush, pruning off: lowest card", "Ks 9s 7s 4s 2s", rulesWith(false, true), 5},
      {"full house: none even without pruning", "Ks Kc Kd 4h 4s", rulesWith(false, true), 0},
      {"pair, dear exchange, pruning on: none", "9s 9c Kd 6h 2s", rulesWith(true, false), 0},
      {"pair, cheap exchange: weakest kicker", "9s 9c Kd 6h 2s", rulesWith(true, true), 5},
      {"pair of kings inside 10-J-Q: break the pair", "Ks Kc Qd Jh Ts", rulesWith(true, false), 2},
      {"pair of twos with Q-K-A, wrapping: break the pair", "As Kc Qd 2h 2s", rulesWith(true, false, true), 5},
      {"pair of twos with Q-K-A, no wrapping, dear: none", "As Kc Qd 2h 2s", rulesWith(true, false, false), 0},
      {"pair with A-K-3-2, wrapping", "As Kc 3d 3h 2s", rulesWith(true, false, true), 4},
      {"two pairs: the single card", "Ks Kc 7d 7h 9s", rulesWith(true, false), 3},
      {"four to a flush with a pair: the card off the suit", "Qh 9h 9c 5h 2h", rulesWith(true, false), 3},
      {"four to a flush without a pair: the card off the suit", "Qh Jc 8h 5h 2h", rulesWith(true, false), 2},
      {"open four", "9s 8c 7d 6h 2s", rulesWith(true, false), 5},
      {"open four at the bottom", "Ks 8c 7d 6h 5s", rulesWith(true, false), 1},
      {"inside four", "9s 8c 7d 5h 2s", rulesWith(true, false), 5},
      {"wheel draw", "As 9c 5d 4h 3s", rulesWith(true, false), 2},
      {"inside four at the bottom", "As 9c 8d 6h 5s", rulesWith(true, false), 1},
      {"wrapping: K-A with 2-3", "As Kc 7d 3h 2s", rulesWith(true, false, true), 3},
      {"no draw, dear: none", "As Jc 8d 6h 2s", rulesWith(true, false), 0},
      {"no draw, cheap: lowest", "As Jc 8d 6h 2s", rulesWith(true, true), 5},
  };
  for (const GiveUpCase& c : cases) {
    Random random(7);
    EXPECT_EQ(giveUpCard(hand(c.cards), fullDeckLess(c.cards), c.rules, random), c.expected) << c.name;
  }
}

TEST(GiveUpCard, WeakestKickerHasFewestLeftLowerOnTies) {
  const char* cards = "Ks Jc 7d 7h 4s";
  RankCounts unseen = fullDeckLess(cards);
  Random random(1);
  EXPECT_EQ(giveUpCard(hand(cards), unseen, rulesWith(true, true), random), 5);  // K, J, 4: three left each
  --unseen[11];  // a jack seen elsewhere
  EXPECT_EQ(giveUpCard(hand(cards), unseen, rulesWith(true, true), random), 2);
  // Trips give up their weakest kicker whatever the cost (K 7 7 7 4, one king left).
  const char* trips = "7s 7c 7d Kh 4s";
  RankCounts u = fullDeckLess(trips);
  u[13] = 1;
  EXPECT_EQ(giveUpCard(hand(trips), u, rulesWith(true, false), random), 1);
  // Several decks: counts far above one deck's still compare.
  RankCounts many{};
  for (int x = 2; x <= 14; ++x) many[x] = 23;
  many[13] = 20;
  EXPECT_EQ(giveUpCard(hand(trips), many, rulesWith(true, false), random), 1);
}

TEST(GiveUpCard, FiveCardExchangeFlushDrawAndSixthCard) {
  // Without a pair the suits are nominal: any position, drawn at random.
  int seen[6] = {};
  Random random(3);
  for (int i = 0; i < 400; ++i)
    ++seen[giveUpCard(hand("Qh Jh 8h 5h 2c"), fullDeckLess(""), rulesWith(true, false, false, Exchange5), random)];
  EXPECT_EQ(seen[0], 0);
  for (int p = 1; p <= 5; ++p) EXPECT_GT(seen[p], 40) << p;
  EXPECT_EQ(giveUpCard(hand("Qh 9h 9c 5h 2h"), fullDeckLess(""), rulesWith(true, false, false, Exchange5), random), 3);
  GiveUpRules sixth = rulesWith(true, false);
  sixth.sixthCardAfter = true;
  EXPECT_EQ(giveUpCard(hand("9s 8c 7d 6h 5s"), fullDeckLess(""), sixth, random), 6);
}

TEST(SecondShape, ByTable) {
  struct Case {
    const char* cards;
    int openRank;
    bool sixth;
    HandShape shape;
    int code;
  };
  const Case cases[] = {
      {"Qh Jh Th 9h 2c", 5, false, FourStraightFlushNoPair, 140},
      {"Ah 5h 4h 3h Kc", 5, false, FourStraightFlushNoPair, 140},
      {"Kh Jh 7h 3h 2c", 5, false, FourFlushNoPair, 130},
      {"Qs Jh Tc 9h 2c", 5, false, TwoWayStraightNoPair, 120},
      {"As Kh Qc Jh 2c", 5, false, OneWayStraightNoPair, 110},
      {"Ts 8h 7c 6h 4c", 5, false, OneWayStraightNoPair, 110},
      {"Ts 8h 7c 6h 4c", 5, true, TwoWayStraightNoPair, 120},
      {"As 7h 5c 4h 3c", 5, true, TwoWayStraightNoPair, 120},
      {"As 7h 5c 4h 3c", 5, false, OneWayStraightNoPair, 110},
      {"As Jh 8c 6h 3c", 5, false, OtherNoPair, 100},
      {"9h 9c 8h 7h 6h", 5, false, FourStraightFlushWithPair, 250},
      {"Kh Kc 8h 4h 2h", 5, false, FourFlushWithPair, 230},
      {"Ks Kc Qd Jh Ts", 5, false, TwoWayStraightWithPair, 220},
      {"As 5c 5d 3h 2s", 5, false, OneWayStraightWithPair, 210},
      {"7s 7c Kd Jh 2s", 9, false, LowPair, 200},
      {"7s 7c Kd Jh 2s", 7, false, HighOrEqualPair, 260},
      {"7s 7c Kd Jh 2s", 5, false, HighOrEqualPair, 240},
      {"7s 7c Kd Kh 2s", 5, false, TwoPairsShape, 300},
      {"7s 7c 7d Kh 2s", 5, false, TripsShape, 400},
      {"9s 8c 7d 6h 5s", 5, false, StraightShape, 500},
      {"Ks 9s 7s 4s 2s", 5, false, FlushShape, 500},
      {"7s 7c 7d Kh Ks", 5, false, FullHouseShape, 500},
      {"9s 8s 7s 6s 5s", 5, false, StraightFlushOrBetterShape, 500},
  };
  for (const Case& c : cases) {
    const SortedHand h = hand(c.cards);
    const SecondShape got = secondShape(h, h.flushCount, c.openRank, c.sixth);
    EXPECT_EQ(got.shape, c.shape) << c.cards;
    EXPECT_EQ(got.classCode, c.code) << c.cards;
  }
}

namespace {

// A stand-in for the dealer: a value that depends on the final five cards'
// category and ranks, so that a card counted in the wrong place shows.
double standInValue(int category, const int* ranks) {
  return category * 1.5 + ranks[0] * 0.01 + ranks[4] * 0.001;
}

// A hand of a further stage valued by its stand-in, its category taken from
// the ranks and the flush count alone, added to `sums` with weight w.
void addStandIn(const FurtherHand& f, double w, FurtherValue& sums) {
  int rs[5], ss[5];
  for (int i = 0; i < 5; ++i) rs[i] = f.hand.ranks[i + 1], ss[i] = f.hand.flushCount == 5 ? 1 : 1 + i % 2;
  const int cat = categoryOf(rs, ss);
  const double v = standInValue(cat, rs);
  sums.ev += w * v;
  sums.m2 += w * (v * v + 1);
  sums.category[cat] += w;
}

struct CountedDraw {
  double ev = 0, m2 = 0;
  CategoryRow category{};
};

// Every card the player has not seen, one by one, in place of the card at
// `position`.
CountedDraw countCardByCard(const std::string& handText, int position, const std::string& seenText, double cost) {
  SortedHand h = hand(handText);
  int left[15][5];
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) left[r][s] = 1;
  std::istringstream in(handText + " " + seenText);
  std::string c;
  while (in >> c) left[rankOf(c[0])][suitOf(c[1])] = 0;
  CountedDraw out;
  double n = 0;
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) {
      if (!left[r][s]) continue;
      const SortedHand next = replaced(h, position, r, s);
      const int cat = next.category;
      const double v = standInValue(cat, next.ranks + 1);
      out.ev += v;
      out.m2 += v * v + 1;
      out.category[cat] += 1;
      n += 1;
    }
  out.ev = out.ev / n - cost;
  out.m2 = out.m2 / n - 2 * cost * out.ev - cost * cost;
  for (double& x : out.category) x /= n;
  return out;
}

}  // namespace

// A one-deck hand after a one-card exchange, the card to give up named, no
// other box: the ranks with their weights and the flush alternative add up
// to the count over every unseen card.
TEST(FurtherExchange, OneCardAfterOneCardExchangeAgreesWithCardByCardCount) {
  struct Case {
    const char* hand;
    int position;
    const char* seen;  // the first exchange's thrown card, the dealer's open card
    double cost;
  };
  const Case cases[] = {
      {"Qh Jh 8h 5h 2c", 5, "7d Kd", 1.0},   // four to a flush: the flush alternative
      {"Qh Jh 8h 5h 2h", 1, "7d Kd", 0.0},   // a made flush broken: four stay suited
      {"Ks Kc Qd Jh Ts", 2, "3h 9s", 0.5},   // the pair broken for the straight
      {"9s 9c Kd 6h 2s", 5, "Jc 9h", 2.0},   // the dealer shows the pair's rank
      {"Ks Kc 7d 7h 9s", 3, "4s 7s", 1.0},   // two pairs, a full house drawn
      {"Ah 5h 4h 3c 2h", 4, "Kh Qh", 1.0},   // the flush suit partly seen
  };
  for (const Case& c : cases) {
    const SortedHand h = hand(c.hand);
    RankCounts unseen{};
    CardCounts suits{};
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) suits[cardCountIndex(r, s)] = 1;
    std::istringstream in(std::string(c.hand) + " " + c.seen);
    std::string card;
    while (in >> card) suits[cardCountIndex(rankOf(card[0]), suitOf(card[1]))] = 0;
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) unseen[r] += suits[cardCountIndex(r, s)];
    FurtherDraw draw;
    draw.unseenRanks = &unseen;
    draw.unseenSuits = &suits;
    draw.poolA = draw.poolB = 40;
    draw.b1 = rankOf(c.seen[3]);  // the dealer's open card
    draw.firstKind = Exchange1;
    draw.cost = c.cost;
    const FurtherValue got =
        valueFurtherExchange(h, c.position, draw, [&](const FurtherHand& f, double w, FurtherValue& sums) {
          addStandIn(f, w, sums);
        });
    const CountedDraw want = countCardByCard(c.hand, c.position, c.seen, c.cost);
    ASSERT_TRUE(got.valued) << c.hand;
    EXPECT_NEAR(got.ev, want.ev, 1e-12) << c.hand;
    EXPECT_NEAR(got.m2, want.m2, 1e-10) << c.hand;
    for (int k = 0; k < kHandCategories; ++k)
      EXPECT_NEAR(got.category[k] / got.weightSum, want.category[k], 1e-12) << c.hand << " category " << k;
  }
}

namespace {

double standInOf(const SortedHand& h) { return standInValue(h.category, h.ranks + 1); }

}  // namespace

// The second exchange with a third after it: the third is taken per card of
// the second where it pays more than standing on the hand; both levels
// agree with a count over every pair of unseen cards.
TEST(FurtherExchange, SecondWithThirdAgreesWithCardByCardCount) {
  struct Case {
    const char* hand;
    const char* seen;
    double cost2, cost3;
  };
  const Case cases[] = {
      {"Qh Jh 8h 5c 2c", "7d Kd", 0.3, 0.2},  // three to a flush: the third may complete it
      {"Ks Kc Qd Jh 4s", "3h 9s", 0.5, 0.4},
      {"9s 8c 7d 5h 2s", "Jc 6h", 0.2, 0.1},
  };
  GiveUpRules rules = rulesWith(false, true);
  for (const Case& c : cases) {
    const SortedHand h0 = hand(c.hand);
    int left[15][5];
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) left[r][s] = 1;
    std::istringstream in(std::string(c.hand) + " " + c.seen);
    std::string card;
    while (in >> card) left[rankOf(card[0])][suitOf(card[1])] = 0;
    RankCounts unseen{};
    CardCounts suits{};
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) suits[cardCountIndex(r, s)] = left[r][s], unseen[r] += left[r][s];
    Random random(1);
    const int position = giveUpCard(h0, unseen, rules, random);
    ASSERT_GT(position, 0) << c.hand;

    // Card by card.
    double sum = 0, n = 0;
    for (int r1 = 2; r1 <= 14; ++r1)
      for (int s1 = 1; s1 <= 4; ++s1) {
        if (!left[r1][s1]) continue;
        const SortedHand h1 = replaced(h0, position, r1, s1);
        double v = standInOf(h1);
        RankCounts after = unseen;
        --after[r1];
        const int third = giveUpCard(h1, after, rules, random);
        if (third > 0) {
          double sum3 = 0, n3 = 0;
          for (int r2 = 2; r2 <= 14; ++r2)
            for (int s2 = 1; s2 <= 4; ++s2) {
              if (!left[r2][s2] || (r2 == r1 && s2 == s1)) continue;
              sum3 += standInOf(replaced(h1, third, r2, s2));
              n3 += 1;
            }
          v = std::max(v, sum3 / n3 - c.cost3);
        }
        sum += v;
        n += 1;
      }
    const double want = sum / n - c.cost2;

    // By ranks, with the flush alternatives.
    FurtherDraw second;
    second.unseenRanks = &unseen;
    second.unseenSuits = &suits;
    second.poolA = second.poolB = 40;
    second.b1 = rankOf(c.seen[3]);
    second.firstKind = Exchange1;
    second.thirdAvailable = true;
    second.cost = c.cost2;
    const auto valueOf = [](const SortedHand& f) {
      int rs[5], ss[5];
      for (int i = 0; i < 5; ++i) rs[i] = f.ranks[i + 1], ss[i] = f.flushCount == 5 ? 1 : 1 + i % 2;
      return std::pair<int, double>(categoryOf(rs, ss), standInValue(categoryOf(rs, ss), rs));
    };
    const FurtherValue got =
        valueFurtherExchange(h0, position, second, [&](const FurtherHand& f, double w, FurtherValue& sums) {
          SortedHand h1 = f.hand;
          auto [cat, v] = valueOf(h1);
          h1.category = cat;
          const int third = giveUpCard(h1, f.unseenAfter, rules, random);
          if (third > 0) {
            CardCounts suitsAfter = suits;
            if (f.newFlushSuit > 0) --suitsAfter[cardCountIndex(f.newRank, f.newFlushSuit)];
            FurtherDraw draw3 = second;
            draw3.unseenRanks = &f.unseenAfter;
            draw3.unseenSuits = &suitsAfter;
            draw3.thirdAvailable = false;
            draw3.cost = c.cost3;
            const FurtherValue v3 =
                valueFurtherExchange(h1, third, draw3, [&](const FurtherHand& g, double w3, FurtherValue& s3) {
                  s3.ev += w3 * valueOf(g.hand).second;
                });
            if (v3.valued && v3.ev > v) v = v3.ev;
          }
          sums.ev += w * v;
        });
    EXPECT_NEAR(got.ev, want, 1e-12) << c.hand;
  }
}

// Where the first exchange's suits are nominal (five new cards) the flush
// alternative takes a quarter of each rank not already in the hand; where
// its random suits left no card of a rank in the flush suit (two to four
// new cards) the rank has no flush alternative. The alternatives' weights
// always add up to the rank's.
TEST(FurtherExchange, NominalSuitsShareTheFlushAlternative) {
  const SortedHand h = hand("Qh Jh 8h 5h 2c");
  RankCounts unseen{};
  CardCounts suits{};
  for (int r = 2; r <= 14; ++r) {
    unseen[r] = 3;
    for (int s = 1; s <= 4; ++s) suits[cardCountIndex(r, s)] = 1;
  }
  CardCounts drawSuits = suits;
  drawSuits[cardCountIndex(9, suitOf('h'))] = 0;
  for (int kind : {Exchange3, Exchange5}) {
    FurtherDraw draw;
    draw.unseenRanks = &unseen;
    draw.unseenSuits = &suits;
    draw.drawSuits = &drawSuits;
    draw.poolA = draw.poolB = 30;
    draw.firstKind = kind;
    std::array<double, 15> total{}, flush{};
    const FurtherValue got = valueFurtherExchange(h, 5, draw, [&](const FurtherHand& f, double w, FurtherValue&) {
      total[f.newRank] += w;
      if (f.newFlushSuit > 0) {
        EXPECT_EQ(f.hand.flushCount, 5);
        flush[f.newRank] += w;
      }
    });
    EXPECT_DOUBLE_EQ(got.weightSum, 39);
    for (int r = 2; r <= 14; ++r) {
      EXPECT_DOUBLE_EQ(total[r], 3) << kind << " rank " << r;
      double want = 1;  // one card of each rank in the flush suit
      if (kind == Exchange5) want = (r == 12 || r == 11 || r == 8 || r == 5) ? 0 : 0.75;
      if (kind == Exchange3 && r == 9) want = 0;
      EXPECT_DOUBLE_EQ(flush[r], want) << kind << " rank " << r;
    }
  }
}

// Three cards of a suit left after the card given up: with a third exchange
// to follow they are a flush draw, and each rank of the suit is split into
// the card off the suit and the card in it (four of the suit). When no third
// exchange follows (after two to five new cards) the split is left out: four
// of a suit make nothing on the last card, so both parts of a rank are
// valued alike and the figures come out the same either way.
TEST(FurtherExchange, AFlushSuitOfThreeMattersOnlyBeforeAThirdExchange) {
  const SortedHand h = hand("Qh Jh 8h 5c 2c");
  RankCounts unseen = fullDeckLess("Qh Jh 8h 5c 2c 7d 6s Kd");
  CardCounts suits{};
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) suits[cardCountIndex(r, s)] = 1;
  for (const char* c : {"Qh", "Jh", "8h", "5c", "2c", "7d", "6s", "Kd"})
    suits[cardCountIndex(rankOf(c[0]), suitOf(c[1]))] = 0;
  for (int kind : {Exchange2, Exchange4}) {
    FurtherValue got[2];
    int fourSuited[2] = {};
    for (int third : {0, 1}) {
      FurtherDraw draw;
      draw.unseenRanks = &unseen;
      draw.unseenSuits = &suits;
      draw.drawSuits = &suits;
      draw.poolA = draw.poolB = 44;
      draw.b1 = 13;
      draw.firstKind = kind;
      draw.thirdAvailable = third == 1;
      draw.cost = 0.5;
      got[third] = valueFurtherExchange(h, 5, draw, [&](const FurtherHand& f, double w, FurtherValue& sums) {
        addStandIn(f, w, sums);
        fourSuited[third] += f.hand.flushCount == 4;
      });
    }
    EXPECT_EQ(fourSuited[0], 0) << kind;
    EXPECT_EQ(fourSuited[1], 10) << kind;  // the hearts left of the ranks not held
    EXPECT_DOUBLE_EQ(got[1].weightSum, got[0].weightSum) << kind;
    EXPECT_NEAR(got[1].ev, got[0].ev, 1e-13) << kind;
    EXPECT_NEAR(got[1].m2, got[0].m2, 1e-12) << kind;
    for (int k = 0; k < kHandCategories; ++k) EXPECT_NEAR(got[1].category[k], got[0].category[k], 1e-12) << kind;
  }
}
