/*
 * Fills the label tables of StudLabelTables: the stud hand labels first, then five-character text
 * cells for ranges of two-rank sums and of categories, looked up later by a low and a high index.
 */
#include "stud_solver/stud_labels.h"

namespace ps {

namespace {

// Pads with spaces or cuts to exactly `width`, so every cell has a fixed width.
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
  hands_.build(HandLabelTables::Game::Stud);

  for (int j = 0; j <= 27; ++j)
    for (int i = 0; i <= 27; ++i) {
      std::string cell = " -";
      // Two-rank sums start at 5 (2+3), so indexes up to 4 and any pair with low above high print
      // " -". For example, i = 7 and j = 15 give "7-15 ".
      if (i <= j && i > 4 && j > 4) cell = std::to_string(i) + "-" + std::to_string(j);
      countPair_[i + 28 * j] = padRight(cell, 5);
    }

  for (int k = 0; k <= 10; ++k) categoryMark_[k] = std::string(kStudRankLetters + 16 + 2 * k, 2);
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i) {
      std::string cell = " -";
      // This has the same shape as the count pairs, indexed i + 11 * j, except that the pair (10,
      // 10) stays " -".
      if (i <= j && !(i == 10 && j == 10))
        cell = trimRight(categoryMark_[i]) + "-" + trimRight(categoryMark_[j]);
      categoryPair_[i + 11 * j] = padRight(cell, 5);
    }
}

void StudLabelTables::markHighCardCounts() { hands_.markHighCardCounts(); }

}  // namespace ps
