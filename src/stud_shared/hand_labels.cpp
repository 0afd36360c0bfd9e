/*
 * Fills the label lookup tables once per computation start: minimal-hand codes padded to five
 * characters, rank pairs built from rank letters, and card names. Entries that build does not set
 * stay empty. markHighCardCounts only writes codes 1..5, which build leaves untouched.
 */
#include "stud_shared/hand_labels.h"

#include "stud_eval/hand_values.h"

namespace ps {

namespace {

// resize both pads short texts and cuts long ones, so every label is exactly width characters;
// "10-10" fills all 5.
std::string padRight(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

}  // namespace

void HandLabelTables::build(Game game) {
  auto code = [this](int c, const char* text) { handCode_[c] = padRight(text, 5); };
  code(0, " x");
  // The stud game names codes 4..6 "Ax", 7..12 "A7".."AQ" and 13 "x"; the joker game names all of
  // 4..13 "x".
  if (game == Game::Stud) {
    // The stud dealer may qualify with an ace and a given second card.
    for (int c = 4; c <= 6; ++c) code(c, "Ax");
    static const char* const aceHigh[] = {"A7", "A8", "A9", "A10", "AJ", "AQ"};
    for (int c = 7; c <= 12; ++c) code(c, aceHigh[c - 7]);
    code(13, "x");
  } else {
    for (int c = 4; c <= 13; ++c) code(c, "x");
  }
  for (int c = 100; c <= 105; ++c) code(c, "AKx");
  static const char* const aceKing[] = {"AK6", "AK7", "AK8", "AK9", "AK10", "AKJ", "AKQ"};
  for (int c = 106; c <= 112; ++c) code(c, aceKing[c - 106]);
  code(113, "AKx");
  code(200, " -");
  code(201, " -");
  static const char* const pairs[] = {"2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8",
                                      "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A"};
  // Codes 202..214 index the 13 pair texts through their offset from kPairOfTwos, so 210 prints
  // "10-10".
  for (int c = kPairOfTwos; c <= kPairOfAces; ++c) code(c, pairs[c - kPairOfTwos]);
  code(215, " -");
  code(216, " *");
  code(999, " -");

  const std::string_view letters = kJokerRankLetters;  // the stud game's too for the codes 0..14
  for (int i = 0; i <= 14; ++i)
    for (int j = 0; j <= 14; ++j)
      rankPair_[i][j] = i <= j && i >= 2 ? std::string{letters[i], '-', letters[j]} : " - ";

  cardName_[0] = "  ";
  // Card codes 10 × rank + suit run from 21 to 144, below the joker codes 150..154 that the
  // table's 155 cells also cover.
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) cardName_[10 * r + s] = ps::cardName(10 * r + s);
  if (game == Game::Joker)
    for (int c = 150; c <= 154; ++c) cardName_[c] = "jo";
}

void HandLabelTables::markHighCardCounts() {
  static const char* const counts[] = {"x1", "x2", "x3", "x4", "x5"};
  for (int c = 1; c <= 5; ++c) handCode_[c] = padRight(counts[c - 1], 5);
}

}  // namespace ps
