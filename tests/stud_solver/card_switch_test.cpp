// The card switch between boxes: the pays after a switch, how a dealt hand
// is filed (suit case, rank multiset, switch class), and whole computations
// with a simulation of fewer deals than the program makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "platform/dialog.h"
#include "stud_eval/six_card_dealer_table.h"
#include "stud_solver/card_switch.h"
#include "stud_solver/enumeration.h"
#include "stud_solver/results_dialog.h"
#include "stud_solver/stud_solver.h"

using namespace ps;

namespace {

// The Bet pays of phase 1 move by (standing's ante rule - the rule after a
// switch) / minimum Bet, for every kind and column and the royal flush.
TEST(CardSwitch, PhaseOnePaysMoveByTheAnteRuleAfterASwitch) {
  struct Case {
    const char* what;
    int anteNotPaid, anteAfterSwitch, minBet;
    double shift;
  } cases[] = {
      {"ante waived after a switch, ante paid, minimum Bet 2", 0, 1, 2, -0.5},
      {"ante paid after a switch", 0, 0, 2, 0.0},
      {"ante doubled after a switch, no ante on standing, minimum Bet 2", 1, -1, 2, 1.0},
      {"ante doubled, ante paid, minimum Bet 4", 0, -1, 4, 0.25},
  };
  for (const Case& c : cases) {
    StudSettings s = pstest::classicStud();
    s.anteNotPaid[NoExchange] = c.anteNotPaid;
    s.anteAfterSwitch = c.anteAfterSwitch;
    s.minBet = s.maxBet = c.minBet;
    const StudSettings before = s;
    shiftPaysAfterSwitch(s);
    for (int stage = 0; stage < 9; ++stage) {
      for (int col = 0; col < kPayColumns; ++col)
        EXPECT_DOUBLE_EQ(s.betPayTable[stage][col], before.betPayTable[stage][col] + c.shift) << c.what;
      EXPECT_DOUBLE_EQ(s.royalBetPay[stage], before.royalBetPay[stage] + c.shift) << c.what;
    }
  }
}

// A hand's cell: the multiset part is the dense multiset index, every
// multiset of five ranks has its own, four cards sit beside a 2.
TEST(CardSwitch, HandCellsIndexRankMultisetsDensely) {
  std::vector<bool> seen(SwitchHandTable::kMultisets, false);
  forEachRankMultiset(5, [&](const int* up) {
    const int P[6] = {0, up[4], up[3], up[2], up[1], up[0]};
    const std::size_t multiset = SixCardDealerTable::multisetIndex(up, 5);
    ASSERT_LT(multiset, SwitchHandTable::kMultisets);
    EXPECT_EQ(SwitchHandTable::index(3, P, 9),
              (9 * SwitchHandTable::kMultisets + multiset) * SwitchHandTable::kSuitCases + 3);
    seen[multiset] = true;
  });
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
  const int four[6] = {0, 14, 9, 9, 3, -10}, five[6] = {0, 14, 9, 9, 3, 2};
  EXPECT_EQ(SwitchHandTable::index(1, four, 0), SwitchHandTable::index(1, five, 0));
}

// One deck: no four cards of a suit 0, a flush 1, four of a suit with a
// pair 2, else 1 + the position of the odd card in the sorted hand; every
// hand of the deck.
TEST(CardSwitch, SuitCaseOfEveryOneDeckHand) {
  int cards[52], n = 0;
  for (int r = 14; r >= 2; --r)
    for (int s = 4; s >= 1; --s) cards[n++] = 10 * r + s;  // descending codes
  int mismatches = 0;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          for (int e = d + 1; e < 52; ++e) {
            const int hand[5] = {cards[a], cards[b], cards[c], cards[d], cards[e]};
            int perSuit[5] = {}, ranks[15] = {};
            for (int h : hand) ++perSuit[h % 10], ++ranks[h / 10];
            const int top = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
            const bool pair = std::any_of(ranks, ranks + 15, [](int k) { return k > 1; });
            int expected = 0;
            if (perSuit[top] == 5) expected = 1;
            if (perSuit[top] == 4) {
              expected = 2;
              if (!pair)
                for (int i = 0; i < 5; ++i)
                  if (hand[i] % 10 != top) expected = 2 + i;
            }
            if (suitCaseOfCards(hand, 5, 1) != expected && ++mismatches < 5)
              ADD_FAILURE() << hand[0] << " " << hand[1] << " " << hand[2] << " " << hand[3] << " " << hand[4];
          }
  EXPECT_EQ(mismatches, 0);
}

// With any number of decks a hand dealt as a pass deals suit pattern f and
// odd-card case x (the paired cards first, the odd card at its position)
// is filed under the suit case of (f, x).
TEST(CardSwitch, SuitCaseOfCardsIsTheCaseTheDealGave) {
  for (int decks : {1, 2, 3, 6})
    for (int p : {4, 5})
      forEachRankMultiset(p, [&](const int* up) {
        int P[6] = {0, 0, 0, 0, 0, -10};
        for (int i = 1; i <= p; ++i) P[i] = up[p - i];
        const RankGroups g = rankGroups(P, p);
        for (int f = 1, patterns = suitPatternCount(decks, p, g.pairedCardCount, g.pairCount); f <= patterns; ++f)
          for (int x = 1, cases = oddCardCaseCount(decks, p, g.pairedCardCount, f); x <= cases; ++x) {
            std::vector<int> hand;
            int copies[15][5] = {};
            bool dealable = true;
            for (int i = 1; i <= p; ++i) {
              int suit = 1;  // patterns 2 and 3: one suit
              if (f == 1) suit = (i - 1) % 4 + 1;
              if (f == 2 && p == 5 && i == offSuitPosition(g.pairedCardCount, x)) suit = 2;
              hand.push_back(10 * g.pairedFirst[i] + suit);
              dealable = dealable && ++copies[g.pairedFirst[i]][suit] <= decks;
            }
            if (!dealable) continue;  // a pass skips what the deck cannot hold
            std::sort(hand.begin(), hand.end(), std::greater<int>());
            ASSERT_EQ(suitCaseOfCards(hand.data(), p, decks), suitCaseOfPattern(p, f, x))
                << decks << " decks, " << p << " cards, pattern " << f << " case " << x << ": " << hand[0] << " "
                << hand[1] << " " << hand[2] << " " << hand[3];
          }
      });
}

TEST(CardSwitch, SwitchClassOfADealtHand) {
  struct Case {
    const char* what;
    int P[6];
    int playerCards;
    double value;
    bool fourSuited, sixth;
    int b1, cls, index;
  } cases[] = {
      {"four of a suit", {0, 13, 10, 7, 5, 2}, 5, 0, true, false, 9, 0, 1},
      {"K-Q-J-T-5: two ways", {0, 13, 12, 11, 10, 5}, 5, 0, false, false, 9, 0, 2},
      {"A-K-Q-J-5: one way", {0, 14, 13, 12, 11, 5}, 5, 113, false, false, 9, 0, 3},
      {"9-7-6-5-3: one way without the sixth card", {0, 9, 7, 6, 5, 3}, 5, 0, false, false, 9, 0, 3},
      {"9-7-6-5-3: two ways with it", {0, 9, 7, 6, 5, 3}, 5, 0, false, true, 9, 0, 2},
      {"nothing", {0, 13, 10, 7, 4, 2}, 5, 0, false, false, 9, 0, 4},
      {"sevens below a dealer's 9", {0, 13, 7, 7, 4, 2}, 5, 207, false, false, 9, 1, 6},
      {"nines with a dealer's 9", {0, 13, 9, 9, 4, 2}, 5, 209.13, false, false, 9, 2, 8},
      {"aces without an open card", {0, 14, 14, 9, 4, 2}, 5, 214, false, false, 0, 2, 13},
      {"two pairs", {0, 9, 9, 4, 4, 2}, 5, 309, false, false, 9, 3, 1},
      {"three of a kind", {0, 9, 9, 9, 4, 2}, 5, 409, false, false, 9, 4, 1},
      {"a flush", {0, 13, 10, 7, 4, 2}, 5, 600, false, false, 9, 5, 1},
      {"four cards 8-7-6-5", {0, 8, 7, 6, 5, -10}, 4, 0, false, false, 9, 0, 2},
  };
  for (const Case& c : cases) {
    const SwitchClass k = switchClassOf(c.P, c.playerCards, c.value, c.fourSuited, c.b1, c.sixth);
    EXPECT_EQ(k.cls, c.cls) << c.what;
    EXPECT_EQ(k.index, c.index) << c.what;
  }
}

// Two boxes switching at one table, with fewer deals than the program
// makes; standing play only, so the passes are quick.
StudSettings switching(int mode, double cost) {
  StudSettings s = pstest::classicStud();
  s.boxesFrom = s.boxesTo = 2;
  s.switchMode = mode;
  s.switchCost = cost;
  s.switchDealsPerAccuracy = 200000;
  return s;
}

class CardSwitchComputation : public ::testing::Test {
 protected:
  pstest::TempDir dir_;
  pstest::RecordingShell shell_;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// "любых карт": every switched deal of the first fifteen thousand is
// logged in "switch.txt", in the layout 4A3, 3A2, 4A3, 3A2, A2, A3, 2F8.3,
// its value after the switch above its value as dealt.
TEST_F(CardSwitchComputation, AnyCardsLogsEverySwitchAboveItsValueAsDealt) {
  StudSettings s = switching(2, 0.5);
  s.writeFiles = 1;
  const StudComputationResult r = RunStudComputation(s, 17, 4);
  ASSERT_TRUE(r.completed);
  EXPECT_GT(r.figures.switchProbability, 0.05);
  const std::vector<std::string> log = lines(pstest::readFile("switch.txt"));
  ASSERT_FALSE(log.empty());
  EXPECT_LE(log.size(), 15000u);
  EXPECT_NEAR(static_cast<double>(log.size()) / 15000, r.figures.switchProbability, 0.03);
  for (const std::string& line : log) {
    ASSERT_EQ(line.size(), 12u + 6 + 12 + 6 + 2 + 3 + 16) << line;
    EXPECT_EQ(line.substr(12, 2), " (");
    EXPECT_EQ(line.substr(16, 2), ") ");
    EXPECT_EQ(line.substr(34, 2), ") ");
    EXPECT_EQ(line.substr(36, 2), " |");
    const double value = std::atof(line.substr(41, 8).c_str()), asDealt = std::atof(line.substr(49, 8).c_str());
    EXPECT_GT(value, asDealt) << line;
  }
  EXPECT_NE(pstest::readFile("rezult.txt").find("ruk=2"), std::string::npos);
}

// A switch that costs a thousand antes is never made: the results show a
// switch probability of "0.00000" and "switch.txt" stays empty.
TEST_F(CardSwitchComputation, AForbiddingCostNeverSwitches) {
  StudSettings s = switching(2, 1000);
  s.writeFiles = 1;
  pstest::writeFile("switch.txt", "a line of an earlier computation\r\n");
  const StudComputationResult r = RunStudComputation(s, 17, 4);
  ASSERT_TRUE(r.completed);
  EXPECT_EQ(r.figures.switchProbability, 0.0);
  ASSERT_TRUE(std::filesystem::exists("switch.txt"));
  EXPECT_EQ(std::filesystem::file_size("switch.txt"), 0u);
  StudResultsView view;
  view.figures = r.figures;
  view.switchMode = 2;
  Dialog d;
  FillStudResults(d, view);
  std::string shown;
  d.get(1023, shown);
  EXPECT_EQ(shown, "0.00000");
}

class CardSwitchComputationHeavy : public CardSwitchComputation {};

// The same deals with the switch free and forbidden: the free switch is
// taken only where it pays, so it never lowers the value (the ante rule
// after a switch is the same as before it).
TEST_F(CardSwitchComputationHeavy, AFreeSwitchNeverLowersTheValue) {
  for (int mode : {1, 2}) {
    const StudComputationResult free = RunStudComputation(switching(mode, 0), 5, 4);
    const StudComputationResult forbidden = RunStudComputation(switching(mode, 1000), 5, 4);
    ASSERT_TRUE(free.completed && forbidden.completed);
    EXPECT_GT(free.figures.switchProbability, 0.0) << mode;
    EXPECT_GT(expectedValuePercent(free.figures), expectedValuePercent(forbidden.figures)) << mode;
  }
}

TEST_F(CardSwitchComputationHeavy, ThreadCountDoesNotChangeTheFiguresOrTheLog) {
  StudSettings s = switching(2, 0.5);
  s.writeFiles = 1;
  const StudComputationResult one = RunStudComputation(s, 99, 1);
  const std::string log = pstest::readFile("switch.txt");
  const StudComputationResult many = RunStudComputation(s, 99, 8);
  EXPECT_EQ(expectedValuePercent(one.figures), expectedValuePercent(many.figures));
  EXPECT_EQ(one.figures.standardDeviation, many.figures.standardDeviation);
  EXPECT_EQ(one.figures.switchProbability, many.figures.switchProbability);
  EXPECT_EQ(one.figures.tables.resultTable, many.figures.tables.resultTable);
  EXPECT_EQ(log, pstest::readFile("switch.txt"));
}

// Without a switch the simulation deals two boxes from the deck the
// settings compose and values each hand as the passes did: its final-hand
// row is the deck's own (which a pass without switching counts exactly),
// and its expected value that of the table of two boxes.
TEST_F(CardSwitchComputation, WithoutASwitchTheDealsAreTheDecksOwn) {
  const std::function<void(StudSettings&)> decks[] = {
      [](StudSettings&) {},
      [](StudSettings& s) { for (int r = 2; r <= 5; ++r) s.deckComposition[r] = 0; },
      [](StudSettings& s) { for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 8; },
      [](StudSettings& s) { s.openDealerCards = 0; },
      [](StudSettings& s) { s.playerCards = 4; },
  };
  int which = 0;
  for (const auto& deck : decks) {
    SCOPED_TRACE(which++);
    StudSettings s = switching(1, 1000);
    s.switchDealsPerAccuracy = 2000000;
    deck(s);
    StudSettings plain = s;
    plain.switchMode = 0;
    const StudComputationResult simulated = RunStudComputation(s, 8, 8);
    const StudComputationResult counted = RunStudComputation(plain, 8, 8);
    ASSERT_TRUE(simulated.completed && counted.completed);
    const auto& a = simulated.figures.tables.resultTable[FinalHandRow];
    const auto& b = counted.figures.tables.resultTable[FinalHandRow];
    for (int c = 0; c < 11; ++c) EXPECT_NEAR(a[c], b[c], 4 * std::sqrt(b[c] / 2e6) + 1e-6) << c;
    // Four standard errors of the simulated mean, in percent (the passes'
    // own suit draws move the counted figure by less than a tenth of that).
    const double error = 100 * simulated.figures.standardDeviation / std::sqrt(2e6);
    EXPECT_NEAR(expectedValuePercent(simulated.figures), expectedValuePercent(counted.figures), 4 * error);
  }
}

}  // namespace
