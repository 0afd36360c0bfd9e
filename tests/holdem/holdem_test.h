#pragma once
// What the hold'em tests share: the settings dialog driven in this process
// by a script of user actions (the language of pokerstrat-script), and the
// readers of dialog fields.
#include <sstream>
#include <string>

#include "holdem/holdem_menu.h"
#include "platform/dialog.h"
#include "platform/headless.h"

namespace hetest {

struct ScriptRun {
  int status = -1;
  std::string out, err;
};

// Opens "&техас" and carries out `actions`; what is still open at the end
// is cancelled.
inline ScriptRun runHoldem(const std::string& actions) {
  std::istringstream in("menu \"&техас\"\n" + actions);
  std::ostringstream out, err;
  ps::HeadlessShell shell(in, out, err);
  ps::setShell(&shell);
  shell.appendMenu({1, 4, "&техас", ps::MenuAction::Routine, [](int& c) { ps::ShowHoldemSettings(c); }});
  ScriptRun r;
  r.status = shell.run();
  ps::setShell(nullptr);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The text of a dialog field ("" when the dialog lacks it).
inline std::string text(const ps::Dialog& d, int id) {
  std::string t;
  d.get(id, t);
  return t;
}

inline bool checked(const ps::Dialog& d, int id) {
  bool on = false;
  d.get(id, on);
  return on;
}

inline bool enabled(const ps::Dialog& d, int id) {
  bool on = false;
  d.get(id, on, ps::Attr::Enabled);
  return on;
}

}  // namespace hetest
