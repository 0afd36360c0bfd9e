#pragma once
// A shell for tests: keeps the text window's lines and the message boxes,
// cancels every dialog at once and starts no program.
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"

namespace pstest {

class RecordingShell : public ps::Shell {
 public:
  RecordingShell() { ps::setShell(this); }
  ~RecordingShell() override { ps::setShell(nullptr); }

  void appendMenu(ps::MenuEntry e) override { menu.push_back(std::move(e)); }
  void placeFrame(const ps::Placement&) override {}
  void placeTextWindow(const ps::Placement&) override {}
  void toggleStatusBar() override {}
  void setTextBackground(int, int, int) override {}
  void setStatusText(std::string_view, int) override {}
  void openTextWindow(std::string_view) override {}
  void clearText() override { text.clear(); }
  void writeText(std::string_view line) override { text.emplace_back(line); }
  void writeStdout(std::string_view) override {}
  int runModal(ps::Dialog&) override { return 2; }
  void messageBox(std::string_view t) override { messages.emplace_back(t); }
  int launchAndWait(std::string_view program, std::string_view args) override {
    launches.push_back(std::string(program) + " " + std::string(args));
    return -1;
  }

  std::vector<ps::MenuEntry> menu;
  std::vector<std::string> text, messages, launches;
};

}  // namespace pstest
