#pragma once
// Check-box states and legend texts in the forms the solvers use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ps {

// A check box's logical state (checked = -1) as a switch: 1 for -1, else 0.
int ConvertCheckState(int logical);
// The same for a check box read as a bool: 1 when checked, else 0.
int ConvertCheckState(bool checked);

// A 250-character copy of `text` (blank-padded or cut) in which the Cyrillic
// letters "А".."п" move between code pages 866 and 1251: an odd mode moves
// them from 866 to 1251, an even mode from 1251 to 866; only the characters
// up to the last non-blank are visited. The text is UTF-8 like every text
// of the program, so the result goes straight to a channel: a legend line
// without the 1251 bytes 0x80..0xAF comes back unchanged in the odd mode
// (characters that code page 1251 lacks become '?').
std::string RecodeText(std::string_view text, int mode);
// The same on the bytes of a code page 1251 (or 866) text.
std::string RecodeBytes(std::string_view bytes, int mode);

// The text of an integer right-aligned in `width` places (asterisks when it
// does not fit), then left-adjusted: 10 places for the usual dialog field,
// any width the caller gives, 4- and 8-byte values alike.
std::string IntegerText(std::int64_t value, int width = 10);
// The free-format read of one integer: the dialog number reader, and only a
// whole number in the 64-bit range counts (nothing when unreadable).
std::optional<std::int64_t> ReadInteger(std::string_view text);

}  // namespace ps
