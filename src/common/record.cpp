#include "common/record.h"

#include <cmath>
#include <cstdio>

namespace ps {

std::string formatF(double value, int width, int decimals) {
  if (width <= 0) return {};
  if (!std::isfinite(value)) return std::string(width, '*');
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, value);
  std::string s = buf;
  // A rounded-away negative zero prints without its sign.
  bool allZero = true;
  for (char c : s)
    if (c >= '1' && c <= '9') allZero = false;
  if (allZero && !s.empty() && s[0] == '-') s.erase(0, 1);
  if (static_cast<int>(s.size()) > width) {
    // Drop the optional leading zero of a number below one.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  }
  if (static_cast<int>(s.size()) > width) return std::string(width, '*');
  return std::string(width - s.size(), ' ') + s;
}

std::string formatI(std::int64_t value, int width) {
  if (width <= 0) return {};
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) > width) return std::string(width, '*');
  return std::string(width - s.size(), ' ') + s;
}

std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte length of the first `chars` characters of a UTF-8 text.
static std::size_t utf8Prefix(std::string_view text, std::size_t chars) {
  std::size_t i = 0, n = 0;
  while (i < text.size()) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == chars) break;
      ++n;
    }
    ++i;
  }
  return i;
}

std::string formatA(std::string_view text, int width) {
  if (width <= 0) return {};
  const std::size_t len = utf8Length(text);
  if (len >= static_cast<std::size_t>(width))
    return std::string(text.substr(0, utf8Prefix(text, width)));
  return std::string(width - len, ' ') + std::string(text);
}

std::string fieldText(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  text.remove_prefix(b);
  std::string s(text.substr(0, utf8Prefix(text, 50)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

FreeLine& FreeLine::operator<<(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  sep();
  line_ += buf;
  return *this;
}

}  // namespace ps
