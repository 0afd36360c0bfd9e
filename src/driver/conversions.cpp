#include "driver/conversions.h"

#include <cmath>

#include "common/encoding.h"
#include "common/number_reader.h"
#include "common/record.h"

namespace ps {

namespace {

constexpr std::size_t kRecodedLength = 250;

}  // namespace

int ConvertCheckState(int logical) { return logical == -1 ? 1 : 0; }

int ConvertCheckState(bool checked) { return checked ? 1 : 0; }

std::string RecodeBytes(std::string_view bytes, int mode) {
  std::string r(bytes.substr(0, kRecodedLength));
  r.resize(kRecodedLength, ' ');
  const std::size_t last = r.find_last_not_of(' ');
  if (last == std::string::npos) return r;
  // The letters "А".."п" lie at 0x80..0xAF in code page 866 and at
  // 0xC0..0xEF in code page 1251; nothing else moves.
  const bool toCp1251 = (mode & 1) != 0;
  for (std::size_t i = 0; i <= last; ++i) {
    const unsigned char c = static_cast<unsigned char>(r[i]);
    if (toCp1251 && c >= 0x80 && c <= 0xAF) r[i] = static_cast<char>(c + 0x40);
    else if (!toCp1251 && c >= 0xC0 && c <= 0xEF) r[i] = static_cast<char>(c - 0x40);
  }
  return r;
}

std::string RecodeText(std::string_view text, int mode) {
  return cp1251ToUtf8(RecodeBytes(utf8ToCp1251(text), mode));
}

std::string IntegerText(std::int64_t value, int width) { return fieldText(formatI(value, width)); }

std::optional<std::int64_t> ReadInteger(std::string_view text) {
  const auto v = readNumber(text);
  // Only a whole number within the 64-bit range, -2^63 <= v < 2^63, is an integer.
  constexpr double kTwoToThe63 = 9223372036854775808.0;
  if (!v || *v != std::floor(*v) || *v < -kTwoToThe63 || *v >= kTwoToThe63) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}

}  // namespace ps
