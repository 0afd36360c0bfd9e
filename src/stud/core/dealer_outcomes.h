#pragma once
// The dealer-outcome evaluator of the stud game without joker: values one
// final player hand against every hand the dealer can hold in the current
// situation (the outcome probabilities, the expected value and second moment
// of playing the hand, the insurance value and the game-purchase value).
//
// Threads: the evaluator keeps no state of its own. Everything it reads and
// writes lives in a DealerOutcomeContext; each solver thread owns one context
// and points it at the per-box-count tables, which all threads share
// read-only. A call allocates nothing and rebuilds no table.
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
// and, after the counting, the insurance value and the optional steps
// GamePurchase ("покупка игры") and FourCardView ("просмотр 4 карт дилера").
// Only OneOpenCard and the insurance are available so far; a call that needs
// another branch or step returns DealerOutcomeStatus::NotAvailableYet (with
// the missing part in context.missingPart) and leaves finite zeros in its
// results. Callers should check dealerOutcomeSupport() once before a
// computation and refuse it with a clear message instead.
#include <array>

#include "stud/core/hand_tables.h"

namespace ps {

using RankCounts = std::array<int, 16>;  // by rank 0..15: 2..14 used, 1 = ace counted low, 15 always 0
using CardCounts = std::array<int, 65>;  // by 5 x (rank - 2) + suit, rank 2..14, suit 1..4
inline constexpr int cardCountIndex(int rank, int suit) { return 5 * (rank - 2) + suit; }
using CategoryPays = std::array<double, 11>;  // by HandCategory 0..10
using FoldLosses = std::array<double, 16>;    // by the dealer's open rank 2..14; 0 = the value for all

// The minimum-game codes of the dealer (MinGameCode).
inline constexpr int kDealerAlwaysQualifies = -1;  // "x"

// The five outcomes of one evaluated hand; probabilities after the call.
struct OutcomeProbabilities {
  double dealerNoGame = 0;            // the dealer does not qualify
  double playerWins = 0;              // the player beats a qualified dealer (ties split in, see below)
  double playerLoses = 0;             // the dealer qualifies and beats the player
  double tie = 0;                     // equal hands; kept after half of it went to wins and losses
  double playerWinsLowQualifier = 0;  // the player beats a dealer who qualified with ace-king
};

enum class DealerBranch : int {
  SeveralDecks,
  OneOpenCard,
  TwoOpenCards,
  DrawingDealer,
  OtherOpenCounts,
  SixDealerCards,
};

// A part of the evaluator that a call may need.
// Its first values are the branches, in the same order, so a branch names
// its part by a cast.
enum class DealerPart : int {
  None = -1,
  SeveralDecks = static_cast<int>(DealerBranch::SeveralDecks),
  OneOpenCard = static_cast<int>(DealerBranch::OneOpenCard),
  TwoOpenCards = static_cast<int>(DealerBranch::TwoOpenCards),
  DrawingDealer = static_cast<int>(DealerBranch::DrawingDealer),
  OtherOpenCounts = static_cast<int>(DealerBranch::OtherOpenCounts),
  SixDealerCards = static_cast<int>(DealerBranch::SixDealerCards),
  GamePurchase,
  FourCardView,
};

enum class DealerOutcomeStatus : int {
  Ok,               // results are valid
  NoDealerHand,     // fewer than four cards of the other ranks unseen or left for the dealer:
                    // no dealer hand exists; every result and outcome is 0
  NotAvailableYet,  // the situation needs a part that is not built yet (context.missingPart);
                    // results are 0
};

struct DealerOutcomeContext {
  // Per-box-count tables, shared read-only by every thread. Required:
  // binomial (rows up to 52 x deckCount) and setup; handTables for the
  // branches that look up hand values (not OneOpenCard).
  const BinomialTable* binomial = nullptr;
  const StudSetupTables* setup = nullptr;
  const HandValueTables* handTables = nullptr;

  // The solver's run settings and the situation's open cards.
  struct RunSettings {
    int deckCount = 1;                       // deckSize / 52 rounded, at least 1
    int openDealerCards = 1;                 // 0..5
    std::array<int, 5> dealerOpenRanks{};    // the open ranks, non-increasing
    int dealerOpenSuit = 0;                  // one deck: the open cards' common suit, 0 = no dealer flush possible
    int deucesBeatAnyPair = 0;               // "2-2 старше любой пары": a pair of twos is 215
    int playerCards = 5;                     // 4 or 5
  } run;

  struct DeckState {
    int deckSize = 52;
    std::array<int, 15> deckComposition{};   // cards per rank 2..14
    int dealerCards = 5;                     // 5 or 6
    int dealerDraws = 0;                     // "дилер меняет 1-2 карты (дро-покер)"
    int wrapAroundStraight = 0;              // "круговой стрит"
    int aceKingVersusAceKing = 1;            // the tie switch: 0 for "всегда ничья", else 1
    int aceKingPaysEven = 0;                 // a win against a dealer's ace-king pays betSize + 1
    double maxPayout = 1e9;                  // cap of every win pay, in antes
    int aceKingPartnerRank = 13;             // 13, or 14 when the first open rank is a king
    int openRanksPaired = 0;                 // 1 when two open ranks are equal (equalOpenRanks)
    int dominantSuitCount = 0;               // six-card dealer: cards of the largest open suit group
    std::array<double, 11> dealerCategoryProbabilities{};  // several decks, 0 or 1 open: element 0 written
  } deck;

