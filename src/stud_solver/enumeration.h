#pragma once
// What a pass enumerates: the combinations of the dealer's open ranks and,
// for each, the player's rank patterns by shape and first rank (a slice).
#include <vector>

#include "stud_solver/stud_settings.h"

namespace ps {

// The open ranks of one situation: as enumerated, and sorted non-increasing.
struct OpenCombo {
  int ranks[6] = {0, 0, 0, 0, 0, 0};   // 1..5, 0 = not open
  int sorted[6] = {0, 0, 0, 0, 0, 0};  // 1..5
};

// Every combination of open ranks of the settings, in enumeration order:
// the first open rank 2..14 (or the fixed dealer card), each further one
// from 2 up to the previous one. One empty combination without open cards.
std::vector<OpenCombo> openCombos(const StudSettings& o);

// Every rank pattern of shape s (0 all different .. 6 five of a kind) whose
// first rank is r1, as the player's ranks r[1..playerCards] (each pattern
// once; with a fixed player card only shape 0 enumerates, the fixed card last).
template <typename Emit>
void forEachRankPattern(const StudSettings& o, int s, int r1, Emit&& emit) {
  const int p = o.playerCards;
  int r[6] = {0, r1, 0, 0, 0, 0};
  const bool five = p == 5;
  if (o.playerFixedCard) {
    if (s != 0) return;
    // The other ranks form a non-decreasing multiset; the last card is the fixed one.
    for (r[2] = r1; r[2] <= 14; ++r[2])
      for (r[3] = r[2]; r[3] <= 14; ++r[3]) {
        if (five) {
          for (r[4] = r[3]; r[4] <= 14; ++r[4]) {
            r[5] = o.playerFixedCard;
            emit(r);
          }
        } else {
          r[4] = o.playerFixedCard;
          emit(r);
        }
      }
    return;
  }
  switch (s) {
    case 0:
      if (r1 > 15 - p) return;
      for (r[2] = r1 + 1; r[2] <= 14; ++r[2])
        for (r[3] = r[2] + 1; r[3] <= 14; ++r[3])
          for (r[4] = r[3] + 1; r[4] <= 14; ++r[4]) {
            if (!five) { emit(r); continue; }
            for (r[5] = r[4] + 1; r[5] <= 14; ++r[5]) emit(r);
          }
      return;
    case 1:
      r[2] = r1;
      for (r[3] = 2; r[3] <= 17 - p; ++r[3]) {
        if (r[3] == r1) continue;
        for (r[4] = r[3] + 1; r[4] <= 14; ++r[4]) {
          if (r[4] == r1) continue;
          if (!five) { emit(r); continue; }
          for (r[5] = r[4] + 1; r[5] <= 14; ++r[5])
            if (r[5] != r1) emit(r);
        }
      }
      return;
    case 2:
      r[2] = r1;
      for (r[3] = r1 + 1; r[3] <= 14; ++r[3]) {
        r[4] = r[3];
        if (!five) { emit(r); continue; }
        for (r[5] = 2; r[5] <= 14; ++r[5])
          if (r[5] != r1 && r[5] != r[4]) emit(r);
      }
      return;
    case 3:
      r[2] = r[3] = r1;
      for (r[4] = 2; r[4] <= 14; ++r[4]) {
        if (r[4] == r1) continue;
        if (!five) { emit(r); continue; }
        for (r[5] = r[4] + 1; r[5] <= 14; ++r[5])
          if (r[5] != r1) emit(r);
      }
      return;
    case 4:
      if (!five) return;
      r[2] = r[3] = r1;
      for (r[4] = 2; r[4] <= 14; ++r[4]) {
        if (r[4] == r1) continue;
        r[5] = r[4];
        emit(r);
      }
      return;
    case 5:
      r[2] = r[3] = r[4] = r1;
      if (!five) { emit(r); return; }
      for (r[5] = 2; r[5] <= 14; ++r[5])
        if (r[5] != r1) emit(r);
      return;
    case 6:
      if (!five) return;
      r[2] = r[3] = r[4] = r[5] = r1;
      emit(r);
      return;
    default: return;
  }
}

// The groups of equal ranks of a hand: ranks 1..p non-increasing.
struct RankGroups {
  int pairCount = 0;        // equal neighbours
  int pairedCardCount = 0;  // cards whose rank occurs more than once
  int pairedFirst[6] = {};  // 1..5: the paired ranks first, then the single ones (0 past the hand)
};
RankGroups rankGroups(const int* ranks, int p);

// The suit patterns a dealt rank pattern admits (1 no four cards of a suit,
// 2 four of one suit (all four with four cards), 3 a flush): their count,
// by the number of decks and the pattern's paired cards and equal
// neighbours.
int suitPatternCount(int deckCount, int playerCards, int pairedCardCount, int pairCount);
// The odd-card cases of suit pattern f: with four of a suit in five cards,
// which card is off the suit (1 in every other pattern).
int oddCardCaseCount(int deckCount, int playerCards, int pairedCardCount, int f);
// The position, paired cards first, of the card off the suit in odd-card
// case x.
inline int offSuitPosition(int pairedCardCount, int x) {
  return (pairedCardCount == 0 || x == 1) ? x : pairedCardCount == 2 ? x + 1 : x + 2;
}

// The work of the slice (s, r1) of the enumeration, only to cut a pass into
// chunks of similar size: its rank patterns, those without a pair counting
// more for their several suit patterns.
double sliceWork(const StudSettings& o, int s, int r1);

}  // namespace ps
