// The whole program driven through pokerstrat-script, as a user of the
// script runner sees it: standard output, standard error, exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "../support/temp_dir.h"

namespace {

struct ScriptRun {
  int status = -1;
  std::string out, err;
};

// Runs the script in a fresh current directory; `options` go before the
// script file's name.
ScriptRun runScript(const std::string& script, const std::string& options = "") {
  pstest::TempDir dir;
  pstest::writeFile("script.txt", script);
  const std::string command = std::string("'") + PS_SCRIPT_EXE + "' " + options +
                              " script.txt > out.txt 2> err.txt < /dev/null";
  const int raw = std::system(command.c_str());
  ScriptRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = pstest::readFile("out.txt");
  r.err = pstest::readFile("err.txt");
  return r;
}

TEST(Script, TheAboutBoxShowsItsVersion) {
  const ScriptRun r = runScript("menu \"&О программе\"\ndump\nclose\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("dialog 113 \"О ПРОГРАММЕ\"\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(" static enabled \"Версия 1.1\"\n"), std::string::npos) << r.out;
}

TEST(Script, TheDescriptionOpensReadmeInTheViewer) {
  const ScriptRun r = runScript("menu \"&Описание\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "launch \".\\resource\\wordpad.exe\" \"readme.rtf\"\n");
}

TEST(Script, TheStartLeavesAnEmptyTextWindowAndTheMenuIsBackAfterADialog) {
  const ScriptRun r = runScript(
      "window\n"
      "menu \"&О программе\"\n"
      "close\n"
      "menu \"&О программе\"\n"  // the About box closed: the menu takes choices again
      "dump 1000\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "dialog 113 \"О ПРОГРАММЕ\"\n1000 static enabled \"Версия 1.1\"\n");
}

TEST(Script, FaultyLinesExitWithStatusTwoAndNameTheLine) {
  struct Case {
    const char* name;
    const char* script;
    const char* line;
  };
  const Case cases[] = {
      {"an unknown command", "# comment\nfrobnicate\n", "line 2: "},
      {"a menu entry while a dialog is open", "menu \"&О программе\"\nmenu \"&Описание\"\n",
       "line 2: "},
      {"an id the dialog lacks", "menu \"&О программе\"\n\npress 4242\n", "line 3: "},
      {"a hidden control", "menu \"&О программе\"\npress 2\n", "line 2: "},
      {"a control of another kind", "menu \"&О программе\"\nselect 1000 1\n", "line 2: "},
      {"a menu entry that is missing", "menu \"&Настройки\"\n", "line 1: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun r = runScript(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(std::string("pokerstrat-script: ") + c.line, 0), 0u) << r.err;
  }
}

TEST(Script, OptionsAreCheckedAndDoNotChangeTheOutput) {
  const std::string script = "menu \"&О программе\"\ndump\n";
  const ScriptRun plain = runScript(script);
  const ScriptRun seeded = runScript(script, "--seed 42 --threads 2");
  EXPECT_EQ(seeded.status, 0) << seeded.err;
  EXPECT_EQ(seeded.out, plain.out);
  for (const char* bad : {"--seed x", "--seed -1", "--threads", "--colour"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(runScript(script, bad).status, 2);
  }
}

}  // namespace
