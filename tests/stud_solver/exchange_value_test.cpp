// The value of exchange candidates and of the sixth card for single hands
// (one deck, one box, one open dealer card), against a card-by-card count:
// every real set of replacement cards, each final hand valued by the
// five-card hand values (the best five of six for the sixth card) and the
// same dealer-outcome evaluator, with the exact unseen cards of the dealer's
// suit. The difference measures only the solver's model: replacement ranks
// with a nominal suit and an exact flush alternative, the dealer's suit
// lowered by 0.235 per new card, and for five new cards fixed flush shares
// with generic flush values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/classic_stud.h"
#include "exchange_fixture.h"
#include "stud_solver/exchange/exchange_candidates.h"

using namespace ps;

namespace {

using studtest::card;

struct Deal {
  const char* what;
  int player[5];
  int open;
};

class SingleHand {
 public:
  explicit SingleHand(StudSettings settings) : settings_(settings) {
    tables_ = std::make_unique<StudBoxTables>();
    tables_->build(settings_, 1);
    search_ = std::make_unique<ExchangeSearch>(*tables_, sets_, 1);
  }

  void deal(const Deal& d) {
    deal_ = d;
    s_ = studtest::situationOf(d.player, d.open, tables_->hands.settings());
    const ExchangeSituation& s = s_;
    const int b1 = s.b1, openSuit = d.open % 10;
    context_.rules = &tables_->dealerRules;
    context_.situation = DealerSituation{};
    context_.situation.dealerOpenRanks = {b1, 0, 0, 0, 0};
    context_.situation.dealerOpenSuit = openSuit;
    context_.situation.aceKingPartnerRank = b1 == 13 ? 14 : 13;
    context_.situation.dealerPool = s.poolA;
    context_.situation.unseenPool = s.poolB;
    context_.situation.openRankPool = s.unseenRanks[b1];
  }

  double model(int kind, int first, int second) {
    DiagnosticLines lines;
    UnitDiagnostics diagnostics(lines);
    const CandidateValue v = search_->valueOne(kind, first, second, s_, context_, SituationStreams{}, diagnostics);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(v.valued);
    return v.ev;
  }

  // Every kind and candidate of the situation, as the pass searches them.
  const ExchangeSearchResult& searchAll() {
    DiagnosticLines lines;
    UnitDiagnostics diagnostics(lines);
    return search_->search(s_, context_, SituationStreams{}, diagnostics);
  }

  // Every set of real replacement cards, valued one by one.
  double cardByCard(int kind, int first, int second) const {
    const ExchangeSituation& s = s_;
    const StudSettings& o = tables_->setup.options;
    std::vector<int> kept;
    for (int pos = 1; pos <= 5; ++pos) {
      bool keeps = true;
      if (kind == Exchange1) keeps = pos != first;
      if (kind == Exchange2) keeps = pos != first && pos != second;
      if (kind == Exchange3) keeps = pos == first || pos == second;
      if (kind == Exchange4) keeps = pos == first;
      if (kind == Exchange5) keeps = false;
      if (keeps) kept.push_back(s.dealtCards[pos]);
    }
    const int m = kind == SixthCard ? 1 : kind - NoExchange;
    std::vector<int> unseen;
    for (int r = 2; r <= 14; ++r)
      for (int su = 1; su <= 4; ++su)
        if (s.unseenSuits[cardCountIndex(r, su)] > 0) unseen.push_back(card(r, su));
    const HandTableSettings hs = tables_->hands.settings();
    const int openSuit = deal_.open % 10;
    std::vector<int> pick(m);
    for (int i = 0; i < m; ++i) pick[i] = i;
    double sum = 0;
    long count = 0;
    while (true) {
      std::vector<int> hand = kept;
      RankCounts left = s.unseenRanks;
      int suitLeft = static_cast<int>(s.dealerSuitUnseen);
      for (int i : pick) {
        hand.push_back(unseen[i]);
        --left[unseen[i] / 10];
        if (unseen[i] % 10 == openSuit) --suitLeft;
      }
      sum += playedValue(kind, bestFiveValue(hs, hand), left, suitLeft, m, o);
      ++count;
      int i = m - 1;
      while (i >= 0 && pick[i] == static_cast<int>(unseen.size()) - m + i) --i;
      if (i < 0) break;
      ++pick[i];
      for (int j = i + 1; j < m; ++j) pick[j] = pick[j - 1] + 1;
    }
    return sum / count - o.exchangeCost[kind];
  }

 private:
  double bestFiveValue(const HandTableSettings& hs, const std::vector<int>& hand) const {
    double best = -1;
    const int n = static_cast<int>(hand.size());
    for (int skip = 0; skip < (n == 6 ? 6 : 1); ++skip) {
      int ranks[5], suits[5], k = 0;
      for (int i = 0; i < n; ++i)
        if (n == 5 || i != skip) {
          ranks[k] = hand[i] / 10;
          suits[k++] = hand[i] % 10;
        }
      const bool flush = std::all_of(suits, suits + 5, [&](int su) { return su == suits[0]; });
      best = std::max(best, fiveCardHandValue(hs, flush ? 1 : 0, ranks, s_.b1));
    }
    return best;
  }

