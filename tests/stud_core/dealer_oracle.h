#pragma once
// What every card-by-card oracle of the dealer-outcome evaluator shares: the
// cards, the rules of one evaluation, the pays, the payout of a table of
// dealer hands sorted by outcome (dealt one by one, with the tie rule, the
// ace-king rule, the cap and the insurance), and the call of the evaluator
// with the same situation. Each oracle enumerates the dealer's hands its own
// way and judges each one; this header turns the judged weights into what
// the evaluator must return.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "stud/core/dealer_outcomes.h"

namespace ps::oracle {

struct Card {
  int rank;
  int suit;
};

inline int rankOf(char c) { return int(std::string("23456789TJQKA").find(c)) + 2; }
inline int suitOf(char c) { return int(std::string("scdh").find(c)) + 1; }
// "AsKd" -> the cards; blanks are skipped.
inline std::vector<Card> cards(const std::string& text) {
  std::vector<Card> out;
  std::string t = text;
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  for (std::size_t i = 0; i + 1 < t.size(); i += 2) out.push_back({rankOf(t[i]), suitOf(t[i + 1])});
  return out;
}

// The rules of one evaluation.
struct Rules {
  int dealerCards = 5;
  int qualifier = 100;
  AceKingRule aceKingRule = AceKingRule::ByThirdCard;
  int wrap = 0;
  int deuces = 0;
  int aceKingPaysEven = 0;
  double maxPayout = 1e9;
  int anteNotPaid = 0;
  double doubleCombinationPay = 0;
  int bet = 2;
  int insurance = 0;
  double insuranceFrom = 0;
  double insurancePayout = 0.5;
  double insuranceExtraAnte = 0;
  int insuranceWithoutAnte = 0;
  double insuranceCost = 0;
  int safeInsurance = 0;
  int insuranceOrBuy = 0;
  double foldLoss = -1.0;  // the result of folding, whatever the open rank
};

inline Rules rules(int q) {
  Rules r;
  r.qualifier = q;
  return r;
}
template <typename F>
Rules with(Rules r, F change) {
  change(r);
  return r;
}

inline bool aceKingQualifierRegime(int q) { return q >= 100 && q <= 202; }

struct Pays {
  CategoryPays win{}, noGame{};
  double royalWin = 0, royalNoGame = 0;
};

inline Pays makePays(int bet) {
  static constexpr double kBetPays[11] = {1, 1, 1, 2, 3, 4, 5, 7, 20, 50, 100};
  Pays p;
  for (int c = 0; c < 11; ++c) {
    p.win[c] = bet * kBetPays[c] + 1;
    p.noGame[c] = 1.0 + 0.1 * c;  // distinct per category, so a wrong row shows
  }
  p.royalWin = bet * 100 + 1 + 37;
  p.royalNoGame = 2.75;
  return p;
}

// The judged outcome of the player's hand against one dealer hand.
enum class Outcome { NoGame, Win, Loss, Tie, LowQualifierWin };

struct Expected {
  OutcomeProbabilities outcomes;
  double ev = 0, m2 = 0, insurance = 0, flushSets = 0, total = 0, maxPayoff = 0;
};

// Pays out the dealer hands judged against the player's value v, by their
// weights per Outcome: each hand's play result (and insurance result) is
// formed on its own and averaged. `splitTie` is the tie rule of the branch.
inline Expected payOut(const double (&count)[5], double v, const Rules& rules, bool splitTie) {
  const double total = count[0] + count[1] + count[2] + count[3] + count[4];
  const double d = count[int(Outcome::NoGame)] / total, win = count[int(Outcome::Win)] / total,
               loss = count[int(Outcome::Loss)] / total, tie = count[int(Outcome::Tie)] / total,
               low = count[int(Outcome::LowQualifierWin)] / total;
  const Pays pays = makePays(rules.bet);
  const int c = std::clamp(int(v / 100), 0, 10);
  const bool royal = v == 913.0;
  const double winPay = royal ? pays.royalWin : pays.win[c];
  const double noGame = royal ? pays.royalNoGame : pays.noGame[c];
  const double b = rules.bet + 1;
  const double w = std::min(rules.doubleCombinationPay + winPay, rules.maxPayout) - rules.anteNotPaid;
  const int e = rules.aceKingPaysEven;
  const double lowPay = e ? b : w;
  const bool split = splitTie;
  // Insurance stake per dealer hand: paid out when the dealer has no game,
  // lost when he qualifies (with safe insurance only when the player wins).
  auto insuranceResult = [&](double stake, Outcome o, double share) {
    const double without = rules.insuranceWithoutAnte, cost = rules.insuranceCost;
    if (o == Outcome::NoGame) return stake - without - cost;
    const bool playerWon = o == Outcome::Win || o == Outcome::LowQualifierWin;
    const double lost = rules.safeInsurance ? (playerWon ? 1.0 : share) : 1.0;
    return -cost - lost * stake;
  };
  const bool insured = rules.insurance && v >= rules.insuranceFrom;
  const double stake =
      std::min(winPay - 1 + rules.insuranceExtraAnte + rules.doubleCombinationPay, rules.maxPayout) *
      rules.insurancePayout;
  const double stake2 =
      std::min(winPay - 1 + rules.anteNotPaid + (1 - rules.anteNotPaid) * rules.insuranceExtraAnte, rules.maxPayout) *
      rules.insurancePayout;
  double ev = 0, m2 = 0, insEv = 0, ins2Ev = 0, m2Insured = 0;
  auto add = [&](double p, double play, Outcome o, double lostShare, bool push) {
    ev += p * play;
    m2 += p * play * play;
    const double ins = insuranceResult(stake, o, lostShare);
    insEv += p * ins;
    ins2Ev += p * insuranceResult(stake2, o, lostShare);
    if (!push) m2Insured += p * (play + ins) * (play + ins);  // a push adds nothing to the insured moment
  };
  add(d, noGame, Outcome::NoGame, 0, false);
  add(loss, -b, Outcome::Loss, 0, false);
  add(win, w, Outcome::Win, 1, false);
  add(low, lowPay, Outcome::LowQualifierWin, 1, false);
  if (split) {
    add(tie / 2, w, Outcome::Win, 1, false);
    add(tie / 2, -b, Outcome::Loss, 0, false);
  } else {
    add(tie, 0.0, Outcome::Tie, 0, true);
  }
  Expected x;
  x.outcomes.dealerNoGame = d;
  x.outcomes.tie = tie;
  x.outcomes.playerWinsLowQualifier = low;
  x.outcomes.playerWins = win + (split ? tie / 2 : 0) + (e ? 0 : low);
  x.outcomes.playerLoses = loss + (split ? tie / 2 : 0);
  x.ev = ev;
  x.m2 = m2;
  if (insured) {
    if (insEv > 0) {
      x.ev += insEv;
      x.m2 = m2Insured;
    }
    x.insurance = ins2Ev;
  }
  x.total = total;
  x.maxPayoff = std::max({std::abs(noGame) + stake + 1, b + stake + 1, std::abs(w) + stake + 1});
  return x;
}

// The general tie rule: a tie of straights is a push, and so is a tie of
// ace-kings under "всегда ничья".
inline bool generalTieSplit(double v, const Rules& rules) {
  const int c = std::clamp(int(v / 100), 0, 10);
  return c != 5 && !(c == 1 && rules.aceKingRule == AceKingRule::AlwaysTie);
}

// The cards as the evaluator is given them: the dealer's open cards, the
// cards the player has not seen (per rank and per card) and the pools.
struct Table {
  int decks = 1;
  std::vector<Card> open;   // the dealer's open cards, ranks non-increasing
  RankCounts rankCounts{};
  CardCounts cardCounts{};
  int openPool = 0;         // K: unseen cards of the open ranks
  int unseenPool = 0;       // U: unseen cards of the other ranks
  int dealerPool = -1;      // P: of those, left for the dealer (-1: all of them)
  double suitCount = 0;     // unseen cards of the open cards' suit
  int openSuit = 0;         // the open cards' common suit, 0 when mixed or none open
};

// A shoe of `decks` decks less the player's cards, the open cards and `seen`
// (cards the player has seen besides).
inline Table makeTable(int decks, const std::vector<Card>& player, const std::vector<Card>& open,
                       const std::vector<Card>& seen = {}) {
  Table t;
  t.decks = decks;
  t.open = open;
  std::sort(t.open.begin(), t.open.end(), [](const Card& a, const Card& b) { return a.rank > b.rank; });
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit) t.cardCounts[cardCountIndex(rank, suit)] = decks;
  auto take = [&](const Card& c) {  // a card named more often than the shoe holds is taken once
    int& n = t.cardCounts[cardCountIndex(c.rank, c.suit)];
    n = std::max(0, n - 1);
  };
  for (const Card& c : player) take(c);
  for (const Card& c : open) take(c);
  for (const Card& c : seen) take(c);
  bool openRank[15] = {};
  for (const Card& c : open) openRank[c.rank] = true;
  t.openSuit = open.empty() ? 0 : open[0].suit;
  for (const Card& c : open)
    if (c.suit != t.openSuit) t.openSuit = 0;
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit) {
      const int n = t.cardCounts[cardCountIndex(rank, suit)];
      t.rankCounts[rank] += n;
      (openRank[rank] ? t.openPool : t.unseenPool) += n;
      if (!open.empty() && suit == open[0].suit) t.suitCount += n;
    }
  return t;
}

