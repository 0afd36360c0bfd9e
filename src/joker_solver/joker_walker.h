#pragma once
// The situation walker of the joker game: the work state of one unit of a
// pass (one repeat, one joker rank, one open rank of the dealer and one
// slice of the player's rank patterns, with the unit's own random stream).
// For each rank pattern it weighs the card combinations, splits the weight
// over suit classes (natural cards not four of a suit, all but one of a
// suit, all of a suit) and deals one suit assignment per class, the open
// card's suit, the cards a short deck lacks and the other boxes' cards, in
// a fixed order from the unit's stream; then it counts the dealer's
// outcome, values standing and adds the situation into the pass's sums.
//
// Files: joker_walker.cpp (patterns, weights, suit classes and the deal),
// joker_standing.cpp (the dealer's count, standing and the sums). Each
// kind of play to come (the exchanges, the sixth card) is valued by member
// functions of its own, called from situation() after standing(); any
// draw it makes comes from optionStream(), keyed by the situation and the
// option, never from the unit's stream, so that adding a kind of play moves
// no other draw. The strategy-table sums are logged by strategySums()
// (joker_strategy_records.h) after the situation is classified.
#include <cstdint>
#include <string>

#include "common/channel_lines.h"
#include "common/parallel.h"
#include "common/random.h"
#include "common/sums_log.h"
#include "joker_solver/joker_dealer.h"
#include "stud_shared/unit_diagnostics.h"
#include "joker_solver/joker_exchange.h"
#include "joker_solver/joker_hand_values.h"
#include "joker_solver/joker_pass_setup.h"
#include "joker_solver/joker_pass_tables.h"
#include "joker_solver/joker_strategy_sums.h"
#include "stud_shared/pass_results.h"

namespace ps {

// One suit class of a rank pattern: its share of the pattern's weight, the
// off-suit positions (class 2, in drawing order; 0: no off-suit card) and
// whether its natural cards are all of one suit (the flush value).
struct JokerSuitClass {
  int number = 1;            // 1, 2 or 3
  double share = 1;          // of the pattern's weight, per off-suit position
  int firstOff = 0, lastOff = 0;
  bool flush = false;
};

// The suit classes of a rank pattern (codes sorted descending, jokers
// first): `count` classes in `classes`.
struct JokerSuitClasses {
  int count = 0;
  JokerSuitClass classes[3];
  int situations() const;  // suit assignments dealt: one per class and off-suit position
};
JokerSuitClasses jokerSuitClasses(const JokerSettings& o, int jokerRank, const int* sorted);

// The value of a dealt hand of a suit class: the flush value when its
// natural cards are of one suit. A joker makes a straight flush only under
// "j + 4 на с-флеш=" "с-флеш"; otherwise the joker stands as a card of its
// rank only as a spade, so four natural cards of another suit with it are
// a flush (600) whatever the table makes of them.
double jokerDealtValue(const JokerSettings& o, const JokerSuitClass& c, double plainValue, double flushValue,
                       int jokers, int naturalSuit);

class JokerWalker {
 public:
  // With `classLines` the sample lines of the class files are added there
  // (sampled from a stream of their own, so they move no other draw); with
  // `strategyLog` the situations' additions to the strategy sums `strategy`
  // (whose shapes name the cells) are logged there.
  JokerWalker(const JokerPassTables& t, std::uint64_t seed, std::uint64_t unit, int jokerRank, int openRank,
              StudPassSums& sums, DiagnosticLines& diagnostics, ChannelLines* classLines = nullptr,
              const JokerStrategySums* strategy = nullptr, SumsLog* strategyLog = nullptr);

  // The dealer's counts of the kinds of play read from and kept in `memo`
  // (null: none).
  void useCountMemo(JokerPlainCountMemo* memo) { exchange_.useCountMemo(memo); }
  // Every rank pattern whose two lowest ranks are a1 <= a2.
  void walkSlice(int a1, int a2);

 private:
  void rankPattern(const int* ascending);
  double patternWeight() const;
  void drawingOrder();
  // The share of the pattern that its suit classes can deal (1 when every
  // class can), and which of its situations they are.
  double dealableShare();
  void situation(const JokerSuitClass& c, int offPosition, bool dealable);
  bool dealHand(const JokerSuitClass& c, int offPosition);
  bool dealClassOne();
  bool dealSuited(int suit, int offPosition, SuitMask offSuits);
  bool dealOpenAndMissing();
  void dealOtherBoxes();
  void standing();
  // The dealt hand as the exchange search and the strategy sums read it.
  void describeDealt();
  void exchanges();
  void accumulate();
  // The hand class: its row of the exchange statistics (shape_) and, when
  // the play beats standing, its sample line.
  void classify();
  void classLine(int classCode);
  void strategySums();
  // A suit of `suits` drawn from the unit's stream (0: none).
  int drawSuit(SuitMask suits);

  const JokerPassTables& t_;
  const JokerPassSetup& s_;
  const JokerSettings& o_;
  Random rnd_;  // the unit's stream: the deal of every situation
  // The streams of the options valued in a situation (the exchange
  // candidates): keyed by the unit, the situation's number in it and the
  // option.
  SituationStreams streams_;
  StudPassSums& sums_;
  UnitDiagnostics diag_;
  const int jokerRank_, openRank_;
  const int openCardMayBeJoker_;
  SuitMask startSuits_[16] = {};  // the suits of each rank before a deal

  // Per rank pattern.
  int sorted_[5] = {};     // codes descending, jokers first
  int order_[5] = {};      // the drawing order: jokers, grouped cards, single cards
  int own_[16] = {};       // the player's cards per code
  int jokers_ = 0;
  int deckLeft_[16] = {};  // unseen by the player: after the open card and the hand
  int unseen_ = 0;
  double patternWeight_ = 0;
  double plainValue_ = 0, flushValue_ = 0;
  JokerSuitClasses classes_;
  unsigned dealable_ = 0;   // by situation of the pattern, in the order they are dealt
  double shareScale_ = 1;   // the classes dealt take the share of those that cannot be

  // Per situation.
  double weight_ = 0;
  int hand_[5] = {};       // card codes in drawing order (jokers 150)
  int naturalSuit_ = 0;    // the suit of the suited natural cards (classes 2 and 3)
  int suitClass_ = 1, offPosition_ = 0;
  SuitMask suits_[16] = {};
  int openSuit_ = 1;
  int dealerDeck_[16] = {};
  int openRankSeen_ = 0, otherSeen_ = 0, jokersSeen_ = 0, unseenNow_ = 0;
  double playerValue_ = 0;

  // Standing.
  JokerDealerCounter counter_;
  JokerDealerOutcome outcome_;
  double standValue_ = 0, standMoment_ = 0;
  double betValue_ = 0;  // the bet with insurance and purchase, before the fold
  double standWin_ = 0, standLoss_ = 0, standNoGame_ = 0, standFold_ = 0;
  int shape_ = 0;  // the dealt hand's row of the exchange statistics (JokerHandShape)
  JokerUnseenFigures figures_;  // of the dealt hand, after the other boxes

  JokerExchangeSituation dealt_;
  // The kinds of play: the best one when it beats standing, else null.
  JokerExchangeSearch exchange_;
  const JokerPlay* played_ = nullptr;
  const JokerExchangeResult* searched_ = nullptr;  // the search of the situation, null when none ran

  ChannelLines* classLines_;
  const JokerStrategySums* strategy_;
  SumsLog* strategyLog_;
};

}  // namespace ps
