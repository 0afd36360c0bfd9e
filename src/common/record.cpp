#include "common/record.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ps {

namespace {

// The fixed-point digits of |value| with `decimals` decimals, as printf
// gives them (the exact binary value rounded to nearest).
std::string fixedDigits(double magnitude, int decimals) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
  if (n < static_cast<int>(sizeof buf)) return std::string(buf, static_cast<std::size_t>(n));
  std::string s(static_cast<std::size_t>(n), '\0');  // a huge number or many decimals
  std::snprintf(s.data(), s.size() + 1, "%.*f", decimals, magnitude);
  return s;
}

// True when |value| lies exactly halfway between two numbers of `decimals`
// decimals, i.e. when 2 * |value| * 10^decimals is an odd integer. With
// |value| = M * 2^E and M odd, that product is M * 5^decimals * 2^(E +
// decimals + 1), an odd integer exactly when E = -(decimals + 1).
bool isExactHalf(double magnitude, int decimals) {
  if (magnitude == 0) return false;
  int e = 0;
  const double m = std::frexp(magnitude, &e);
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
  int exponent = e - 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  return exponent == -(decimals + 1);
}

// Adds one unit in the last place to a string of digits and one '.'.
void incrementLastDigit(std::string& s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] != '9') {
      ++s[i];
      return;
    }
    s[i] = '0';
  }
  s = '1' + s;
}

}  // namespace

std::string formatF(double value, int width, int decimals) {
  if (width <= 0) return {};
  if (!std::isfinite(value)) return std::string(width, '*');
  const int d = decimals < 0 ? 0 : decimals;
  const double magnitude = std::fabs(value);
  std::string digits;
  if (isExactHalf(magnitude, d)) {
    // An exact half rounds away from zero, as Fortran's F editing does
    // (printf would round it to even).
    digits = fixedDigits(magnitude, d + 1);
    digits.pop_back();  // the final '5'
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    incrementLastDigit(digits);
  } else {
    digits = fixedDigits(magnitude, d);
  }
  // F editing always writes the decimal point, also without decimals.
  if (d == 0) digits += '.';
  // A negative number that rounds to zero is written without its sign.
  const bool minus = value < 0 && digits.find_first_of("123456789") != std::string::npos;
  std::string_view body = digits;
  // The leading zero of a number below one is optional: dropped when the
  // number does not fit with it.
  if (static_cast<int>(body.size() + minus) > width && body.size() > 2 && body.substr(0, 2) == "0.")
    body.remove_prefix(1);
  const int len = static_cast<int>(body.size() + minus);
  if (len > width) return std::string(width, '*');
  std::string out(static_cast<std::size_t>(width - len), ' ');
  if (minus) out += '-';
  out += body;
  return out;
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

void FreeLine::separate(bool text) {
  // The line is empty before its first item, which gets the leading blank.
  if (items_++ == 0 || !(text && lastText_)) line_ += ' ';
  lastText_ = text;
}

FreeLine& FreeLine::operator<<(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  separate(false);
  line_ += buf;
  return *this;
}

}  // namespace ps
