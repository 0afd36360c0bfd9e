#pragma once
// The dealer-outcome evaluator of the stud game without joker: values one
// final player hand against every hand the dealer can hold in the current
// situation (the outcome probabilities, the expected value and second moment
// of playing the hand, the insurance value and the game-purchase value).
//
// A query in, a result out:
//   DealerRules          the rules and tables of one number of boxes, built
//                        once by the solver and then shared read-only by
//                        every thread (the solver's box set-up fills it);
//   DealerSituation      the dealer's open cards and the card pools of the
//                        situation being valued, set by the caller;
//   DealerOutcomeContext the two together (the rules by pointer);
//   DealerQuery          one final hand at one Bet size;
//   DealerResult         what the evaluation gives.
// EvaluateDealerOutcomes reads nothing else and writes nothing but its
// result: it keeps no state, allocates nothing and may run on any number of
// threads at once, each with its own context.
//
// The evaluation is two steps, which DealerEvaluator offers apart: the
// counting of the dealer's hands (the cards, the player's hand value and the
// dealer's qualifier: the heavy part) and the pricing of that count (the
// pays, the Bet, the insurance, the game purchase and the four-card view).
// A Bet range counts once per distinct qualifier and prices each Bet.
//
// Counting branches, chosen by the number of decks, dealer cards and open
// dealer cards (selectDealerBranch):
//   SeveralDecks             deckCount above 1, any open-card count
//   OneOpenCard              one deck, five dealer cards, one open card
//   TwoOpenCards             one deck, five dealer cards, two open cards
//   DrawingDealer            one deck, five dealer cards, none open, the
//                            dealer draws ("дро-покер")
//   OtherOpenCounts          one deck, five dealer cards, none open without
//                            drawing, or three, four or five open
//   SixDealerCards           one deck, six dealer cards
// and, after the counting, the insurance value and the optional steps: the
// game purchase ("покупка игры") and the four-card view ("просмотр 4 карт
// дилера").
// How a branch hands its counts to the result assembly is in
// dealer_branches.h.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <memory>

#include "stud_eval/buy_game_shares.h"
#include "stud_eval/hand_tables.h"
#include "stud_eval/hand_values.h"

namespace ps {

using RankCounts = std::array<int, 16>;  // by rank 0..15: 2..14 used, 1 = ace counted low, 15 always 0
using CardCounts = std::array<int, 65>;  // by 5 x (rank - 2) + suit, rank 2..14, suit 1..4
inline constexpr int cardCountIndex(int rank, int suit) { return 5 * (rank - 2) + suit; }
using CategoryPays = std::array<double, 11>;  // by HandCategory 0..10
using FoldLosses = std::array<double, 16>;    // by the dealer's open rank 2..14; 0 = the value for all

// The minimum-game codes of the dealer (MinGameCode).
inline constexpr int kDealerAlwaysQualifies = -1;  // "x"

// The five outcomes of one evaluated hand, as probabilities.
struct OutcomeProbabilities {
  double dealerNoGame = 0;            // the dealer does not qualify
  double playerWins = 0;              // the player beats a qualified dealer (ties split in, see below)
  double playerLoses = 0;             // the dealer qualifies and beats the player
  double tie = 0;                     // equal hands; kept after half of it went to wins and losses
  double playerWinsLowQualifier = 0;  // the player beats a dealer who qualified below a pair
  // What the pays leave outside wins and losses: a tie that is not split (a
  // straight against the same straight, ace-king against ace-king with
  // "всегда ничья") and, with "АК платит 1:1", the win over a dealer who
  // qualified below a pair.
  double tieApart = 0, lowQualifierWinsApart = 0;

