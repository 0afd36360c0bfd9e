#pragma once
// Label tables of the stud solver's strategy files and per-class files: short
// fixed-width texts for hand codes, ranges of two ranks, of two counts and of
// two hand-category marks, and the two-character card names. Each
// computation owns its tables and builds them at its start
// (ComputeStudGame): nothing carries over from an earlier computation.
#include <array>
#include <string>
#include <string_view>

#include "stud_shared/hand_labels.h"

namespace ps {

// Rank letters indexed from 0 ("-", "-", "2" .. "A", "+"), then the eleven
// two-character category marks, then a blank.
inline constexpr const char* kStudRankLetters = "--23456789TJQKA+x AKp 2p3 s f fhk sf- ";
static_assert(std::string_view(kStudRankLetters).substr(2, 13) == kRankLetters);

class StudLabelTables {
 public:
  // Sets every cell a computation start sets (the hand codes, rank pairs
  // and card names the two stud games share, the count and category ranges
  // and the category marks).
  void build();
  // When the standing qualifier is a pair above twos, cells 1..5 of the hand
  // codes become the high-card counts "x1" .. "x5".
  void markHighCardCounts();
  // The hand codes, rank pairs and card names the two stud games share.
  HandLabelTables& hands() { return hands_; }

  const std::string& handCode(int code) const { return hands_.handCode(code); }
  const std::string& rankPair(int low, int high) const { return hands_.rankPair(low, high); }
  const std::string& countPair(int low, int high) const { return countPair_.at(low + 28 * high); }
  const std::string& categoryPair(int low, int high) const { return categoryPair_.at(low + 11 * high); }
  const std::string& categoryMark(int category) const { return categoryMark_.at(category); }
  // The name of a card code; code 0 is two blanks.
  const std::string& cardName(int code) const { return hands_.cardName(code); }

 private:
  HandLabelTables hands_;
  std::array<std::string, 28 * 28> countPair_{};  // 5 characters
  std::array<std::string, 11 * 11> categoryPair_{};  // 5 characters
  std::array<std::string, 11> categoryMark_{};    // 2 characters
};

}  // namespace ps
