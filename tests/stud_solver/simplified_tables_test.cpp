// "упрощенный алгоритм": the size of its tables, what a cell holds (the
// evaluator's best Bet for a coarse hand against the open cards, with the
// deck's fixed card counts), and computations that read them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "stud_eval/cards.h"
#include "stud_solver/box_tables.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_solver/simplified_tables.h"
#include "stud_solver/stud_solver.h"

using namespace ps;

namespace {

StudSettings simplified(std::initializer_list<int> kinds) {
  StudSettings s = pstest::classicStud();
  s.simplifiedAlgorithm = 1;
  for (int k : kinds) s.exchangeAvailable[k] = 1;
  return s;
}

void allKindsWithFurtherExchanges(StudSettings& s) {
  for (int k = Exchange1; k <= SixthCard; ++k) s.exchangeAvailable[k] = s.secondExchangeAvailable[k] = 1;
  s.exchangeAvailable[ThirdExchange] = 1;
}

// A cell is 32 bytes; a column for each kind on offer, one more for each
// whose second exchange is on offer, and one more for the one-card exchange
// and the sixth card when a third exchange follows their second.
TEST(SimplifiedTables, SizeByOpenCardsKindsAndDecks) {
  struct Case {
    const char* what;
    std::function<void(StudSettings&)> change;
    std::size_t bytes;
  } cases[] = {
      {"off", [](StudSettings& s) { s.simplifiedAlgorithm = 0; }, 0},
      {"three open cards", [](StudSettings& s) { s.openDealerCards = 3; }, 0},
      {"the defaults: one kind, one open card of 13 ranks, 0..3 unseen", [](StudSettings&) {},
       1 * 13 * 4 * 165 * 32},
      {"no open card, every kind, further exchanges on offer: 6 + 6 + 2 columns", [](StudSettings& s) {
         s.openDealerCards = 0;
         allKindsWithFurtherExchanges(s);
       },
       14 * 165 * 32},
      {"second and third exchanges ticked for kinds not on offer add nothing", [](StudSettings& s) {
         s.secondExchangeAvailable[Exchange3] = s.secondExchangeAvailable[SixthCard] = 1;
         s.exchangeAvailable[ThirdExchange] = 1;
       },
       1 * 13 * 4 * 165 * 32},
      {"a third exchange without a second adds nothing", [](StudSettings& s) {
         s.exchangeAvailable[ThirdExchange] = 1;
       },
       1 * 13 * 4 * 165 * 32},
      {"the sixth card with four player cards: no column at any stage", [](StudSettings& s) {
         s.playerCards = 4;
         s.exchangeAvailable[SixthCard] = s.secondExchangeAvailable[SixthCard] = 1;
         s.exchangeAvailable[ThirdExchange] = 1;
       },
       1 * 13 * 4 * 165 * 32},
      {"two open cards, two kinds with a second exchange and a third: 2 + 2 + 1 columns", [](StudSettings& s) {
         s.openDealerCards = 2;
         s.exchangeAvailable[Exchange2] = 1;
         s.secondExchangeAvailable[Exchange1] = s.secondExchangeAvailable[Exchange2] = 1;
         s.exchangeAvailable[ThirdExchange] = 1;
       },
       std::size_t(5) * 91 * 4 * 4 * 165 * 32},
      {"double combinations", [](StudSettings& s) { s.doubleCombinations = 1; }, 13 * 4 * 165 * 9 * 32},
      {"no sixth card with four player cards", [](StudSettings& s) {
         s.playerCards = 4;
         s.exchangeAvailable[SixthCard] = 1;
       },
       13 * 4 * 165 * 32},
      {"two open cards from two decks: 91 pairs of ranks, 0..7 unseen of each", [](StudSettings& s) {
         s.openDealerCards = 2;
         for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 8;
       },
       std::size_t(91) * 8 * 8 * 165 * 32},
  };
  for (const Case& c : cases) {
    StudSettings s = simplified({Exchange1});
    c.change(s);
    EXPECT_EQ(SimplifiedTables::bytesNeeded(s), c.bytes) << c.what;
  }
}

// Two open cards from eight decks with every kind, its second exchange, a
// third exchange and double combinations: 14 columns x 91 x 32 x 32 x 165
// x 9 cells of 32 bytes, about 62 GB, refused before anything is allocated.
TEST(SimplifiedTables, TablesThatDoNotFitAreRefusedNamingTheirSize) {
  StudSettings s = simplified({});
  allKindsWithFurtherExchanges(s);
  s.openDealerCards = 2;
  s.doubleCombinations = 1;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 32;
  EXPECT_EQ(SimplifiedTables::bytesNeeded(s), 61993451520u);
  const std::string refusal = simplifiedTablesRefusal(s, std::size_t(16) << 30);
  EXPECT_EQ(refusal.rfind("Поле «упрощенный алгоритм»: его таблицам нужно 61993451520 байт (59122 МБ)", 0), 0u)
      << refusal;
  EXPECT_NE(refusal.find("Расчет не выполнен."), std::string::npos);
  EXPECT_EQ(simplifiedTablesRefusal(s, std::size_t(64) << 30), "");
  // Without the further exchanges: 6 columns, about 27 GB.
  for (int k = Exchange1; k <= SixthCard; ++k) s.secondExchangeAvailable[k] = 0;
  EXPECT_EQ(SimplifiedTables::bytesNeeded(s), 26568622080u);
  EXPECT_EQ(simplifiedTablesRefusal(simplified({Exchange1}), 1 << 20), "");
}

TEST(SimplifiedTables, SlotsOfValuesAndPays) {
  EXPECT_EQ(SimplifiedTables::slotOf(0), 0);
  EXPECT_EQ(SimplifiedTables::slotOf(112), 27);
  EXPECT_EQ(SimplifiedTables::slotOf(207.14), 37);  // the kicker is dropped
  EXPECT_EQ(SimplifiedTables::slotOf(504), 79);
  EXPECT_EQ(SimplifiedTables::slotOf(600), 90);
  EXPECT_EQ(SimplifiedTables::slotOf(913), 148);
  EXPECT_EQ(SimplifiedTables::slotOf(1014), 164);
  const int pays[] = {0, 1, 2, 4, 6, 8, 10, 14, 100};
  for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(SimplifiedTables::payIndex(pays[slot]), slot);
  for (int other : {-1, 3, 5, 15, 99, 101, 1000}) EXPECT_EQ(SimplifiedTables::payIndex(other), 0) << other;
}

// The tables of one number of boxes, built as the computation builds them.
struct Built {
  StudBoxTables t;
  SimplifiedTables tables;
  explicit Built(const StudSettings& s) {
    t.build(s, 1, 4);
    tables.build(t, 4);
  }
};

// The evaluator asked directly about a coarse hand: the deck's fixed
// counts with the open ranks' unseen cards, the open cards taken from the
// first suit, and the pools as the cards leave them: D the other ranks'
// cards left once the box's five cards and the new ones are out, U the
// other ranks' cards of the deck, K the open ranks' unseen cards. The best
// of the Bets 1..3 with the terms the hand plays by: its row of Bet pays,
// the dealer's qualifier, whether the ante is paid.
struct StageTerms {
  int payRow;
  int qualifier = 100;
  int anteNotPaid = 0;
};

SimplifiedCell direct(const Built& b, const StageTerms& terms, int newCards, int b1, int b2, int u1, int u2,
                      double value, int openRankPool) {
  const StudSettings& o = b.t.setup.options;
  const int open = o.openDealerCards;
  RankCounts counts{};
  CardCounts cards{};
  for (int r = 2; r <= 14; ++r) {
    counts[r] = 4;
    for (int su = 1; su <= 4; ++su) cards[cardCountIndex(r, su)] = 1;
  }
  int openRanksHeld = 0;  // open ranks' cards among the box's and the new cards
  if (b1 >= 2) {
    counts[b1] = u1;
    --cards[cardCountIndex(b1, 1)];
    openRanksHeld += 4 - 1 - u1;
  }
  if (b2 >= 2) {
    counts[b2] = u2;
    --cards[cardCountIndex(b2, 1)];
    openRanksHeld = b1 == b2 ? 4 - 2 - u2 : openRanksHeld + 4 - 1 - u2;
  }
  DealerOutcomeContext ctx;
  ctx.rules = &b.t.dealerRules;
  DealerSituation& at = ctx.situation;
  at.dealerOpenRanks = {b1, b2, 0, 0, 0};
  at.dealerOpenSuit = open ? 1 : 0;
  at.aceKingPartnerRank = b1 == 13 ? 14 : 13;
  at.openRanksPaired = open == 2 && b1 == b2;
  const int openRankCards = open == 0 ? 0 : open == 1 || b1 == b2 ? 4 : 8;
  at.unseenPool = 52 - openRankCards;
  at.dealerPool = open == 0 ? 52 : at.unseenPool - (5 + newCards - openRanksHeld);
  at.openRankPool = openRankPool;
  CategoryPays pays{}, noGame{};
  noGame.fill(1);
  FoldLosses fold{};
  fold.fill(-1);
  DealerQuery q;
  q.playerHandValue = value;
  q.remainingRankCounts = &counts;
  q.remainingCardCounts = &cards;
  q.unseenCount = 12;
  q.winPays = &pays;
  q.noGamePays = &noGame;
  q.royalNoGamePay = 1;
  q.foldLosses = &fold;
  q.dealerQualifier = terms.qualifier;
  q.anteNotPaid = terms.anteNotPaid;
  SimplifiedCell best;
  best.ev = -999;
  for (int bet = 1; bet <= 3; ++bet) {
    for (int c = 0; c < 11; ++c) pays[c] = bet * o.betPayTable[terms.payRow][c] + 1;
    q.betSize = bet;
    q.royalWinPay = bet * o.royalBetPay[terms.payRow] + 1;
    const DealerResult r = EvaluateDealerOutcomes(ctx, q);
    if (r.playExpectedValue > best.ev) {
      best.ev = r.playExpectedValue;
      best.m2 = r.playSecondMoment;
      best.wins = static_cast<float>(r.outcomes.winShare());
      best.bet = bet;
    }
  }
  return best;
}

// A first decision: the kind's own pays, the qualifier ace-king, the ante paid.
SimplifiedCell direct(const Built& b, int kind, int newCards, int b1, int b2, int u1, int u2, double value,
                      int openRankPool) {
  return direct(b, StageTerms{kind - 1}, newCards, b1, b2, u1, u2, value, openRankPool);
}

void expectCell(const SimplifiedCell& cell, const SimplifiedCell& want, const char* what) {
  EXPECT_DOUBLE_EQ(cell.ev, want.ev) << what;
  EXPECT_DOUBLE_EQ(cell.m2, want.m2) << what;
  EXPECT_FLOAT_EQ(cell.wins, want.wins) << what;
  EXPECT_EQ(cell.bet, want.bet) << what;
}

TEST(SimplifiedTables, ACellIsTheBestBetOfItsCoarseHand) {
  StudSettings s = simplified({Exchange1, Exchange2, SixthCard});
  s.minBet = 1;
  s.maxBet = 3;
  s.betPayTable[Exchange2 - 1][Pair] = 2;  // the two-card exchange pays its own
  {
    const Built one(s);
    const SimplifiedTables& t = one.tables;
    expectCell(t.at(0, Exchange2, 9, 0, 2, 0, 209, 0), direct(one, Exchange2, 2, 9, 0, 2, 0, 209, 2),
               "nines against a 9 with two of them unseen");
    expectCell(t.at(0, Exchange1, 14, 0, 3, 0, 112.05, 0), direct(one, Exchange1, 1, 14, 0, 3, 0, 112, 3),
               "ace-king-queen against an ace");
    expectCell(t.at(0, SixthCard, 5, 0, 0, 0, 505, 0), direct(one, SixthCard, 1, 5, 0, 0, 0, 505, 0),
               "a five-high straight against a 5 with none unseen");
  }
  s.openDealerCards = 0;
  {
    const Built none(s);
    expectCell(none.tables.at(0, Exchange2, 0, 0, 0, 0, 412, 0), direct(none, Exchange2, 2, 0, 0, 0, 0, 412, 0),
               "queens three times without an open card");
  }
  s.openDealerCards = 2;
  {
    const Built two(s);
    const SimplifiedTables& t = two.tables;
    expectCell(t.at(0, Exchange1, 9, 5, 2, 3, 309, 0), direct(two, Exchange1, 1, 9, 5, 2, 3, 309, 5),
               "two pairs against a 9 and a 5");
    expectCell(t.at(0, Exchange2, 9, 9, 1, 1, 214, 0), direct(two, Exchange2, 2, 9, 9, 1, 1, 214, 1),
               "aces against a pair of nines with one unseen");
    // The dealer's hidden cards may be of either open rank: counted with
    // the 5s left out, as written before, the value is another.
    EXPECT_GT(std::abs(t.at(0, Exchange1, 9, 5, 2, 3, 309, 0).ev - direct(two, Exchange1, 1, 9, 5, 2, 3, 309, 2).ev),
              1e-3);
  }
}

// The second and third exchanges' cells: each plays by its own pays (Bet
// pay rows 7 and 8), qualifier and ante rule, and the dealer's pool has
// lost the first kind's new cards and one more per stage; so two first
// kinds have cells of their own at every open-card count, two open cards
// too.
TEST(SimplifiedTables, LaterStageCellsAreTheBestBetOnTheirOwnTerms) {
  StudSettings s = simplified({Exchange1, Exchange2, Exchange3});
  s.minBet = 1;
  s.maxBet = 3;
  s.secondExchangeAvailable[Exchange1] = s.secondExchangeAvailable[Exchange2] = 1;
  s.exchangeAvailable[ThirdExchange] = 1;
  s.betPayTable[SecondExchange - 1][Pair] = 3;
  s.betPayTable[ThirdExchange - 1][TwoPairs] = 4;
  s.minGameCode[SecondExchange] = 204;  // the dealer plays from a pair of fours
  s.anteNotPaid[SecondExchange] = 1;
  s.minGameCode[ThirdExchange] = -1;  // the dealer always plays
  const StageTerms second{SecondExchange - 1, 204, 1}, third{ThirdExchange - 1, -1, 0};
  struct Case {
    const char* what;
    int open, stage, kind, b1, b2, u1, u2;
    double value;
    StageTerms terms;
    int newCards, openRankPool;
  } cases[] = {
      {"no open card: jacks after the second exchange of two cards", 0, 1, Exchange2, 0, 0, 0, 0, 211, second, 3, 0},
      {"no open card: two pairs after the third", 0, 2, Exchange1, 0, 0, 0, 0, 308, third, 3, 0},
      {"a 9 open, two unseen: nines after the second of one card", 1, 1, Exchange1, 9, 0, 2, 0, 209, second, 2, 2},
      {"... after the second of two cards", 1, 1, Exchange2, 9, 0, 2, 0, 209, second, 3, 2},
      {"a king open: kings up after the third", 1, 2, Exchange1, 13, 0, 1, 0, 313.04, third, 3, 1},
      {"a 9 and a 5 open: nines after the second of one card", 2, 1, Exchange1, 9, 5, 2, 3, 209, second, 2, 5},
      {"... after the second of two cards", 2, 1, Exchange2, 9, 5, 2, 3, 209, second, 3, 5},
      {"a pair of 7s open: a straight after the third", 2, 2, Exchange1, 7, 7, 1, 1, 509, third, 3, 1},
  };
  for (int open = 0; open <= 2; ++open) {
    s.openDealerCards = open;
    const Built b(s);
    for (const Case& c : cases) {
      if (c.open != open) continue;
      expectCell(b.tables.at(c.stage, c.kind, c.b1, c.b2, c.u1, c.u2, c.value, 0),
                 direct(b, c.terms, c.newCards, c.b1, c.b2, c.u1, c.u2, std::floor(c.value), c.openRankPool), c.what);
    }
    if (open == 0) continue;
    // One new card more leaves the dealer one card less: the cells of the
    // two first kinds differ.
    const int b2 = open == 2 ? 5 : 0;
    EXPECT_GT(std::abs(b.tables.at(1, Exchange1, 9, b2, 2, 3, 209, 0).ev - b.tables.at(1, Exchange2, 9, b2, 2, 3, 209, 0).ev),
              1e-6)
        << open << " open";
  }
}

// Cells only for the stages that follow a kind on offer: the second
// exchange where the kind offers it, the third after the one-card exchange
// and the sixth card; every cell of theirs that a hand can reach is filled.
TEST(SimplifiedTables, OnlyStagesOnOfferHaveCells) {
  StudSettings s = simplified({Exchange1, Exchange3, SixthCard});
  s.secondExchangeAvailable[Exchange1] = s.secondExchangeAvailable[Exchange2] = 1;
  s.secondExchangeAvailable[SixthCard] = 1;
  s.exchangeAvailable[ThirdExchange] = 1;
  const Built b(s);
  const SimplifiedTables& t = b.tables;
  struct Case {
    int stage, kind;
    bool covered;
  } cases[] = {
      {0, Exchange1, true}, {0, Exchange2, false}, {0, Exchange3, true},  {0, SixthCard, true},
      {1, Exchange1, true}, {1, Exchange2, false}, {1, Exchange3, false}, {1, SixthCard, true},
      {2, Exchange1, true}, {2, Exchange2, false}, {2, Exchange3, false}, {2, SixthCard, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.covers(c.stage, c.kind), c.covered) << c.stage << " " << c.kind;
    if (!c.covered) continue;
    for (int b1 = 2; b1 <= 14; ++b1)
      for (int u1 = 0; u1 <= 3; ++u1)
        for (double value : {0.0, 113.0, 207.0, 314.0, 402.0, 504.0, 600.0, 714.0, 802.0, 913.0, 1014.0})
          ASSERT_FALSE(std::isnan(t.at(c.stage, c.kind, b1, 0, u1, 0, value, 0).ev))
              << c.stage << " " << c.kind << " " << b1 << " " << u1 << " " << value;
  }
}

// "всегда ничья": every ace-king is worth 100, so its one slot is filled
// and the other ace-king slots are not.
TEST(SimplifiedTables, AceKingAlwaysTiedFillsOneSlot) {
  StudSettings s = simplified({Exchange1});
  s.aceKingTieSwitch = 0;
  s.aceKingRuleItem = 3;
  const Built b(s);
  EXPECT_FALSE(std::isnan(b.tables.at(0, Exchange1, 10, 0, 3, 0, 100, 0).ev));
  for (int rank = 1; rank <= 13; ++rank)
    EXPECT_TRUE(std::isnan(b.tables.at(0, Exchange1, 10, 0, 3, 0, 100 + rank, 0).ev)) << rank;
}

// A cell no look-up can reach is left unfilled (NaN), so a pass that read
// one would stop with figures that overflow: each of these computations
// (the one- and two-card exchanges, changed by a variant) must read only
// filled cells.
using Variant = std::function<void(StudSettings&)>;

void expectOnlyFilledCellsRead(std::initializer_list<Variant> variants) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  int which = 0;
  for (const auto& change : variants) {
    StudSettings s = simplified({Exchange1, Exchange2});
    change(s);
    const StudComputationResult r = RunStudComputation(s, 4, 8);
    EXPECT_TRUE(r.completed) << which;
    EXPECT_TRUE(shell.messages.empty()) << which << ": " << (shell.messages.empty() ? "" : shell.messages[0]);
    EXPECT_GT(r.figures.tables.kindOfPlayShare[Exchange1] + r.figures.tables.kindOfPlayShare[Exchange2], 1.0)
        << which;
    ++which;
  }
}

