#pragma once
// The defaults of the stud settings dialog and its nine rule standards, as
// data: each preset writes one value (or only an enabled state) into a set
// of controls.
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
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

// Makers of the presets.
inline Preset text(std::vector<int> ids, std::string t, Enable e = Enable::Keep) {
  return {Preset::Kind::Text, std::move(ids), std::move(t), 0, e};
}
inline Preset item(std::vector<int> ids, int k, Enable e = Enable::Keep) {
  return {Preset::Kind::Item, std::move(ids), {}, k, e};
}
inline Preset check(std::vector<int> ids, bool on, Enable e = Enable::Keep) {
  return {Preset::Kind::Check, std::move(ids), {}, on ? 1 : 0, e};
}
inline Preset position(std::vector<int> ids, int p) {
  return {Preset::Kind::Position, std::move(ids), {}, p, Enable::Keep};
}
inline Preset only(std::vector<int> ids, Enable e) { return {Preset::Kind::None, std::move(ids), {}, 0, e}; }

// The controls of a row of ids, skipping the cells without control (0),
// plus `more`.
template <std::size_t N>
std::vector<int> row(const std::array<int, N>& ids, std::initializer_list<int> more = {}) {
  std::vector<int> r;
  for (int id : ids)
    if (id != 0) r.push_back(id);
  r.insert(r.end(), more);
  return r;
}

// The presets of `a`, then those of `b`.
inline std::vector<Preset> join(std::vector<Preset> a, std::vector<Preset> b) {
  for (auto& p : b) a.push_back(std::move(p));
  return a;
}

// The presets of item `item` (1-based) of a table of rule standards; none
// for an item outside it.
inline const std::vector<Preset>& presetsOfItem(const std::vector<std::vector<Preset>>& standards, int item) {
  static const std::vector<Preset> none;
  return item >= 1 && item < static_cast<int>(standards.size()) ? standards[item] : none;
}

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