  // The shares the outcome rows of the results count, adding up to 1 with
  // dealerNoGame: a win over a low qualifier is a win, a tie the pays keep
  // whole counts half won and half lost, as a split tie does.
  double winShare() const { return playerWins + lowQualifierWinsApart + tieApart / 2; }
  double lossShare() const { return playerLoses + tieApart / 2; }
};

enum class DealerBranch : int {
  SeveralDecks,
  OneOpenCard,
  TwoOpenCards,
  DrawingDealer,
  OtherOpenCounts,
  SixDealerCards,
};
inline constexpr int kDealerBranches = 6;

enum class DealerOutcomeStatus : int {
  Ok,               // results are valid
  NoDealerHand,     // no dealer hand can be dealt from the cards left: every result and outcome is 0
};

// The rules and tables of one number of boxes: built once, then only read.
// Options as the number of open dealer cards leaves them (the solver's box
// set-up switches off what a count of open cards does not allow).
struct DealerRules {
  // Tables. Required: binomial (rows up to the deck's size) and setup;
  // handTables for the branches that look hand values up (not OneOpenCard).
  const BinomialTable* binomial = nullptr;
  const StudSetupTables* setup = nullptr;  // straightWindowCount, straightHeightShare
  const HandValueTables* handTables = nullptr;

  // Deck and dealer.
  int deckCount = 1;                       // deckSize / 52 rounded, at least 1
  int deckSize = 52;
  std::array<int, 15> deckComposition{};   // cards per rank 2..14
  int playerCards = 5;                     // 4 or 5
  int openDealerCards = 1;                 // 0..5
  int dealerCards = 5;                     // 5 or 6
  int dealerDraws = 0;                     // "дилер меняет 1-2 карты (дро-покер)"
  int dealerDiscards = 1;                  // a bought game: 1 "старшую", 5 "младшую", 6 "6-я карта"

  // Hand rules.
  int deucesBeatAnyPair = 0;               // "2-2 старше любой пары": a pair of twos is kDeucesAboveAnyPair
  int wrapAroundStraight = 0;              // "круговой стрит"
  int aceKingVersusAceKing = 1;            // the tie switch: 0 for "всегда ничья", else 1
  int aceKingPaysEven = 0;                 // a win against a dealer's ace-king pays betSize + 1
  double maxPayout = 1e9;                  // cap of every win pay, in antes
  int kickerWeight = 1;                    // 1, or 0 where kickers are not counted

  // Several decks: the share of a pair, two pairs and three of a kind that
  // is also a flush (pairFlushShare() and the others in hand_tables.h).
  double pairFlushShare = 0;
  double twoPairsFlushShare = 0;
  double tripsFlushShare = 0;

  // Insurance.
  int insurance = 0;
  double insuranceFrom = 0;                // 100 x (item - 1) of "начиная от"
  double insurancePayout = 0;              // (item - 1) / 10 of "% выплаты"; 1.0 for "100%+1антэ"
  double insuranceExtraAnte = 0;           // 1.0 for "100%+1антэ"
  int insuranceWithoutAnte = 0;
  double insuranceCost = 0;
  int safeInsurance = 0;
  int insuranceOrBuy = 0;                  // insurance and purchase exclude each other

