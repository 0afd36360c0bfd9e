#pragma once
// The kinds of play beyond standing: exchanges of one to five cards and the
// purchase of a sixth card. For the dealt hand of one situation the search
// tries each kind the rules offer, Exchange1 .. Exchange5 then SixthCard,
// and each of its candidates (which cards are thrown or kept) that the
// pruning rules admit; every candidate is valued over every rank multiset of
// its replacement cards (exchange_value.cpp). The best candidate over all
// kinds, with its outcome shares, is what the pass accumulates when it beats
// standing.
//
// Files: exchange_candidates.cpp (the kinds, their candidates and the best
// one), exchange_value.cpp (the value of one candidate), exchange_pruning.*
// (the rules of "оптимизация обменов"), sixth_card.* (six-card hands).
//
// The second and third exchange (further_exchange.cpp; the play of the hands
// they make in further_stage_play.cpp): each five-card hand
// after the first exchange, laid out in FinalHand and valued through the
// fold decision, may give up one more card when the rules offer it; the
// further exchange replaces the hand's value, outcomes and category where
// it is worth strictly more, and its gain is kept by the hand's shape in
// the candidate's secondShare and secondGain slots.
#include <array>
#include <cstdint>
#include <vector>

#include "common/channel_lines.h"
#include "common/random.h"
#include "stud_eval/cards.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_solver/box_tables.h"
#include "stud_solver/class_files/class_lines.h"
#include "stud_solver/exchange/exchange_pruning.h"
#include "stud_solver/exchange/exchange_situation.h"
#include "stud_solver/second_exchange.h"
#include "stud_solver/simplified_tables.h"
#include "stud_solver/situation_memo.h"
#include "stud_shared/pass_results.h"
#include "stud_solver/sixth_card.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

// Slots of the second-exchange statistics: 0 the whole hand, 1..18 by the
// HandShape of the hand the second exchange is made from.
constexpr int kSecondExchangeSlots = 19;
using SecondExchangeRow = std::array<double, kSecondExchangeSlots>;

// The value of a way of playing the hand and what it leads to, per unit of
// the situation's weight.
struct PlayShares {
  CategoryRow finalCategory{};        // the final hand's category
  SecondExchangeRow secondShare{};    // how often a second exchange follows
  SecondExchangeRow secondGain{};     // its gain
  CategoryRow win{}, loss{}, noGame{}, fold{};  // outcomes by the final hand's category
};

struct BestPlay {
  double ev = -100;  // antes, net of the kind's cost
  double m2 = 1;     // second moment of the result
  int kind = 0;      // StudKind of the best kind; 0 = none valued
  int first = 1, second = 1;
  PlayShares shares;
};

// Everything the search leaves for the accumulation and the strategy statistics.
struct ExchangeSearchResult {
  BestPlay best;
  // Per kind (StudKind Exchange1 .. SixthCard): its best candidate.
  std::array<double, 8> kindBestEv{};
  std::array<int, 8> kindBestFirst{};
  std::array<int, 8> kindBestSecond{};
  // The last candidate valued: its kind, the largest number of its kept
  // cards of one suit and that suit.
  int lastKind = 0, lastMaxSuitCount = 0, lastMaxSuit = 0;
  std::uint64_t evaluatorCalls = 0;  // of this situation
};

// The rank multisets of 1..5 new cards, in the order they are valued (the
// first card's rank varying slowest): built once per pass, read by every
// chunk.
struct ReplacementSets {
  struct Multiset {
    int ranks[5];  // non-decreasing
    int pairs;     // equal neighbours
  };
  std::vector<Multiset> bySize[6];
  ReplacementSets();
};

// The value of one candidate.
struct CandidateValue {
  bool valued = false;  // false: no replacement could be dealt
  double ev = 0, m2 = 0;
};

