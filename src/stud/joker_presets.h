#pragma once
// The defaults of the settings dialog of the stud game with jokers and its
// four rule standards, as data (the presets of the stud dialog).
#include <vector>

#include "stud/stud_presets.h"

namespace ps {

class Dialog;

namespace joker {

// Every control value and enabled state of a freshly opened dialog; every
// rule standard starts from it.
const std::vector<stud::Preset>& dialogDefaults();
// The standards of list 1316 ("j - Туз пик" .. "бешеные двойки"): what each
// writes after the defaults. Item 1 "j - Туз пик" is the defaults alone.
constexpr int kRuleStandards = 4;
const std::vector<stud::Preset>& ruleStandard(int item);

}  // namespace joker

// The routine of list 1316: the dialog and the double-combination pays back
// to the defaults of an opening, then the chosen standard's own values. What
// it writes runs none of the controls' own routines.
void ApplyJokerRuleStandard(Dialog& d, int id, int code);

}  // namespace ps
