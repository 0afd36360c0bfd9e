#pragma once
// The diagnostic lines of one unit of a pass ("karaul", "snos=0", ...):
// buffered with the chunk's lines, written in chunk order, and capped per
// unit so that a systematic inconsistency cannot flood the text window.
#include <string>

#include "common/parallel.h"

namespace ps {

inline constexpr int kMaxDiagnosticsPerUnit = 20;

class UnitDiagnostics {
 public:
  explicit UnitDiagnostics(ChunkLines& lines) : lines_(lines) {}
  void add(const std::string& line) {
    if (count_ < kMaxDiagnosticsPerUnit) {
      lines_.add(line);
      ++count_;
    }
  }

 private:
  ChunkLines& lines_;
  int count_ = 0;
};

}  // namespace ps
