#pragma once
// Runs a menu routine in this process on a script of user actions (the
// language of pokerstrat-script), so that a test can look at the dialog and
// the program's state afterwards. The script's first line chooses the menu
// entry; what is still open when the script ends is cancelled.
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "platform/shell.h"
#include "script_runner.h"

namespace pstest {

// Runs the shell's script as the program's shell, `out` and `err` being
// the streams it writes to; its exit status and what it wrote.
inline ScriptRun runShell(ps::HeadlessShell& shell, const std::ostringstream& out, const std::ostringstream& err) {
  ps::setShell(&shell);
  ScriptRun r;
  r.status = shell.run();
  ps::setShell(nullptr);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline ScriptRun runMenu(const char* caption, void (*routine)(int&), const std::string& actions) {
  std::istringstream in(std::string("menu \"") + caption + "\"\n" + actions);
  std::ostringstream out, err;
  ps::HeadlessShell shell(in, out, err);
  ps::setShell(&shell);
  shell.appendMenu({1, 4, caption, ps::MenuAction::Routine, routine});
  return runShell(shell, out, err);
}

}  // namespace pstest
