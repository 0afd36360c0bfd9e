// "оптимизация обменов": which candidates of a kind are valued, for hands of
// every shape, including the readings taken where the rules read two ways.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/classic_stud.h"
#include "exchange_fixture.h"
#include "stud_solver/exchange/exchange_pruning.h"

using namespace ps;
using studtest::card;

namespace {

using Candidates = std::vector<std::pair<int, int>>;

// Every candidate of the kind, in order; one-position kinds have second = 0.
Candidates everyCandidate(int kind) {
  // A two-position kind has 10 ordered pairs with first < second, a one-position kind has 5
  // singles, and any other kind has the single (1, 0).
  Candidates all;
  if (kind == Exchange2 || kind == Exchange3) {
    for (int f = 1; f <= 4; ++f)
      for (int s = f + 1; s <= 5; ++s) all.push_back({f, s});
  } else if (kind == Exchange1 || kind == Exchange4) {
    for (int f = 1; f <= 5; ++f) all.push_back({f, 0});
  } else {
    all.push_back({1, 0});
  }
  return all;
}

// The kind's selection, run through the same checks the solver applies, is returned in
// everyCandidate order, so the result is directly comparable with an expected list.
Candidates admitted(int kind, const ExchangeSituation& s, const StudSettings& o, int boxes) {
  const CandidateSelection sel = selectCandidates(kind, s, o, boxes);
  Candidates out;
  for (auto [f, sec] : everyCandidate(kind)) {
    // A one-position candidate is checked as (f, f + 1), so (3, 0) is asked as (3, 4).
    if (s.playerCards == 4 && !existsWithFourCards(kind, f, sec == 0 ? f + 1 : sec)) continue;
    // These kinds have one candidate each, which counts only when the selection values all of
    // them; admits is never asked for them.
    if (kind == Exchange5 || kind == SixthCard) {
      if (sel.mode == CandidateSelection::Mode::All) out.push_back({f, sec});
      continue;
    }
    if (!sel.admits(kind, f, sec)) continue;
    // Two-card candidates pass a second, kind-specific test after the general selection.
    if (kind == Exchange2 && !admitsTwoCardCandidate(f, sec, s, o, boxes)) continue;
    out.push_back({f, sec});
  }
  return out;
}

// Lists become strings like "(4,5)" or "none", so a failing expectation prints both sides
// readably.
std::string text(const Candidates& c) {
  std::ostringstream t;
  for (auto [f, s] : c) {
    t << '(' << f;
    if (s) t << ',' << s;
    t << ')';
  }
  return c.empty() ? "none" : t.str();
}

struct Case {
  const char* what;
  int kind;
  int player[5];
  int open;
  Candidates expected;  // empty: none; {{0, 0}}: every candidate
  // The default changes neither the settings nor the single box.
  std::function<void(StudSettings&, int& boxes)> adjust = [](StudSettings&, int&) {};
};

TEST(ExchangePruning, CandidatesValuedByShape) {
  // Sentinel, replaced below by the kind's full candidate list.
  const Candidates every = {{0, 0}};
  const Case cases[] = {
      {"A-K-Q-J-5 of four suits: the 5 goes", Exchange1,
       {card(14, 1), card(13, 2), card(12, 3), card(11, 4), card(5, 1)}, card(8, 2), {{5, 0}}},
      {"A-K-Q-J-5 without one-way straight draws: every card", Exchange1,
       {card(14, 1), card(13, 2), card(12, 3), card(11, 4), card(5, 1)}, card(8, 2), every,
       [](StudSettings& o, int&) { o.noOneWayStraightDraw = 1; }},
      {"three of a kind: the two single cards go", Exchange2,
       {card(9, 1), card(9, 2), card(9, 3), card(13, 4), card(4, 1)}, card(8, 2), {{4, 5}}},
      {"a pair of aces and K-Q-J: the pair stays", Exchange3,
       {card(14, 1), card(14, 2), card(13, 3), card(12, 4), card(11, 1)}, card(8, 2), {{1, 2}}},
      {"a ten up, no ten seen, a dear five-card exchange: not valued", Exchange5,
       {card(13, 1), card(9, 2), card(7, 3), card(4, 4), card(2, 1)}, card(10, 2), {}},
      {"one box: only the highest card is kept of four", Exchange4,
       {card(13, 1), card(9, 2), card(7, 3), card(4, 4), card(2, 1)}, card(5, 2), {{1, 0}}},
      {"two boxes: every card may be kept", Exchange4,
       {card(13, 1), card(9, 2), card(7, 3), card(4, 4), card(2, 1)}, card(5, 2), every,
       [](StudSettings&, int& boxes) { boxes = 2; }},
      {"a pair: no two-card exchange breaks it", Exchange2,
       {card(8, 1), card(8, 2), card(13, 3), card(6, 4), card(3, 1)}, card(10, 2), {{3, 4}, {3, 5}, {4, 5}}},
      {"no pair, dear: the three kept cards must draw to a flush or straight", Exchange2,
       {card(13, 4), card(11, 4), card(8, 4), card(5, 1), card(2, 2)}, card(10, 2), {{4, 5}}},
      {"an open-ended straight draw to a sixth card", SixthCard,
       {card(9, 1), card(8, 2), card(7, 3), card(6, 4), card(2, 1)}, card(13, 2), every,
       [](StudSettings& o, int&) { o.noOneWayStraightDraw = 1; }},
      {"a one-way straight draw to a sixth card", SixthCard,
       {card(14, 1), card(13, 2), card(12, 3), card(11, 4), card(4, 1)}, card(9, 2), {},
       [](StudSettings& o, int&) { o.noOneWayStraightDraw = 1; }},
      // The readings that value more candidates.
      {"a pair of fives, a cheap five-card exchange: valued", Exchange5,
       {card(5, 1), card(5, 2), card(13, 3), card(9, 4), card(3, 1)}, card(9, 2), every,
       [](StudSettings& o, int&) { o.exchangeCost[Exchange5] = 0.5; }},
      {"the same exchange dear: not valued", Exchange5,
       {card(5, 1), card(5, 2), card(13, 3), card(9, 4), card(3, 1)}, card(9, 2), {}},
      {"a straight keeps its three-card candidates", Exchange3,
       {card(9, 1), card(8, 2), card(7, 3), card(6, 4), card(5, 1)}, card(13, 2), every},
      {"four hearts around a straight draw: the odd card and the straight's card", Exchange1,
       {card(9, 4), card(8, 1), card(7, 4), card(6, 4), card(2, 4)}, card(13, 2), {{2, 0}, {5, 0}}},
      {"Bet 1 to 3 against a cost of 1: the smallest Bet leaves every card", Exchange1,
       {card(13, 1), card(12, 2), card(9, 3), card(6, 4), card(3, 1)}, card(10, 2), every,
       [](StudSettings& o, int&) {
         o.minBet = 1;
         o.maxBet = 3;
       }},
  };
  // Each case starts from classic settings with every exchange cost set to 1 and one box, then
  // applies its own change.
  for (const Case& c : cases) {
    StudSettings o = pstest::classicStud();
    o.exchangeCost.fill(1);
    int boxes = 1;
    c.adjust(o, boxes);
    // Default hand table settings are used here, unlike the value tests, which take them from
    // built tables.
    const ExchangeSituation s = studtest::situationOf(c.player, c.open, HandTableSettings{});
    Candidates expected = c.expected;
    // For Exchange4 this sentinel expands to (1) through (5), and for Exchange5 or the sixth card
    // to the single (1).
    if (expected == Candidates{{0, 0}}) {
      expected.clear();
      for (auto cand : everyCandidate(c.kind)) expected.push_back(cand);
    }
    EXPECT_EQ(text(admitted(c.kind, s, o, boxes)), text(expected)) << c.what;
  }
}

TEST(ExchangePruning, FourPlayerCards) {
  StudSettings o = pstest::classicStud();
  o.playerCards = 4;
  // The fixture always fills five cards, so the fifth card and fifth rank are overwritten by hand
  // to leave four.
  ExchangeSituation s = studtest::situationOf({card(14, 1), card(13, 2), card(12, 3), card(11, 4), card(2, 1)},
                                              card(8, 2), HandTableSettings{});
  // Four cards: no fifth card; it is thrown by every candidate.
  s.playerCards = 4;
  s.dealtCards[5] = 0;
  s.dealtRanks[5] = -10;
  // Only the empty fifth position is thrown by default; ruling out one-way straight draws leaves
  // no candidate at all.
  EXPECT_EQ(text(admitted(Exchange1, s, o, 1)), "(5)");
  o.noOneWayStraightDraw = 1;
  EXPECT_EQ(text(admitted(Exchange1, s, o, 1)), "none");
  // These three calls check existsWithFourCards directly on given candidate positions, outside
  // admitted.
  EXPECT_FALSE(existsWithFourCards(Exchange3, 2, 5));
  EXPECT_TRUE(existsWithFourCards(Exchange2, 3, 5));
  EXPECT_FALSE(existsWithFourCards(Exchange4, 5, 6));
}

}  // namespace
