#pragma once
// The defaults of the stud settings dialog and its nine rule standards, as
// data: each preset writes one value (or only an enabled state) into a set
// of controls.
#include <string>
#include <vector>

namespace ps {

class Dialog;

namespace stud {

enum class Enable { Keep, On, Off };

struct Preset {
  enum class Kind {
    Text,     // an edit's text, or the item of a list with this text
    Item,     // the item number of a list
    Check,    // a check box
    Position, // a scroll bar
    None,     // the value stays; only the enabled state is written
  };
  Kind kind = Kind::None;
  std::vector<int> ids;
  std::string text;
  int number = 0;  // item number, position, or 1 / 0 for a check box
  Enable enable = Enable::Keep;
  // A routine that runs right after this write (a standard that changes the
  // number of decks lets the deck composition follow).
  void (*then)(Dialog&, int, int) = nullptr;
};

// Every control value and enabled state of a freshly opened dialog; a rule
// standard starts from the same state.
const std::vector<Preset>& dialogDefaults();
// The nine rule standards of list 1316 ("стандарт" .. "покер свич"): what
// each writes after the defaults. Item 1 "стандарт" writes nothing more.
constexpr int kRuleStandards = 9;
const std::vector<Preset>& ruleStandard(int item);

// Writes the presets in order; a chained routine gets (d, id, code).
void applyPresets(Dialog& d, const std::vector<Preset>& presets, int id = 0, int code = 0);

}  // namespace stud

// The routine of list 1316: the dialog and the side tables back to their
// defaults (the open-exchange threshold keeps its value), then the chosen
// standard's own values.
void ApplyRuleStandard(Dialog& d, int id, int code);

}  // namespace ps
