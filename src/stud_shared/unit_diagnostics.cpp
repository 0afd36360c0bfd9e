/*
 * Caps the consistency-check lines at kMaxDiagnosticsPerTag per tag in two stages: each chunk
 * keeps its first lines per tag and counts the rest, then the writer recounts the kept lines
 * against a pass-wide tally while taking chunks in order. finish writes one count line per tag
 * with lines held back.
 */
#include "stud_shared/unit_diagnostics.h"

#include <cctype>

namespace ps {

namespace {

// Loose test: a sign, then digits, dots, E/e and signs anywhere, with at least one digit. "1e-3"
// and "1-2" count as numbers; "snos=0" does not, because of '='.
bool isNumber(std::string_view item) {
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '-' || item[i] == '+')) ++i;
  bool digits = false;
  for (; i < item.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(item[i]);
    if (std::isdigit(c))
      digits = true;
    else if (c != '.' && c != 'E' && c != 'e' && c != '-' && c != '+')
      return false;
  }
  return digits;
}

}  // namespace

// Items are split on spaces: " 3 0.5 karaul 7" gives "karaul".
std::string_view diagnosticTag(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view item = line.substr(at, end - at);
    if (!isNumber(item)) return item;
    at = end;
  }
  return line;
}

// Linear search; a new tag is appended, so entries keep first-seen order.
DiagnosticTally::Entry& DiagnosticTally::of(std::string_view tag) {
  for (Entry& e : entries)
    if (e.tag == tag) return e;
  entries.push_back(Entry{std::string(tag)});
  return entries.back();
}

void DiagnosticLines::add(std::string_view line) {
  DiagnosticTally::Entry& e = tally_.of(diagnosticTag(line));
  if (e.kept < kMaxDiagnosticsPerTag) {
    lines_.add(line);
    ++e.kept;
  } else {
    ++e.heldBack;
  }
}

// A chunk's kept lines can still exceed the cap across chunks, so they are counted again here; its
// held-back counts are added without writing.
void DiagnosticWriter::take(const DiagnosticLines& chunk) {
  chunk.lines().forEach([&](std::string_view line) {
    DiagnosticTally::Entry& e = tally_.of(diagnosticTag(line));
    if (e.kept < kMaxDiagnosticsPerTag) {
      write_(line);
      ++e.kept;
    } else {
      ++e.heldBack;
    }
  });
  for (const DiagnosticTally::Entry& held : chunk.tally().entries)
    if (held.heldBack > 0) tally_.of(held.tag).heldBack += held.heldBack;
}

void DiagnosticWriter::finish() {
  for (const DiagnosticTally::Entry& e : tally_.entries)
    if (e.heldBack > 0) write_(heldBackLine(e.tag, e.heldBack));
  // Clearing lets the same writer serve another pass.
  tally_.clear();
}

std::string DiagnosticWriter::heldBackLine(std::string_view tag, std::size_t count) {
  std::string line(" ");
  line.append(tag).append(": не выведено строк: ").append(std::to_string(count));
  return line;
}

}  // namespace ps