  // Buying a game and viewing four dealer cards.
  int buyGame = 0;
  double buyGameCost = 0;
  int buyWithoutAnte = 0;
  int buyBlind = 0;
  int bonusSecondBuy = 0;                  // "бонусная(русский)"
  int paidSecondBuy = 0;                   // "платная"
  double secondBuyCost = 0;
  double deckPairFactor = 1;               // 47 x 4d(4d - 1) / (12 x (52d - playerCards))
  double minBetValue = 0;                  // the minimum Bet
  BuyGameShares purchaseShares;            // by the dealer's first open rank; 0 = none open
  int informationExchange = 0;             // 0 full information, 1 showdowns only
  int simplifiedAlgorithm = 0;
  int viewFourDealerCards = 0;
  double viewFourDealerCardsCost = 0;
};

// The situation being valued: the dealer's open cards and the card pools.
struct DealerSituation {
  std::array<int, 5> dealerOpenRanks{};    // the open ranks, non-increasing; 0 = not open
  int dealerOpenSuit = 0;                  // the open cards' common suit; 0 = no dealer flush through them
  int aceKingPartnerRank = 13;             // 13, or 14 when the first open rank is a king
  int openRanksPaired = 0;                 // two open cards of one rank
  int dominantSuitCount = 0;               // six dealer cards: open cards in the largest suit group
  int dealerPool = 0;                      // D: cards of the other ranks really left for the dealer
  int unseenPool = 0;                      // U: unseen cards of the ranks other than the open ranks
  int openRankPool = 0;                    // K: the player's unseen cards of the open ranks
};

struct DealerOutcomeContext {
  const DealerRules* rules = nullptr;      // shared, read-only
  DealerSituation situation;               // the caller's own
};

// One final player hand at one Bet size. The arrays are the caller's and
// must outlive the call; nothing in them is changed.
struct DealerQuery {
  double playerHandValue = 0;              // HandValue (600 and 900: a generic flush, straight flush)
  int dealerQualifier = 100;               // MinGameCode; -1 "x": every dealer hand qualifies
  const RankCounts* remainingRankCounts = nullptr;  // cards the player has not seen, per rank
  const CardCounts* remainingCardCounts = nullptr;  // ... per card (several decks: up to deckCount)
  double unseenCount = 0;                  // unseen cards of the open cards' suit (one deck)
  int anteNotPaid = 0;                     // 1: a win does not pay the ante
  double doubleCombinationPay = 0;         // extra pay in antes, 0 when none
  int betSize = 1;                         // a loss costs betSize + 1 antes
  const CategoryPays* winPays = nullptr;   // antes received on a win, per category (betSize x pay + 1)
  double royalWinPay = 0;                  // the same for a royal flush (a value of exactly kRoyalFlush)
  const CategoryPays* noGamePays = nullptr;  // antes received when the dealer has no game
  double royalNoGamePay = 0;
  const FoldLosses* foldLosses = nullptr;  // the signed result of folding, by open rank
};

struct DealerResult {
  DealerOutcomeStatus status = DealerOutcomeStatus::Ok;
  double playerHandValue = 0;              // the value evaluated: the query's, kDeucesAboveAnyPair for a pair of twos
                                           // under "2-2 старше любой пары"
  OutcomeProbabilities outcomes;
  double outcomeTotal = 0;                 // the situation's total weight of dealer hands
  double playExpectedValue = 0;            // the result of playing, in antes, with the options that pay
  double playSecondMoment = 0;             // its expected square
  double insuranceValue = 0;               // 0 when insurance does not apply
  double purchaseValue = 0;                // 0 when buying a game does not apply
  double dealerNoGameWeight = 0;           // several decks, 0 or 1 open card: the dealer's no-game weight
};

// The count of the dealer's hands against one player hand value under one
// qualifier, in one of three forms:
//   Weights        the five outcome fields hold weights (playerLoses unused)
//                  and `total` their sum over every dealer hand; the pricing
//                  divides, forms playerLoses as the remainder and splits
//                  ties by the general rule (not for a straight, not for an
//                  ace-king under "всегда ничья");
//   Probabilities  the outcomes are normalised already, playerLoses
//                  included, and `splitTie` says whether the tie is split;
//   Final          as Probabilities, and `playExpectedValue` and
//                  `playSecondMoment` are final (no win, loss or no-game
//                  terms are added).
struct DealerCount {
  enum class Form { Weights, Probabilities, Final };
  Form form = Form::Weights;
  bool dealerHandExists = true;   // false: no dealer hand can be dealt (the result is all zeros)
  OutcomeProbabilities outcomes;
  double total = 0;               // outcomeTotal
  bool splitTie = true;           // Probabilities and Final: the branch's own tie rule
  double playExpectedValue = 0;   // Final only
  double playSecondMoment = 0;
  double dealerNoGameWeight = 0;  // several decks, 0 or 1 open card
  // Set by DealerEvaluator::count, which also settles the outcomes (as
  // probabilities, the tie split where the rule splits it, the ace-king
  // rule applied): what every Bet prices alike.
  double playerHandValue = 0;     // the value counted, after the deuces rule
  int dealerQualifier = 0;        // the qualifier counted with
  int category = 0;               // int(value / 100), 0..10
  bool settled = false;
};

// The counting branch the rules select.
DealerBranch selectDealerBranch(const DealerRules& rules);

namespace dealer {

// The valued hand's pays, as the pricing forms them, and what the insurance
// step leaves for the purchase.
struct HandPays {
  double value = 0;            // v, after the deuces rule
  int category = 0;            // int(v / 100), 0..10
  int b = 1;                   // betSize + 1, the stake lost
  int k = 0;                   // aceKingPaysEven
  double winPay = 0;           // winPays[c], or royalWinPay for v = kRoyalFlush
  double noGamePay = 0;        // noGamePays[c], or royalNoGamePay for v = kRoyalFlush
  double cappedWin = 0;        // min(doubleCombinationPay + winPay, maxPayout)
  double insuranceGain = 0;    // the insurance's gain when it applies and pays, else 0
  double insuredSecondMoment = 0;  // the second moment with that insurance taken
};

inline HandPays handPays(const DealerRules& rules, const DealerQuery& query, double v, int category) {
  HandPays p;
  p.value = v;
  p.category = category;
  p.b = query.betSize + 1;
  p.k = rules.aceKingPaysEven != 0 ? 1 : 0;
  p.winPay = v == kRoyalFlush ? query.royalWinPay : (*query.winPays)[p.category];
  p.noGamePay = v == kRoyalFlush ? query.royalNoGamePay : (*query.noGamePays)[p.category];
  p.cappedWin = std::min(query.doubleCombinationPay + p.winPay, rules.maxPayout);
  return p;
}

// The Bets a loop over a range picks, Bet by Bet in rising order: the
// first of the highest values (valueBet) and the Bet whose outcomes are
// kept, the first Bet and then each that raises the value (outcomeBet).
struct BetChoice {
  double best = -999;
  int valueBet = -1, outcomeBet = -1;
  void consider(int bet, double value) {
    if (value > best || outcomeBet < 0) {
      if (value > best) {
        best = value;
        valueBet = bet;
      }
      outcomeBet = bet;
    }
  }
};

// The play value: the loss, no-game and low-qualifier terms, then the capped
// win.
inline double playExpectedValue(const HandPays& p, int anteNotPaid, const OutcomeProbabilities& out) {
  double ev = (p.k * out.playerWinsLowQualifier - out.playerLoses) * p.b + out.dealerNoGame * p.noGamePay;
  const double winResult = p.cappedWin - anteNotPaid;
  ev += winResult * out.playerWins;
  return ev;
}
// The play value of one count at any Bet whose pays differ only in the Bet's
// own (its size, win pays and royal pay): bit for bit playExpectedValue(),
// the terms without the Bet formed once.
struct BetValues {
  double lossTerm = 0;    // k x low-qualifier wins - losses
  double noGameTerm = 0;  // no-game share x no-game pay
  double wins = 0;
  double doublePay = 0;
  double maxPayout = 0;
  int anteNotPaid = 0;
  int category = 0;
  bool royal = false;     // a value of exactly kRoyalFlush: the royal pays

