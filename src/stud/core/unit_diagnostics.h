#pragma once
// The diagnostic lines of one unit of a pass ("karaul", "snos=0", a joker
// pass's bookkeeping that does not add up): buffered with the chunk's lines,
// written in chunk order, and capped per unit so that a systematic
// inconsistency shows without flooding the text window.
#include <string>

#include "common/parallel.h"

namespace ps {

inline constexpr int kMaxDiagnosticsPerUnit = 20;

class UnitDiagnostics {
 public:
  explicit UnitDiagnostics(ChunkLines& lines) : lines_(lines) {}
  // Whether another line would still be written.
  bool open() const { return count_ < kMaxDiagnosticsPerUnit; }
  void add(const std::string& line) {
    if (!open()) return;
    lines_.add(line);
    ++count_;
  }

 private:
  ChunkLines& lines_;
  int count_ = 0;
};

}  // namespace ps