  // The best Bet for the final hand, or the fold.
  double playedValue(int kind, double handValue, const RankCounts& left, int suitLeft, int m,
                     const StudSettings& o) const {
    DealerOutcomeContext context = context_;
    context.situation.openRankPool = left[s_.b1];
    context.situation.dealerPool = context.situation.unseenPool = 46 - m - left[s_.b1];
    CategoryPays pays{}, noGame{};
    FoldLosses fold{};
    for (int c = 0; c < 11; ++c) noGame[c] = o.noGamePayTable[c];
    for (int r = 0; r < 16; ++r) fold[r] = o.foldLossAfterExchange[r];
    DealerQuery q;
    q.playerHandValue = handValue;
    q.remainingRankCounts = &left;
    q.remainingCardCounts = &s_.unseenSuits;
    q.unseenCount = suitLeft;
    q.anteNotPaid = o.anteNotPaid[kind];
    q.winPays = &pays;
    q.noGamePays = &noGame;
    q.royalNoGamePay = o.royalNoGamePay;
    q.foldLosses = &fold;
    // The dealer's qualifier: the kind's own, or the one of the Bet.
    auto qualifier = [&](int bet) { return o.minGameCode[kind] != 0 ? o.minGameCode[kind] : o.minGameByBetCode[bet]; };
    double best = -999;
    for (int bet = o.minBet; bet <= o.maxBet; ++bet) {
      for (int c = 0; c < 11; ++c) pays[c] = bet * o.betPayTable[kind - 1][c] + 1;
      q.royalWinPay = bet * o.royalBetPay[kind - 1] + 1;
      q.betSize = bet;
      q.dealerQualifier = qualifier(bet);
      best = std::max(best, EvaluateDealerOutcomes(context, q).playExpectedValue);
    }
    // Without bluffing a hand below the qualifier of the largest Bet folds.
    if (o.noBluff && handValue < qualifier(o.maxBet)) return fold[s_.b1];
    return std::max(best, fold[s_.b1]);
  }

