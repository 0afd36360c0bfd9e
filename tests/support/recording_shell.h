#pragma once
// A shell for tests: keeps the text window's lines, the message boxes and
// the busy marks (also in one sequence, `events`), cancels every dialog at
// once and starts no program.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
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
  int runModal(ps::Dialog& d) override {
    events.push_back("dialog " + std::to_string(d.resid()));
    return 2;
  }
  void messageBox(std::string_view t) override {
    messages.emplace_back(t);
    events.push_back("message");
  }
  int launchAndWait(std::string_view program, std::string_view args) override {
    launches.push_back(std::string(program) + " " + std::string(args));
    return -1;
  }

  void setBusy(bool on) override {
    busy = on;
    events.push_back(on ? "busy" : "not busy");
  }

  std::vector<ps::MenuEntry> menu;
  std::vector<std::string> text, messages, launches;
  bool busy = false;
  std::vector<std::string> events;
};

}  // namespace pstest
