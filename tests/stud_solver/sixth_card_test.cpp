// Six-card hands: the value is that of the best five cards (compared with a
// search over the six five-card subsets), the card given up for the next
// step, and the double-combination pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <utility>

#include "stud_eval/hand_tables.h"
#include "stud_solver/sixth_card.h"

using namespace ps;

namespace {

int card(int rank, int suit) { return 10 * rank + suit; }

RankCounts fullDeckUnseen(const int (&cards)[6]) {
  RankCounts u{};
  for (int r = 2; r <= 14; ++r) u[r] = 4;
  for (int c : cards) --u[c / 10];
  return u;
}

// The most frequent suit of the cards (the lowest on a tie) and its count.
void suitCount(const int (&cards)[6], int& suit, int& count) {
  int perSuit[5] = {};
  for (int c : cards) ++perSuit[c % 10];
  suit = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
  count = perSuit[suit];
}

// The best of the six five-card hands, each valued as the five-card tables value it.
double bestOfFive(const HandTableSettings& hs, const int (&cards)[6], int open) {
  double best = -1;
  for (int skip = 0; skip < 6; ++skip) {
    int ranks[5], suits[5], n = 0;
    for (int i = 0; i < 6; ++i)
      if (i != skip) {
        ranks[n] = cards[i] / 10;
        suits[n++] = cards[i] % 10;
      }
    const bool flush = std::all_of(suits, suits + 5, [&](int s) { return s == suits[0]; });
    best = std::max(best, fiveCardHandValue(hs, flush ? 1 : 0, ranks, open));
  }
  return best;
}

SixCardHand valueOf(const int (&cards)[6], const SixCardRules& rules) {
  int suit, count;
  suitCount(cards, suit, count);
  return valueSixCardHand(cards, count, suit, fullDeckUnseen(cards), rules);
}

TEST(SixCardHand, ValueIsTheBestFiveCards) {
  struct Variant {
    const char* what;
    AceKingRule aceKing;
    int wrap;
    int qualifier;
  } variants[] = {
      {"by third card, ace-king qualifier", AceKingRule::ByThirdCard, 0, 100},
      {"always win, wrap-around straights", AceKingRule::AlwaysWin, 1, 100},
      {"always tie, qualifier 8-8", AceKingRule::AlwaysTie, 0, 208},
  };
  std::mt19937 gen(11);
  for (const Variant& v : variants) {
    HandTableSettings hs;
    hs.aceKingRule = v.aceKing;
    hs.wrapAroundStraight = v.wrap;
    hs.standingQualifier = v.qualifier;
    SixCardRules rules;
    rules.aceKingRule = v.aceKing;
    rules.wrapAroundStraight = v.wrap;
    rules.standingQualifier = v.qualifier;
    std::vector<int> deck;
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) deck.push_back(card(r, s));
    for (int n = 0; n < 200000; ++n) {
      std::shuffle(deck.begin(), deck.end(), gen);
      int cards[6];
      std::copy(deck.begin(), deck.begin() + 6, cards);
      rules.openRank = 2 + n % 13;
      const double expected = bestOfFive(hs, cards, rules.openRank);
      const SixCardHand h = valueOf(cards, rules);
      ASSERT_EQ(h.value, expected) << v.what << ": " << cards[0] << " " << cards[1] << " " << cards[2] << " "
                                   << cards[3] << " " << cards[4] << " " << cards[5] << " open "
                                   << rules.openRank;
      // Every hand short of four equal ranks names a card to give up.
      if (h.pairCount < 4) {
        ASSERT_NE(h.giveUpCard, 0) << v.what << ": " << cards[0];
      }
    }
  }
}

// Two pairs with both single cards above the lower pair: the kicker that
// splits a tie with the dealer's two pairs of the open rank is the lower pair.
TEST(SixCardHand, TwoPairsCompareByTheLowerPair) {
  SixCardRules rules;
  rules.openRank = 13;
  const int cards[6] = {card(14, 1), card(13, 1), card(13, 2), card(9, 1), card(2, 1), card(2, 2)};
  EXPECT_EQ(valueOf(cards, rules).value, kickerValue(313, 1, 2));
}