  struct StudParameters {
    int dealerPool = 0;                      // D: cards of the other ranks really left for the dealer
    int unseenPool = 0;                      // U: unseen cards of the ranks other than the open rank
    int openRankPool = 0;                    // K: the player's unseen cards of the open rank (one deck: <= 3)
    int kickerWeight = 1;                    // 1, or 0 with the simplified algorithm
    double pairFlushShare = 0;               // several decks: (d - 1) / (64 (4d - 1))
    double twoPairsFlushShare = 0;           // (d - 1)^2 / (16 (4d - 1)^2)
    double tripsFlushShare = 0;              // (d - 1)(d - 2) / (16 (4d - 1)(4d - 2))
  } params;

  struct StudOptions {
    int insurance = 0;
    double insuranceFrom = 0;                // 100 x (item - 1) of "начиная от"
    double insurancePayout = 0;              // (item - 1) / 10 of "% выплаты"; 1.0 for "100%+1антэ"
    double insuranceExtraAnte = 0;           // 1.0 for "100%+1антэ"
    int insuranceWithoutAnte = 0;
    double insuranceCost = 0;
    int safeInsurance = 0;
    int insuranceOrBuy = 0;                  // insurance and purchase exclude each other
    int buyGame = 0;
    double buyGameCost = 0;
    int buyWithoutAnte = 0;
    int buyBlind = 0;
    int bonusSecondBuy = 0;                  // "бонусная(русский)"
    int paidSecondBuy = 0;                   // "платная"
    double secondBuyCost = 0;
    int dealerDiscards = 1;                  // 1 "старшую", 5 "младшую", 6 "6-я карта"
    int informationExchange = 0;             // 0 full information, 1 showdowns only
    int simplifiedAlgorithm = 0;
    int viewFourDealerCards = 0;
    double viewFourDealerCardsCost = 0;
    std::array<double, 15> probabilityPreset{};  // by the first open rank 2..14; 0 = no open card
    double deckPairFactor = 1;
    double nineOutsShare = 0;                // the game-purchase shares of the situation's first open rank
    double eightOutsShare = 0;
    double fourOutsShare = 0;
    double kingDrawShare = 0;
    double aceDrawShare = 0;
    std::array<std::array<double, 9>, 2> straightRankShare{};  // [dealerDiscards / 5][value - 505]
    int dealerNoGameIsAceKing = 0;
    double purchaseScale = 0;
    double minBetValue = 0;
  } options;

  // Written by every call.
  OutcomeProbabilities outcomes;
  double outcomeTotal = 0;                   // the situation's total weight of dealer hands
  DealerPart missingPart = DealerPart::None; // with NotAvailableYet: what the call needed
  std::array<int, 3> wrapStraightHands{};    // work: J-Q-K-A-2, Q-K-A-2-3, K-A-2-3-4 through the open rank
};

// The counting branch the context's settings select.
DealerBranch selectDealerBranch(const DealerOutcomeContext& context);

// DealerPart::None when every call with these settings can be evaluated,
// else the first missing part (a counting branch, GamePurchase when buyGame
// is on, FourCardView when viewFourDealerCards is on with one open card).
DealerPart dealerOutcomeSupport(const DealerOutcomeContext& context);

// A short Russian name of a part for messages ("несколько колод", ...).
const char* dealerPartName(DealerPart part);

// Values one final player hand. The seventeen arguments follow the context
// in the game's order; 1 and 14..17 are written:
//   playerHandValue (1): the hand's HandValue; with deucesBeatAnyPair a pair
//     of twos (integer part 202, kickers included) is REWRITTEN to 215.0 in
//     the caller's variable, and valued as such.
//   dealerQualifier (2): MinGameCode (-1 "x": every dealer hand qualifies).
//   remainingRankCounts (3), remainingCardCounts (4): cards the player has
//     not seen, per rank and per card.
//   unseenCount (5): unseen cards of the open cards' suit (one deck).
//   anteNotPaid (6): 1 when the ante is not paid on a win.
//   doubleCombinationPay (7): extra pay in antes, 0 when none.
//   betSize (8): a loss costs betSize + 1 antes.
//   winPays (9), royalWinPay (10): antes received on a win per category, and
//     for the royal flush (a HandValue of exactly 913.0).
//   noGamePays (11), royalNoGamePay (12): the same when the dealer has no game.
//   foldLosses (13): the signed result of folding by open rank.
//   playExpectedValue (14), playSecondMoment (15): the result of playing, in
//     antes, and its expected square.
//   insuranceValue (16): the insurance's value, 0 when it does not apply.
//   purchaseValue (17): the game purchase's value, 0 when it does not apply.
// context.outcomes holds the five probabilities after the call. No result is
// ever NaN or infinite.
DealerOutcomeStatus EvaluateDealerOutcomes(DealerOutcomeContext& context, double& playerHandValue,
                                           int dealerQualifier, const RankCounts& remainingRankCounts,
                                           const CardCounts& remainingCardCounts, double unseenCount,
                                           int anteNotPaid, double doubleCombinationPay, int betSize,
                                           const CategoryPays& winPays, double royalWinPay,
                                           const CategoryPays& noGamePays, double royalNoGamePay,
                                           const FoldLosses& foldLosses, double& playExpectedValue,
                                           double& playSecondMoment, double& insuranceValue,
                                           double& purchaseValue);

}  // namespace ps
