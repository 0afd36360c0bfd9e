// Whole passes with exchanges and the sixth card, on reduced settings (the
// dealer's open card fixed to a king, a seven fixed in the player's hand, a
// deck without its 2s to 5s): what every choice of the player must respect
// whatever the figures, with a fixed seed and file writing off.
#include <gtest/gtest.h>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "stud_eval/cards.h"
#include "stud_solver/stud_solver.h"

using namespace ps;

namespace {

StudSettings reduced(std::initializer_list<int> kinds, int pruning) {
  StudSettings s = pstest::classicStud();
  s.dealerFixedCard = 13;
  s.playerFixedCard = 7;
  for (int r = 2; r <= 5; ++r) s.deckComposition[r] = 0;
  for (int k : kinds) {
    s.exchangeAvailable[k] = 1;
    s.exchangeCost[k] = 1;
  }
  s.exchangePruning = pruning;
  return s;
}

double ev(const StudSettings& s, int threads = 4) {
  const StudComputationResult r = RunStudComputation(s, 2024, threads);
  EXPECT_TRUE(r.completed);
  return expectedValuePercent(r.figures);
}

class ExchangePass : public ::testing::Test {
 protected:
  pstest::TempDir dir_;
  pstest::RecordingShell shell_;
};

// Pruning values a subset of the candidates, so it can only lose.
TEST_F(ExchangePass, PruningNeverBeatsTheFullSearch) {
  struct Variant {
    const char* what;
    void (*apply)(StudSettings&);
  } variants[] = {
      {"as set", [](StudSettings&) {}},
      {"cheap exchanges, no one-way straight draws", [](StudSettings& s) {
         for (int k = Exchange1; k <= SixthCard; ++k) s.exchangeCost[k] = 0.25;
         s.noOneWayStraightDraw = 1;
       }},
  };
  for (const Variant& v : variants) {
    StudSettings on = reduced({Exchange1, Exchange2, SixthCard}, 1);
    v.apply(on);
    StudSettings off = on;
    off.exchangePruning = 0;
    EXPECT_GE(ev(off), ev(on)) << v.what;
  }
}

TEST_F(ExchangePass, AnExchangeNeverLowersTheValue) {
  const double standing = ev(reduced({}, 1));
  EXPECT_GT(ev(reduced({Exchange1}, 1)), standing);
  EXPECT_GT(ev(reduced({SixthCard}, 1)), standing);
}

// With every candidate valued, a dearer exchange is never worth more and a
// better pay never worth less.
TEST_F(ExchangePass, CostsAndPaysMoveTheValueOneWay) {
  const StudSettings base = reduced({Exchange1, Exchange2, SixthCard}, 0);
  const double value = ev(base);
  StudSettings dearer = base;
  dearer.exchangeCost[Exchange2] = 1.5;
  dearer.exchangeCost[SixthCard] = 2;
  EXPECT_LE(ev(dearer), value);
  StudSettings betterPay = base;
  for (int stage = 1; stage <= 8; ++stage) betterPay.betPayTable[stage][Flush] += 1;
  EXPECT_GE(ev(betterPay), value);
  StudSettings betterStandingPay = base;
  betterStandingPay.betPayTable[0][Pair] += 0.5;
  EXPECT_GE(ev(betterStandingPay), value);
}

// Random suits drawn for a second exchange come from each candidate's own
// stream: the figures do not depend on the number of threads.
class ExchangePassHeavy : public ExchangePass {};

TEST_F(ExchangePassHeavy, ThreadCountDoesNotChangeTheFigures) {
  StudSettings s = reduced({Exchange1, Exchange2, SixthCard}, 1);
  s.secondExchangeAvailable[Exchange1] = s.secondExchangeAvailable[Exchange2] = 1;
  s.returnDiscards = 1;
  const StudComputationResult one = RunStudComputation(s, 99, 1);
  const StudComputationResult many = RunStudComputation(s, 99, 5);
  EXPECT_EQ(expectedValuePercent(one.figures), expectedValuePercent(many.figures));
  EXPECT_EQ(one.figures.standardDeviation, many.figures.standardDeviation);
  EXPECT_EQ(one.figures.tables.resultTable, many.figures.tables.resultTable);
  EXPECT_EQ(one.figures.tables.kindOfPlayShare, many.figures.tables.kindOfPlayShare);
  EXPECT_EQ(one.figures.tables.exchangeGain, many.figures.tables.exchangeGain);
}

// The shares of the kinds of play and of the final hands add up; the gain
// of the kinds is the difference from standing play.
TEST_F(ExchangePass, SharesAddUp) {
  const StudComputationResult standing = RunStudComputation(reduced({}, 1), 5, 4);
  const StudComputationResult r = RunStudComputation(reduced({Exchange1, Exchange2, SixthCard}, 1), 5, 4);
  const StudPassSums& t = r.figures.tables;
  double finalHands = 0;
  for (int c = 0; c < 11; ++c) finalHands += t.resultTable[FinalHandRow][c];
  EXPECT_NEAR(finalHands, 1, 1e-12);
  double gain = 0, share = 0;
  for (int k = Exchange1; k <= SixthCard; ++k) {
    gain += t.kindOfPlayGain[k];
    share += t.kindOfPlayShare[k];
    double byShape = 0;
    for (int shape = 1; shape <= 18; ++shape) byShape += t.exchangeShare[shape][k];
    EXPECT_NEAR(byShape, t.kindOfPlayShare[k], 1e-9) << k;
  }
  EXPECT_GT(share, 0);
  EXPECT_LT(share, 100);
  // Both in percent of the ante; the same deals and suits with and without the kinds.
  EXPECT_NEAR(expectedValuePercent(r.figures) - expectedValuePercent(standing.figures), gain, 1e-9);
}

// A hand folded at a great loss (no bluff, a fold loss of 1000 antes) whose
// only kind of play is ruled out by pruning still stands: it counts in the
// final hands (which sum to 1 but for the five-card exchange's flush share,
// taken from a full deck).
TEST_F(ExchangePass, NoCandidateValuedLeavesStanding) {
  StudSettings s = reduced({Exchange5}, 1);
  s.noBluff = 1;
  s.foldLossBeforeExchange.fill(-1000);
  const StudComputationResult r = RunStudComputation(s, 8, 2);
  double finalHands = 0;
  for (double share : r.figures.tables.resultTable[FinalHandRow]) finalHands += share;
  EXPECT_NEAR(finalHands, 1, 1e-3);
}

// Every kind, with and without pruning.
TEST_F(ExchangePass, EveryKind) {
  const StudSettings on = reduced({Exchange1, Exchange2, Exchange3, Exchange4, Exchange5, SixthCard}, 1);
  StudSettings off = on;
  off.exchangePruning = 0;
  const double pruned = ev(on, 8), full = ev(off, 8);
  EXPECT_GE(full, pruned);
  EXPECT_GT(pruned, ev(reduced({}, 1), 8));
}

// The second (and third) exchange is chosen after the first exchange's cards
// are seen and only where it is worth strictly more: with every candidate
// valued it never lowers the value of the same settings without it. The
// five-card exchange gives up a random card of four to a flush, and the
// two- to four-card exchanges draw random suits, from each candidate's own
// stream.
struct FurtherVariant {
  const char* what;
  std::initializer_list<int> kinds;
  double cost;
};

void expectFurtherExchangeNeverLowers(const FurtherVariant& v) {
  StudSettings without = reduced(v.kinds, 0);
  without.exchangeCost[SecondExchange] = v.cost;
  without.exchangeCost[ThirdExchange] = v.cost;
  StudSettings with = without;
  for (int k : v.kinds) with.secondExchangeAvailable[k] = 1;
  const StudComputationResult a = RunStudComputation(without, 2024, 4);
  const StudComputationResult b = RunStudComputation(with, 2024, 4);
  EXPECT_GE(expectedValuePercent(b.figures), expectedValuePercent(a.figures)) << v.what;
  // It is taken somewhere, and what it gains is in the figures.
  const StudPassSums& t = b.figures.tables;
  EXPECT_GT(t.kindOfPlayShare[SecondExchange], 0) << v.what;
  EXPECT_GT(t.kindOfPlayGain[SecondExchange], 0) << v.what;
  double finalHands = 0;
  for (int c = 0; c < 11; ++c) finalHands += t.resultTable[FinalHandRow][c];
  EXPECT_NEAR(finalHands, 1, 1e-3) << v.what;
  if (std::data(v.kinds)[0] == Exchange1) {
    // The third exchange after the one-card exchange: again never lower.
    StudSettings third = with;
    third.exchangeAvailable[ThirdExchange] = 1;
    EXPECT_GE(ev(third), expectedValuePercent(b.figures)) << v.what;
  }
}

TEST_F(ExchangePass, AFurtherExchangeNeverLowersTheValue) {
  expectFurtherExchangeNeverLowers({"one-card exchange", {Exchange1}, 0.5});
}

class ExchangePassSlow : public ExchangePass {};

TEST_F(ExchangePassSlow, AFurtherExchangeNeverLowersTheValue) {
  const FurtherVariant variants[] = {
      {"two and five cards", {Exchange2, Exchange5}, 0.25},
      {"three and four cards", {Exchange3, Exchange4}, 1},
  };
  for (const FurtherVariant& v : variants) expectFurtherExchangeNeverLowers(v);
}

// The six- and seven-card stages: the sixth card bought after the one-card
// exchange, then a seventh card or a card of the six exchanged; after the
// sixth card as the first kind a seventh card, a card exchanged, or two
// exchanged and one returned.
TEST_F(ExchangePassSlow, SixAndSevenCardStagesNeverLowerTheValue) {
  struct Variant {
    const char* what;
    int kind, afterSixth, third;
  } variants[] = {
      {"sixth card after the one-card exchange, then a seventh", Exchange1, SeventhCard, 1},
      {"sixth card after the one-card exchange, then one exchanged", Exchange1, ExchangeOneAfterSixth, 1},
      {"sixth card, then one exchanged", SixthCard, ExchangeOneAfterSixth, 1},
      {"sixth card, then a seventh", SixthCard, SeventhCard, 0},
      {"sixth card, then two exchanged and one returned", SixthCard, ExchangeTwoReturnOne, 1},
  };
  for (const Variant& v : variants) {
    StudSettings without = reduced({v.kind}, 0);
    without.afterSixthCard = v.afterSixth;
    without.sixthCardAfterExchange1 = v.kind == Exchange1;
    without.exchangeCost[SecondExchange] = 0.5;
    without.exchangeCost[ThirdExchange] = 0.5;
    StudSettings with = without;
    with.secondExchangeAvailable[v.kind] = 1;
    const double plain = ev(without);
    const StudComputationResult second = RunStudComputation(with, 2024, 4);
    EXPECT_GE(expectedValuePercent(second.figures), plain) << v.what;
    EXPECT_GT(second.figures.tables.kindOfPlayShare[SecondExchange], 0) << v.what;
    if (v.third) {
      StudSettings third = with;
      third.exchangeAvailable[ThirdExchange] = 1;
      EXPECT_GE(ev(third), expectedValuePercent(second.figures)) << v.what;
    }
  }
}

// The third exchange after a sixth card: after the one-card exchange the
// sixth card is bought, then the card the six-card rules give up is set
// aside and one of the other five exchanged; after the sixth card bought as
// the first kind a card of the six exchanged, or two exchanged and one
// returned, and then a card exchanged again. It is taken where it pays, so
// it raises the value of the same settings without the third exchange; the
// final hands still add up; a set-aside card stays out of the dealer's
// pools, so the pools and the unseen cards agree ("karaul3" would say
// otherwise) with one and two open dealer cards; the figures are the same on
// one and four threads.
struct ThirdStageRoute {
  const char* what;
  int kind, afterSixth;
};

void expectThirdStageRaises(const ThirdStageRoute& route, int openCards, const pstest::RecordingShell& shell) {
  SCOPED_TRACE(std::string(route.what) + ", open cards " + std::to_string(openCards));
  StudSettings second = reduced({route.kind}, 0);
  second.openDealerCards = openCards;
  second.deckComposition[6] = second.deckComposition[8] = 0;
  second.afterSixthCard = route.afterSixth;
  second.sixthCardAfterExchange1 = route.kind == Exchange1;
  second.secondExchangeAvailable[route.kind] = 1;
  second.exchangeCost[SecondExchange] = 0.5;
  second.exchangeCost[ThirdExchange] = 0.25;
  StudSettings third = second;
  third.exchangeAvailable[ThirdExchange] = 1;
  const StudComputationResult one = RunStudComputation(third, 2024, 1);
  const StudComputationResult many = RunStudComputation(third, 2024, 4);
  EXPECT_GT(expectedValuePercent(one.figures), ev(second));
  EXPECT_GT(one.figures.tables.kindOfPlayShare[SecondExchange], 0);
  double finalHands = 0;
  for (int c = 0; c < 11; ++c) finalHands += one.figures.tables.resultTable[FinalHandRow][c];
  EXPECT_NEAR(finalHands, 1, 1e-12);
  EXPECT_EQ(expectedValuePercent(one.figures), expectedValuePercent(many.figures));
  EXPECT_EQ(one.figures.standardDeviation, many.figures.standardDeviation);
  EXPECT_EQ(one.figures.tables.resultTable, many.figures.tables.resultTable);
  EXPECT_EQ(one.figures.tables.kindOfPlayShare, many.figures.tables.kindOfPlayShare);
  EXPECT_EQ(one.figures.tables.kindOfPlayGain, many.figures.tables.kindOfPlayGain);
  for (const std::string& line : shell.text) EXPECT_EQ(line.find("karaul"), std::string::npos) << line;
}

constexpr ThirdStageRoute kSetAsideAfterExchange1{"two exchanged and one returned after the one-card exchange",
                                                  Exchange1, ExchangeTwoReturnOne};
constexpr ThirdStageRoute kAfterSixthAsFirst[] = {
    {"sixth card, then one exchanged", SixthCard, ExchangeOneAfterSixth},
    {"sixth card, then two exchanged and one returned", SixthCard, ExchangeTwoReturnOne},
};

TEST_F(ExchangePass, TwoExchangedOneReturnedAsTheThirdStage) {
  expectThirdStageRaises(kSetAsideAfterExchange1, 1, shell_);
}

TEST_F(ExchangePass, ThirdExchangeAfterTheSixthCardBoughtFirst) {
  for (const ThirdStageRoute& route : kAfterSixthAsFirst) expectThirdStageRaises(route, 1, shell_);
}

TEST_F(ExchangePassSlow, TwoExchangedOneReturnedAsTheThirdStageWithTwoOpenCards) {
  expectThirdStageRaises(kSetAsideAfterExchange1, 2, shell_);
}

TEST_F(ExchangePassSlow, ThirdExchangeAfterTheSixthCardBoughtFirstWithTwoOpenCards) {
  for (const ThirdStageRoute& route : kAfterSixthAsFirst) expectThirdStageRaises(route, 2, shell_);
}

// A seventh card ends the hand: the third exchange on changes nothing.
TEST_F(ExchangePass, NoThirdExchangeAfterASeventhCard) {
  StudSettings off = reduced({SixthCard}, 0);
  off.afterSixthCard = SeventhCard;
  off.secondExchangeAvailable[SixthCard] = 1;
  off.exchangeCost[SecondExchange] = 0.5;
  off.exchangeCost[ThirdExchange] = 0.25;
  StudSettings on = off;
  on.exchangeAvailable[ThirdExchange] = 1;
  EXPECT_EQ(ev(on), ev(off));
}

// Without pruning a made straight or better is offered its lowest card; a
// second exchange that costs more than any hand can gain is never taken.
TEST_F(ExchangePass, AnExchangeTooDearIsNeverTaken) {
  StudSettings s = reduced({Exchange1}, 0);
  s.secondExchangeAvailable[Exchange1] = 1;
  s.exchangeCost[SecondExchange] = 1000;
  const StudComputationResult r = RunStudComputation(s, 2024, 4);
  EXPECT_EQ(r.figures.tables.kindOfPlayShare[SecondExchange], 0);
  StudSettings plain = s;
  plain.secondExchangeAvailable[Exchange1] = 0;
  // The same hands; only the flush alternatives are split otherwise.
  EXPECT_NEAR(expectedValuePercent(r.figures), ev(plain), 1e-9);
}

}  // namespace
