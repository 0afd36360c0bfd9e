/*
 * Formats the lines of the per-class sample files with Record and decides which decisions are
 * sampled. A head comes either from lists of kept and given-up cards or from a string built by
 * secondStageHead or thirdExchangeHead. Both kinds of head pass through the string kbClassLine,
 * which adds the dealer's open cards, the kb count and the two values. The sampling functions test
 * one uniform draw against a threshold set by the number of open dealer cards, then against one
 * set by stage, suits and hand value.
 */
#include "stud_solver/class_files/class_lines.h"

#include "common/record.h"
#include "stud_eval/cards.h"

namespace ps {

namespace {

void card(Record& r, int code) { r.A(cardName(code), 3); }  // code 0: three blanks

void cards(Record& r, const int* codes, int n) {
  for (int i = 0; i < n; ++i) card(r, codes[i]);
}

// The thresholds of three, four and five open dealer cards.
bool sampleOpenCards(double u, int openDealerCards) {
  switch (openDealerCards) {
    case 3: return u <= 0.25;
    case 4: return u <= 0.0625;
    case 5: return u <= 0.02;
    // With no, one or two open dealer cards this step passes every draw.
    default: return true;
  }
}

bool sampleFurtherExchange(double u, int openDealerCards, bool fourSuited, double handValue, double scale) {
  if (!sampleOpenCards(u, openDealerCards)) return false;
  if (!fourSuited) return u <= 0.1 * scale;
  // With scale 0.1 (the third exchange), a four-suited hand below 200 passes only at u ≤ 0.0002.
  return u <= (handValue < 200 ? 0.002 : 0.006) * scale;
}

// The cards of `hand` but the one at `giveUp`, then " (", `setAside` (when
// not 0) and that card, ")"; with `giveUp` 0 every card, then `keepAll`.
std::string oneCardHead(const int* hand, int handSize, int giveUp, int setAside, const char* keepAll) {
  Record r;
  for (int i = 1; i <= handSize; ++i)
    if (i != giveUp) card(r, hand[i]);
  if (giveUp == 0) {
    // Nothing is given up: every card, then the stage's fixed group text.
    r.A(keepAll);
  } else {
    r.A(" (");
    // The set-aside card is written inside the parentheses, before the card given up.
    if (setAside != 0) card(r, setAside);
    card(r, hand[giveUp]);
    r.A(")");
  }
  return r.str();
}

}  // namespace

std::string kbClassLine(const KbLineHead& head, const KbLineTail& tail) {
  Record r;
  cards(r, head.kept, head.keptCount);
  if (head.givenUpCount == 0) {
    r.A(head.keepAllGroup);
  } else {
    r.A(" (");
    cards(r, head.givenUp, head.givenUpCount);
    r.A(")");
  }
  return kbClassLine(r.str(), tail);
}

std::string kbClassLine(const std::string& head, const KbLineTail& tail) {
  Record r;
  r.A(head);
  if (tail.openCount >= 1) {
    // Without open dealer cards the line goes straight from the head to the two values.
    r.A(" |");
    cards(r, tail.openCards + 1, tail.openCount);
    // The count is written only with one or two open cards, the cases where lineKb gives a kb
    // above 0.
    if (tail.openCount <= 2) r.I(tail.count, 3);
  }
  // Values are in antes and are written times 100, so 0.1234 becomes "   12.34".
  r.F(100 * tail.actionValue, 8, 2).F(100 * tail.alternativeValue, 8, 2);
  return r.str();
}

std::string remainingRanksLine(const RankCounts& unseen) {
  Record r;
  r.X(3);
  // Thirteen counts, ranks 2 to 14, two characters each.
  for (int rank = 2; rank <= 14; ++rank) r.I(unseen[rank], 2);
  return r.str();
}

int kbClassCode(HandShape shape, double handValue, int b1) {
  switch (shape) {
    case FourStraightFlushNoPair: return 140;
    case FourFlushNoPair: return 130;
    case TwoWayStraightNoPair: return 120;
    case OneWayStraightNoPair: return 110;
    case OtherNoPair: return 100;
    case FourStraightFlushWithPair: return 250;
    case FourFlushWithPair: return 230;
    case TwoWayStraightWithPair: return 220;
    case OneWayStraightWithPair: return 210;
    case LowPair: return 200;
    // The hand value is truncated and compared with 200 + b1. With b1 = 10, 212.5 gives 212 > 210,
    // so 240 "Pair+"; 210.7 gives 210, so 260 "Pair=".
    case HighOrEqualPair: return static_cast<int>(handValue) > 200 + b1 ? 240 : 260;
    case TwoPairsShape: return 300;
    case TripsShape: return 400;
    // Any other shape shares code 500.
    default: return 500;
  }
}

bool sampleDealtLine(double u, int openDealerCards, bool suited, double handValue) {
  if (!sampleOpenCards(u, openDealerCards)) return false;
  // An unsuited hand is always written once the open-card step passes.
  if (!suited) return true;
  // Both steps test the same u, so the smaller threshold decides. With four open cards (0.0625)
  // and a suited hand worth 300 (0.1), only u ≤ 0.0625 writes.
  return u <= (handValue < 200 ? 0.02 : handValue < 500 ? 0.1 : 0.33);
}

bool sampleSecondStageLine(double u, int openDealerCards, bool fourSuited, double handValue) {
  return sampleFurtherExchange(u, openDealerCards, fourSuited, handValue, 1.0);
}

bool sampleThirdExchangeLine(double u, int openDealerCards, bool fourSuited, double handValue) {
  return sampleFurtherExchange(u, openDealerCards, fourSuited, handValue, 0.1);
}

std::string secondStageHead(const int* hand, int handSize, int giveUp, int setAside) {
  return oneCardHead(hand, handSize, giveUp, setAside, kStage2KeepAll);
}

std::string thirdExchangeHead(const int* hand, int handSize, int giveUp) {
  return oneCardHead(hand, handSize, giveUp, 0, kStage3KeepAll);
}

}  // namespace ps