// Where a search writes the sample lines of its further exchanges (the
// second-stage class files and "exchange3.txt") when the pass writes class
// files: the unit's line buffer and sampling stream, and the dealer's open
// cards for the lines' tails.
struct FurtherLines {
  ChannelLines* lines = nullptr;
  Random* stream = nullptr;
  KbLineTail tail;            // open cards; the count and values are set per line
  int openRanksSeen = 0;      // cards of the open ranks in the player's hand
  bool remainingRanks = false;  // full information with several boxes
};

class ExchangeSearch {
 public:
  // For the passes of one number of boxes; `boxes` of this pass.
  ExchangeSearch(const StudBoxTables& tables, const ReplacementSets& sets, int boxes);
  ExchangeSearch(const ExchangeSearch&) = delete;
  ExchangeSearch& operator=(const ExchangeSearch&) = delete;

  // Does any kind of play beyond standing apply to the settings?
  bool anyKind() const { return anyKind_; }

  // Values every kind of play the settings offer for the situation.
  // `context` is the evaluator's context as standing play left it.
  // `lines`: where the further exchanges' sample lines go (none when null).
  const ExchangeSearchResult& search(const ExchangeSituation& situation, const DealerOutcomeContext& context,
                                     const SituationStreams& streams, UnitDiagnostics& diagnostics,
                                     FurtherLines* lines = nullptr);

  // One candidate of `kind` alone, valued as search() values it.
  CandidateValue valueOne(int kind, int first, int second, const ExchangeSituation& situation,
                          const DealerOutcomeContext& context, const SituationStreams& streams,
                          UnitDiagnostics& diagnostics);

 private:
  // What a kind of play (or a further exchange) pays and asks, by Bet size 0..10.
  struct KindTerms {
    int m = 0;              // new cards: the cards exchanged, 1 for the sixth card
    bool sixth = false;
    double cost = 0;
    int anteNotPaid = 0, blind = 0, secondExchange = 0;
    bool cheap = true;      // the largest Bet is at least three times the cost
    std::array<CategoryPays, 11> pays{};
    std::array<double, 11> royalPay{};
    std::array<int, 11> qualifier{};
    bool oneQualifier = true;  // the same qualifier at every Bet of the range
    // The win pays' least and most step from Bet to Bet over the range, by
    // category (the royal pay's last): what tells a value monotone in the Bet.
    std::array<double, kPayColumns + 1> leastPayStep{}, mostPayStep{};
    // The win pay of a category (kPayColumns: the royal pay) at a Bet.
    double winPay(int bet, int column) const { return column < kPayColumns ? pays[bet][column] : royalPay[bet]; }
  };
  // One candidate: its cards and its sums over the replacement cards.
  struct Candidate {
    int kind = 0, first = 1, second = 2;
    const KindTerms* terms = nullptr;
    int kept[5] = {}, keptRanks[5] = {}, keptCount = 0;  // kept cards in dealt order
    int discards[5] = {}, discardCount = 0;             // the cards thrown (real cards only)
    int maxSuit = 1, maxSuitCount = 0, flushSuit = 0;
    double weightSum = 0, evSum = 0, m2Sum = 0;
    PlayShares sums;  // weighted, not yet divided by weightSum
  };
  using Multiset = ReplacementSets::Multiset;
  // A final hand after the first exchange and its value: what a second
  // exchange starts from.
  struct FinalHand {
    int cards[7] = {};  // 1..5 (6 with the sixth card): kept cards, then the new ones
    int flushCount = 0, maxSuit = 0;
    double handValue = 0, doublePay = 0;
    int giveUpCard = 0;  // six cards: the card a further step gives up
    int flushNewRank = 0;  // Exchange1: the new card's rank when it took the flush suit
  };
  // A hand's result after the fold decision.
  struct HandPlay {
    double handValue = 0;
    double value = 0, m2 = 0;
    double wins = 0, losses = 0, noGame = 0;  // when it plays
    bool folds = false;
    int category = 0;
  };
  // The outcomes of a further exchange's hands, weighted, not divided.
  struct FurtherSums {
    CategoryRow category{}, win{}, loss{}, noGame{}, fold{};
    void add(const HandPlay& p, double weight);
    void add(const FurtherSums& other, double scale);
    // A hand of the stage: also its value and second moment into `value`.
    void add(const HandPlay& p, double weight, FurtherValue& value);
    // A later stage taken for a hand of this one: its value in place of the
    // hand's (`p` gets it), its final hands in place of the hand's.
    void addLater(HandPlay& p, const FurtherValue& later, const FurtherSums& laterSums, double weight,
                  FurtherValue& value);
  };

