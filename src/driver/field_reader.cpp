/*
 * Reads settings-dialog controls into their targets through FieldReader. Each read fetches the
 * control's text from the dialog, parses it with readNumber and checks it against the field's
 * rules. It writes the target only when every check passes. A failure goes through refuse, which
 * keeps only the first message; that message is built by fieldMessage around a quotedText of what
 * was typed.
 */
#include "driver/field_reader.h"

#include <cmath>
#include <cstdio>

#include "driver/conversions.h"
#include "common/number_reader.h"
#include "platform/dialog.h"

namespace ps {

namespace {

// Counted in UTF-8 characters, not bytes.
constexpr std::size_t kQuotedCharacters = 40;

// A number as a message shows it (1000000, not 1e+06).
std::string shown(double value) {
  // %.15g keeps up to 15 significant digits, so 1e6 prints as 1000000 rather than in exponent
  // form.
  char s[40];
  std::snprintf(s, sizeof s, "%.15g", value);
  return s;
}

}  // namespace

std::string quotedText(std::string_view text) {
  std::size_t characters = 0, end = 0;
  // Each step takes one lead byte plus the continuation bytes (10xxxxxx) after it, so a two-byte
  // Cyrillic letter counts once. Fifty such letters keep their first 40 (80 bytes) and get the
  // ellipsis.
  while (end < text.size() && characters < kQuotedCharacters) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  std::string q = "«";
  q.append(text.substr(0, end));
  if (end < text.size()) q += "…";
  return q + "»";
}

std::string fieldMessage(std::string_view name, std::string_view problem, std::string_view consequence) {
  std::string m = "Поле «";
  m.append(name).append("»: ").append(problem).append(". ").append(consequence);
  return m;
}

bool FieldReader::text(int id, std::string& text) const { return dialog_.get(id, text); }

void FieldReader::read(const NumberField& f) {
  std::string typed;
  // A missing control leaves the target untouched and sets no message.
  if (!text(f.id, typed)) return;
  const auto v = readNumber(typed);
  if (!v) return refuse(f.name, quotedText(typed) + " не читается как число");
  // Checks run in order (readable, then size, then sign), so "-2e6" on a Positive field is refused
  // for its size.
  if (std::fabs(*v) > f.largest)
    return refuse(f.name, quotedText(typed) + " слишком велико: допускается не больше " + shown(f.largest) +
                              " по величине");
  if (f.sign == Sign::NotNegative && *v < 0)
    return refuse(f.name, quotedText(typed) + " меньше нуля: допускается 0 или больше");
  if (f.sign == Sign::Positive && !(*v > 0))
    return refuse(f.name, quotedText(typed) + ": допускается только число больше нуля");
  *f.field = *v;
}

void FieldReader::read(const WholeField& f) {
  std::string typed;
  if (!text(f.id, typed)) return;
  const auto v = readNumber(typed);
  if (!v) return refuse(f.name, quotedText(typed) + " не читается как число");
  // A fraction is refused before the range check, so the cast below only sees whole values within
  // min..max, which fit an int.
  if (*v != std::floor(*v)) return refuse(f.name, quotedText(typed) + " не целое число");
  if (*v < f.min || *v > f.max)
    return refuse(f.name, quotedText(typed) + " вне допустимых значений " + std::to_string(f.min) + ".." +
                              std::to_string(f.max));
  *f.field = static_cast<int>(*v);
}

void FieldReader::read(const CheckField& f) {
  bool on = false;
  if (!dialog_.get(f.id, on)) return;
  // Only the pointer set by the chosen constructor is non-null, so only that target is written.
  if (f.flag) *f.flag = on;
  if (f.number) *f.number = ConvertCheckState(on);
}

int FieldReader::item(int id) const {
  int k = 0;
  dialog_.get(id, k);
  return k;
}

int FieldReader::check(int id) const {
  bool on = false;
  dialog_.get(id, on);
  return ConvertCheckState(on);
}

void FieldReader::refuse(std::string_view name, std::string_view problem) {
  // Later refusals are dropped, so the first error's message stands.
  if (message_.empty()) message_ = fieldMessage(name, problem, consequence_);
}

void FieldReader::refuseAll(std::string_view text) {
  if (message_.empty()) message_ = std::string(text) + " " + consequence_;
}

}  // namespace ps
