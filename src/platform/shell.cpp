#include "platform/shell.h"

#include "platform/dialog.h"

namespace ps {

namespace {

// Active until a backend installs its shell: drops the text window's lines,
// cancels every dialog at once and starts no program.
class QuietShell : public Shell {
 public:
  void appendMenu(MenuEntry) override {}
  void placeFrame(const Placement&) override {}
  void placeTextWindow(const Placement&) override {}
  void toggleStatusBar() override {}
  void setTextBackground(int, int, int) override {}
  void setStatusText(std::string_view, int) override {}
  void openTextWindow(std::string_view) override {}
  void clearText() override {}
  void writeText(std::string_view) override {}
  void writeStdout(std::string_view) override {}
  int runModal(Dialog&) override { return 2; }
  void messageBox(std::string_view) override {}
  int launchAndWait(std::string_view, std::string_view) override { return -1; }
};

QuietShell quietShell;
Shell* active = &quietShell;

}  // namespace

Shell& shell() { return *active; }
void setShell(Shell* s) { active = s ? s : &quietShell; }

void Shell::reportBeforeEnd(std::string_view text) {
  writeText(text);
  messageBox(text);
}

void reportFailure(std::string_view text) {
  shell().writeText(text);
  shell().messageBox(text);
}

}  // namespace ps