  double at(int betSize, const CategoryPays& winPays, double royalWinPay) const {
    double ev = lossTerm * (betSize + 1) + noGameTerm;
    const double winPay = royal ? royalWinPay : winPays[category];
    const double winResult = std::min(doublePay + winPay, maxPayout) - anteNotPaid;
    ev += winResult * wins;
    return ev;
  }

  // The best Bet of minBet..maxBet (the first of the highest values, as a
  // loop over every Bet finds it) without pricing each, where it can be
  // told: no Bet's win reaches the payout cap, and from Bet to Bet the
  // value rises (or falls) by far more than its rounding can move it, so
  // the rounded values rise (or fall) strictly too and the best is the
  // last Bet (or the first). -1 where it cannot be told: a step too small,
  // a win that may be capped, pays that fall with the Bet. The win pay is
  // `firstPay` at minBet and `lastPay` at maxBet, and steps from Bet to Bet
  // by `leastStep` .. `mostStep`.
  int monotoneBest(int minBet, int maxBet, double firstPay, double lastPay, double leastStep,
                   double mostStep) const {
    if (maxBet <= minBet || !(wins >= 0) || !(leastStep >= 0) || !(doublePay + lastPay <= maxPayout)) return -1;
    // The size of every term of any Bet's value: their rounding is a few
    // units of 2^-53 of it; the margin is a million times that.
    const double size = (maxBet + 1) * std::abs(lossTerm) + std::abs(noGameTerm) +
                        (std::abs(doublePay) + std::max(std::abs(firstPay), std::abs(lastPay)) +
                         std::abs(static_cast<double>(anteNotPaid))) *
                            wins +
                        1;
    const double margin = 1e-9 * size;
    if (lossTerm + leastStep * wins > margin) return maxBet;
    if (lossTerm + mostStep * wins < -margin) return minBet;
    return -1;
  }
};

inline void playValue(const HandPays& p, int anteNotPaid, DealerResult& r) {
  const OutcomeProbabilities& out = r.outcomes;
  const double bb = static_cast<double>(p.b * p.b);
  r.playExpectedValue = playExpectedValue(p, anteNotPaid, out);
  r.playSecondMoment =
      out.dealerNoGame * p.noGamePay * p.noGamePay + bb * out.playerLoses + p.k * out.playerWinsLowQualifier * bb;
  const double winResult = p.cappedWin - anteNotPaid;
  r.playSecondMoment += out.playerWins * winResult * winResult;
}

}  // namespace dealer

// The dealer's counts kept by deal, for one thread: the one-open-card
// counts of a deal (the dealer's open card, the cards the player has not
// seen, the pools, the suit estimate and the qualifier) at the last few
// classes of hand values asked of it (values the count cannot tell apart
// share a class), read back to the same bit as a count of its own; a value
// below every dealer hand takes what every value of the deal shares from
// any of them. The deals met last are kept (a fixed table, allocated once):
// the exchange candidates of a situation draw the same replacement ranks,
// and the suit patterns of a rank pattern leave the same cards, so about
// half the counts of a search are read back. What is read back never
// depends on what was asked before, so the figures do not depend on the
// threads or the chunks.
class DealerCountMemo {
 public:
  DealerCountMemo();
  ~DealerCountMemo();
  DealerCountMemo(const DealerCountMemo&) = delete;
  DealerCountMemo& operator=(const DealerCountMemo&) = delete;