// Open ranks of every kind, several decks, returned discards, double
// combinations and four player cards.
TEST(SimplifiedComputation, EveryCellAPassReadsIsFilled) {
  expectOnlyFilledCellsRead({
      [](StudSettings&) {},
      [](StudSettings& s) {
        s.openDealerCards = 0;
        s.returnDiscards = 1;
        for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 8;
      },
      [](StudSettings& s) {
        s.openDealerCards = 2;
        s.dealerFixedCard = 13;
        s.doubleCombinations = 1;
      },
      [](StudSettings& s) {
        s.playerCards = 4;
        s.returnDiscards = 1;
        s.dealerFixedCard = 13;
      },
      [](StudSettings& s) { for (int r = 2; r <= 5; ++r) s.deckComposition[r] = 3; },
  });
}

// The second and third exchanges read their own cells: after the one- and
// two-card exchanges with two open cards, after the sixth card without an
// open card (a third exchange after it too), and the sixth then a seventh
// card after the one-card exchange ("покер 5,6,7").
TEST(SimplifiedComputationSlow, EveryCellTheFurtherExchangesReadIsFilled) {
  expectOnlyFilledCellsRead({
      [](StudSettings& s) {
        s.openDealerCards = 2;
        s.dealerFixedCard = 13;
        s.playerFixedCard = 7;
        s.secondExchangeAvailable[Exchange1] = s.secondExchangeAvailable[Exchange2] = 1;
      },
      [](StudSettings& s) {
        s.openDealerCards = 0;
        s.exchangeAvailable[ThirdExchange] = 1;
        s.exchangeAvailable[SixthCard] = s.secondExchangeAvailable[SixthCard] = 1;
        s.secondExchangeAvailable[Exchange2] = 1;
        s.doubleCombinations = 1;
        // Free, the sixth card with a second and a third exchange after it
        // would be every hand's choice; at an ante about half the hands
        // still exchange two cards.
        s.exchangeCost[SixthCard] = 1;
      },
      [](StudSettings& s) {
        s.playerCards = 4;
        s.dealerFixedCard = 9;
        s.secondExchangeAvailable[Exchange1] = 1;
        s.sixthCardAfterExchange1 = 1;
        s.afterSixthCard = SeventhCard;
        s.exchangeAvailable[ThirdExchange] = 1;
      },
  });
}

