/*
 * Parses a dialog number by scanning it by hand into sign, integer digits, fraction digits and
 * exponent, rejecting any leftover characters. It then rebuilds a plain "-digits.digitsEexp"
 * string, which std::from_chars converts and rounds.
 */
#include "common/number_reader.h"

#include <charconv>
#include <string>

namespace ps {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<double> readNumber(std::string_view text) {
  std::size_t i = 0, e = text.size();
  while (i < e && isBlank(text[i])) ++i;
  while (e > i && isBlank(text[e - 1])) --e;

  bool negative = false;
  if (i < e && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t intBegin = i;
  while (i < e && isDigit(text[i])) ++i;
  const std::string_view intDigits = text.substr(intBegin, i - intBegin);
  std::string_view fracDigits;
  if (i < e && (text[i] == '.' || text[i] == ',')) {
    const std::size_t fracBegin = ++i;
    while (i < e && isDigit(text[i])) ++i;
    fracDigits = text.substr(fracBegin, i - fracBegin);
  }
  // A lone sign or '.' is unreadable; "5." and ",5" are both read.
  if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
  long exponent = 0;
  if (i < e && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < e && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const std::size_t expBegin = i;
    while (i < e && isDigit(text[i])) {
      // Digits stop accumulating past 1e8, so a huge exponent cannot overflow the long but still
      // falls out of range in from_chars.
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    // An 'e' without digits, as in "1e", is unreadable.
    if (i == expBegin) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != e) return std::nullopt;

  // from_chars knows no '+' and no ',' and does not depend on the locale.
  std::string s;
  s.reserve(intDigits.size() + fracDigits.size() + 16);
  if (negative) s += '-';
  s.append(intDigits);
  // The '.' is always written: "12" becomes "12." and ",5" becomes ".5".
  s += '.';
  s.append(fracDigits);
  if (exponent != 0) s += 'e' + std::to_string(exponent);
  double value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // The decimal order of the first significant digit says which way it
    // fell out: too small for a double reads as zero, too large is unreadable.
    long order;
    const std::size_t inInt = intDigits.find_first_not_of('0');
    // Example: "0,00123e-400" has no nonzero integer digit; the first nonzero fraction digit sits
    // at place 2, so order = -2 - 1 - 400 = -403, and the value reads as zero.
    if (inInt != std::string_view::npos)
      order = static_cast<long>(intDigits.size() - inInt) - 1 + exponent;
    else
      order = -static_cast<long>(fracDigits.find_first_not_of('0')) - 1 + exponent;
    // A nonnegative order means overflow: "1e400" gives order 0 + 400 = 400.
    if (order >= 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace ps
