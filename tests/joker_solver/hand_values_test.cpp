// The joker game's hand values: counts over every hand of the deck against
// a card-level count, and the values the game's rules name hand by hand.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "joker_solver/joker_hand_values.h"
#include "joker_solver/rank_multiset.h"
#include "reference_hands.h"

namespace {

using jokerref::Card;
using ps::JokerHandRules;
using ps::JokerHandValues;

// The categories of the table over every five of `deck`.
std::array<long, 11> tableCounts(const JokerHandValues& values, const std::vector<Card>& deck, int jokerRank) {
  // The array is indexed by the hundreds digit of each value, so it takes a category from 0 to 10.
  // For example, 209.14 adds to index 2 and 1000 adds to index 10.
  std::array<long, 11> counts{};
  jokerref::forEachFive(deck, [&](const Card* c) {
    int codes[5], flush;
    // codesOf fills both the codes and the flush flag that value() then reads. The codes already
    // show the joker as 15.
    jokerref::codesOf(c, codes, flush);
    ++counts[static_cast<int>(values.value(flush, codes, jokerRank) / 100)];
  });
  return counts;
}

// The expected counts add up to 2,598,960, every five of 52, spread over categories 0 to 10. No
// natural hand lands in category 10. A royal flush counts with the other straight flushes in
// category 9, which holds 40 hands.
TEST(JokerHandValues, EveryHandOfANaturalDeckCountsAsPokerRanksIt) {
  JokerHandValues values;
  values.build(JokerHandRules{});
  const std::array<long, 11> expected = {1135260, 167280, 1098240, 123552, 54912, 10200,
                                         5108,    3744,   624,     40,     0};
  // The deck has no rank-15 card, so the joker rank of 14 passed here never meets a joker.
  EXPECT_EQ(tableCounts(values, jokerref::naturalDeck(), 14), expected);
}

TEST(JokerHandValues, AFullyWildJokerAsTheFiftyThirdCardCountsAsACardLevelCount) {
  JokerHandRules rules;
  rules.rules = {1, 2, 1, 2, 1, 1, 1, 1};  // every rule at its strongest
  rules.jokerHasSuitAndRank = 0;
  for (int hasSuitAndRank : {0, 1}) {
    // Each loop builds a fresh table, so the two settings are counted separately against the same
    // card-level reference.
    rules.jokerHasSuitAndRank = hasSuitAndRank;  // the joker as an ace besides: never more than wild
    JokerHandValues values;
    values.build(rules);
    std::vector<Card> deck = jokerref::naturalDeck();
    // The joker is the rank-15 card with suit 0, the same code the tables read as a joker.
    deck.push_back({15, 0});
    std::array<long, 11> reference{};
    long hands = 0;
    jokerref::forEachFive(deck, [&](const Card* c) {
      ++reference[jokerref::wildCategory(c)];
      ++hands;
    });
    // 2,869,685 is every five of 53 cards, so forEachFive visits each five-card subset exactly
    // once.
    EXPECT_EQ(hands, 2869685);
    EXPECT_EQ(tableCounts(values, deck, 14), reference) << hasSuitAndRank;
  }
}

TEST(JokerHandValues, MultisetIndexesAreDenseAndOrderFree) {
  std::set<int> seen;
  const auto& all = ps::fiveMultisets();
  // The nested loops keep e1 <= e2 <= ... <= e5 over ranks 2 to 15. That visits each rank multiset
  // once, 8568 in all. The closing size check therefore holds only when kFiveRankMultisets equals
  // that count and no two multisets share an index.
  for (int e1 = 2; e1 <= 15; ++e1)
    for (int e2 = e1; e2 <= 15; ++e2)
      for (int e3 = e2; e3 <= 15; ++e3)
        for (int e4 = e3; e4 <= 15; ++e4)
          for (int e5 = e4; e5 <= 15; ++e5) {
            const int i = ps::fiveMultisetIndex(e1, e2, e3, e4, e5);
            ASSERT_GE(i, 0);
            ASSERT_LT(i, ps::kFiveRankMultisets);
            seen.insert(i);
            // A scrambled order must give the same index as the sorted one.
            const int shuffled[5] = {e3, e5, e1, e4, e2};
            EXPECT_EQ(ps::fiveMultisetIndexOf(shuffled), i);
            // The stored codes run from the highest rank down, so codes[0] is e5 and codes[4] is
            // e1.
            EXPECT_EQ(all[i].codes[0], e5);
            EXPECT_EQ(all[i].codes[4], e1);
            // Adding the top rank to the lower four, or the bottom rank to the upper four, must
            // reach the same five-rank index.
            EXPECT_EQ(ps::withCode(ps::fourMultisetIndex(e1, e2, e3, e4), e5), i);
            EXPECT_EQ(ps::withCode(ps::fourMultisetIndex(e2, e3, e4, e5), e1), i);
          }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(ps::kFiveRankMultisets));
}

