#pragma once
// The check lines of one unit of a joker pass (bookkeeping that does not add
// up), for the text window: at most a few per unit, so that a fault shows
// without flooding the window.
#include <string>

#include "common/parallel.h"

namespace ps {

class JokerDiagnostics {
 public:
  static constexpr int kPerUnit = 20;
  explicit JokerDiagnostics(ChunkLines& lines) : lines_(lines) {}
  // Whether another line would still be written.
  bool open() const { return count_ < kPerUnit; }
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
