#include "stud_solver/stud_labels.h"

#include <cstring>

namespace ps {

namespace {

std::string padRight(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  if (s.size() > width) s.resize(width);
  return s;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void StudLabelTables::build() {
  auto code = [this](int c, const char* text) { handCode_[c] = padRight(text, 5); };
  code(0, " x");
  for (int c = 4; c <= 6; ++c) code(c, "Ax");
  static const char* const aceHigh[] = {"A7", "A8", "A9", "A10", "AJ", "AQ"};
  for (int c = 7; c <= 12; ++c) code(c, aceHigh[c - 7]);
  code(13, "x");
  for (int c = 100; c <= 105; ++c) code(c, "AKx");
  static const char* const aceKing[] = {"AK6", "AK7", "AK8", "AK9", "AK10", "AKJ", "AKQ"};
  for (int c = 106; c <= 112; ++c) code(c, aceKing[c - 106]);
  code(113, "AKx");
  code(200, " -");
  code(201, " -");
  static const char* const pairs[] = {"2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8",
                                      "9-9", "10-10", "J-J", "Q-Q", "K-K", "A-A"};
  for (int c = 202; c <= 214; ++c) code(c, pairs[c - 202]);
  code(215, " -");
  code(216, " *");
  code(999, " -");

  for (int j = 0; j <= 14; ++j)
    for (int i = 0; i <= 14; ++i) {
      std::string cell = " - ";
      if (i <= j && i > 1 && j > 1) cell = {kStudRankLetters[i], '-', kStudRankLetters[j]};
      rankPair_[i + 16 * j] = cell;
    }

  for (int j = 0; j <= 27; ++j)
    for (int i = 0; i <= 27; ++i) {
      std::string cell = " -";
      if (i <= j && i > 4 && j > 4) cell = std::to_string(i) + "-" + std::to_string(j);
      countPair_[i + 28 * j] = padRight(cell, 5);
    }

  for (int k = 0; k <= 10; ++k) categoryMark_[k] = std::string(kStudRankLetters + 16 + 2 * k, 2);
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i) {
      std::string cell = " -";
      if (i <= j && !(i == 10 && j == 10))
        cell = trimRight(categoryMark_[i]) + "-" + trimRight(categoryMark_[j]);
      categoryPair_[i + 11 * j] = padRight(cell, 5);
    }

  static const char suits[] = "scdh";
  for (int r = 2; r <= 14; ++r)
    for (int s = 1; s <= 4; ++s) cardName_[10 * r + s] = {kStudRankLetters[r], suits[s - 1]};
  cardName_[0] = "  ";
}

void StudLabelTables::markHighCardCounts() {
  static const char* const counts[] = {"x1", "x2", "x3", "x4", "x5"};
  for (int c = 1; c <= 5; ++c) handCode_[c] = padRight(counts[c - 1], 5);
}

}  // namespace ps
