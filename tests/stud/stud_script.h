#pragma once
// Runs a stud settings dialog (without or with jokers) in this process on
// a script of user actions (the language of pokerstrat-script), so that a
// test can also look at the side tables afterwards. The dialog opens with
// the script's first line, its menu entry; what is still open when the
// script ends is cancelled.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/menu_script.h"
#include "../support/script_runner.h"
#include "driver/settings_callbacks.h"
#include "platform/dialog.h"
#include "stud/stud_menu.h"

namespace studtest {

using pstest::runMenu;
using pstest::ScriptRun;

inline ScriptRun runStud(const std::string& actions) { return runMenu("&келво", ps::ShowStudSettings, actions); }
inline ScriptRun runJoker(const std::string& actions) {
  return runMenu("&покер с джокером", ps::ShowJokerSettings, actions);
}

// A control as "ID enabled|disabled VALUE": VALUE is the quoted text of an
// edit or of a list's selected item, on/off for a check box, the position
// of a scroll bar.
inline std::string controlState(const ps::Dialog& d, int id) {
  const ps::ControlState* c = d.control(id);
  if (!c) return std::to_string(id) + " missing";
  std::string s = std::to_string(id) + (c->enabled ? " enabled " : " disabled ");
  switch (c->def.kind) {
    case ps::ControlKind::Check: return s + (c->checked ? "on" : "off");
    case ps::ControlKind::Scroll: return s + std::to_string(c->position);
    case ps::ControlKind::List: {
      std::string text;
      d.get(id, text);
      return s + '"' + text + '"';
    }
    default: return s + '"' + c->text + '"';
  }
}

// Every numbered control except the hidden cancel button, by id.
inline std::map<int, std::string> snapshot(const ps::Dialog& d) {
  std::map<int, std::string> m;
  for (const auto& c : d.controls())
    if (c.def.id >= 0 && c.def.id != 2 && c.def.kind != ps::ControlKind::Group)
      m[c.def.id] = controlState(d, c.def.id);
  return m;
}

// The controls whose state differs between two snapshots, as in `after`.
inline std::set<std::string> changes(const std::map<int, std::string>& before,
                                     const std::map<int, std::string>& after) {
  std::set<std::string> r;
  for (const auto& [id, state] : after) {
    auto it = before.find(id);
    if (it == before.end() || it->second != state) r.insert(state);
  }
  return r;
}

// Checks each expected state ("ID enabled|disabled VALUE") against the dialog.
inline void expectStates(const ps::Dialog& d, const std::vector<std::string>& expected,
                         const std::string& context) {
  for (const std::string& e : expected) {
    const int id = std::stoi(e);
    EXPECT_EQ(controlState(d, id), e) << context;
  }
}

// A dump line of pokerstrat-script ("ID KIND enabled VALUE ...") in the
// form of controlState().
inline std::string normalizedDumpLine(const std::string& line) {
  // "ID KIND STATE VALUE": a list's VALUE is `N "text" COUNT`, a scroll
  // bar's `POS MAX`; the state form keeps the text and the position.
  std::istringstream in(line);
  std::string id, kind, state, value;
  if (!(in >> id >> kind >> state) || id.find_first_not_of("0123456789") != std::string::npos ||
      in.get() != ' ' || !std::getline(in, value))
    return line;
  if (kind == "list") {
    const std::size_t open = value.find('"'), close = value.rfind('"');
    if (open == std::string::npos || close == open) return line;
    value = value.substr(open, close - open + 1);
  } else if (kind == "scroll") {
    value = value.substr(0, value.find(' '));
  }
  return id + " " + state + " " + value;
}

// Every full dump of a script's output, in order, as snapshots.
inline std::vector<std::map<int, std::string>> dumps(const std::string& out) {
  std::vector<std::map<int, std::string>> r;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("dialog ", 0) == 0) {
      r.emplace_back();
    } else if (!r.empty() && !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      const int id = std::stoi(line);
      if (id != 2) r.back()[id] = normalizedDumpLine(line);
    }
  }
  return r;
}

// Expected states: "ID STATE" for each id.
inline std::vector<std::string> states(std::initializer_list<int> ids, const std::string& state) {
  std::vector<std::string> r;
  for (int id : ids) r.push_back(std::to_string(id) + " " + state);
  return r;
}

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "ID STATE" for each id into a map by id or a set of expected changes.
inline void add(std::map<int, std::string>& m, std::initializer_list<int> ids, const std::string& state) {
  for (int id : ids) m[id] = std::to_string(id) + " " + state;
}
inline void add(std::set<std::string>& s, std::initializer_list<int> ids, const std::string& state) {
  for (int id : ids) s.insert(std::to_string(id) + " " + state);
}

// Checks what the script runner shows of the dialog a menu entry opens: the
// dump's first line ("dialog RESID \"caption\"") and every control as
// controlState() writes it, by id (the hidden cancel button left out), no
// more and no fewer.
inline void expectOpenedAs(const std::string& menu, const std::string& head,
                           const std::map<int, std::string>& expected) {
  const pstest::ScriptRun run = pstest::runScript("menu \"" + menu + "\"\ndump\nclose\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), head);
  const auto all = dumps(run.out);
  ASSERT_EQ(all.size(), 1u) << run.out;
  const auto& shown = all.front();
  for (const auto& [id, state] : expected) EXPECT_EQ(shown.count(id) ? shown.at(id) : "missing", state);
  for (const auto& [id, state] : shown) EXPECT_TRUE(expected.count(id)) << "unexpected control " << state;
}

// Checks that the lists hold these items in this order, and that every list
// of the dialog is among them.
inline void expectListItems(const ps::Dialog& d,
                            const std::vector<std::pair<std::vector<int>, std::vector<std::string>>>& lists) {
  int listCount = 0;
  for (const auto& c : d.controls())
    if (c.def.kind == ps::ControlKind::List) ++listCount;
  int covered = 0;
  for (const auto& [ids, items] : lists)
    for (int id : ids) {
      ++covered;
      ASSERT_NE(d.control(id), nullptr) << id;
      EXPECT_EQ(d.control(id)->items, items) << id;
    }
  EXPECT_EQ(covered, listCount) << "a list of the dialog is not covered here";
}

// The minimum-game lists of the kind-of-play grid and their "для всех" list.
inline const std::initializer_list<int> kMinGames{1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199, 1056};

// A script of user actions and the states the dialog shows after it.
struct Case {
  const char* name;
  std::string actions;
  std::vector<std::string> expected;
};

inline void runCases(const std::vector<Case>& cases, ScriptRun (*script)(const std::string&) = runStud) {
  for (const Case& c : cases) {
    const auto run = script(c.actions);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    expectStates(ps::settingsDialog(), c.expected, c.name);
  }
}

}  // namespace studtest
