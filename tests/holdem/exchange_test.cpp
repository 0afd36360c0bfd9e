// The exchange of hole cards after the flop: which candidates are tried,
// the value of a candidate against a count of every new card, turn, river
// and dealer hand, the order of the values a pass reaches with a fixed seed,
// and the lines of "exchange.txt".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "card_level.h"
#include "holdem/holdem_exchange.h"
#include "holdem/holdem_main_enumeration.h"
#include "holdem/holdem_settings.h"
#include "holdem/holdem_solver.h"
#include "shared_table.h"

namespace {

using hetest::Card;
using hetest::card;
using hetest::ref;
using ps::HoldemCard;

std::array<HoldemCard, 3> flopOf(const char* a, const char* b, const char* c) {
  std::array<HoldemCard, 3> f{card(a), card(b), card(c)};
  std::sort(f.begin(), f.end(), [](HoldemCard x, HoldemCard y) { return x.rank < y.rank; });
  return f;
}

ps::HoldemSettings exchangeSettings(bool one, bool two, bool pruning) {
  ps::HoldemSettings s = ps::DefaultHoldemSettings();
  s.exchangeAvailable = {one, two};
  s.exchangePruning = pruning;
  return s;
}

// --- which candidates are valued ---------------------------------------------

TEST(HoldemExchangeCandidates, FollowTheFixedRulesAndThePruning) {
  const struct {
    const char* what;
    const char *h1, *h2, *f1, *f2, *f3;
    bool one, two, pruning;
    std::array<bool, 3> tried;  // ReplaceFirst, ReplaceSecond, ReplaceBoth
  } cases[] = {
      {"a pocket pair not below the flop", "7s", "7c", "5d", "9h", "Kd", true, true, false, {false, false, false}},
      {"a pocket pair below the flop", "4s", "4c", "5d", "9h", "Kd", true, true, false, {true, true, true}},
      {"hole card 1 pairs the flop", "5s", "Jc", "5d", "9h", "Kd", true, true, false, {false, true, false}},
      {"hole card 2 pairs the flop", "3s", "Kc", "5d", "9h", "Kd", true, true, false, {true, false, false}},
      {"both hole cards pair the flop", "5s", "Kc", "5d", "9h", "Kd", true, true, false, {false, false, false}},
      {"four spades, hole card 1 a spade", "3s", "Jc", "5s", "9s", "Ks", true, true, false, {false, true, false}},
      {"four spades, hole card 2 a spade", "3c", "Js", "5s", "9s", "Ks", true, true, false, {true, false, false}},
      {"pruning: an unpaired flop of two suits", "3s", "Jc", "5d", "9h", "Kd", true, true, true, {false, false, false}},
      {"pruning: a monotone flop", "3s", "Jc", "5d", "9d", "Kd", true, true, true, {true, true, true}},
      {"pruning: a paired flop", "3s", "Jc", "5d", "9h", "9d", true, true, true, {true, true, true}},
      {"only two cards offered", "3s", "Jc", "5d", "9h", "Kd", false, true, false, {false, false, true}},
      {"only one card offered", "3s", "Jc", "5d", "9h", "Kd", true, false, false, {true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ps::HoldemSettings s = exchangeSettings(c.one, c.two, c.pruning);
    for (int candidate = ps::ReplaceFirst; candidate <= ps::ReplaceBoth; ++candidate)
      EXPECT_EQ(ps::ExchangeCandidateTried(s, candidate, card(c.h1), card(c.h2), flopOf(c.f1, c.f2, c.f3)),
                c.tried[candidate - 1])
          << "candidate " << candidate;
  }
}

// --- the value of one candidate, card by card --------------------------------------

struct Moments {
  double weight = 0, value = 0, moment = 0;
};

// Every set of new cards the candidate can get, each with every turn, river
// and dealer hand; the player folds after seeing them when that loses less
// (unless blind); the cost is taken off the mean.
Moments referenceExchange(HoldemCard h1, HoldemCard h2, const std::array<HoldemCard, 3>& flop,
                          const ps::DeckLeft& left, int candidate, double stake, double fold, bool blind,
                          double cost) {
  const std::vector<Card> rest = hetest::cardsLeft(left);
  Moments sums;
  auto value = [&](Card n1, Card n2, const std::vector<Card>& after) {
    const ps::ValueSums v = hetest::referenceFlopShowdown(after, n1, n2, flop, stake);
    double mean = v.mean(), moment = v.secondMoment();
    if (!blind && fold > mean) mean = fold, moment = fold * fold;
    sums.weight += 1;
    sums.value += mean;
    sums.moment += moment;
  };
  auto without = [&](std::size_t i, std::size_t j) {
    std::vector<Card> after;
    for (std::size_t k = 0; k < rest.size(); ++k)
      if (k != i && k != j) after.push_back(rest[k]);
    return after;
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (candidate == ps::ReplaceFirst) value(rest[i], ref(h2), without(i, i));
    if (candidate == ps::ReplaceSecond) value(ref(h1), rest[i], without(i, i));
    if (candidate == ps::ReplaceBoth)
      for (std::size_t j = i + 1; j < rest.size(); ++j) value(rest[i], rest[j], without(i, j));
  }
  const double mean = sums.value / sums.weight;
  return {sums.weight, mean - cost, sums.moment / sums.weight - 2 * cost * mean + cost * cost};
}

// On decks of the ranks 9 .. A (one new card) and T .. A (two): the mean
// over many streams of the candidate's value, whose new cards' and street
// cards' suits are drawn, against the count of every card; the weights are
// exact. A blind exchange is linear in the drawn values, so its mean is
// exact; folding after the exchange takes the better of a drawn value and
// the fold, a little optimistic where the two are close.
TEST(HoldemExchangeValue, AgreesWithEveryNewCardTurnRiverAndDealerHand) {
  const struct {
    const char* what;
    int lowest;
    const char *h1, *h2, *f1, *f2, *f3;
    int candidate;
    bool blind;
    double cost;
  } cases[] = {
      {"new first card, spade flush draw apart", 9, "9h", "Kc", "Ts", "Js", "Qs", ps::ReplaceFirst, true, 0.5},
      {"new second card, folding after it", 9, "Ts", "Ac", "9s", "Js", "Qd", ps::ReplaceSecond, false, 0},
      {"the card thrown away is of the exchange suit", 9, "9s", "Ks", "Ts", "Jh", "Qd", ps::ReplaceFirst, true, 0},
      {"a paired flop, folding after the new card", 9, "9c", "Th", "Js", "Jd", "Ah", ps::ReplaceSecond, false, 1},
      // Qs, the last queen, weighs 1 apart; the other suits of the rank weigh 0.
      {"the last card of a rank is of the exchange suit", 9, "Qc", "Ks", "Qd", "Qh", "Js", ps::ReplaceFirst, true, 0},
      {"both cards, two spades on the flop", 10, "Tc", "Jd", "Qs", "Ks", "Ah", ps::ReplaceBoth, true, 1},
      {"both cards, a rainbow flop, folding after", 10, "Th", "Jh", "Qs", "Kd", "Ac", ps::ReplaceBoth, false, 0},
  };
  const double stake = 2, fold = -1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HoldemCard h1 = card(c.h1), h2 = card(c.h2);
    const std::array<HoldemCard, 3> flop = flopOf(c.f1, c.f2, c.f3);
    const ps::DeckLeft left = hetest::deckLeft(c.lowest, {h1, h2, flop[0], flop[1], flop[2]});
    const Moments want = referenceExchange(h1, h2, flop, left, c.candidate, stake, fold, c.blind, c.cost);

    ps::HoldemSettings s = exchangeSettings(true, true, false);
    s.blindExchange = {c.blind, c.blind};
    s.exchangeCost = {c.cost, c.cost};
    ps::ShowdownStakes stakes;
    stakes.count = 1;
    stakes.stake[0] = stake;
    const int keys = 200;
    double sum = 0, sum2 = 0, msum = 0, msum2 = 0;
    for (int key = 0; key < keys; ++key) {
      const ps::CandidateValue v =
          ps::ExchangeCandidateValue(s, hetest::sharedTable(), hetest::casinoPayoff(), left, h1, h2, flop,
                                     c.candidate, stakes, fold, 500 + static_cast<std::uint64_t>(key));
      ASSERT_DOUBLE_EQ(v.weight, want.weight);
      sum += v.value[0], sum2 += v.value[0] * v.value[0];
      msum += v.moment[0], msum2 += v.moment[0] * v.moment[0];
    }
    const double mean = sum / keys, meanMoment = msum / keys;
    const double error = std::sqrt(std::max(0.0, sum2 / keys - mean * mean) / keys);
    const double momentError = std::sqrt(std::max(0.0, msum2 / keys - meanMoment * meanMoment) / keys);
    const double bias = c.blind ? 0.0 : 0.01;
    EXPECT_NEAR(mean, want.value, 4 * error + bias + 1e-9) << "error " << error;
    EXPECT_NEAR(meanMoment, want.moment, 4 * momentError + 4 * bias + 1e-9) << "error " << momentError;
  }
}

// --- what a pass reaches with a fixed seed -----------------------------------

// The ranks T .. A only, so that a pass is quick.
ps::HoldemSettings shortDeck(ps::HoldemSettings s) {
  for (int r = 2; r <= 9; ++r) s.deckComposition[r] = 0;
  return s;
}

struct PassRun {
  ps::MainTaskSums sums;  // the whole pass, in task order
  std::string exchangeLines, rows;
};

PassRun runPass(const ps::HoldemSettings& s, std::uint64_t seed = 21) {
  const ps::HoldemPayoff payoff(s.payoff);
  const ps::HoldemMainEnumeration main(s, hetest::sharedTable(), payoff, 1, seed);
  PassRun run;
  ps::MainTaskSums t;
  for (std::size_t task = 0; task < main.taskCount(); ++task) {
    t.reset();
    main.runTask(task, t);
    run.sums.handWeight += t.handWeight;
    run.sums.valueSum += t.valueSum;
    run.sums.momentSum += t.momentSum;
    for (int i = 0; i < 3; ++i) run.sums.flopOptionGain[i] += t.flopOptionGain[i];
    run.sums.betTakenWeight += t.betTakenWeight;
    run.sums.betOpportunityWeight += t.betOpportunityWeight;
    t.exchangeLines.forEach([&](std::string_view line) { (run.exchangeLines += line) += '\n'; });
    for (const ps::ChunkLines& rows : t.rows) rows.forEach([&](std::string_view line) { (run.rows += line) += '\n'; });
  }
  return run;
}

// The rule variants whose flop actions reach the showdown without a later
// decision: casino hold'em's bet or fold; a flop bet that is the only bet,
// the check going on to the river; a flop bet or check with no later bets.
struct Variant {
  const char* name;
  std::array<int, 4> mode;
  std::array<double, 4> bet;
  int onlyOneBet;
};
const Variant kVariants[] = {
    {"casino", {0, 1, 0, 0}, {0, 2, 0, 0}, 1},
    {"flop bet the only bet", {0, 2, 0, 1}, {0, 2, 0, 1}, 1},
    {"flop bet or check, no later bets", {0, 2, 0, 0}, {0, 2, 0, 0}, 1},
};

ps::HoldemSettings variant(const Variant& v, bool one, bool two, bool pruning, double cost = 1) {
  ps::HoldemSettings s = shortDeck(exchangeSettings(one, two, pruning));
  s.streetMode = v.mode;
  s.betSize = v.bet;
  s.onlyOneBet = v.onlyOneBet;
  s.exchangeCost = {cost, cost};
  return s;
}

// Each candidate draws from its own streams: offering more candidates,
// pruning less or exchanging cheaper can only raise the value of every
// situation.
TEST(HoldemExchangePass, OfferingMoreNeverLowersTheValue) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const double none = runPass(variant(v, false, false, true)).sums.valueSum;
    const ps::MainTaskSums one = runPass(variant(v, true, false, true)).sums;
    const ps::MainTaskSums two = runPass(variant(v, false, true, true)).sums;
    const ps::MainTaskSums both = runPass(variant(v, true, true, true)).sums;
    const ps::MainTaskSums unpruned = runPass(variant(v, true, true, false)).sums;
    const ps::MainTaskSums cheaper = runPass(variant(v, true, true, true, 0.5)).sums;
    EXPECT_GT(one.valueSum, none);
    EXPECT_GT(two.valueSum, none);
    EXPECT_GE(both.valueSum, one.valueSum);
    EXPECT_GE(both.valueSum, two.valueSum);
    EXPECT_GE(unpruned.valueSum, both.valueSum);
    EXPECT_GT(cheaper.valueSum, both.valueSum);
    // The gains are counted by the size of the exchange taken.
    EXPECT_GT(one.flopOptionGain[1], 0);
    EXPECT_EQ(one.flopOptionGain[2], 0);
    EXPECT_EQ(two.flopOptionGain[1], 0);
    EXPECT_GT(two.flopOptionGain[2], 0);
  }
}

