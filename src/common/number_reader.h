#pragma once
// The one number reader of every dialog field: blanks around the number, an
// optional sign, digits with '.' or ',' as the decimal sign, an optional
// exponent (e or E, optional sign, digits). Anything else is unreadable.
#include <optional>
#include <string_view>

namespace ps {

std::optional<double> readNumber(std::string_view text);

}  // namespace ps
