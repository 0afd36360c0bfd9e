#pragma once
// What the hold'em tests share: the settings dialog driven in this process
// by a script of user actions, and the readers of dialog fields.
#include <string>

#include "../support/dialog_fields.h"
#include "../support/menu_script.h"
#include "holdem/holdem_menu.h"

namespace hetest {

using pstest::checked;
using pstest::enabled;
using pstest::text;

// Opens "&техас" and carries out `actions`.
inline pstest::ScriptRun runHoldem(const std::string& actions) {
  return pstest::runMenu("&техас", ps::ShowHoldemSettings, actions);
}

inline bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace hetest
