// The best five of seven cards read from the table (by rank multiset, and
// by the flush cards' ranks) against the walk over all 21 five-card hands
// that valued them before: the same value and double pay to the last bit,
// for random hands of one and two decks with every number of flush cards,
// under rules that move the values (kickers, the ace-king rule, wrap-around
// straights, the pair qualifier, four player cards, double pays).
#include "stud_solver/seven_card_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace ps {
namespace {

struct SevenTableCase {
  const char* what;
  int kickerWeight;
  AceKingRule aceKing;
  int wrap;
  int qualifier;
  int playerCards;
  bool doublePays;
};

HandTableSettings sevenTableSettings(const SevenTableCase& c) {
  HandTableSettings s;
  s.kickerWeight = c.kickerWeight;
  s.aceKingRule = c.aceKing;
  s.wrapAroundStraight = c.wrap;
  s.standingQualifier = c.qualifier;
  s.playerCards = c.playerCards;
  s.doubleCombinations = c.doublePays ? 1 : 0;
  s.doubleCombinationPays = kDefaultDoubleCombinationPays;
  s.doubleCombinationPays[FirstPair][AceKingOnFiveCards] = 3;
  s.doubleCombinationPays[FirstFullHouse][AceKingOnFiveCards] = 6;
  s.fourCardTable = c.playerCards == 4;
  return s;
}

// Seven cards by descending code: `flushCards` of them of suit 2 with
// distinct ranks where one deck allows no other, the rest of other suits;
// with `decks` 2 a rank may repeat in a suit.
std::vector<int> sevenCards(std::mt19937& gen, int flushCards, int decks) {
  std::vector<int> deck;
  for (int d = 0; d < decks; ++d)
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) deck.push_back(10 * r + s);
  std::shuffle(deck.begin(), deck.end(), gen);
  std::vector<int> cards;
  for (int card : deck)
    if (card % 10 == 2 && static_cast<int>(cards.size()) < flushCards) cards.push_back(card);
  for (int card : deck)
    if (card % 10 != 2 && cards.size() < 7) cards.push_back(card);
  std::sort(cards.begin(), cards.end(), std::greater<int>());
  return cards;
}

TEST(SevenCardValues, TableMatchesTheWalkOverTheTwentyOneHands) {
  const SevenTableCase cases[] = {
      {"defaults", 1, AceKingRule::ByThirdCard, 0, 100, 5, false},
      {"double pays, wrap-around", 1, AceKingRule::ByThirdCard, 1, 100, 5, true},
      {"no kickers, ace-king always wins", 0, AceKingRule::AlwaysWin, 0, 100, 5, true},
      {"pair qualifier 4-4, four player cards", 1, AceKingRule::AlwaysTie, 0, 204, 4, false},
  };
  std::mt19937 gen(567);
  for (const SevenTableCase& c : cases) {
    HandValueTables hands;
    hands.build(sevenTableSettings(c));
    SevenCardValues table;
    table.allocate(hands, c.doublePays);
    int compared = 0, flushWins = 0;
    for (int open : {0, 2, 9, 13, 14}) {
      const SevenCardValues::Best* rows = table.rowsOf(open);
      for (int decks = 1; decks <= 2; ++decks)
        for (int flushCards = 0; flushCards <= 7; ++flushCards)
          for (int i = 0; i < 400; ++i) {
            const std::vector<int> cards = sevenCards(gen, flushCards, decks);
            // The flush count as the hand keeps it; now and then one more
            // than the cards hold (a count that went astray reads no flush).
            const int flushCount = flushCards == 4 && i % 7 == 0 ? 5 : flushCards;
            const SevenCardValues::Best want =
                SevenCardValues::bestOfSubsets(hands, c.doublePays, cards.data(), flushCount, 2, open);
            const SevenCardValues::Best got =
                SevenCardValues::best(hands, c.doublePays, rows, cards.data(), flushCount, 2, open);
            std::string hand;
            for (int card : cards) hand += std::to_string(card) + " ";
            ASSERT_EQ(got.handValue, want.handValue) << c.what << ", open " << open << ": " << hand;
            ASSERT_EQ(got.doublePay, want.doublePay) << c.what << ", open " << open << ": " << hand;
            ++compared;
            flushWins += want.handValue >= 600 && want.handValue < 700 ? 1 : 0;
          }
    }
    EXPECT_EQ(compared, 5 * 2 * 8 * 400) << c.what;
    EXPECT_GT(flushWins, 1000) << c.what;  // the flush rows were read
  }
}

// The network sorts every input of zeros and ones (so, by the zero-one
// principle, every input), and random ones with repeats.
TEST(SevenCardValues, SortingNetworkSortsDescending) {
  for (int bits = 0; bits < 128; ++bits) {
    int c[7];
    for (int i = 0; i < 7; ++i) c[i] = (bits >> i) & 1;
    sortSevenDescending(c);
    EXPECT_TRUE(std::is_sorted(c, c + 7, std::greater<int>())) << bits;
  }
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> card(21, 144);
  for (int i = 0; i < 1000; ++i) {
    int c[7];
    for (int& x : c) x = card(gen);
    std::vector<int> want(c, c + 7);
    std::sort(want.begin(), want.end(), std::greater<int>());
    sortSevenDescending(c);
    ASSERT_EQ(std::vector<int>(c, c + 7), want);
  }
}

// The dense index: every multiset of seven ranks a slot of its own, the
// slots 0 .. 50 387 all taken.
TEST(SevenCardValues, RankMultisetIndexIsDense) {
  std::vector<int> seen(SevenCardValues::kMultisets, 0);
  int cards[7];
  const auto walk = [&](auto&& self, int place, int low) -> void {
    if (place == 7) {
      ++seen[SevenCardValues::indexOf(cards)];
      return;
    }
    for (int r = low; r >= 2; --r) {
      cards[place] = 10 * r + 1;
      self(self, place + 1, r);
    }
  };
  walk(walk, 0, 14);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size()));
}

}  // namespace
}  // namespace ps