  // The dealer's side of a final hand depends on the candidate only through
  // the hand's value and double pay: the candidates of one kind draw the
  // same multisets from the same unseen cards. So, within one kind of one
  // situation, the Bet loop of a (multiset, value, double pay) is kept and
  // reused by the later candidates (not with returned discards, which make
  // the unseen cards the candidate's own).
  struct PlayedBet {
    double handValue = 0, doublePay = 0;
    double value = 0, m2 = 0;                     // at the best Bet
    double wins = 0, losses = 0, dealerNoGame = 0;  // the outcomes at that Bet
  };
  struct PlayedBets {
    std::uint32_t generation = 0;
    int count = 0;
    PlayedBet bets[4];
  };

  void begin(const ExchangeSituation& s, const DealerOutcomeContext& context, const SituationStreams& streams,
             UnitDiagnostics& diagnostics);
  bool kindApplies(int kind) const;
  void searchKind(int kind);
  CandidateValue evaluate(int kind, int first, int second, int index, Candidate& c);
  void layOut(int kind, int first, int second, Candidate& c) const;
  void startCandidate(Candidate& c, int index);
  void walkReplacements(Candidate& c);
  template <int M>
  void walkMultisets(Candidate& c);
  void valueDraw(Candidate& c, const Multiset& set, double weight, double poolRatio, int openRankNew);
  // The steps of valueDraw: how many suit alternatives the new cards have,
  // and their random suits (false: a rank has no card left).
  int drawAlternatives(const Candidate& c, const Multiset& set) const;
  bool drawNewSuits(const Candidate& c, const int* newRanks, int m, int alternatives, int* newSuits);
  void valueFinalHand(Candidate& c, double weight);
  HandPlay decide(const KindTerms& k, const PlayedBet& played) const;
  // A hand of five to seven cards that a further stage starts from or makes.
  struct CardHand {
    int cards[7] = {};  // any order
    int n = 0;
    int flushCount = 0, maxSuit = 1;
  };
  bool secondExchange(Candidate& c, double weight, HandPlay& play, FurtherSums& shares);
  bool fiveCardStage(Candidate& c, const CardHand& five, double handValue, int setAside, double weight,
                     HandPlay& play, FurtherSums& shares);
  double fiveCardValue(const CardHand& five) const;
  FurtherDraw thirdDraw(const FurtherDraw& second, const RankCounts& unseenAfter, const DealerSituation& pools,
                        bool tookFlush, int newRank) const;
  bool fiveCardThird(const SortedHand& next, const FurtherDraw& d3, int openRankNew, DealerOutcomeContext& third,
                     DealerQuery& thirdQuery, HandPlay& p, double w, FurtherSums& secondSums, FurtherValue& sums);
  // The sample line of a further exchange taken: `stage` 2 or 3; `seen`
  // the cards of the open ranks known, for the kb; `head` is built only
  // when the line is sampled.
  template <typename Head>
  void furtherLine(int stage, int classCode, bool fourSuited, double handValue, int seen, double action,
                   double alternative, const RankCounts& unseen, Head&& head);
  bool sixCardStages(Candidate& c, double weight, HandPlay& play, FurtherSums& shares);
  FurtherDraw secondDraw(const Candidate& c) const;
  DealerQuery stageQuery(int stage) const;
  void takeFurther(Candidate& c, double weight, int shapeSlot, const FurtherValue& v, const FurtherSums& sums,
                   HandPlay& play, FurtherSums& shares);
  HandPlay playFurtherHand(int stage, const FurtherHand& hand, int p0, int p1, DealerOutcomeContext& context,
                           DealerQuery& query);
  HandPlay playAtStage(int stage, double handValue, double doublePay, const RankCounts& unseenAfter, int openRankNew,
                       int p0, int p1, DealerOutcomeContext& context, DealerQuery& query);
  HandPlay playCardHand(int stage, const CardHand& hand, const RankCounts& unseenAfter, int openRankNew, int p0,
                        int p1, DealerOutcomeContext& context, DealerQuery& query, int* giveUpIndex);
  void playBets(const KindTerms& k, const DealerOutcomeContext& context, DealerQuery& query, PlayedBet& out);
  void playStageBets(int stage, const KindTerms& k, const DealerOutcomeContext& context, DealerQuery& query,
                     PlayedBet& out);
  // The value of a hand and its double pay.
  struct SevenCardValue {
    double handValue = -5, doublePay = 0;
  };
  // The value and double pay of six cards by the six-card rules, where no
  // card to give up is asked for (they do not depend on the unseen cards
  // then).
  SevenCardValue sixCardValue(const CardHand& hand);
  // "упрощенный алгоритм": whether its tables value the hands of `stage`
  // (0 the first decision, 1 the second exchange, 2 the third) after the
  // first kind `kind`, and the best Bet of the hand in `out` read from
  // them, `unseen` the cards left after the new ones.
  bool tabled(int stage, int kind) const { return t_.simplified && t_.simplified->covers(stage, kind); }
  void lookUpBets(int stage, int kind, const RankCounts& unseen, PlayedBet& out) const;
  void setDealerPools(const Candidate& c, int openRankNew, int sixthRank);
  void genericFlushValues();

