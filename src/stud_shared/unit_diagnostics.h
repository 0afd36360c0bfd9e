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

// The checks' tags, as their lines show them.
// The dealer's card pools of a dealt situation add up to the unseen cards,
// and match the player's count when the boxes exchange only showdowns.
inline constexpr std::string_view kCheckDealtPools = "karaul";
// The same pools after the cards drawn in the first exchange (or sixth card).
inline constexpr std::string_view kCheckPoolsAfterDraw = "karaul1";
// The same pools after the second exchange's and the third's draw.
inline constexpr std::string_view kCheckPoolsAfterSecondDraw = "karaul2";
inline constexpr std::string_view kCheckPoolsAfterThirdDraw = "karaul3";
// A six-card hand after the first exchange gives up a card (unless it holds
// four pairs) and is not worth less than nothing.
inline constexpr std::string_view kCheckSixCardsGiveUp = "snos=0";
// The same for a six-card hand of a further exchange.
inline constexpr std::string_view kCheckSixCardsGiveUpLater = "snos2=0";
inline constexpr std::string_view kCheckSixCardsValue = "s1<0";
// A seven-card hand's count of its flush suit matches a recount of its cards.
inline constexpr std::string_view kCheckFlushCount = "kflash2";
// Joker game: the cards of the open rank left after a draw (the matching
// jokers among them) match the deck, and so do the dealer's other cards.
inline constexpr std::string_view kCheckMatchingAfterDraw = " karr1";
// Joker game: the open rank's cards and jokers left for the dealer match the
// deck and the cards seen, with a natural open card and with the joker open.
inline constexpr std::string_view kCheckMatchingCards = "karrr";
inline constexpr std::string_view kCheckMatchingJokers = "karrr15";
// Joker game: the dealer's pools add up to the unseen cards (and match the
// player's count when only showdowns are exchanged) with the joker open,
// when the jokers stand for a rank and when they do not.
inline constexpr std::string_view kCheckPoolsJokerRank = "karau15";
inline constexpr std::string_view kCheckPoolsJokerOpen = "karaul15";
// Joker strategy tables: a count of seen cards used as an index is not
// negative.
inline constexpr std::string_view kCheckSeenCount = " ka1<0";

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
