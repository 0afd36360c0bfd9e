// One pass of the joker solver: the weights of the dealt situations, the
// final hands against a count of every hand of the deck, the suit classes,
// and figures that do not depend on the number of threads.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <sstream>
#include <thread>

#include "../support/joker_standard.h"
#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "driver/settings_callbacks.h"
#include "common/record.h"
#include "joker_solver/joker_count_memo.h"
#include "joker_solver/joker_hand_values.h"
#include "joker_solver/joker_options.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_solver.h"
#include "joker_solver/joker_walker.h"
#include "platform/headless.h"
#include "platform/shell.h"
#include "stud/stud_menu.h"
#include "reference_hands.h"
#include "stud_eval/cards.h"

namespace {

using namespace ps;

int allThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

JokerSettings standardRules() { return pstest::jokerStandardRules(); }

StudPassSums runPass(const JokerSettings& s, std::uint64_t seed = 1, int threads = allThreads(),
                     std::size_t countMemoBytes = kJokerCountMemoBudgetBytes) {
  pstest::TempDir dir;  // the time estimate's file
  pstest::RecordingShell shell;
  auto setup = std::make_unique<JokerPassSetup>();
  setup->build(s, s.boxesFrom);
  setup->countMemoBytes = countMemoBytes;
  JokerStrategySums strategy;
  JokerClassFiles files;
  ComputationRun run(seed, threads);
  const StudPassSums sums = runJokerPass(*setup, strategy, files, run);
  run.passEnded();
  return sums;
}

double choose(int n, int k) {
  double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The settings the tests and the benchmark share are the dialog's defaults
// with the exchange and the files turned off.
TEST(JokerPass, TheSharedStandardIsTheDialogsDefaults) {
  std::istringstream in("menu \"&покер с джокером\"\ncheck 1112 off\ncheck 1334 off\n");
  std::ostringstream out, err;
  HeadlessShell shell(in, out, err);
  setShell(&shell);
  shell.appendMenu({1, 4, "&покер с джокером", MenuAction::Routine, ShowJokerSettings});
  ASSERT_EQ(shell.run(), 0) << err.str();
  setShell(nullptr);
  JokerSettings d;
  ASSERT_EQ(ReadJokerSettings(settingsDialog(), d), "");
  const JokerSettings s = standardRules();
  EXPECT_EQ(d.deckComposition, s.deckComposition);
  EXPECT_EQ(d.exchangeAvailable, s.exchangeAvailable);
  EXPECT_EQ(d.exchangeCost, s.exchangeCost);
  EXPECT_EQ(d.minGameCode, s.minGameCode);
  EXPECT_EQ(d.anteNotPaid, s.anteNotPaid);
  EXPECT_EQ(d.blindExchange, s.blindExchange);
  EXPECT_EQ(d.noGamePay, s.noGamePay);
  EXPECT_EQ(d.betPayNoExchange, s.betPayNoExchange);
  EXPECT_EQ(d.betPayAfterExchange, s.betPayAfterExchange);
  EXPECT_EQ(d.foldLossBeforeExchange, s.foldLossBeforeExchange);
  EXPECT_EQ(d.foldLossAfterExchange, s.foldLossAfterExchange);
  const int ints[][2] = {{d.openDealerCards, s.openDealerCards}, {d.bet, s.bet}, {d.jokerCount, s.jokerCount},
                         {d.jokerCard, s.jokerCard}, {d.fiftyThirdCard, s.fiftyThirdCard},
                         {d.jokerHasSuitAndRank, s.jokerHasSuitAndRank}, {d.noExchangeQualifier, s.noExchangeQualifier},
                         {d.buyGame, s.buyGame}, {d.insurance, s.insurance}, {d.insuranceFrom, s.insuranceFrom},
                         {d.accuracy, s.accuracy}, {d.simplifiedAlgorithm, s.simplifiedAlgorithm},
                         {d.informationExchange, s.informationExchange}, {d.writeFiles, s.writeFiles},
                         {d.playerFixedCard, s.playerFixedCard}, {d.dealerFixedCard, s.dealerFixedCard},
                         {d.boxesFrom, s.boxesFrom}, {d.boxesTo, s.boxesTo}};
  for (const auto& pair : ints) EXPECT_EQ(pair[0], pair[1]);
  EXPECT_EQ(d.maxPayout, s.maxPayout);
  EXPECT_EQ(d.pdocFraction, s.pdocFraction);
  const JokerRules& r = d.rules;
  EXPECT_EQ((std::array<int, 8>{r.plusHighCard, r.plusPair, r.plusTwoPairs, r.plusTrips, r.plusQuads,
                                 r.plusFourToStraight, r.plusFourToFlush, r.plusFourToStraightFlush}),
            (std::array<int, 8>{0, 0, 0, 0, 0, 1, 1, 0}));
}

TEST(JokerPass, AnOpenJokerWeighsTheHandsWithoutTheJoker) {
  JokerSettings s = standardRules();
  s.dealerFixedCard = 15;
  s.accuracy = 2;
  // The open card is the joker: the player's five come from the 51 natural cards.
  EXPECT_DOUBLE_EQ(runPass(s).totalWeight, 2 * choose(51, 5));
  // PDOC raises the open joker's weight by 51 x PDOC.
  s.accuracy = 1;
  s.pdocFraction = 0.1;
  EXPECT_NEAR(runPass(s).totalWeight, 6.1 * choose(51, 5), 1e-6);
}

TEST(JokerPassSlow, WeightsOfEveryDealtSituation) {
  JokerSettings s = standardRules();
  // One open card: 52 cards for it, the player's five from the other 51.
  EXPECT_DOUBLE_EQ(runPass(s).totalWeight, 52 * choose(51, 5));
  // PDOC: the open joker 6.1 times its weight, every natural open card 0.9.
  s.pdocFraction = 0.1;
  const double naturalOpen = 52 * choose(51, 5) - choose(51, 5);
  EXPECT_NEAR(runPass(s).totalWeight, 0.9 * naturalOpen + 6.1 * choose(51, 5), 1e-6);
  s.pdocFraction = 0;
  // The joker as a 53rd card.
  s.fiftyThirdCard = 1;
  EXPECT_DOUBLE_EQ(runPass(s).totalWeight, 53 * choose(52, 5));
  // No open card: every hand of the 52 cards once.
  s.fiftyThirdCard = 0;
  s.openDealerCards = 0;
  EXPECT_DOUBLE_EQ(runPass(s).totalWeight, choose(52, 5));
}

// "j - 53 карта" with a fully wild joker, no open card and no exchange:
// the final hands are every hand of the 53 cards.
TEST(JokerPassSlow, FinalHandsOfAFullyWildFiftyThirdCardAreEveryHandOfTheDeck) {
  pstest::TempDir dir;
  JokerSettings s = standardRules();
  s.openDealerCards = 0;
  s.fiftyThirdCard = 1;
  s.jokerHasSuitAndRank = 0;
  s.rules = {1, 2, 1, 2, 1, 1, 1, 1};
  std::vector<jokerref::Card> deck = jokerref::naturalDeck();
  deck.push_back({15, 0});
  std::array<double, 11> expected{};
  jokerref::forEachFive(deck, [&](const jokerref::Card* c) { ++expected[jokerref::wildCategory(c)]; });
  for (double& e : expected) e /= choose(53, 5);
  CategoryRow first{};
  for (std::uint64_t seed : {1u, 77u}) {
    pstest::RecordingShell shell;
    ComputationRun run(seed, allThreads());
    const JokerComputationResult r = ComputeJokerGame(s, run, runJokerPass);
    const CategoryRow& row = r.figures.tables.resultTable[FinalHandRow];
    for (int c = 0; c < 11; ++c) EXPECT_NEAR(row[c], expected[c], 1e-12) << c;
    if (seed == 1) first = row;
    EXPECT_EQ(row, first);  // the same whatever the seed
  }
}

// The same through the dialogs, as a user asks for it: the standard "j -
// 53 карта", "j заменяет любую карту", no open card, no exchange.
TEST(JokerPassSlow, TheResultsDialogShowsEveryHandOfAFullyWildFiftyThirdCard) {
  pstest::TempDir dir;
  const auto run = pstest::runScriptHere(
      "menu \"&покер с джокером\"\nselect 1316 2\ncheck 1279 on\nselect 1002 \"0\"\ncheck 1112 off\n"
      "press 1006\ndump 1283 1284 1285 1286 1287 1288 1289 1290 1022 1021 1024\nclose\nclose\n",
      "--seed 3");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<jokerref::Card> deck = jokerref::naturalDeck();
  deck.push_back({15, 0});
  std::array<double, 11> count{};
  jokerref::forEachFive(deck, [&](const jokerref::Card* c) { ++count[jokerref::wildCategory(c)]; });
  const int ids[11] = {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024};
  for (int c = 0; c < 11; ++c) {
    const std::string line = std::to_string(ids[c]) + " edit enabled \"" +
                             fieldText(formatF(100 * count[c] / choose(53, 5), 11, 5)) + "\"";
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  }
}

// Figures of a computation on one thread and on several, with the random
// parts of a pass at work: other boxes (shown and not), a short deck.
TEST(JokerPassHeavy, AFixedSeedGivesTheSameFiguresOnAnyNumberOfThreads) {
  JokerSettings a = standardRules();
  a.dealerFixedCard = 9;
  a.boxesFrom = a.boxesTo = 2;
  a.informationExchange = 1;
  a.deckComposition[5] = 3;
  JokerSettings b = standardRules();
  b.dealerFixedCard = 15;
  b.jokerCount = 2;
  b.jokerCard = 7;
  b.rules.plusFourToFlush = 0;
  b.rules.plusHighCard = 1;
  b.boxesFrom = b.boxesTo = 2;
  b.insurance = 1;
  b.buyGame = 1;
  // The dealer counted anew, with the count memo the threads share.
  JokerSettings c = standardRules();
  c.simplifiedAlgorithm = 0;
  c.dealerFixedCard = 9;
  c.playerFixedCard = 13;
  c.boxesFrom = c.boxesTo = 2;
  for (int k : {Exchange1, Exchange2, SixthCard}) c.exchangeAvailable[k] = 1;
  for (const JokerSettings& s : {a, b, c}) {
    const StudPassSums one = runPass(s, 5, 1), many = runPass(s, 5, allThreads());
    EXPECT_EQ(one.totalWeight, many.totalWeight);
    EXPECT_EQ(one.evSum, many.evSum);
    EXPECT_EQ(one.evSquareSum, many.evSquareSum);
    EXPECT_EQ(one.noGameSum, many.noGameSum);
    EXPECT_EQ(one.resultTable, many.resultTable);
    EXPECT_GT(one.totalWeight, 0);
    // Another seed deals other boxes.
    EXPECT_NE(runPass(s, 6).evSum, one.evSum);
  }
}

// The expected value of a pass in antes.
double passValue(const JokerSettings& s, std::uint64_t seed = 3) {
  const StudPassSums sums = runPass(s, seed);
  return sums.evSum / sums.totalWeight;
}

// A reduced pass (one open card, one card every hand holds) with the
// simplified algorithm's tables, and one counted anew for every final hand
// (two boxes, insurance and the purchase of a game).
JokerSettings simplifiedExchanges() {
  JokerSettings s = standardRules();
  s.dealerFixedCard = 11;
  s.playerFixedCard = 15;
  s.exchangePruning = 0;
  return s;
}
JokerSettings exchangesCountedAnew() {
  JokerSettings s = simplifiedExchanges();
  s.simplifiedAlgorithm = 0;
  s.playerFixedCard = 9;
  s.boxesFrom = s.boxesTo = 2;
  s.insurance = true;
  s.buyGame = 1;
  return s;
}

// Each kind offered in turn: the value never goes down, and some hands
// (not all) are exchanged.
void expectEachKindAddsValue(JokerSettings s, const std::vector<int>& kinds) {
  double before = passValue(s);
  for (int k : kinds) {
    s.exchangeAvailable[k] = 1;
    const double after = passValue(s);
    EXPECT_GE(after, before) << "kind " << k << ", simplified " << s.simplifiedAlgorithm;
    before = after;
  }
  const StudPassSums sums = runPass(s, 3);
  double exchanged = 0;
  for (int k : kinds) exchanged += sums.kindOfPlayShare[k];
  EXPECT_GT(exchanged, 0);
  EXPECT_LT(exchanged, sums.totalWeight);
}

// The pruning rules only take candidates away.
void expectPruningOnlyTakesAway(JokerSettings s, const std::vector<int>& kinds) {
  for (int k : kinds) s.exchangeAvailable[k] = 1;
  s.exchangePruning = 1;
  const double pruned = passValue(s);
  s.exchangePruning = 0;
  EXPECT_GE(passValue(s), pruned) << "simplified " << s.simplifiedAlgorithm;
}

TEST(JokerPass, AnExchangeOfferedNeverLowersTheValue) {
  expectEachKindAddsValue(simplifiedExchanges(), {Exchange1, SixthCard, Exchange2});
}
TEST(JokerPass, PruningOffNeverGivesALowerValue) {
  expectPruningOnlyTakesAway(simplifiedExchanges(), {Exchange1, Exchange2, SixthCard});
}
TEST(JokerPassSlow, EveryKindOfferedNeverLowersTheValue) {
  expectEachKindAddsValue(simplifiedExchanges(), {Exchange3, Exchange4, Exchange5});
}
TEST(JokerPassSlow, PruningOffNeverGivesALowerValueWithEveryKind) {
  expectPruningOnlyTakesAway(simplifiedExchanges(),
                             {Exchange1, Exchange2, Exchange3, Exchange4, Exchange5, SixthCard});
}
TEST(JokerPassSlow, CountedAnewAnExchangeOfferedNeverLowersTheValue) {
  expectEachKindAddsValue(exchangesCountedAnew(), {Exchange1, SixthCard, Exchange2});
}
TEST(JokerPassSlow, CountedAnewPruningOffNeverGivesALowerValue) {
  expectPruningOnlyTakesAway(exchangesCountedAnew(), {Exchange1, Exchange2, SixthCard});
}

TEST(JokerPass, SuitClassesShareEachPatternWhole) {
  for (int flushRule : {0, 1})
    for (int jokers : {1, 2, 4}) {
      JokerSettings s = standardRules();
      s.jokerCount = jokers;
      s.rules.plusFourToFlush = flushRule;
      for (int a = 2; a <= 15; ++a)
        for (int b = a; b <= 15; ++b)
          for (int c = b; c <= 15; ++c)
            for (int d = c; d <= 15; ++d)
              for (int e = d; e <= 15; ++e) {
                const int sorted[5] = {e, d, c, b, a};
                if (a == e || (a == 15 ? 5 : 0) + (b == 15) + (c == 15) + (d == 15) + (e == 15) > jokers) continue;
                const JokerSuitClasses classes = jokerSuitClasses(s, 14, sorted);
                double total = 0;
                for (int k = 0; k < classes.count; ++k) {
                  const JokerSuitClass& cl = classes.classes[k];
                  total += cl.share * (cl.firstOff ? cl.lastOff - cl.firstOff + 1 : 1);
                }
                EXPECT_NEAR(total, 1.0, 1e-15) << e << d << c << b << a << " rule " << flushRule;
              }
    }
  // Seven assignments of a hand without pair or joker, six with one joker.
  const JokerSettings s = standardRules();
  const int plain[5] = {13, 11, 8, 5, 2}, joker[5] = {15, 11, 8, 5, 2};
  EXPECT_EQ(jokerSuitClasses(s, 14, plain).situations(), 7);
  EXPECT_EQ(jokerSuitClasses(s, 14, joker).situations(), 6);
}

// "джокер не имеет масти и номинала" with "j + 4 на флеш" "пустая": the
// joker is the ace of spades, so a natural ace beside it is never a spade.
// Its hand has no class with all natural cards suited (and with two aces
// none with all but the first): those classes cannot be dealt, and their
// share goes to the classes that can. Every hand holds the joker and no
// card is open, so the final hands are every joker and four of the other
// 51 cards; without four to a flush their suits change no value.
TEST(JokerPass, ClassesTheDeckCannotDealGiveTheirShareToTheOthers) {
  JokerSettings s = standardRules();
  s.openDealerCards = 0;
  s.playerFixedCard = 15;
  s.jokerHasSuitAndRank = 0;
  s.rules.plusFourToFlush = 0;
  const StudPassSums sums = runPass(s);
  EXPECT_DOUBLE_EQ(sums.totalWeight, choose(51, 4));

  JokerHandValues values;
  values.build(jokerHandRules(s, 1));
  std::array<double, 11> count{};
  std::vector<int> ranks;  // the natural cards left: three aces, four of every other rank
  for (int r = 2; r <= 14; ++r)
    for (int k = 0; k < (r == 14 ? 3 : 4); ++k) ranks.push_back(r);
  const int n = static_cast<int>(ranks.size());
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int c = b + 1; c < n; ++c)
        for (int d = c + 1; d < n; ++d) {
          int codes[5] = {15, ranks[d], ranks[c], ranks[b], ranks[a]};
          ++count[static_cast<int>(values.value(0, codes, 14) / 100)];
        }
  double total = 0;
  for (int c = 0; c < 11; ++c) {
    const double share = sums.resultTable[FinalHandRow][c] / sums.totalWeight;
    total += share;
    EXPECT_NEAR(share, count[c] / choose(51, 4), 1e-12) << "category " << c;
  }
  EXPECT_NEAR(total, 1, 1e-12);
}

TEST(JokerStanding, AJokerStraightFlushOutsideSpadesIsAFlushWithoutTheStraightFlushRule) {
  JokerSettings s = standardRules();  // "j + 4 на с-флеш=" "флеш"
  const JokerSuitClass allSuited{3, 1.0 / 64, 0, 0, true}, mixed{1, 51.0 / 64, 0, 0, false};
  // K-Q-J-T of hearts and the joker (the ace of spades as a card): a flush.
  EXPECT_EQ(jokerDealtValue(s, allSuited, 0, 913, 1, 4), 600);
  // Of spades, the joker's own suit: the royal flush with joker.
  EXPECT_EQ(jokerDealtValue(s, allSuited, 0, 913, 1, 1), 913);
  // Without a joker, and under "с-флеш", the table's value stands.
  EXPECT_EQ(jokerDealtValue(s, allSuited, 0, 914, 0, 4), 914);
  s.rules.plusFourToStraightFlush = 1;
  EXPECT_EQ(jokerDealtValue(s, allSuited, 0, 913, 1, 4), 913);
  // A class whose natural cards are not of one suit keeps the plain value.
  EXPECT_EQ(jokerDealtValue(s, mixed, 513, 913, 1, 4), 513);
}

TEST(JokerStanding, TheBetPaysByTheHandsColumnUpToTheLargestPayout) {
  JokerSettings s = standardRules();  // Bet 2: a royal returns 201, a straight flush 101
  s.noGamePay[joker::PayRoyalWithJoker] = 5;
  s.noGamePay[StraightFlush] = 3;
  JokerDealerOutcome d;
  d.dealerNoGame = 0.5;
  d.playerWins = 0.4;
  d.playerLoses = 0.1;
  JokerBet b = jokerBet(s, 913, true, d);
  EXPECT_EQ(b.pay, 201);
  EXPECT_DOUBLE_EQ(b.value, 0.5 * 5 - 3 * 0.1 + 0.4 * 201);
  EXPECT_DOUBLE_EQ(b.moment, 0.5 * 25 + 9 * 0.1 + 0.4 * 201 * 201);
  b = jokerBet(s, 909, true, d);
  EXPECT_DOUBLE_EQ(b.value, 0.5 * 3 - 3 * 0.1 + 0.4 * 101);
  // The largest payout caps the whole win; a hand with a joker wins without
  // the ante under "комбинации с джокером без антэ".
  s.maxPayout = 51;
  s.jokerComboWithoutAnte = 1;
  EXPECT_EQ(jokerBet(s, 913, true, d).payout, 50);
  EXPECT_EQ(jokerBet(s, 914, false, d).payout, 51);
}

// The dealer's count memo is only a shortcut: a memo of one set, pushing
// out a count at almost every new one, or of a few sets gives the figures
// of the full one, counted anew with every kind drawing one or two cards.
TEST(JokerPass, TheCountMemosSizeChangesNoFigure) {
  JokerSettings s = standardRules();
  s.simplifiedAlgorithm = 0;
  s.dealerFixedCard = 9;
  s.playerFixedCard = 13;
  for (int k : {Exchange1, Exchange2, SixthCard}) s.exchangeAvailable[k] = 1;
  const StudPassSums full = runPass(s, 4);
  EXPECT_GT(full.evaluatorCalls, 2 * full.situations);  // the dealer is counted for the draws
  const struct {
    const char* what;
    std::size_t bytes;
  } memos[] = {{"one set", 1}, {"a few sets", std::size_t{64} << 10}};
  for (const auto& memo : memos) {
    SCOPED_TRACE(memo.what);
    const StudPassSums small = runPass(s, 4, allThreads(), memo.bytes);
    EXPECT_EQ(small.totalWeight, full.totalWeight);
    EXPECT_EQ(small.evSum, full.evSum);
    EXPECT_EQ(small.evSquareSum, full.evSquareSum);
    EXPECT_EQ(small.noGameSum, full.noGameSum);
    EXPECT_EQ(small.resultTable, full.resultTable);
    EXPECT_EQ(small.kindOfPlayShare, full.kindOfPlayShare);
    EXPECT_EQ(small.kindOfPlayGain, full.kindOfPlayGain);
    EXPECT_EQ(small.exchangeShare, full.exchangeShare);
    EXPECT_EQ(small.exchangeGain, full.exchangeGain);
  }
}

// The pass counts its work as the stud game's does: every situation valued,
// and every count of the dealer's hands (one for standing, one per draw of
// a candidate counted anew; none where the simplified tables value the draws).
TEST(JokerPass, CountsSituationsAndEvaluatorCalls) {
  const struct {
    const char* what;
    bool exchange;
    int simplified;
    bool moreCallsThanSituations;
  } cases[] = {
      {"standing only", false, 1, false},
      {"the one-card exchange from the tables", true, 1, false},
      {"the one-card exchange counted anew", true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JokerSettings s = standardRules();
    s.dealerFixedCard = 11;
    s.playerFixedCard = 15;
    s.exchangeAvailable[Exchange1] = c.exchange ? 1 : 0;
    s.simplifiedAlgorithm = c.simplified;
    const StudPassSums sums = runPass(s);
    EXPECT_GT(sums.situations, 1000u);
    if (c.moreCallsThanSituations)
      EXPECT_GT(sums.evaluatorCalls, 2 * sums.situations);
    else
      EXPECT_EQ(sums.evaluatorCalls, sums.situations);
  }
}

}  // namespace
