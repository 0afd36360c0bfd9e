// One call of the dealer-outcome evaluator for the branches and steps that
// go beyond one deck and one open card: a shoe of several decks (every
// open-card count), the drawing dealer, the purchase of a game and the view
// of four dealer cards. The player holds 7-7-A-5-3, one box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "stud_eval/dealer_outcomes.h"

namespace {

using namespace ps;

class ShoeCall {
 public:
  // `open`: the dealer's open cards ("Js9s", first the rank, then the suit).
  ShoeCall(int decks, const char* open, int qualifier, double handValue) {
    const std::string text = open;
    const int m = static_cast<int>(text.size() / 2);
    for (int r = 2; r <= 14; ++r) {
      counts[r] = 4 * decks;
      rules.deckComposition[r] = 4 * decks;
      for (int su = 1; su <= 4; ++su) cards[cardCountIndex(r, su)] = decks;
    }
    auto take = [&](int rank, int suit) {
      --counts[rank];
      --cards[cardCountIndex(rank, suit)];
    };
    take(7, 1), take(7, 2), take(14, 3), take(5, 4), take(3, 1);
    const std::string ranks = "23456789TJQKA", suits = "scdh";
    int firstSuit = 0;
    bool oneSuit = true;
    for (int i = 0; i < m; ++i) {
      const int rank = int(ranks.find(text[2 * i])) + 2, suit = int(suits.find(text[2 * i + 1])) + 1;
      take(rank, suit);
      context.situation.dealerOpenRanks[i] = rank;
      if (i == 0) firstSuit = suit;
      oneSuit = oneSuit && suit == firstSuit;
    }
    auto& openRanks = context.situation.dealerOpenRanks;
    std::sort(openRanks.begin(), openRanks.begin() + m, std::greater<int>());
    context.situation.dealerOpenSuit = m > 0 && oneSuit ? firstSuit : 0;
    context.situation.openRanksPaired = m == 2 && openRanks[0] == openRanks[1];
    context.situation.aceKingPartnerRank = openRanks[0] == 13 ? 14 : 13;
    int openPool = 0, others = 0;
    for (int r = 2; r <= 14; ++r)
      ((m == 1 || m == 2) && (r == openRanks[0] || r == openRanks[1]) ? openPool : others) += counts[r];
    context.situation.openRankPool = openPool;
    context.situation.unseenPool = context.situation.dealerPool = others;
    HandTableSettings t;
    t.kickerWeight = m == 1 ? 1 : 0;
    hands.build(t, 4);
    binomial.fill(52 * decks);
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.handTables = &hands;
    rules.deckCount = decks;
    rules.deckSize = 52 * decks;
    rules.openDealerCards = m;
    rules.kickerWeight = t.kickerWeight;
    rules.pairFlushShare = pairFlushShare(decks);
    rules.twoPairsFlushShare = twoPairsFlushShare(decks);
    rules.tripsFlushShare = tripsFlushShare(decks);
    rules.purchaseShares = loadBuyGameShares(false, 1, qualifier, m > 0);
    rules.deckPairFactor = 47.0 * 4 * decks * (4 * decks - 1) / (12 * (52.0 * decks - 5));
    context.rules = &rules;
    for (int c = 0; c < 11; ++c) {
      win[c] = 2 * (c + 1) + 1;
      noGame[c] = 1;
    }
    folds.fill(-1.0);
    query.playerHandValue = handValue;
    query.dealerQualifier = qualifier;
    query.remainingRankCounts = &counts;
    query.remainingCardCounts = &cards;
    query.unseenCount = 13.0 * decks - m - 1;
    query.betSize = 2;
    query.winPays = &win;
    query.royalWinPay = 201.0;
    query.noGamePays = &noGame;
    query.royalNoGamePay = 1.0;
    query.foldLosses = &folds;
  }
  DealerResult call() const { return EvaluateDealerOutcomes(context, query); }

  DealerRules rules;

 private:
  BinomialTable binomial;
  StudSetupTables setup;
  HandValueTables hands;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  CategoryPays win{}, noGame{};
  FoldLosses folds{};
  DealerQuery query;
};

void run(benchmark::State& state, const ShoeCall& call) {
  for (auto _ : state) {
    const DealerResult r = call.call();
    benchmark::DoNotOptimize(r.playExpectedValue);
    benchmark::DoNotOptimize(r.playSecondMoment);
  }
  state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Six decks, each number of open cards (the closed forms for none and one,
// the hidden ranks enumerated for two to four, the known hand for five).
void severalDecks(benchmark::State& state, const char* open, int qualifier, double handValue) {
  run(state, ShoeCall(6, open, qualifier, handValue));
}
BENCHMARK_CAPTURE(severalDecks, NoOpen, "", 100, 207.0);
BENCHMARK_CAPTURE(severalDecks, OneOpen, "9h", 100, 207.0);
BENCHMARK_CAPTURE(severalDecks, OneOpenAx, "9h", 6, 12.0);
BENCHMARK_CAPTURE(severalDecks, TwoOpen, "Js9s", 100, 307.0);
BENCHMARK_CAPTURE(severalDecks, ThreeOpen, "Js9s4s", 100, 307.0);
BENCHMARK_CAPTURE(severalDecks, FourOpen, "Js9s4s2s", 100, 307.0);
BENCHMARK_CAPTURE(severalDecks, FiveOpen, "Js9s4s2sKd", 100, 307.0);

// The drawing dealer: one deck, no open card, a pair of eights to qualify.
void drawingDealer(benchmark::State& state, double handValue) {
  ShoeCall call(1, "", 208, handValue);
  call.rules.dealerDraws = 1;
  run(state, call);
}
BENCHMARK_CAPTURE(drawingDealer, PairOfNines, 209.0);
BENCHMARK_CAPTURE(drawingDealer, Straight, 508.0);

// Buying a game (one deck, one open card): blind, after seeing with a
// bonus second purchase, after seeing with a paid second purchase.
void purchase(benchmark::State& state, int blind, int bonus, int paid) {
  ShoeCall call(1, "9h", 100, 311.0);
  call.rules.buyGame = 1;
  call.rules.buyGameCost = 1;
  call.rules.buyBlind = blind;
  call.rules.bonusSecondBuy = bonus;
  call.rules.paidSecondBuy = paid;
  call.rules.secondBuyCost = 2;
  run(state, call);
}
BENCHMARK_CAPTURE(purchase, Blind, 1, 0, 0);
BENCHMARK_CAPTURE(purchase, AfterSeeingBonus, 0, 1, 0);
BENCHMARK_CAPTURE(purchase, AfterSeeingPaidSecond, 0, 0, 1);

// Viewing four dealer cards: every multiset of the three cards seen and the
// fifth card looked up, inside the call.
void view(benchmark::State& state, double handValue) {
  ShoeCall call(1, "9h", 100, handValue);
  call.rules.viewFourDealerCards = 1;
  call.rules.viewFourDealerCardsCost = 0.5;
  run(state, call);
}
BENCHMARK_CAPTURE(view, Pair, 207.0);
BENCHMARK_CAPTURE(view, AceKing, 109.05);

}  // namespace

BENCHMARK_MAIN();
