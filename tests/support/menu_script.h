#pragma once
// Runs a menu routine in this process on a script of user actions (the
// language of pokerstrat-script), so that a test can also look at the
// program's state afterwards. The script starts by choosing the menu entry;
// what is still open when it ends is cancelled.
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "platform/shell.h"
#include "script_runner.h"

namespace pstest {

inline ScriptRun runMenuScript(const std::string& caption, ps::MenuRoutine routine, const std::string& actions) {
  std::istringstream in("menu \"" + caption + "\"\n" + actions);
  std::ostringstream out, err;
  ps::HeadlessShell shell(in, out, err);
  ps::setShell(&shell);
  shell.appendMenu({1, 4, caption, ps::MenuAction::Routine, std::move(routine)});
  ScriptRun r;
  r.status = shell.run();
  ps::setShell(nullptr);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace pstest
