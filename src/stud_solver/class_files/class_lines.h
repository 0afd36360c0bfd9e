#pragma once
// The lines of the per-class sample files (class_files.h): one line per
// sampled decision in which an exchange, a sixth card or a further exchange
// beat the play it was compared with.
//
// A line: the cards kept, the exchange group (" (" + the cards given up +
// ")", or a fixed text when nothing is given up), with open dealer cards
// " |" and their cards, with one or two open cards a count (kb), then the
// value of the action and of its alternative in percent of the ante (F8.2).
// Cards are their two-character names right-aligned in three characters,
// the empty card (code 0) three blanks. A remaining-ranks line (three
// blanks, then the unseen cards of the ranks 2 .. A, I2 each) may follow.
#include <string>

#include "common/random.h"
#include "common/stream_keys.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_shared/pass_results.h"

namespace ps {

// The fixed exchange group of a line that gives up no card, by stage.
inline constexpr const char* kStage1KeepAll = " ()";    // the sixth card on the dealt hand
inline constexpr const char* kStage2KeepAll = " ( )";   // the sixth card after a first exchange, the seventh
inline constexpr const char* kStage3KeepAll = " (  )";  // the sixth card bought before the third exchange

// The head of a line: the cards kept and the cards given up, each list in
// hand order (card codes, 0 for the empty card).
struct KbLineHead {
  const int* kept = nullptr;
  int keptCount = 0;
  const int* givenUp = nullptr;
  int givenUpCount = 0;
  const char* keepAllGroup = kStage1KeepAll;  // the group when givenUpCount is 0
};

// The tail: the dealer's open cards in descending rank order with their
// suits, the count (written with one or two open cards) and the two values
// in antes.
struct KbLineTail {
  int openCards[6] = {};  // 1..openCount
  int openCount = 0;
  int count = 0;
  double actionValue = 0, alternativeValue = 0;
};

std::string kbClassLine(const KbLineHead& head, const KbLineTail& tail);
// Ranks 2 .. 14 of `unseen`.
std::string remainingRanksLine(const RankCounts& unseen);

// kb of a line: the cards of the open ranks known to be out, limited to 6,
// with one or two open dealer cards; 0 otherwise.
inline int lineKb(int openDealerCards, int seen) {
  if (openDealerCards < 1 || openDealerCards > 2) return 0;
  return seen < 6 ? seen : 6;
}

// The class code (100 .. 500) of a hand of this HandShape; a pair above or
// level with the dealer's first open rank `b1` (0: none open) splits into
// "Pair+" and "Pair=" by the hand value.
int kbClassCode(HandShape shape, double handValue, int b1);

// Sampling: the share of the decisions written. `u` is uniform in (0, 1),
// one draw per decision; the same draw meets every threshold. With three,
// four or five open dealer cards 0.25, 0.0625, 0.02; then by the stage:
//   stage 1: four or five suited cards: 0.02 below a pair, 0.1 below a
//            straight, 0.33 from a straight up;
//   stage 2: four suited cards that stay: 0.002 below a pair, 0.006 from a
//            pair up; else 0.1;
//   stage 3: the same as stage 2 with a tenth of each threshold.
bool sampleDealtLine(double u, int openDealerCards, bool suited, double handValue);
bool sampleSecondStageLine(double u, int openDealerCards, bool fourSuited, double handValue);
bool sampleThirdExchangeLine(double u, int openDealerCards, bool fourSuited, double handValue);

// The stream the sampling of a unit draws from: its own, apart from every
// stream that deals or values, so that writing files never moves a figure.
inline Random classLineStream(std::uint64_t seed, std::uint64_t unit) {
  return Random::forChunk(taggedKey(seed, kClassLineSamplingTag), unit);
}

// Stage 2 and the third exchange: their heads by the hand the further
// exchange starts from. Positions are 1-based into `hand`.
//
// Stage 2, after a first exchange (five cards): one card given up at
// `giveUp`, with `setAside` (a card taken out of a six-card hand before, 0:
// none) written before it; `giveUp` 0 keeps all five (the sixth card bought).
// After a sixth card (six cards): one card given up at `giveUp`, or 0 for
// the seventh card (all six kept).
std::string secondStageHead(const int* hand, int handSize, int giveUp, int setAside);
// The third exchange: one card given up at `giveUp` of a five- or six-card
// hand (of six, the first five others are shown), or, with `giveUp` 0, all
// six cards of a hand that bought its sixth card.
std::string thirdExchangeHead(const int* hand, int handSize, int giveUp);
// The line from a head built above.
std::string kbClassLine(const std::string& head, const KbLineTail& tail);

}  // namespace ps
