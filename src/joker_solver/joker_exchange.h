#pragma once
// The kinds of play after the deal in the joker game: exchanges of one to
// five cards and the purchase of a sixth card. For each situation the
// search tries every kind offered, k = 1 .. 6, and each of its candidates
// (which cards are thrown or kept: 5, 10, 10, 5, 1, 1 of them), cut down
// by the rules of "оптимизация обменов" when they are on (joker_pruning.h),
// and values a candidate over every rank multiset of the cards it draws:
// each multiset weighs its card combinations, the flush chance of the
// player's final hand is split off exactly (a flush and a non-flush
// variant), and each final hand is valued against the dealer (counted
// anew, or read from the simplified algorithm's tables) with its bet or
// fold. The best candidate of all kinds, with its outcome shares, is what
// the pass adds when it beats standing.
//
// Files: joker_exchange.cpp (the kinds, their candidates and the best one),
// joker_draws.cpp (the draws of a kind and the value of each final hand),
// joker_pruning.* (the rules), joker_six_cards.* (six-card hands).
//
// Random suits: the cards drawn get random suits only where they matter,
// the dealer's flushes when he is counted anew; each candidate draws them
// from a stream of its own (situation, kind, candidate), so that adding,
// pruning or pricing a candidate moves no other draw. The candidates of one
// kind draw the same multisets from the same cards: the multisets are the
// outer loop, and the dealer's count of a multiset's cards, but for the
// flushes, serves every candidate.
//
// What the statistics and the class files read: the result below (the best
// play, its positions and per kind the best candidate's value and
// positions).
#include <array>
#include <cstdint>

#include "common/random.h"
#include "joker_solver/joker_dealer.h"
#include "stud_shared/unit_diagnostics.h"
#include "joker_solver/joker_pass_tables.h"
#include "joker_solver/joker_pruning.h"
#include "stud_shared/pass_results.h"

namespace ps {

// What the kinds of play read of one situation. The walker fills it after
// standing; tests build one by hand.
struct JokerExchangeSituation {
  int hand[5] = {};      // card codes in drawing order (jokers first as 150, then groups, then singles)
  int sorted[5] = {};    // R1..R5: the rank codes descending, jokers (15) first
  double value = 0;      // V: the dealt hand's value
  int offPosition = 0;   // four natural cards of one suit: the other card's position (1..5), else 0
  int openRank = 0;      // B: 0 none, 2..14, 15 a joker
  int openSuit = 1;
  int jokerRank = 14;    // the rank the jokers replace
  int openCardMayBeJoker = 0;
  const int* dealerDeck = nullptr;  // cards left for the dealer by rank 2..15
  const SuitMask* suits = nullptr;  // the suits still available by rank 2..15 (15: the joker row)
  int unseen = 0;                   // the cards the player has not seen
  JokerUnseenFigures figures;       // of standing (Part of the dealer's count)
};

// A way of playing after the deal and what it leads to, per unit of the
// situation's weight.
struct JokerPlay {
  double value = -100;  // antes, net of the kind's cost
  double moment = 1;    // second moment of the result
  int kind = 0;         // StudKind Exchange1 .. SixthCard; 0: none valued
  int first = 1, second = 1;  // the candidate's positions (see candidatePositions())
  CategoryRow category{};  // the final hand's category
  CategoryRow win{}, loss{}, noGame{}, fold{};  // outcomes by the final hand's category
};

struct JokerExchangeResult {
  JokerPlay best;
  // By StudKind (Exchange1 .. SixthCard): the best candidate's value, -99
  // when none was valued, and its positions (1, 1 then).
  std::array<double, kStudKinds> kindValue{};
  std::array<int, kStudKinds> kindFirst{}, kindSecond{};
  std::uint64_t evaluatorCalls = 0;  // the dealer's counts of this situation's candidates
};

// A suit drawn uniformly among `suits` (0: none).
inline int drawSuit(Random& random, SuitMask suits) {
  int options[4], n = 0;
  for (int suit = 1; suit <= 4; ++suit)
    if (suits & suitBit(suit)) options[n++] = suit;
  return n == 0 ? 0 : options[random.below(n)];
}

// The stream option of a candidate (kind k 1..6, its number 0..9 in the
// kind's order); options from 0x100 up are free for other draws of a
// situation.
inline constexpr std::uint64_t candidateOption(int k, int index) { return static_cast<std::uint64_t>(k * 16 + index); }

class JokerExchangeSearch {
 public:
  explicit JokerExchangeSearch(const JokerPassTables& tables);
  JokerExchangeSearch(const JokerExchangeSearch&) = delete;
  JokerExchangeSearch& operator=(const JokerExchangeSearch&) = delete;