TEST(SixCardHand, CardGivenUp) {
  SixCardRules rules;
  rules.openRank = 7;
  struct Case {
    const char* what;
    int cards[6];
    int giveUp;
  } cases[] = {
      {"six suited, no straight flush: the lowest", {card(14, 4), card(12, 4), card(10, 4), card(8, 4), card(6, 4), card(3, 4)}, card(3, 4)},
      {"six suited, the lower five within six ranks: the highest",
       {card(14, 4), card(9, 4), card(8, 4), card(6, 4), card(5, 4), card(4, 4)}, card(14, 4)},
      {"a sixth card that pairs: the lower single card",
       {card(13, 1), card(13, 2), card(11, 3), card(9, 4), card(4, 1), card(2, 2)}, card(2, 2)},
      {"a made straight gives up the card outside it",
       {card(14, 1), card(10, 2), card(9, 3), card(8, 4), card(7, 1), card(6, 2)}, card(14, 1)},
      {"two pairs: the single card", {card(13, 1), card(13, 2), card(9, 3), card(9, 4), card(5, 1), card(3, 2)}, card(3, 2)},
      {"four to a flush with a pair: the off-suit single card",
       {card(12, 1), card(12, 3), card(10, 1), card(7, 1), card(4, 1), card(3, 2)}, card(3, 2)},
      {"no pair, open-ended four at the top", {card(13, 1), card(12, 2), card(11, 3), card(10, 4), card(5, 1), card(3, 2)}, card(3, 2)},
  };
  for (const Case& c : cases) {
    const SixCardHand h = valueOf(c.cards, rules);
    EXPECT_EQ(h.giveUpCard, c.giveUp) << c.what;
    EXPECT_EQ(h.cards[h.giveUpPosition], c.giveUp) << c.what;
  }
}

// With three decks or more a rank has ten unseen cards or more: the weakest
// kicker is still the one with the fewest, the lower on equal counts, and
// every hand that is not made gives a card up.
TEST(SixCardHand, SeveralDecksStillGiveUpTheWeakestKicker) {
  SixCardRules rules;
  rules.openRank = 2;
  struct Case {
    const char* what;
    int cards[6];
    std::initializer_list<std::pair<int, int>> unseen;  // rank, count; the others 23
    int giveUp;
  } cases[] = {
      {"a pair of six decks, equal counts: the lowest kicker",
       {card(8, 4), card(8, 4), card(5, 3), card(4, 2), card(3, 4), card(2, 3)}, {}, card(2, 3)},
      {"a pair, one kicker's rank with fewer left",
       {card(8, 4), card(8, 4), card(5, 3), card(4, 2), card(3, 4), card(2, 3)}, {{4, 21}}, card(4, 2)},
      {"trips, the highest kicker's rank with the fewest left",
       {card(8, 1), card(8, 2), card(8, 3), card(13, 4), card(5, 1), card(2, 2)}, {{13, 20}, {5, 22}}, card(13, 4)},
      {"trips, equal counts: the lowest kicker",
       {card(8, 1), card(8, 2), card(8, 3), card(13, 4), card(5, 1), card(2, 2)}, {}, card(2, 2)},
  };
  for (const Case& c : cases) {
    RankCounts unseen{};
    for (int r = 2; r <= 14; ++r) unseen[r] = 23;
    for (const auto& [rank, count] : c.unseen) unseen[rank] = count;
    int suit, count;
    suitCount(c.cards, suit, count);
    const SixCardHand h = valueSixCardHand(c.cards, count, suit, unseen, rules);
    EXPECT_EQ(h.giveUpCard, c.giveUp) << c.what;
    EXPECT_EQ(h.cards[h.giveUpPosition], c.giveUp) << c.what;
  }
}

