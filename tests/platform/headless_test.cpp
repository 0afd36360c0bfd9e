// The script language of the headless shell: what each command prints, and
// which lines are faults (exit status 2, the line named on the error stream).
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/menu_script.h"
#include "platform/dialog.h"

namespace {

using ps::Attr;

// Buttons 1006 and 1008 are missing from this definition. The unnumbered group (-1) never appears
// in a dump.
const char* kDefinition = R"(dialog 9002 200 120 "  НАСТРОЙКИ"
button 1 10 100 40 14 "OK" default
button 2 60 100 40 14 "CANCEL"
edit 1001 10 10 40 12 "5"
check 1002 10 30 60 10 "писать в файл"
list 1003 10 50 40 60 ""
scroll 1004 10 70 100 10 ""
button 1005 110 10 40 14 "детали"
edit 1007 110 50 40 12 "0" disabled
static 1009 150 10 40 10 "МО"
group -1 0 0 200 120 "рамка"
)";

using pstest::ScriptRun;

// Runs a script against a shell whose menu opens the test dialog; its
// routines write what they see to the text window.
ScriptRun runScript(const std::string& text) {
  // The definition is parsed on the first call and kept for later runs, with no error text asked
  // for.
  static const ps::DialogDef def = *ps::parseDialogDef(kDefinition, nullptr);
  std::istringstream script(text);
  std::ostringstream out, err;
  ps::HeadlessShell shell(script, out, err);
  ps::setShell(&shell);
  ps::Dialog dialog;
  // The first entry does nothing, the second opens the test dialog and the third ends the program.
  shell.appendMenu({1, 4, "&Правила", ps::MenuAction::NoAction, {}});
  // The dialog is set up from its definition each time the entry is chosen. It gets two list items
  // with item 1 selected and a scroll maximum of 250.
  shell.appendMenu({1, 4, "&тест", ps::MenuAction::Routine, [&](int&) {
                      dialog.init(def);
                      dialog.set(1003, 2, Attr::ItemCount);
                      dialog.set(1003, "AK", 1);
                      dialog.set(1003, "2-2", 2);
                      dialog.set(1003, 1);
                      dialog.set(1004, 250, Attr::RangeMax);
                      for (int id : {1001, 1002, 1003, 1004})
                        dialog.bind(id, [](ps::Dialog& d, int id, int) {
                          std::string s;
                          int n = 0;
                          d.get(id, s);
                          d.get(id, n);
                          ps::shell().writeText("routine " + std::to_string(id) + " " + s + " " +
                                                std::to_string(n));
                        });
                      // Clearing the text window drops the routine lines written so far, so a
                      // later window command shows only what is written after this. In the
                      // headless shell the message box and the launch each print a line at once.
                      dialog.bind(1005, [](ps::Dialog&, int, int) {
                        ps::shell().clearText();
                        ps::shell().messageBox("Расчет окончен");
                        ps::shell().launchAndWait(".\\resource\\wordpad.exe", "strateg.txt");
                      });
                      // The exit value is written to the text window after the modal run returns.
                      const int exitValue = dialog.runModal();
                      ps::shell().writeText("exit " + std::to_string(exitValue));
                    }});
  shell.appendMenu({3, 4, "&Выход", ps::MenuAction::Exit, {}});
  return pstest::runShell(shell, out, err);
}

// No shell is installed, and runModal is called on the shell itself. A dialog that failed to init
// is cancelled with 2 and reads no script line. The next run at the top level then reads "dump",
// and that line fails there with status 2.
TEST(ScriptLanguage, ADialogWithoutDefinitionIsCancelledWithoutTakingALine) {
  std::istringstream script("dump\n");
  std::ostringstream out, err;
  ps::HeadlessShell shell(script, out, err);
  ps::Dialog dialog;
  ASSERT_FALSE(dialog.init(99999));
  EXPECT_EQ(shell.runModal(dialog), 2);
  EXPECT_TRUE(dialog.ended());
  // The line is still there, and at the top level no dialog is open.
  EXPECT_EQ(shell.run(), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "pokerstrat-script: line 1: no dialog is open\n");
}