  StudSettings settings_;
  std::unique_ptr<StudBoxTables> tables_;
  ReplacementSets sets_;
  std::unique_ptr<ExchangeSearch> search_;
  ExchangeSituation s_;
  DealerOutcomeContext context_;
  Deal deal_{};
};

StudSettings everyKind() {
  StudSettings s = pstest::classicStud();
  for (int k = Exchange1; k <= SixthCard; ++k) {
    s.exchangeAvailable[k] = 1;
    s.exchangeCost[k] = 1;
  }
  return s;
}

struct CandidateCase {
  int kind, first, second;
};

void expectAgreement(SingleHand& h, const Deal& d, std::initializer_list<CandidateCase> candidates,
                     double tolerance) {
  h.deal(d);
  for (const CandidateCase& c : candidates) {
    const double model = h.model(c.kind, c.first, c.second);
    const double exact = h.cardByCard(c.kind, c.first, c.second);
    EXPECT_NEAR(model, exact, tolerance) << d.what << ", kind " << c.kind << " (" << c.first << ", " << c.second
                                         << ")";
  }
}

// Without five new cards the ranks and flushes of the final hands are exact;
// only the dealer's flush chances move with the 0.235-per-card estimate of
// his suit (at most 3.5e-4 antes in these hands).
TEST(ExchangeValue, OneToFourCardsAndTheSixthCardAgreeWithACardByCardCount) {
  SingleHand h(everyKind());
  const double tolerance = 1e-3;
  expectAgreement(h, {"four hearts and a club, a seven up", {card(14, 4), card(13, 4), card(9, 4), card(4, 4), card(2, 2)}, card(7, 1)},
                  {{Exchange1, 5, 6}, {Exchange1, 1, 2}, {Exchange2, 4, 5}, {Exchange3, 1, 2}, {SixthCard, 1, 2}},
                  tolerance);
  expectAgreement(h, {"a pair of fives, a king up", {card(5, 1), card(5, 3), card(12, 2), card(9, 4), card(3, 1)}, card(13, 2)},
                  {{Exchange1, 5, 6}, {Exchange2, 4, 5}, {Exchange3, 1, 2}, {SixthCard, 1, 2}}, tolerance);
  expectAgreement(h, {"an open-ended straight draw, the open rank in it", {card(10, 1), card(9, 2), card(8, 3), card(7, 4), card(2, 1)}, card(8, 2)},
                  {{Exchange1, 5, 6}, {SixthCard, 1, 2}}, tolerance);
  expectAgreement(h, {"three suited high cards", {card(14, 3), card(12, 3), card(10, 3), card(6, 1), card(3, 2)}, card(4, 4)},
                  {{Exchange2, 4, 5}, {Exchange3, 1, 2}, {Exchange4, 1, 2}}, tolerance);
}

// Five new cards: the flush enters by fixed shares of a full deck and the
// values of a generic flush and straight flush (1.6e-3 antes here).
TEST(ExchangeValueSlow, FiveNewCardsAgreeWithACardByCardCount) {
  SingleHand h(everyKind());
  expectAgreement(h, {"nothing, an ace up", {card(13, 1), card(10, 2), card(8, 3), card(5, 4), card(2, 1)}, card(14, 3)},
                  {{Exchange5, 1, 2}}, 3e-3);
}

// "без блефа" with the dealer's qualifier depending on the Bet: a final hand
// below the qualifier of the largest Bet folds, whichever Bet would pay
// most. Both ways round: the largest Bet's qualifier above and below the
// smaller one's.
TEST(ExchangeValue, WithoutBluffingTheLargestBetsQualifierDecidesTheFold) {
  struct Qualifiers {
    const char* what;
    int smallBet, largeBet;
  };
  const Qualifiers cases[] = {
      {"\"A-A\" at Bet 1, \"AK\" at Bet 2", 214, 100},
      {"\"AK\" at Bet 1, \"8-8\" at Bet 2", 100, 208},
  };
  for (const Qualifiers& q : cases) {
    StudSettings o = everyKind();
    o.minGameDependsOnBet = 1;
    o.minGameCode.fill(0);
    o.minGameByBetCode[1] = q.smallBet;
    o.minGameByBetCode[2] = q.largeBet;
    o.minBet = 1;
    o.maxBet = 2;
    o.noBluff = 1;
    SingleHand h(o);
    SCOPED_TRACE(q.what);
    expectAgreement(h, {"a pair of fives, a king up", {card(5, 1), card(5, 3), card(12, 2), card(9, 4), card(3, 1)}, card(13, 2)},
                    {{Exchange1, 5, 6}, {Exchange3, 1, 2}, {SixthCard, 1, 2}}, 1e-3);
  }
}

// A search keeps the further stages' results within the situation, across
// candidates and kinds. The same situation searched after others, or searched
// afresh, and each kind's best candidate valued alone, must come out the
// same to the last bit, whatever reached a further hand first.
TEST(ExchangeValueHeavy, FurtherStagesKeptWithinASituationChangeNoValue) {
  struct Variant {
    const char* what;
    int afterSixthCard, sixthCardAfterExchange1, returnDiscards;
  };
  const Variant variants[] = {
      {"a second exchange after every kind, a third after the one-card exchange", ExchangeOneAfterSixth, 0, 0},
      {"the same with the discards returned to the deck", ExchangeOneAfterSixth, 0, 1},
      {"a sixth card after the one-card exchange, then a seventh", SeventhCard, 1, 0},
  };
  // The second and third deal leave the same cards unseen and the same
  // pools, under another open rank.
  const Deal deals[] = {
      {"four hearts and a club, a seven up", {card(14, 4), card(13, 4), card(9, 4), card(4, 4), card(2, 2)}, card(7, 1)},
      {"a pair of fives and a seven, a king up", {card(5, 1), card(5, 3), card(7, 2), card(9, 4), card(3, 1)}, card(13, 2)},
      {"a pair of fives and a king, a seven up", {card(5, 1), card(5, 3), card(13, 2), card(9, 4), card(3, 1)}, card(7, 2)},
  };
  for (const Variant& v : variants) {
    StudSettings o = everyKind();
    o.exchangeAvailable[Exchange5] = 0;  // its 6,188 multisets add time, not cases
    for (int k = Exchange1; k <= SixthCard; ++k) o.secondExchangeAvailable[k] = 1;
    o.exchangeAvailable[ThirdExchange] = 1;
    o.exchangePruning = 0;
    o.afterSixthCard = v.afterSixthCard;
    o.sixthCardAfterExchange1 = v.sixthCardAfterExchange1;
    o.returnDiscards = v.returnDiscards;
    SingleHand searched(o);
    for (const Deal& d : deals) {
      searched.deal(d);
      const ExchangeSearchResult r = searched.searchAll();
      SingleHand fresh(o);
      fresh.deal(d);
      const ExchangeSearchResult afresh = fresh.searchAll();
      const std::string where = std::string(v.what) + "; " + d.what;
      EXPECT_EQ(r.best.ev, afresh.best.ev) << where;
      EXPECT_EQ(r.best.m2, afresh.best.m2) << where;
      EXPECT_EQ(r.best.shares.secondGain, afresh.best.shares.secondGain) << where;
      for (int kind = Exchange1; kind <= Exchange4; ++kind) {
        EXPECT_EQ(r.kindBestEv[kind], afresh.kindBestEv[kind]) << where << ", kind " << kind;
        EXPECT_EQ(fresh.model(kind, r.kindBestFirst[kind], r.kindBestSecond[kind]), r.kindBestEv[kind])
            << where << ", kind " << kind;
      }
    }
  }
}

}  // namespace
