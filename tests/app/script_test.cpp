// The whole program driven through pokerstrat-script, as a user of the
// script runner sees it: standard output, standard error, exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/script_runner.h"

namespace {

using pstest::runScript;
using pstest::ScriptRun;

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
  for (const char* bad : {"--seed x", "--seed -1", "--threads", "--threads -1", "--threads 257", "--colour"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(runScript(script, bad).status, 2);
  }
  // The message states the range of --threads and what 0 means.
  EXPECT_EQ(runScript(script, "--threads 4097").err,
            "pokerstrat-script: --threads takes a whole number from 0 to 256 (0: every processor), not \"4097\"\n");
  EXPECT_EQ(runScript(script, "--threads 0").status, 0);
}

// One script file: a second one, or a folder in its place, is a fault of the
// command line (exit status 2), not an empty script.
TEST(Script, OneScriptFileAndNotAFolder) {
  pstest::TempDir dir;
  std::filesystem::create_directory("scripts");
  ScriptRun r = pstest::runScriptRunner("scripts");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pokerstrat-script: scripts is a folder, not a script\n");
  pstest::writeFile("a.txt", "menu \"&О программе\"\n");
  pstest::writeFile("b.txt", "menu \"&О программе\"\n");
  r = pstest::runScriptRunner("a.txt b.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("pokerstrat-script: one script file only, not \"a.txt\" and \"b.txt\"\n", 0), 0u) << r.err;
  EXPECT_EQ(r.out, "");
}

// How a user may hand the script over: a file saved with a UTF-8 byte-order
// mark, standard input by "-" or by no FILE at all (with a mark too); and
// --help, which is no fault (status 0, the usage on standard output).
TEST(Script, WaysToGiveTheScriptAndAskForHelp) {
  const std::string script = "menu \"&О программе\"\ndump 1000\n";
  const std::string bom = "\xEF\xBB\xBF";
  const std::string about = "dialog 113 \"О ПРОГРАММЕ\"\n1000 static enabled \"Версия 1.1\"\n";
  const struct {
    const char* what;
    std::string arguments, input, file, out;
  } cases[] = {
      {"a file with a byte-order mark", "script.txt", "", bom + script, about},
      {"\"-\": standard input", "-", script, "", about},
      {"\"-\" after an option", "--seed 3 -", bom + script, "", about},
      {"no FILE, a byte-order mark", "", bom + script, "", about},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    if (!c.file.empty()) pstest::writeFile("script.txt", c.file);
    const ScriptRun r = pstest::runScriptRunner(c.arguments, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
  for (const char* help : {"--help", "-h", "--seed 1 --help"}) {
    SCOPED_TRACE(help);
    const ScriptRun r = pstest::runScriptRunner(help, script);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: pokerstrat-script [--seed N] [--threads N] [FILE]\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--threads N"), std::string::npos) << r.out;
  }
  // A mark is a mark only at the very start: further on it is a fault.
  const ScriptRun late = pstest::runScriptRunner("-", script + bom + script);
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.err.rfind("pokerstrat-script: line 3: ", 0), 0u) << late.err;
}

// After "&Выход" the program has ended: a further action is a fault.
TEST(Script, ALineAfterTheEndIsAFault) {
  ScriptRun r = runScript("menu \"&Выход\"\n\n# done\n");
  EXPECT_EQ(r.status, 0) << r.err;
  r = runScript("menu \"&Выход\"\nmenu \"&О программе\"\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pokerstrat-script: line 2: a line after the program has ended\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
