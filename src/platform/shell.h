#pragma once
// The window shell as the program sees it: menu bar, text window (output
// channel 10), message boxes, modal dialogs, program launch. One shell is
// active per process: the Qt window or the headless script runner.
#include <functional>
#include <string>
#include <string_view>

namespace ps {

class Dialog;

// A menu routine receives its item's check-mark state (our routines ignore it).
using MenuRoutine = std::function<void(int& checked)>;

enum class MenuAction { Routine, NoAction, Exit };

struct MenuEntry {
  int menu = 1;   // 1 = leftmost menu of the bar
  int flags = 4;  // 4 = enabled
  std::string caption;
  MenuAction action = MenuAction::NoAction;
  MenuRoutine routine;
};

// Window placement record: request kind 4 sets position and size.
struct Placement {
  int kind = 4, x = 0, y = 0, height = 0, width = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Menu bar, built before the frame exists.
  virtual void appendMenu(MenuEntry entry) = 0;

  // Frame and text window.
  virtual void placeFrame(const Placement& p) = 0;
  virtual void placeTextWindow(const Placement& p) = 0;
  virtual void toggleStatusBar() = 0;
  virtual void setTextBackground(int red, int green, int blue) = 0;
  virtual void setStatusText(std::string_view text, int number) = 0;
  virtual void openTextWindow(std::string_view caption) = 0;
  virtual void clearText() = 0;
  // One line to the text window, drawn at once (any thread).
  virtual void writeText(std::string_view line) = 0;
  // One line to the shell's standard output channel (any thread).
  virtual void writeStdout(std::string_view line) = 0;

  // Runs a dialog modally above the dialog (or frame) that is open now.
  virtual int runModal(Dialog& dialog) = 0;
  // A message box with an OK button; returns when dismissed.
  virtual void messageBox(std::string_view text) = 0;
  // Runs a program with arguments and waits until it ends; returns its exit
  // status, or -1 when it cannot be started. Paths may use '\'.
  virtual int launchAndWait(std::string_view program, std::string_view arguments) = 0;

  // A failure said just before the program ends (a signal stopped the
  // computation): to the text window and in a message box that does not
  // wait for the user. By default as reportFailure.
  virtual void reportBeforeEnd(std::string_view text);

  // A computation starts (true) or ends (false), failed ones included;
  // calls nest. The window shows its wait cursor in between; nothing by
  // default.
  virtual void setBusy([[maybe_unused]] bool busy) {}
};

// The active shell. Until a backend installs one, a quiet shell is active
// (for tests of game code): it drops the text window's lines, cancels every
// dialog at once and starts no program.
Shell& shell();
void setShell(Shell* s);

// A failure the user must see: to the text window and in a message box.
void reportFailure(std::string_view text);

}  // namespace ps
