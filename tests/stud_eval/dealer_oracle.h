#pragma once
// The card-by-card oracle of the dealer-outcome evaluator, shared by the
// tests of every counting branch: cards and situations, the rules of one
// evaluation, an enumeration of the dealer's hidden cards, the payoffs of the
// outcomes hand by hand, and the evaluator's side (its rules, tables and
// query built from the same situation).
//
// A branch's test deals every set of hidden cards from the unseen cards,
// values the dealer's hand the way its branch does, sorts it into an outcome
// (dealHiddenSets), and compares expectedFrom(...) with Evaluator::run(...).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stud_eval/dealer_outcomes.h"

namespace ps::oracle {

struct Card {
  int rank;  // 2..14
  int suit;  // 1..4 = s, c, d, h
};

inline int rankOf(char c) { return int(std::string("23456789TJQKA").find(c)) + 2; }
inline int suitOf(char c) { return int(std::string("scdh").find(c)) + 1; }
// "AsKd 9c" -> the cards; blanks are skipped.
inline std::vector<Card> cards(const std::string& text) {
  std::string t = text;
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  std::vector<Card> out;
  for (std::size_t i = 0; i + 1 < t.size(); i += 2) out.push_back({rankOf(t[i]), suitOf(t[i + 1])});
  return out;
}
inline std::string nameOf(const Card& c) {
  return std::string(1, "0123456789TJQKA"[c.rank]) + "?scdh"[c.suit];
}
inline bool sameCard(const Card& a, const Card& b) { return a.rank == b.rank && a.suit == b.suit; }

// The rules of one evaluation.
struct Rules {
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
  int dealerCards = 5;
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

// One situation as the player sees it: his cards, the dealer's open cards,
// the other cards he was shown (other boxes), and what is left unseen.
struct Situation {
  int decks = 1;
  std::vector<Card> player;
  std::vector<Card> open;    // the dealer's open cards, 0..5
  std::vector<Card> unseen;  // every card the player has not seen (with several decks, each copy)
  RankCounts rankCounts{};
  CardCounts cardCounts{};
  int openPool = 0;    // unseen cards of the open ranks (one or two open cards)
  int unseenPool = 0;  // the other unseen cards
  double suitCount = 0;  // unseen cards of the first open card's suit
};

// A full deck (a shoe of `decks` decks) less the player's cards, the open
// cards and `seen`: each card named takes one copy out.
inline Situation makeSituation(const std::string& player, const std::string& open, const std::string& seen = "",
                               int decks = 1) {
  Situation s;
  s.decks = decks;
  s.player = cards(player);
  s.open = cards(open);
  const std::vector<Card> shown = cards(seen);
  const std::vector<Card>* lists[3] = {&s.player, &s.open, &shown};
  auto named = [&](const Card& c) {
    int n = 0;
    for (const std::vector<Card>* list : lists)
      n += int(std::count_if(list->begin(), list->end(), [&](const Card& x) { return sameCard(x, c); }));
    return n;
  };
  for (int rank = 14; rank >= 2; --rank)
    for (int suit = 1; suit <= 4; ++suit) {
      const Card c{rank, suit};
      for (int copy = named(c); copy < decks; ++copy) s.unseen.push_back(c);
    }
  const bool poolsByOpenRank = s.open.size() == 1 || s.open.size() == 2;
  for (const Card& c : s.unseen) {
    ++s.rankCounts[c.rank];
    ++s.cardCounts[cardCountIndex(c.rank, c.suit)];
    const bool openRank = poolsByOpenRank && std::any_of(s.open.begin(), s.open.end(),
                                                         [&](const Card& o) { return o.rank == c.rank; });
    (openRank ? s.openPool : s.unseenPool) += 1;
    if (!s.open.empty() && c.suit == s.open[0].suit) s.suitCount += 1;
  }
  return s;
}

// The player's five-card value as the solver's tables give it.
inline double playerValue(const Situation& s, const Rules& rules, int kickerWeight) {
  HandTableSettings t;
  t.kickerWeight = kickerWeight;
  t.aceKingRule = rules.aceKingRule;
  t.wrapAroundStraight = rules.wrap;
  t.standingQualifier = rules.qualifier;
  int ranks[5];
  bool flush = true;
  for (int i = 0; i < 5; ++i) {
    ranks[i] = s.player[i].rank;
    flush = flush && s.player[i].suit == s.player[0].suit;
  }
  return fiveCardHandValue(t, flush ? 1 : 0, ranks, s.open.empty() ? 0 : s.open[0].rank);
}

// --- Dealing ------------------------------------------------------------

enum class Outcome { NoGame, Win, Loss, Tie, LowQualifierWin };

// Weights of the dealer's hands by outcome.
struct OutcomeWeights {
  double w[5] = {0, 0, 0, 0, 0};
  double total() const { return w[0] + w[1] + w[2] + w[3] + w[4]; }
  double& operator[](Outcome o) { return w[int(o)]; }
  double operator[](Outcome o) const { return w[int(o)]; }
};

// Calls visit(hidden, count) for every set of `hidden` cards of `unseen`.
inline void forEachHiddenSet(const std::vector<Card>& unseen, int hidden,
                             const std::function<void(const Card*, int)>& visit) {
  const int n = int(unseen.size());
  if (hidden > n) return;
  std::vector<int> index(hidden);
  for (int i = 0; i < hidden; ++i) index[i] = i;
  Card set[6];
  while (true) {
    for (int i = 0; i < hidden; ++i) set[i] = unseen[index[i]];
    visit(set, hidden);
    int i = hidden - 1;
    while (i >= 0 && index[i] == n - hidden + i) --i;
    if (i < 0) return;
    ++index[i];
    for (int j = i + 1; j < hidden; ++j) index[j] = index[j - 1] + 1;
  }
}

// The chance that a set of hidden cards is still in the deck when the other
// boxes took (unseenPool - dealerPool) of the cards that are not of an open
// rank at random: C(dealerPool, j) / C(unseenPool, j), j = its cards that are
// not of an open rank. dealerPool < 0: every set is there.
inline double presentShare(const Situation& s, const Card* hidden, int count, int dealerPool) {
  if (dealerPool < 0) return 1.0;
  int others = 0;
  for (int i = 0; i < count; ++i)
    others += std::none_of(s.open.begin(), s.open.end(), [&](const Card& o) { return o.rank == hidden[i].rank; });
  static const BinomialTable binomial;
  return binomial(dealerPool, others) / binomial(s.unseenPool, others);
}

// --- Payoffs ------------------------------------------------------------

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

struct Expected {
  OutcomeProbabilities outcomes;
  double ev = 0, m2 = 0, insurance = 0, total = 0, maxPayoff = 0;
};

// How a tie is settled: split half and half into a win and a loss, or a push.
// The general rule: a push for a straight and, under "всегда ничья", for an
// ace-king.
inline bool generalTieSplit(double v, const Rules& rules) {
  const int c = std::clamp(int(v / 100), 0, 10);
  return c != 5 && !(c == 1 && rules.aceKingRule == AceKingRule::AlwaysTie);
}

// The outcomes, expected value, second moment and insurance of a player value
// v against dealer hands weighted by outcome, paid hand by hand.
inline Expected expectedFrom(const OutcomeWeights& weights, double v, const Rules& rules, bool splitTie) {
  const double total = weights.total();
  const double d = weights[Outcome::NoGame] / total, win = weights[Outcome::Win] / total,
               loss = weights[Outcome::Loss] / total, tie = weights[Outcome::Tie] / total,
               low = weights[Outcome::LowQualifierWin] / total;
  const Pays pays = makePays(rules.bet);
  const int c = std::clamp(int(v / 100), 0, 10);
  const bool royal = v == 913.0;
  const double winPay = royal ? pays.royalWin : pays.win[c];
  const double noGame = royal ? pays.royalNoGame : pays.noGame[c];
  const double b = rules.bet + 1;
  const double w = std::min(rules.doubleCombinationPay + winPay, rules.maxPayout) - rules.anteNotPaid;
  const int e = rules.aceKingPaysEven;
  const double lowPay = e ? b : w;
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
  if (splitTie) {
    add(tie / 2, w, Outcome::Win, 1, false);
    add(tie / 2, -b, Outcome::Loss, 0, false);
  } else {
    add(tie, 0.0, Outcome::Tie, 0, true);
  }
  Expected x;
  x.outcomes.dealerNoGame = d;
  x.outcomes.tie = tie;
  x.outcomes.playerWinsLowQualifier = low;
  x.outcomes.playerWins = win + (splitTie ? tie / 2 : 0) + (e ? 0 : low);
  x.outcomes.playerLoses = loss + (splitTie ? tie / 2 : 0);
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

// --- The evaluator's side -----------------------------------------------

struct Evaluation {
  DealerOutcomeStatus status;
  OutcomeProbabilities outcomes;
  double value, ev, m2, insurance, purchase, total;
};

// The evaluator with the situation's deck, its tables built for the rules of
// each call as the solver builds them (kickers only with one open card of a
// five-card dealer), and the situation's fields set as the solver sets them.
// Options the rules here do not name (the drawing dealer, the purchase, the
// view) are set on `rules` before a run and kept.
class Evaluator {
 public:
  Evaluator() {
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.handTables = &hands;
    context.rules = &rules;
  }

  Evaluation run(const Situation& s, double v, const Rules& r, int dealerPool = -1) {
    const int m = int(s.open.size());
    rules.deckCount = s.decks;
    rules.deckSize = 52 * s.decks;
    for (int rank = 2; rank <= 14; ++rank) rules.deckComposition[rank] = 4 * s.decks;
    rules.pairFlushShare = pairFlushShare(s.decks);
    rules.twoPairsFlushShare = twoPairsFlushShare(s.decks);
    rules.tripsFlushShare = tripsFlushShare(s.decks);
    rules.openDealerCards = m;
    rules.dealerCards = r.dealerCards;
    rules.kickerWeight = m == 1 && r.dealerCards == 5 ? 1 : 0;
    // The one-open-card branch reads no table; the four-card view does.
    if (m != 1 || r.dealerCards != 5 || rules.viewFourDealerCards == 1) buildTables(r, m);
    rules.deucesBeatAnyPair = r.deuces;
    rules.wrapAroundStraight = r.wrap;
    rules.aceKingVersusAceKing = r.aceKingRule == AceKingRule::AlwaysTie ? 0 : 1;
    rules.aceKingPaysEven = r.aceKingPaysEven;
    rules.maxPayout = r.maxPayout;
    rules.insurance = r.insurance;
    rules.insuranceFrom = r.insuranceFrom;
    rules.insurancePayout = r.insurancePayout;
    rules.insuranceExtraAnte = r.insuranceExtraAnte;
    rules.insuranceWithoutAnte = r.insuranceWithoutAnte;
    rules.insuranceCost = r.insuranceCost;
    rules.safeInsurance = r.safeInsurance;
    rules.insuranceOrBuy = r.insuranceOrBuy;
    setSituation(s, r.dealerCards, dealerPool);
    const Pays pays = makePays(r.bet);
    FoldLosses folds{};
    folds.fill(r.foldLoss);
    DealerQuery q;
    q.playerHandValue = v;
    q.dealerQualifier = r.qualifier;
    q.remainingRankCounts = &s.rankCounts;
    q.remainingCardCounts = &s.cardCounts;
    q.unseenCount = s.suitCount;
    q.anteNotPaid = r.anteNotPaid;
    q.doubleCombinationPay = r.doubleCombinationPay;
    q.betSize = r.bet;
    q.winPays = &pays.win;
    q.royalWinPay = pays.royalWin;
    q.noGamePays = &pays.noGame;
    q.royalNoGamePay = pays.royalNoGame;
    q.foldLosses = &folds;
    const DealerResult result = EvaluateDealerOutcomes(context, q);
    return {result.status,         result.outcomes,       result.playerHandValue, result.playExpectedValue,
            result.playSecondMoment, result.insuranceValue, result.purchaseValue,   result.outcomeTotal};
  }

  BinomialTable binomial;
  StudSetupTables setup;
  HandValueTables hands;
  DealerRules rules;
  DealerOutcomeContext context;

 private:
  // The hand-value tables, rebuilt only when the rules they depend on change.
  void buildTables(const Rules& r, int openCards) {
    HandTableSettings t;
    t.openDealerCards = openCards;
    t.kickerWeight = rules.kickerWeight;
    t.aceKingRule = r.aceKingRule;
    t.wrapAroundStraight = r.wrap;
    t.standingQualifier = r.qualifier;
    t.dealerCards = r.dealerCards;
    const bool same = built_ && t.kickerWeight == built_->kickerWeight && t.aceKingRule == built_->aceKingRule &&
                      t.wrapAroundStraight == built_->wrapAroundStraight &&
                      t.standingQualifier == built_->standingQualifier && t.dealerCards == built_->dealerCards &&
                      t.openDealerCards == built_->openDealerCards;
    if (same) return;
    hands.build(t, 4);
    built_ = t;
  }

  // The open ranks non-increasing, their common (or, for six dealer cards,
  // largest) suit, the pools.
  void setSituation(const Situation& s, int dealerCards, int dealerPool) {
    DealerSituation& at = context.situation;
    const int m = int(s.open.size());
    at = DealerSituation{};
    std::vector<int> ranks;
    for (const Card& c : s.open) ranks.push_back(c.rank);
    std::sort(ranks.begin(), ranks.end(), std::greater<int>());
    for (int i = 0; i < m; ++i) at.dealerOpenRanks[i] = ranks[i];
    int perSuit[5] = {};
    for (const Card& c : s.open) ++perSuit[c.suit];
    int best = 1;
    for (int su = 2; su <= 4; ++su)
      if (perSuit[su] > perSuit[best]) best = su;
    if (m > 0 && dealerCards == 6) {
      at.dominantSuitCount = perSuit[best];
      at.dealerOpenSuit = m - 1 > perSuit[best] ? 0 : best;
    } else if (m > 0) {
      at.dealerOpenSuit = perSuit[best] == m ? best : 0;
    }
    at.aceKingPartnerRank = m > 0 && ranks[0] == 13 ? 14 : 13;
    at.openRanksPaired = m == 2 && ranks[0] == ranks[1] ? 1 : 0;
    at.openRankPool = s.openPool;
    at.unseenPool = s.unseenPool;
    at.dealerPool = dealerPool < 0 ? s.unseenPool : dealerPool;
  }

  std::optional<HandTableSettings> built_;
};

inline void expectAgreement(const Evaluation& got, const Expected& x, double tolP, double tolEv,
                            const std::string& what) {
  ASSERT_EQ(got.status, DealerOutcomeStatus::Ok) << what;
  EXPECT_NEAR(got.outcomes.dealerNoGame, x.outcomes.dealerNoGame, tolP) << what;
  EXPECT_NEAR(got.outcomes.playerWins, x.outcomes.playerWins, tolP) << what;
  EXPECT_NEAR(got.outcomes.playerLoses, x.outcomes.playerLoses, tolP) << what;
  EXPECT_NEAR(got.outcomes.tie, x.outcomes.tie, tolP) << what;
  EXPECT_NEAR(got.outcomes.playerWinsLowQualifier, x.outcomes.playerWinsLowQualifier, tolP) << what;
  // The outcome rows of the results count every dealer hand once.
  EXPECT_NEAR(got.outcomes.winShare() + got.outcomes.lossShare() + got.outcomes.dealerNoGame, 1.0, 1e-9) << what;
  EXPECT_NEAR(got.ev, x.ev, tolEv) << what;
  EXPECT_NEAR(got.m2, x.m2, tolEv * x.maxPayoff) << what;
  EXPECT_NEAR(got.insurance, x.insurance, tolEv) << what;
  EXPECT_EQ(got.purchase, 0.0) << what;
}

// The largest difference of the five outcomes, for reports of a tolerance's use.
inline double largestOutcomeDifference(const Evaluation& got, const Expected& x) {
  return std::max({std::abs(got.outcomes.dealerNoGame - x.outcomes.dealerNoGame),
                   std::abs(got.outcomes.playerWins - x.outcomes.playerWins),
                   std::abs(got.outcomes.playerLoses - x.outcomes.playerLoses),
                   std::abs(got.outcomes.tie - x.outcomes.tie),
                   std::abs(got.outcomes.playerWinsLowQualifier - x.outcomes.playerWinsLowQualifier)});
}

}  // namespace ps::oracle
