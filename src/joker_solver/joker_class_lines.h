#pragma once
// The hand class of a dealt hand in the joker game: one decision tree gives
// both its row of the exchange statistics (a HandShape, 1..23) and the
// class file its sample lines go to; the kb of a situation; and the sample
// line of a situation whose exchange or sixth card beats standing.
//
// A line: the kept cards, the thrown cards in parentheses (three blanks in
// their place for the sixth card), with an open dealer card " |", that card
// and the kb, then the two values in percent of the ante (the play and
// standing), three blanks, "jo=" and the joker's card. 42 characters, 50
// with an open card.
#include <string>

#include "common/channel_lines.h"

namespace ps {

struct JokerSettings;

// The shapes of a hand with a joker, after the rows shared with the stud
// game (pass_results.h).
enum JokerHandShape : int {
  JokerThreeFlushShape = 19,
  JokerThreeStraightShape,
  JokerHighCardShape,
  JokerPairShape,
  JokerOtherShape,
};

struct JokerDealtHand {
  const int* hand = nullptr;    // card codes in drawing order (jokers 150)
  const int* sorted = nullptr;  // R1..R5: rank codes descending, jokers (15) first
  double value = 0;             // V
  int suitClass = 1;            // 1: no four natural cards of a suit, 2: four, 3: all
  int offPosition = 0;          // suit class 2: the position (1..5) of the card not of the four's suit
  int openRank = 0;             // B: 0 none, 2..14, 15 a joker
  bool sixthCardOffered = false;
};

struct JokerHandClass {
  int shape = 0;      // row of the exchange statistics
  int classCode = 0;  // the class file's code (100 .. 650)
};

JokerHandClass jokerHandClass(const JokerDealtHand& h);

// The kb of a situation as the class lines count it: the cards the player
// knows to be out among those that go with the open card. `seenOpenRank`
// counts the open rank's cards in the hand and in the other boxes, `jokersOut`
// the jokers known to be out of the dealer's deck.
int jokerClassLineKb(const JokerSettings& o, int openRank, int seenOpenRank, int jokersOut, int openCardMayBeJoker);

// Whether a situation's line is sampled: every one of suit class 1, else
// 2 % without a pair and 10 % with one, by u uniform in (0, 1).
bool jokerClassLineSampled(int suitClass, double value, double u);

struct JokerClassLine {
  const int* hand = nullptr;  // drawing order
  int kind = 1;               // 1..5 cards exchanged, 6 the sixth card
  int first = 1, second = 1;  // the play's positions (candidatePositions())
  bool openCard = false;
  int openCardCode = 0;  // 10 x rank + suit of the open card
  int kb = 0;
  double playValue = 0, standValue = 0;  // fractions of the ante
  int jokerRank = 14;
};

// Appends the line to `out` (no line end).
void appendJokerClassLine(std::string& out, const JokerClassLine& line);

// "   " and the unseen cards of ranks 2..14 and of the jokers, 2 wide each.
void appendRemainingRanks(std::string& out, const int* dealerDeck);

}  // namespace ps