  // The one-open-card branch's count of the query's deal at hand value `v`
  // (after the deuces rule).
  DealerCount countOneOpenCard(const DealerOutcomeContext& context, const DealerQuery& query, double v);

 private:
  struct Slot;
  std::unique_ptr<Slot[]> slots_;
};

// The evaluator with its counting branch selected once for a set of rules.
// count() reads of the query only the hand value, the qualifier, the
// remaining cards and the suit estimate; price() reads the rest (the pays,
// the Bet, the ante rule, the double pay, the fold losses) and takes a
// count made with this context and the same hand value and qualifier. Both
// keep no state and may run on any number of threads at once.
class DealerEvaluator {
 public:
  using Counting = DealerCount (*)(const DealerOutcomeContext& context, const DealerQuery& query,
                                   double playerValue);

  DealerEvaluator() = default;
  explicit DealerEvaluator(const DealerRules& rules);

  // With a memo, a branch that keeps its counts by deal reads them there.
  DealerCount count(const DealerOutcomeContext& context, const DealerQuery& query,
                    DealerCountMemo* memo = nullptr) const;
  // Inline: a Bet loop prices many times per count.
  DealerResult price(const DealerOutcomeContext& context, const DealerQuery& query, const DealerCount& count) const {
    assert(context.rules != nullptr && query.winPays != nullptr && query.noGamePays != nullptr);
    const DealerRules& rules = *context.rules;
    assert(count.dealerQualifier == query.dealerQualifier &&
           count.playerHandValue == withDeucesRule(query.playerHandValue, rules.deucesBeatAnyPair) &&
           (count.settled || !count.dealerHandExists));
    DealerResult result;
    const double v = count.playerHandValue;
    result.playerHandValue = v;
    if (!count.dealerHandExists) {
      result.status = DealerOutcomeStatus::NoDealerHand;
      return result;
    }
    result.outcomes = count.outcomes;
    result.outcomeTotal = count.total;
    result.dealerNoGameWeight = count.dealerNoGameWeight;
    const dealer::HandPays pays = dealer::handPays(rules, query, v, count.category);
    if (count.form == DealerCount::Form::Final) {
      result.playExpectedValue = count.playExpectedValue;
      result.playSecondMoment = count.playSecondMoment;
    } else {
      dealer::playValue(pays, query.anteNotPaid, result);
    }
    if (rules.insurance == 1 || rules.buyGame == 1 || rules.viewFourDealerCards == 1)
      priceOptions(context, query, pays, result);
    return result;
  }
  // price(context, query, count).playExpectedValue to the same bit, without
  // the rest of the result where the rules offer no option that changes it:
  // what a Bet loop compares before it prices the chosen Bet in full.
  double priceValue(const DealerOutcomeContext& context, const DealerQuery& query, const DealerCount& count) const {
    const DealerRules& rules = *context.rules;
    if (!count.dealerHandExists || count.form == DealerCount::Form::Final || rules.insurance == 1 ||
        rules.buyGame == 1 || rules.viewFourDealerCards == 1)
      return price(context, query, count).playExpectedValue;
    assert(count.dealerQualifier == query.dealerQualifier && count.settled);
    return dealer::playExpectedValue(dealer::handPays(rules, query, count.playerHandValue, count.category),
                                     query.anteNotPaid, count.outcomes);
  }
  // The count is priced by its pays alone (no insurance, purchase or
  // four-card view offered, a dealer hand exists): betValues() then gives
  // priceValue() for any Bet.
  bool pricesPlainly(const DealerOutcomeContext& context, const DealerCount& count) const {
    const DealerRules& rules = *context.rules;
    return count.dealerHandExists && count.form != DealerCount::Form::Final && rules.insurance != 1 &&
           rules.buyGame != 1 && rules.viewFourDealerCards != 1;
  }
  dealer::BetValues betValues(const DealerOutcomeContext& context, const DealerQuery& query,
                              const DealerCount& count) const {
    assert(pricesPlainly(context, count) && count.dealerQualifier == query.dealerQualifier);
    const DealerRules& rules = *context.rules;
    const OutcomeProbabilities& out = count.outcomes;
    const double v = count.playerHandValue;
    const int k = rules.aceKingPaysEven != 0 ? 1 : 0;
    dealer::BetValues b;
    b.lossTerm = k * out.playerWinsLowQualifier - out.playerLoses;
    b.noGameTerm = out.dealerNoGame * (v == kRoyalFlush ? query.royalNoGamePay : (*query.noGamePays)[count.category]);
    b.wins = out.playerWins;
    b.doublePay = query.doubleCombinationPay;
    b.maxPayout = rules.maxPayout;
    b.anteNotPaid = query.anteNotPaid;
    b.category = count.category;
    b.royal = v == kRoyalFlush;
    return b;
  }
  DealerResult evaluate(const DealerOutcomeContext& context, const DealerQuery& query) const {
    return price(context, query, count(context, query));
  }

