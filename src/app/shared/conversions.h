#pragma once
// Check-box states and legend texts in the forms the solvers use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ps {

// A check box's logical state (checked = -1) as a switch: 1 for -1, else 0.
int ConvertCheckState(int logical);

// A 250-character copy of `text` (blank-padded or cut) in which the Cyrillic
// letters "А".."п" move between code pages 866 and 1251: an odd mode moves
// them from 866 to 1251, an even mode back. Works on code page 1251 bytes.
std::string RecodeText(std::string_view text, int mode);

// The text of an integer right-aligned in `width` places, then left-adjusted.
std::string IntegerText(std::int64_t value, int width = 10);
// The free-format read of one integer (nothing when unreadable).
std::optional<std::int64_t> ReadInteger(std::string_view text);

}  // namespace ps