  const StudBoxTables& t_;
  const StudSettings& o_;
  int boxes_;
  bool anyKind_ = false;
  const ReplacementSets& sets_;
  std::array<KindTerms, kStudKinds + 1> terms_{};  // by StudKind Exchange1 .. ThirdExchange
  CategoryPays noGamePays_{};
  FoldLosses foldAfter_{};
  SixCardRules sixRules_;

  // The situation being searched.
  const ExchangeSituation* s_ = nullptr;
  DealerOutcomeContext ctx_;
  DealerSituation standing_;  // the pools as standing play set them
  DealerQuery query_;
  QualifierCounts counts_{QualifierCounts::kKeepDeals};  // playBets' counts of the hand being valued
  SituationStreams streams_;
  UnitDiagnostics* diag_ = nullptr;
  FurtherLines* lines_ = nullptr;
  ExchangeSearchResult result_;
  bool genericDone_ = false;
  double genericFlushEv_ = 0, genericFlushM2_ = 0, genericStraightFlushEv_ = 0, genericStraightFlushM2_ = 0;

  // Work state of the candidate being valued.
  int firstKind_ = 0;         // its kind, the first of its stages
  RankCounts unseenRanks_{};  // the situation's, with a candidate's returned discards
  CardCounts unseenSuits_{};
  int unseenTotal_ = 0, poolA_ = 0, poolB_ = 0;
  RankCounts afterDraw_{};    // unseen after the replacement cards
  CardCounts drawSuits_{};    // suits left for random draws
  int unseenAfter_ = 0;       // unseen cards after the replacement cards
  Random random_;
  FinalHand hand_;

  std::vector<PlayedBets> playedBets_;  // by multiset
  std::uint32_t generation_ = 0;
  bool reuseBets_ = false;
  int multisetIndex_ = 0;
  int openRankNew_ = 0;  // new cards of the dealer's open ranks in the draw being valued

  // The further stages: the Bet loops of the situation being searched by
  // (stage, hand value, double pay, estimate of the dealer's suit, pools,
  // unseen cards), and the values of six cards of any situation by the open
  // rank, the six cards and their flush count and suit; reserved only when
  // the rules offer such a stage.
  SituationMemo<6, PlayedBet> stageBets_;
  KeyedCache<SevenCardValue> sixCardValues_;
  // The best five of seven cards without a flush: the rows of the
  // situation's open rank (null without a seventh card).
  const SevenCardValues::Best* sevenRows_ = nullptr;
};

}  // namespace ps