  bool anyKind() const { return tables_.setup.anyKindOffered(); }
  // The dealer's counts of new cards read from and kept in `memo` (null:
  // none), and his flushes' changes kept by the flushes they allow.
  void useCountMemo(JokerPlainCountMemo* memo) { counter_.useMemo(memo); }

  // Values every kind of play offered in the situation.
  const JokerExchangeResult& search(const JokerExchangeSituation& situation, const SituationStreams& streams,
                                    UnitDiagnostics& diagnostics);

 private:
  static constexpr int kMaxCandidates = 10;
  struct Candidate {
    int first = 1, second = 1;
    int keptCount = 0;
    int kept[5] = {};          // card codes in drawing order
    int keptAscending[5] = {}; // their rank codes, ascending
    int keptJokers = 0;
    int mainSuit = 1, mainCount = 0;  // the kept cards' main suit and its count (jokers as the rules say)
    int flushSuit = 0;         // the suit a flush must take, 0 none
    Random random;
    // Sums over the draws: weight, weight x value, weight x second moment,
    // and by the final hand's category.
    double weight = 0, value = 0, moment = 0;
    CategoryRow category{}, win{}, loss{}, noGame{}, fold{};
  };
  // A final hand of a candidate.
  struct FinalHand {
    double value = 0;   // PV
    double weight = 0;  // W
    bool holdsJoker = false;
  };
  // The cards left after one drawn multiset.
  struct AfterDraw {
    int deck[16] = {};
    int matchingDrawn = 0;     // e
    JokerUnseenFigures figures;
    int cardsLeft = 0;
  };

  void searchKind(int k);
  int gatherCandidates(int k);
  void layOut(Candidate& c, int k, int first, int second) const;
  void walkDraws(int k, int count);
  double flushWays(const Candidate& c, int k, const DrawnRanks& d, SuitMask drawnSuits, bool drawnPair,
                   double& spadeWays) const;
  double fiveCardValue(int index, bool holdsJoker, int flushSuit) const;
  void valueCandidateDraw(Candidate& c, int k, const DrawnRanks& d, double drawWeight, double ratio,
                          SuitMask drawnSuits, bool drawnPair, const AfterDraw& after);
  void valueFinalHand(Candidate& c, int k, const FinalHand& h, const AfterDraw& after);
  void checkAfterDraw(const DrawnRanks& d, const AfterDraw& after);
  void finish(int k, Candidate& c);

  const JokerPassTables& tables_;
  const JokerPassSetup& setup_;
  const JokerSettings& o_;
  const bool simplified_;

  // The situation being searched.
  const JokerExchangeSituation* s_ = nullptr;
  SituationStreams streams_;
  UnitDiagnostics* diagnostics_ = nullptr;
  JokerPruningHand pruning_;
  double combinations_[16][6] = {};  // C(cards left of rank r, g)
  double ratio_[6] = {};             // C(dealerOther, j) / C(unseenOther, j)
  std::uint16_t matching_ = 0;       // the matching ranks as bits
  JokerFinalHandTables::Block block_;
  JokerDealerCounter counter_;
  JokerDealerQuery query_;
  JokerExchangeResult result_;
  std::array<Candidate, kMaxCandidates> candidates_;
};

// The positions (i1, i2) of the candidates of kind k, in the order they are
// tried: k = 1 throws i1, k = 2 throws i1 and i2, k = 3 keeps i1 and i2,
// k = 4 keeps i1; k = 5 throws all five and k = 6 keeps them (1, 2).
int candidatePositions(int k, int first[10], int second[10]);

}  // namespace ps