TEST(JokerHandValues, PairCountOfAPatternLeavesOutPairsOfJokersAlone) {
  struct Case {
    std::array<int, 5> codes;
    int pairs, jokers;
  };
  // Pairs counts only natural cards: trips give 2, a full house and quads give 3. Jokers are
  // counted apart, so two jokers with no natural pair give 0 pairs and 2 jokers.
  const Case cases[] = {
      {{14, 13, 9, 5, 2}, 0, 0},   {{14, 14, 9, 5, 2}, 1, 0},   {{9, 9, 5, 5, 2}, 2, 0},
      {{9, 9, 9, 5, 2}, 2, 0},     {{9, 9, 9, 5, 5}, 3, 0},     {{9, 9, 9, 9, 5}, 3, 0},
      {{15, 9, 9, 5, 2}, 1, 1},    {{15, 15, 13, 5, 2}, 0, 2},  {{15, 15, 15, 5, 2}, 0, 3},
      {{15, 15, 15, 15, 2}, 0, 4}, {{15, 15, 5, 5, 2}, 2, 2},   {{15, 12, 11, 10, 9}, 0, 1},
  };
  for (const Case& c : cases) {
    const auto& m = ps::fiveMultisets()[ps::fiveMultisetIndexOf(c.codes.data())];
    EXPECT_EQ(m.pairs, c.pairs) << c.codes[0] << c.codes[1] << c.codes[2] << c.codes[3] << c.codes[4];
    EXPECT_EQ(m.jokers, c.jokers);
  }
}

// One hand value as the rules name it.
struct ValueCase {
  // Values encode the category in the hundreds and the deciding ranks in the decimals. For
  // example, a pair of nines with an ace is 209.14. Ace-king with a four and a two is 109.0402.
  const char* what;
  std::array<int, 5> codes;  // any order
  int flush;
  double expected;
  // With a null tweak the case runs under the default JokerHandRules.
  void (*tweak)(JokerHandRules&) = nullptr;
  // The rank the joker's deck uses for its joker card. It feeds both the rules and the lookup.
  int jokerRank = 14;
};

// With kickerWeight at 0 the decimals vanish, so 209.14 becomes 209 and 614 becomes 600.
void noKickers(JokerHandRules& h) { h.kickerWeight = 0; }
void jokerNoCard(JokerHandRules& h) { h.jokerHasSuitAndRank = 0; }
void toStraight(JokerHandRules& h) {
  h.jokerHasSuitAndRank = 0;
  h.rules.plusFourToStraight = 1;
}
void toStraightFlush(JokerHandRules& h) { h.rules.plusFourToStraightFlush = 1; }
void twoJokers(JokerHandRules& h) { h.jokerCount = 2; }
void twoJokersStrong(JokerHandRules& h) {
  h.jokerCount = 2;
  h.rules = {1, 2, 1, 2, 1, 1, 1, 1};
}
// Jokers without a suit and rank of their own, four to a deck. Three jokers with a pair then reach
// 1000.
void fourJokers(JokerHandRules& h) {
  h.jokerCount = 4;
  h.jokerHasSuitAndRank = 0;
}
// These pays and the ones below change only which straight flush the jokers' best hand picks. A
// nine with four jokers gives 912 here but 1000 under fourJokersRoyalPays.
void fourJokersStraightFlushPays(JokerHandRules& h) {
  fourJokers(h);
  h.straightFlushPay = 101;
  h.fiveOfAKindPay = 61;
  h.royalWithJokerPay = 61;
}
void fourJokersRoyalPays(JokerHandRules& h) {
  fourJokers(h);
  h.straightFlushPay = 51;
  h.fiveOfAKindPay = 61;
  h.royalWithJokerPay = 201;
}
// With a qualifier of 204, 9-7-6-5-4 is valued 5 and 9-7-6-4-3 is valued 0. With 208, K-9-7-4-3 is
// valued 2.
void pairOfFours(JokerHandRules& h) { h.standingQualifier = 204; }
void pairOfEights(JokerHandRules& h) { h.standingQualifier = 208; }
void highCardPairs(JokerHandRules& h) {
  h.jokerHasSuitAndRank = 0;
  h.rules.plusHighCard = 1;
}
void pairTwoPairs(JokerHandRules& h) {
  h.jokerHasSuitAndRank = 0;
  h.rules.plusPair = 1;
}