TEST(SixCardHand, DoubleCombinationPays) {
  DoubleCombinationPays pays = kDefaultDoubleCombinationPays;
  SixCardRules rules;
  rules.openRank = 7;
  rules.doubleCombinations = 1;
  rules.doubleCombinationPays = &pays;
  struct Case {
    const char* what;
    int cards[6];
    int pay;
  } cases[] = {
      {"a pair with ace and king", {card(14, 1), card(13, 2), card(9, 3), card(9, 4), card(5, 1), card(3, 2)},
       pays[FirstPair][AceKingOnSixCards]},
      {"a straight with a pair", {card(10, 1), card(9, 2), card(8, 3), card(7, 4), card(6, 1), card(6, 2)},
       pays[FirstStraight][SecondPair]},
      {"six in a row", {card(10, 1), card(9, 2), card(8, 3), card(7, 4), card(6, 1), card(5, 2)},
       pays[FirstStraight][SecondStraight]},
      {"three pairs", {card(10, 1), card(10, 2), card(8, 3), card(8, 4), card(6, 1), card(6, 2)},
       pays[FirstTwoPairs][SecondTwoPairs]},
      {"a flush that holds a straight", {card(10, 1), card(9, 1), card(8, 1), card(7, 1), card(2, 1), card(6, 2)},
       pays[FirstFlush][SecondStraight]},
      {"aces and kings: the ace and king belong to the hand",
       {card(14, 1), card(14, 2), card(13, 3), card(13, 4), card(5, 1), card(3, 2)}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(valueOf(c.cards, rules).doublePay, c.pay) << c.what;
  // A cell that pays nothing (-1) counts 0.
  pays[FirstPair][AceKingOnSixCards] = kNotPaid;
  EXPECT_EQ(valueOf(cases[0].cards, rules).doublePay, 0);
}

// The further stages keep a six-card hand's value and double pay by its
// cards alone: neither may depend on the order of the cards or on the
// unseen cards (which pick only the card given up), with four or five of a
// suit, several decks' counts and every double pay in play.
TEST(SixCardHand, ValueAndDoublePayReadOnlyTheCards) {
  DoubleCombinationPays pays = kDefaultDoubleCombinationPays;
  SixCardRules rules;
  rules.doubleCombinations = 1;
  rules.doubleCombinationPays = &pays;
  rules.wrapAroundStraight = 1;
  std::mt19937 gen(29);
  std::vector<int> deck;
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) deck.push_back(card(r, s));
  // Suited hands are rare in a shuffle: every third hand is dealt from two suits.
  std::vector<int> twoSuits;
  for (int c : deck)
    if (c % 10 <= 2) twoSuits.push_back(c);
  for (int n = 0; n < 100000; ++n) {
    std::vector<int>& from = n % 3 == 0 ? twoSuits : deck;
    std::shuffle(from.begin(), from.end(), gen);
    int cards[6];
    std::copy(from.begin(), from.begin() + 6, cards);
    rules.openRank = 2 + n % 13;
    int suit, count;
    suitCount(cards, suit, count);
    const SixCardHand first = valueSixCardHand(cards, count, suit, fullDeckUnseen(cards), rules);
    RankCounts other{};
    for (int r = 2; r <= 14; ++r) other[r] = static_cast<int>(gen() % 12);
    int shuffled[6];
    std::copy(cards, cards + 6, shuffled);
    std::shuffle(shuffled, shuffled + 6, gen);
    const SixCardHand second = valueSixCardHand(shuffled, count, suit, other, rules);
    ASSERT_EQ(first.value, second.value) << cards[0] << " " << cards[1] << " " << cards[2] << " " << cards[3] << " "
                                         << cards[4] << " " << cards[5];
    ASSERT_EQ(first.doublePay, second.doublePay) << cards[0] << " " << cards[5];
  }
}

}  // namespace