 private:
  // The insurance, the game purchase and the four-card view, where the
  // rules offer them.
  static void priceOptions(const DealerOutcomeContext& context, const DealerQuery& query, dealer::HandPays pays,
                           DealerResult& result);

  Counting counting_ = nullptr;
  DealerBranch branch_ = DealerBranch::SeveralDecks;
};

// The counts of one hand value (with the same cards) at the qualifiers of a
// Bet range: each qualifier is counted at its first Bet and read again at
// the others. clear() before another hand value or other cards. Made with
// kKeepDeals it also keeps the counts by deal (DealerCountMemo) across
// hand values and cards, for the searches of one thread.
class QualifierCounts {
 public:
  enum KeepDeals { kKeepDeals };
  QualifierCounts() = default;
  explicit QualifierCounts(KeepDeals) : memo_(std::make_unique<DealerCountMemo>()) {}

  void clear() { size_ = 0; }
  // The count at the query's qualifier.
  const DealerCount& at(const DealerEvaluator& evaluator, const DealerOutcomeContext& context,
                        const DealerQuery& query) {
    for (int i = 0; i < size_; ++i)
      if (counts_[i].dealerQualifier == query.dealerQualifier) return counts_[i];
    if (size_ == kMaxCounts) size_ = 0;  // more qualifiers than Bet sizes: never in a Bet range
    counts_[size_] = evaluator.count(context, query, memo_.get());
    return counts_[size_++];
  }

 private:
  static constexpr int kMaxCounts = 11;  // one per Bet size 0..10
  int size_ = 0;
  std::array<DealerCount, kMaxCounts> counts_;
  std::unique_ptr<DealerCountMemo> memo_;
};

// Values one final player hand (the branch selected for this call). No
// result is ever NaN or infinite.
DealerResult EvaluateDealerOutcomes(const DealerOutcomeContext& context, const DealerQuery& query);

}  // namespace ps