TEST(JokerHandValues, HandsAsTheRulesValueThem) {
  const ValueCase cases[] = {
      {"wheel", {14, 5, 4, 3, 2}, 0, 505},
      {"six-high straight", {6, 5, 4, 3, 2}, 0, 505},
      {"ace-high straight", {14, 13, 12, 11, 10}, 0, 513},
      {"king-high straight", {13, 12, 11, 10, 9}, 0, 512},
      {"natural royal", {14, 13, 12, 11, 10}, 1, 914},
      {"steel wheel", {14, 5, 4, 3, 2}, 1, 905},
      {"flush", {14, 9, 7, 4, 2}, 1, 614},
      {"flush without kickers", {14, 9, 7, 4, 2}, 1, 600, noKickers},
      {"ace-king", {14, 13, 9, 4, 2}, 0, 109.0402},
      {"pair with kicker", {9, 9, 14, 5, 2}, 0, 209.14},
      {"pair without kickers", {9, 9, 14, 5, 2}, 0, 209, noKickers},
      {"two pairs", {9, 9, 5, 5, 14}, 0, 309.05},
      {"two pairs by the high pair alone", {9, 9, 5, 5, 14}, 0, 309, noKickers},
      {"trips", {9, 9, 9, 5, 14}, 0, 409},
      {"full house of the lower trips", {7, 7, 7, 13, 13}, 0, 713},
      {"full house", {13, 13, 13, 7, 7}, 0, 713},
      {"quads", {6, 6, 6, 6, 14}, 0, 806},
      {"queen high", {12, 9, 7, 4, 2}, 0, 0},
      {"x-code 0 below a pair of fours", {9, 7, 6, 4, 3}, 0, 0, pairOfFours},
      {"x-code 5 to a pair of fours", {9, 7, 6, 5, 4}, 0, 5, pairOfFours},
      {"x-code 2 to a pair of eights", {13, 9, 7, 4, 3}, 0, 2, pairOfEights},
      // One joker (the ace of the deck's jokers unless said otherwise).
      {"joker and four hearts A-K-Q-J", {15, 14, 13, 12, 11}, 1, 913, toStraightFlush},
      {"joker as the ace of a royal", {15, 13, 12, 11, 10}, 1, 913},
      {"joker beside K-Q-J-T of a suit, no card", {15, 13, 12, 11, 10}, 1, 613, jokerNoCard},
      {"joker fills a straight flush", {15, 9, 7, 6, 5}, 1, 908, toStraightFlush},
      {"joker tops a straight flush", {15, 9, 8, 7, 6}, 1, 909, toStraightFlush},
      {"joker to four of a suit", {15, 9, 7, 6, 2}, 1, 609, jokerNoCard},
      {"joker as the ace of four of a suit", {15, 9, 7, 6, 2}, 1, 614},
      {"joker to 9-7-6-5", {15, 9, 7, 6, 5}, 0, 507, toStraight},
      {"joker to 9-8-7-6", {15, 9, 8, 7, 6}, 0, 508, toStraight},
      {"joker to A-4-3-2 reaches the wheel", {15, 14, 4, 3, 2}, 0, 505, toStraight},
      {"joker and an ace pair as a card", {15, 14, 9, 7, 3}, 0, 214.09},
      {"joker as a queen pairs a queen", {15, 12, 9, 7, 3}, 0, 212.09, nullptr, 12},
      {"joker pairs the high card", {15, 13, 9, 7, 3}, 0, 213.09, highCardPairs},
      {"joker beside a high card, nothing", {15, 13, 9, 7, 3}, 0, 0, jokerNoCard},
      {"joker beside ace-king", {15, 14, 13, 7, 3}, 0, 107.03, jokerNoCard},
      {"joker and a pair: two pairs", {15, 13, 9, 9, 3}, 0, 313.09, pairTwoPairs},
      {"joker and a pair as a card", {15, 13, 9, 9, 3}, 0, 209.13, jokerNoCard},
      {"joker and two pairs", {15, 13, 13, 9, 9}, 0, 313.09, jokerNoCard},
      {"joker as an ace beside aces up", {15, 14, 14, 9, 9}, 0, 714},
      {"joker beside four aces (five aces as cards: a full house)", {15, 14, 14, 14, 14}, 0, 814},
      {"joker and quads", {15, 14, 14, 14, 14}, 0, 1000, twoJokersStrong},
      // Several jokers.
      {"two jokers and a pair", {15, 15, 9, 9, 3}, 0, 809, twoJokers},
      {"two jokers and trips", {15, 15, 9, 9, 9}, 0, 1000, twoJokers},
      {"two jokers, three ranks", {15, 15, 13, 9, 3}, 0, 413, twoJokers},
      {"two jokers to Q-J-T", {15, 15, 12, 11, 10}, 1, 913, twoJokersStrong},
      {"two jokers to J-T-9", {15, 15, 11, 10, 9}, 1, 912, twoJokersStrong},
      {"two jokers to 5-3-2", {15, 15, 5, 3, 2}, 1, 905, twoJokersStrong},
      {"two jokers to 9-8-5", {15, 15, 9, 8, 5}, 0, 508, twoJokersStrong},
            {"three jokers and a pair", {15, 15, 15, 9, 9}, 0, 1000, fourJokers},
      {"three jokers, two ranks", {15, 15, 15, 9, 3}, 0, 809, fourJokers},
      {"four jokers", {15, 15, 15, 15, 9}, 0, 1000, fourJokers},
      {"four jokers and a nine: straight flush", {15, 15, 15, 15, 9}, 0, 912, fourJokersStraightFlushPays},
      {"four jokers and a ten", {15, 15, 15, 15, 10}, 0, 913, fourJokersStraightFlushPays},
      {"four jokers and a king: no royal", {15, 15, 15, 15, 13}, 0, 912, fourJokersStraightFlushPays},
      {"four jokers and an ace: the wheel", {15, 15, 15, 15, 14}, 0, 905, fourJokersStraightFlushPays},
      {"four jokers and a king: royal pays", {15, 15, 15, 15, 13}, 0, 913, fourJokersRoyalPays},
      {"four jokers and a nine: royal pays", {15, 15, 15, 15, 9}, 0, 1000, fourJokersRoyalPays},
      // Hands that cannot be dealt.
      {"two jokers in a one-joker deck", {15, 15, 9, 5, 3}, 0, 0},
  };
  // Each case builds its own table, so a tweak never carries into the next case.
  for (const ValueCase& c : cases) {
    JokerHandRules rules;
    if (c.tweak) c.tweak(rules);
    // The case's joker rank is set after the tweak, so no tweak can override it. The
    // joker-as-queen case thus builds a rank-12 layer.
    rules.jokerCard = c.jokerRank;
    JokerHandValues values;
    values.build(rules);
    EXPECT_DOUBLE_EQ(values.value(c.flush, c.codes.data(), c.jokerRank), c.expected) << c.what;
  }
}

// With jokerCard 0, build must still provide a layer for every rank from 2 to 14, which value()
// then reads by that rank.
TEST(JokerHandValues, AnyJokerRankBuildsEveryLayer) {
  JokerHandRules rules;
  rules.jokerCard = 0;
  JokerHandValues values;
  values.build(rules);
  const int codes[5] = {15, 13, 9, 7, 3};
  for (int rank = 2; rank <= 14; ++rank) {
    ASSERT_TRUE(values.hasLayer(rank));
    // When the joker's rank matches a hand rank it makes a pair with the best other kicker. Rank
    // 13 gives 213.09 and rank 9 gives 209.13. Rank 14 makes ace-king with 7 and 3 as 109.0703,
    // and any other rank leaves nothing, 0.
    const double expected = rank == 13 || rank == 9 || rank == 7 || rank == 3 ? 200 + rank + 0.01 * (rank == 13 ? 9 : 13)
                                                                                : (rank == 14 ? 109.0703 : 0);
    EXPECT_DOUBLE_EQ(values.value(0, codes, rank), expected) << rank;
  }
}

}  // namespace
