/*
 * Converts form values: check-box states to switches, texts to 250 blank-padded characters with
 * high bytes shifted 0x40 between two ranges, and integers to and from field text.
 */
#include "app/shared/conversions.h"

#include <cmath>

#include "common/number_reader.h"
#include "common/record.h"

namespace ps {

int ConvertCheckState(int logical) { return logical == -1 ? 1 : 0; }

std::string RecodeText(std::string_view text, int mode) {
  std::string r(text.substr(0, 250));
  r.resize(250, ' ');
  std::size_t n = r.find_last_not_of(' ');
  // An all-blank text comes back padded and unchanged.
  if (n == std::string::npos) return r;
  const bool toCp1251 = (mode & 1) != 0;
  for (std::size_t i = 0; i <= n; ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (toCp1251 && c >= 0x80 && c <= 0xAF) r[i] = static_cast<char>(c + 0x40);
    else if (!toCp1251 && c >= 0xC0 && c <= 0xEF) r[i] = static_cast<char>(c - 0x40);
  }
  return r;
}

std::string IntegerText(std::int64_t value, int width) { return fieldText(formatI(value, width)); }

std::optional<std::int64_t> ReadInteger(std::string_view text) {
  auto v = readNumber(text);
  // Fractions and magnitudes past 9.2e18 give nothing, which keeps the cast inside the int64
  // range.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}

}  // namespace ps
