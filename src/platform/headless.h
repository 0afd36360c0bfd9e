#pragma once
// The headless backend: a shell whose modal dialogs take their user actions
// from a script, one per line (the language of pokerstrat-script, see the
// README). Nested modal dialogs need no event loop: a routine that opens a
// dialog simply reads the next lines.
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace ps {

class HeadlessShell : public Shell {
 public:
  HeadlessShell(std::istream& script, std::ostream& out, std::ostream& err);

  // Runs the script at the top level (no dialog open) to its end. Returns the
  // exit status: 0, or 2 after a faulty line (named on `err`); after "&Выход"
  // only blank lines and comments may follow.
  int run();

  void appendMenu(MenuEntry entry) override;
  void placeFrame(const Placement&) override {}
  void placeTextWindow(const Placement&) override {}
  void toggleStatusBar() override {}
  void setTextBackground(int, int, int) override {}
  void setStatusText(std::string_view, int) override {}
  void openTextWindow(std::string_view) override {}
  void clearText() override;
  void writeText(std::string_view line) override;
  void writeStdout(std::string_view line) override;
  int runModal(Dialog& dialog) override;
  void messageBox(std::string_view text) override;
  int launchAndWait(std::string_view program, std::string_view arguments) override;

 private:
  struct Failure { std::string what; };
  // Reads and carries out the next line; false at the end of the script.
  bool step();
  void dump(const Dialog& d, const std::vector<int>& ids);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  int lineNo_ = 0;
  bool exitChosen_ = false;
  std::vector<MenuEntry> menu_;
  std::vector<Dialog*> open_;
  std::mutex textMutex_;  // solvers write the text window from their threads
  std::vector<std::string> text_;
};

}  // namespace ps
