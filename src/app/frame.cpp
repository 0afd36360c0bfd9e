#include "app/frame.h"

#include "holdem/holdem_menu.h"
#include "omaha/omaha_menu.h"
#include "platform/dialog.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "stud/stud_menu.h"
#include "threecard/threecard_menu.h"

namespace ps {

namespace {

void append(int menu, const char* caption, MenuAction action, MenuRoutine routine = {}) {
  shell().appendMenu(MenuEntry{menu, 4, caption, action, std::move(routine)});
}

}  // namespace

bool BuildMenuBar() {
  append(1, "&Правила", MenuAction::NoAction);
  append(1, "&келво", MenuAction::Routine, ShowStudSettings);
  append(1, "&покер с джокером", MenuAction::Routine, ShowJokerSettings);
  append(1, "&техас", MenuAction::Routine, ShowHoldemSettings);
  append(1, "&омаха", MenuAction::Routine, ShowOmahaSettings);
  append(1, "&3-карточный покер", MenuAction::Routine, ShowThreeCardSettings);
  append(1, "&покерные бонусы", MenuAction::Routine, ShowBonusCalculator);
  append(2, "&Справка", MenuAction::NoAction);
  append(2, "&Описание", MenuAction::Routine, ShowDescription);
  append(2, "&О программе", MenuAction::Routine, ShowAbout);
  append(3, "&Выход", MenuAction::Exit);
  return true;
}

void RunMainProgram() {
  setFlushToZero();
  Shell& sh = shell();
  sh.openTextWindow(".");
  sh.placeFrame(Placement{4, 145, 145, 300, 800});
  sh.placeTextWindow(Placement{4, -2, -2, 2000, 2000});
  sh.toggleStatusBar();
  sh.setTextBackground(128, 128, 128);
  sh.clearText();
  sh.setStatusText(".", 5);
  sh.writeText(" ");
  sh.clearText();
  // The program has nothing more to do here: the shell's message loop (or
  // the script runner) keeps it alive, without a busy loop.
}

void ShowDescription(int&) {
  // A missing or failing viewer is not reported.
  shell().launchAndWait(".\\resource\\wordpad.exe", "readme.rtf");
}

void ShowAbout(int&) {
  static Dialog about;  // the About box's own dialog object
  about.init(113);
  about.runModal();
}

}  // namespace ps
