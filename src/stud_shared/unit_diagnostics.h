#pragma once
// The consistency-check lines of a pass ("karaul", "snos=0", a joker pass's
// bookkeeping that does not add up). A failed check writes one line to the
// text window and the computation goes on. So that a check that fails
// systematically neither floods the text window nor buries the time
// estimate, each check, known by its tag (the first item of its line that is
// not a number), writes its first kMaxDiagnosticsPerTag lines of a pass; the
// lines past them are only counted, and the end of the pass writes one line
// per such tag with that count.
//
// A chunk buffers its lines in DiagnosticLines (at most the cap per tag, the
// rest counted); the calling thread hands the chunks in chunk order to a
// DiagnosticWriter, so the lines written do not depend on the thread count.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/parallel.h"

namespace ps {

inline constexpr int kMaxDiagnosticsPerTag = 20;

// The tag of a check's line: its first item that is not a number (the
// whole line when every item is one).
std::string_view diagnosticTag(std::string_view line);

// Lines per tag: how many were kept and how many held back.
struct DiagnosticTally {
  struct Entry {
    std::string tag;
    std::size_t kept = 0, heldBack = 0;
  };
  std::vector<Entry> entries;  // in the order the tags first came
  Entry& of(std::string_view tag);
  void clear() { entries.clear(); }
};

// The lines of one chunk.
class DiagnosticLines {
 public:
  void add(std::string_view line);
  const ChunkLines& lines() const { return lines_; }
  const DiagnosticTally& tally() const { return tally_; }
  // The lines added, kept or held back.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : tally_.entries) n += e.kept + e.heldBack;
    return n;
  }
  bool empty() const { return tally_.entries.empty(); }
  void clear() {
    lines_.clear();
    tally_.clear();
  }

 private:
  ChunkLines lines_;
  DiagnosticTally tally_;
};

// The checks of one unit of a pass write here.
class UnitDiagnostics {
 public:
  explicit UnitDiagnostics(DiagnosticLines& lines) : lines_(lines) {}
  void add(const std::string& line) { lines_.add(line); }

 private:
  DiagnosticLines& lines_;
};

// The lines of a pass's chunks, taken in chunk order, to `write` (the text
// window in a pass).
class DiagnosticWriter {
 public:
  explicit DiagnosticWriter(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
  void take(const DiagnosticLines& chunk);
  // The pass is over: one line for each tag with lines held back.
  void finish();

  // The line that stands for the lines of `tag` held back.
  static std::string heldBackLine(std::string_view tag, std::size_t count);

 private:
  std::function<void(std::string_view)> write_;
  DiagnosticTally tally_;
};

}  // namespace ps