// Reduced settings (a seven in the player's hand, a king among the open
// cards, a deck without its 2s to 6s, pruning off) with the one- and
// two-card exchanges and a second exchange after each, a third after the
// one-card exchange.
StudSettings furtherExchanges(int open, double cost) {
  StudSettings s = simplified({Exchange1, Exchange2});
  s.openDealerCards = open;
  s.playerFixedCard = 7;
  s.dealerFixedCard = open > 0 ? 13 : 0;
  for (int r = 2; r <= 6; ++r) s.deckComposition[r] = 0;
  s.exchangePruning = 0;
  s.secondExchangeAvailable[Exchange1] = s.secondExchangeAvailable[Exchange2] = 1;
  s.exchangeAvailable[ThirdExchange] = 1;
  s.exchangeCost[SecondExchange] = s.exchangeCost[ThirdExchange] = cost;
  return s;
}

StudComputationResult computed(const StudSettings& s) {
  const StudComputationResult r = RunStudComputation(s, 2024, 4);
  EXPECT_TRUE(r.completed);
  return r;
}

// From the tables, as from the evaluator: a further exchange that costs
// more than any hand can gain is never taken and leaves the figures as
// they are without it; one that costs half an ante is taken and never
// lowers them.
TEST(SimplifiedComputation, FurtherExchangesAreTakenOnlyWhereTheyPay) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  for (int open = 0; open <= 2; ++open) {
    StudSettings plain = furtherExchanges(open, 1000);
    plain.secondExchangeAvailable.fill(0);
    plain.exchangeAvailable[ThirdExchange] = 0;
    const double without = expectedValuePercent(computed(plain).figures);

    const StudComputationResult dear = computed(furtherExchanges(open, 1000));
    EXPECT_EQ(dear.figures.tables.kindOfPlayShare[SecondExchange], 0) << open;
    EXPECT_NEAR(expectedValuePercent(dear.figures), without, 1e-9) << open;

    const StudComputationResult cheap = computed(furtherExchanges(open, 0.5));
    EXPECT_GT(cheap.figures.tables.kindOfPlayShare[SecondExchange], 0) << open;
    EXPECT_GE(expectedValuePercent(cheap.figures), without) << open;
  }
  EXPECT_TRUE(shell.messages.empty());
}

// The further exchanges read the cells of their own stage: with their Bet
// pays doubled (rows 7 and 8) they are taken more often and the value
// rises, though nothing of the first decision changed.
TEST(SimplifiedComputation, FurtherExchangesPlayByTheirOwnPays) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  const StudSettings plain = furtherExchanges(1, 0.5);
  StudSettings richer = plain;
  for (int stage : {SecondExchange - 1, ThirdExchange - 1})
    for (double& pay : richer.betPayTable[stage]) pay *= 2;
  const StudFigures a = computed(plain).figures, b = computed(richer).figures;
  EXPECT_GT(b.tables.kindOfPlayShare[SecondExchange], a.tables.kindOfPlayShare[SecondExchange] + 1);
  EXPECT_GT(expectedValuePercent(b), expectedValuePercent(a) + 0.01);
}

}  // namespace