// The scroll position 300 is held at the maximum, so the dump shows position and maximum as 250
// 250. The list line shows the selected number, its text and the item count.
TEST(ScriptLanguage, DumpShowsEveryNumberedControlInIdOrder) {
  const ScriptRun r = runScript("menu \"&тест\"\ncheck 1002 on\nscroll 1004 300\ndump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "dialog 9002 \"НАСТРОЙКИ\"\n"
            "1 button enabled \"OK\"\n"
            "2 button enabled \"CANCEL\"\n"
            "1001 edit enabled \"5\"\n"
            "1002 check enabled on\n"
            "1003 list enabled 1 \"AK\" 2\n"
            "1004 scroll enabled 250 250\n"
            "1005 button enabled \"детали\"\n"
            "1007 edit disabled \"0\"\n"
            "1009 static enabled \"МО\"\n");
}

// A line ending in \r\n is read like one ending in \n. Each select that changes the item runs the
// list's routine. dump prints in id order whatever order its ids are given, so 1001 comes before
// 1003.
TEST(ScriptLanguage, EachCommandDoesWhatTheUserWouldDo) {
  const ScriptRun r = runScript(
      "# a comment, then a blank line\n"
      "\n"
      "menu \"&тест\"\r\n"
      "text 1001 \"12,5\"\n"
      "select 1003 \"2-2\"\n"
      "select 1003 1\n"
      "check 1002 off\n"  // already off: no click, no routine
      "check 1002 on\n"
      "scroll 1004 7\n"
      "dump 1003 1001\n"
      "window\n"
      "press 1005\n"
      "window\n"
      "press 1\n"
      "window\n");
  // The window shown after press 1005 is empty because that routine cleared it. The last window
  // shows only the exit line.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "dialog 9002 \"НАСТРОЙКИ\"\n"
            "1001 edit enabled \"12,5\"\n"
            "1003 list enabled 1 \"AK\" 2\n"
            "| routine 1001 12,5 0\n"
            "| routine 1003 2-2 2\n"
            "| routine 1003 AK 1\n"
            "| routine 1002 писать в файл -1\n"
            "| routine 1004  7\n"
            "message \"Расчет окончен\"\n"
            "launch \".\\resource\\wordpad.exe\" \"strateg.txt\"\n"
            "| exit 1\n");
}

// With only "menu", the end of the script cancels the open dialog and the run still ends with
// status 0. In the second script close cancels it, so "exit 2" is written. The blank line and the
// comment after the exit are not faults, although a command there would be.
TEST(ScriptLanguage, TheEndOfTheScriptCancelsOpenDialogsAndExitStopsIt) {
  ScriptRun r = runScript("menu \"&тест\"\n");
  EXPECT_EQ(r.status, 0);
  r = runScript("menu \"&тест\"\nclose\nwindow\nmenu \"&Выход\"\n\n# the end\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "| exit 2\n");
  r = runScript("menu \"&Правила\"\nwindow\n");  // a menu title does nothing
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

// The blank line in the press 4242 script still counts, so its fault is named on the third line.
// The indented window command in the last script is likewise a command after the program has
// ended.
TEST(ScriptLanguage, FaultyLinesStopTheRunWithStatusTwoNamingTheLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"frobnicate 1\n", "line 1: unknown command 'frobnicate'"},
      {"menu \"&тест\"\nmenu \"&тест\"\n", "line 2: a menu entry was chosen while a dialog is open"},
      {"menu \"&нет такого\"\n", "line 1: no menu entry \"&нет такого\""},
      {"menu \"&тест\"\n\npress 4242\n", "line 3: control 4242: the dialog has no such control"},
      {"menu \"&тест\"\ndump 1001 4242\n", "line 2: the dialog has no control 4242"},
      {"menu \"&тест\"\ntext 1007 \"1\"\n", "line 2: control 1007: the control is disabled or hidden"},
      {"menu \"&тест\"\nselect 1003 \"K-K\"\n", "line 2: control 1003: the list has no such item"},
      {"menu \"&тест\"\nselect 1003 3\n", "line 2: control 1003: the list has no such item"},
      {"menu \"&тест\"\ncheck 1001 on\n", "line 2: control 1001: the control is of another kind"},
      {"menu \"&тест\"\ncheck 1002 yes\n", "line 2: expected: check ID on|off"},
      {"menu \"&тест\"\ntext 1001 \"open\n", "line 2: unterminated text"},
      {"menu \"&тест\"\npress x\n", "line 2: expected a control id"},
      {"press 1\n", "line 1: no dialog is open"},
      {"close\n", "line 1: no dialog is open"},
      {"menu \"&Выход\"\n\n  window\n", "line 3: a line after the program has ended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptRun r = runScript(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("pokerstrat-script: ") + c.error + "\n");
  }
}

}  // namespace