inline double playerValue(const std::vector<Card>& player, int openRank, const Rules& rules, int kickerWeight = 1) {
  HandTableSettings t;
  t.aceKingRule = rules.aceKingRule;
  t.wrapAroundStraight = rules.wrap;
  t.standingQualifier = rules.qualifier;
  t.kickerWeight = kickerWeight;
  int ranks[5];
  bool flush = true;
  for (int i = 0; i < 5; ++i) {
    ranks[i] = player[i].rank;
    flush = flush && player[i].suit == player[0].suit;
  }
  return fiveCardHandValue(t, flush ? 1 : 0, ranks, openRank);
}

// --- The evaluator's side ---------------------------------------------------

struct Evaluation {
  DealerOutcomeStatus status;
  OutcomeProbabilities outcomes;
  double value, ev, m2, insurance, purchase, total;
};

class Evaluator {
 public:
  Evaluator() {
    rules.binomial = &binomial;
    rules.setup = &setup;
    context.rules = &rules;
  }
  // The hand-value tables, for the branches that look dealer hands up.
  void useHandTables(const HandValueTables* tables) { rules.handTables = tables; }

  Evaluation run(const Table& t, double v, const Rules& r, int kickerWeight = 1) {
    rules.deckCount = t.decks;
    rules.deckSize = 52 * t.decks;
    for (int rank = 2; rank <= 14; ++rank) rules.deckComposition[rank] = 4 * t.decks;
    rules.openDealerCards = int(t.open.size());
    rules.dealerCards = r.dealerCards;
    rules.deucesBeatAnyPair = r.deuces;
    rules.wrapAroundStraight = r.wrap;
    rules.aceKingVersusAceKing = r.aceKingRule == AceKingRule::AlwaysTie ? 0 : 1;
    rules.aceKingPaysEven = r.aceKingPaysEven;
    rules.maxPayout = r.maxPayout;
    rules.kickerWeight = kickerWeight;
    rules.pairFlushShare = pairFlushShare(t.decks);
    rules.twoPairsFlushShare = twoPairsFlushShare(t.decks);
    rules.tripsFlushShare = tripsFlushShare(t.decks);
    rules.insurance = r.insurance;
    rules.insuranceFrom = r.insuranceFrom;
    rules.insurancePayout = r.insurancePayout;
    rules.insuranceExtraAnte = r.insuranceExtraAnte;
    rules.insuranceWithoutAnte = r.insuranceWithoutAnte;
    rules.insuranceCost = r.insuranceCost;
    rules.safeInsurance = r.safeInsurance;
    rules.insuranceOrBuy = r.insuranceOrBuy;
    DealerSituation& at = context.situation;
    at.dealerOpenRanks = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < t.open.size() && i < 5; ++i) at.dealerOpenRanks[i] = t.open[i].rank;
    at.dealerOpenSuit = t.openSuit;
    at.dominantSuitCount = 0;
    if (r.dealerCards == 6 && !t.open.empty()) {
      // A six-card dealer's flush counts from the suit most of his open
      // cards share (the lowest on a tie), while one more card could join it.
      int perSuit[5] = {};
      for (const Card& c : t.open) ++perSuit[c.suit];
      int best = 1;
      for (int su = 2; su <= 4; ++su)
        if (perSuit[su] > perSuit[best]) best = su;
      at.dominantSuitCount = perSuit[best];
      at.dealerOpenSuit = int(t.open.size()) - 1 > perSuit[best] ? 0 : best;
    }
    at.aceKingPartnerRank = at.dealerOpenRanks[0] == 13 ? 14 : 13;
    at.openRanksPaired = t.open.size() >= 2 && t.open[0].rank == t.open[1].rank ? 1 : 0;
    at.openRankPool = t.openPool;
    at.unseenPool = t.unseenPool;
    at.dealerPool = t.dealerPool < 0 ? t.unseenPool : t.dealerPool;
    pays = makePays(r.bet);
    folds.fill(r.foldLoss);
    DealerQuery q;
    q.playerHandValue = v;
    q.dealerQualifier = r.qualifier;
    q.remainingRankCounts = &t.rankCounts;
    q.remainingCardCounts = &t.cardCounts;
    q.unseenCount = t.suitCount;
    q.anteNotPaid = r.anteNotPaid;
    q.doubleCombinationPay = r.doubleCombinationPay;
    q.betSize = r.bet;
    q.winPays = &pays.win;
    q.royalWinPay = pays.royalWin;
    q.noGamePays = &pays.noGame;
    q.royalNoGamePay = pays.royalNoGame;
    q.foldLosses = &folds;
    const DealerResult result = EvaluateDealerOutcomes(context, q);
    return {result.status,           result.outcomes,       result.playerHandValue, result.playExpectedValue,
            result.playSecondMoment, result.insuranceValue, result.purchaseValue, result.outcomeTotal};
  }
  BinomialTable binomial;
  StudSetupTables setup;
  DealerRules rules;
  DealerOutcomeContext context;
  Pays pays;
  FoldLosses folds{};
};

inline void expectAgreement(const Evaluation& got, const Expected& x, double tolP, double tolEv,
                            const std::string& what) {
  ASSERT_EQ(got.status, DealerOutcomeStatus::Ok) << what;
  EXPECT_NEAR(got.outcomes.dealerNoGame, x.outcomes.dealerNoGame, tolP) << what;
  EXPECT_NEAR(got.outcomes.playerWins, x.outcomes.playerWins, tolP) << what;
  EXPECT_NEAR(got.outcomes.playerLoses, x.outcomes.playerLoses, tolP) << what;
  EXPECT_NEAR(got.outcomes.tie, x.outcomes.tie, tolP) << what;
  EXPECT_NEAR(got.outcomes.playerWinsLowQualifier, x.outcomes.playerWinsLowQualifier, tolP) << what;
  EXPECT_NEAR(got.ev, x.ev, tolEv) << what;
  EXPECT_NEAR(got.m2, x.m2, tolEv * x.maxPayoff) << what;
  EXPECT_NEAR(got.insurance, x.insurance, tolEv) << what;
  EXPECT_EQ(got.purchase, 0.0) << what;
}

}  // namespace ps::oracle