// An exchange dearer than any hand can win is never taken: every figure and
// every street row is that of no exchange, and no exchange line is written.
TEST(HoldemExchangePass, AProhibitiveCostChangesNothing) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    ps::HoldemSettings off = variant(v, false, false, false), dear = variant(v, true, true, false, 1000);
    off.writeFiles = dear.writeFiles = 1;
    const PassRun a = runPass(off), b = runPass(dear);
    EXPECT_EQ(a.sums.handWeight, b.sums.handWeight);
    EXPECT_EQ(a.sums.valueSum, b.sums.valueSum);
    EXPECT_EQ(a.sums.momentSum, b.sums.momentSum);
    EXPECT_EQ(a.sums.flopOptionGain, b.sums.flopOptionGain);
    EXPECT_EQ(a.sums.betTakenWeight, b.sums.betTakenWeight);
    EXPECT_EQ(a.sums.betOpportunityWeight, b.sums.betOpportunityWeight);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(b.exchangeLines, "");
  }
}

// Every exchange taken writes its line, in the order of the situations; the
// sum of the gains is what the lines show.
TEST(HoldemExchangePass, EveryExchangeTakenWritesItsLine) {
  ps::HoldemSettings s = variant(kVariants[0], true, true, true);
  s.writeFiles = 1;
  const PassRun run = runPass(s);
  ASSERT_FALSE(run.exchangeLines.empty());
  std::size_t lines = 0;
  for (std::size_t start = 0; start < run.exchangeLines.size(); ++lines) {
    const std::size_t end = run.exchangeLines.find('\n', start);
    const std::string line = run.exchangeLines.substr(start, end - start);
    start = end + 1;
    ASSERT_EQ(line.size(), 37u) << line;
    EXPECT_EQ(line.substr(10, 2), " |") << line;
    // The best exchange is worth more than standing.
    EXPECT_GE(std::stod(line.substr(21, 8)), std::stod(line.substr(29, 8))) << line;
  }
  s.writeFiles = 0;
  const PassRun quiet = runPass(s);
  EXPECT_EQ(quiet.exchangeLines, "");
  EXPECT_EQ(quiet.sums.valueSum, run.sums.valueSum);
  EXPECT_GT(lines, 0u);
}

// --- the lines of "exchange.txt" ----------------------------------------------------

TEST(HoldemExchangeLine, MarksTheCardsThrownAwayInOneLayout) {
  const HoldemCard h1 = card("3s"), h2 = card("Jc");
  const std::array<HoldemCard, 3> flop = flopOf("5d", "9h", "Kd");
  EXPECT_EQ(ps::ExchangeLine(ps::ReplaceFirst, h1, h2, flop, 0.25, -1.5), " ( 3s) Jc  | 5d 9h Kd   25.00 -150.00");
  EXPECT_EQ(ps::ExchangeLine(ps::ReplaceSecond, h1, h2, flop, 0.25, -1.5), " 3s ( Jc)  | 5d 9h Kd   25.00 -150.00");
  EXPECT_EQ(ps::ExchangeLine(ps::ReplaceBoth, h1, h2, flop, -0.0125, -1), " ( 3s Jc)  | 5d 9h Kd   -1.25 -100.00");
}

}  // namespace
