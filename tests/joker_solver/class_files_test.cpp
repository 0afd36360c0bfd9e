// The joker solver's kb class files: which folders and files a pass opens
// for the number of jokers and the rule "j + стар. карта=", their
// truncation when a computation first opens them, and nothing without
// "писать в файл".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../support/joker_standard.h"
#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_solver.h"
#include "platform/channels.h"

namespace {

using namespace ps;
namespace fs = std::filesystem;

// The standard rules with "писать в файл".
JokerSettings someSettings() {
  JokerSettings s = pstest::jokerStandardRules();
  s.writeFiles = 1;
  return s;
}

StudPassSums oneSituation() {
  StudPassSums s;
  s.totalWeight = 1;
  return s;
}

// The files of each kb folder in the current directory.
std::map<int, int> filesPerFolder() {
  std::map<int, int> n;
  for (int kb = 0; kb <= 9; ++kb) {
    const fs::path folder = "kb=" + std::to_string(kb);
    if (!fs::exists(folder)) continue;
    n[kb] = 0;
    for (const auto& e : fs::directory_iterator(folder)) n[kb] += e.is_regular_file();
  }
  return n;
}

int total(const std::map<int, int>& n) {
  int t = 0;
  for (const auto& [kb, count] : n) t += count;
  return t;
}

TEST(JokerClassFiles, APassOpensTheFoldersAndFilesOfItsJokersAndRule) {
  struct Case {
    int jokers, plusHighCard;
    int files;
    std::map<int, int> perFolder;
  };
  const Case cases[] = {
      {1, 0, 80, {{0, 20}, {1, 20}, {2, 20}, {3, 20}}},
      {2, 0, 84, {{0, 21}, {1, 21}, {2, 21}, {3, 21}}},
      {4, 0, 84, {{0, 21}, {1, 21}, {2, 21}, {3, 21}}},
      {1, 1, 100, {{0, 20}, {1, 20}, {2, 20}, {3, 20}, {4, 20}}},
      {2, 1, 126, {{0, 21}, {1, 21}, {2, 21}, {3, 21}, {4, 21}, {5, 21}}},
      {4, 1, 147, {{0, 21}, {1, 21}, {2, 21}, {3, 21}, {4, 21}, {5, 21}, {6, 21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jokers << " jokers, rule " << c.plusHighCard);
    pstest::TempDir dir;
    pstest::RecordingShell shell;
    JokerSettings s = someSettings();
    s.jokerCount = c.jokers;
    s.rules.plusHighCard = c.plusHighCard;
    ComputationRun run(1, 1);
    ComputeJokerGame(s, run, [](const JokerPassSetup&, JokerStrategySums&, JokerClassFiles&, ComputationRun&) {
      return oneSituation();
    });
    EXPECT_EQ(filesPerFolder(), c.perFolder);
    EXPECT_EQ(total(filesPerFolder()), c.files);
    EXPECT_EQ(fs::exists("kb=0/17(JOKER+JOKER).txt"), c.jokers > 1);
    EXPECT_TRUE(fs::exists("kb=0/12(Pair=).txt"));
    // Every file is closed at the pass's end.
    for (const JokerKbClass& cls : kJokerKbClasses)
      for (int kb = 0; kb < kJokerKbFolders; ++kb) EXPECT_FALSE(channels().isOpen(jokerKbChannel(cls.code, kb)));
  }
}

TEST(JokerClassFiles, ChannelsAndNames) {
  EXPECT_EQ(jokerKbChannel(100, 0), 1100);
  EXPECT_EQ(jokerKbChannel(650, 6), 1656);
  EXPECT_EQ(jokerKbChannel(240, 9), 1246);  // kb above 6 writes to kb=6
  EXPECT_EQ(jokerKbFileName(kJokerKbClasses[0], 0), ".\\kb=0\\11(NoHand).txt");
  EXPECT_EQ(jokerKbFileName(kJokerKbClasses[20], 6), ".\\kb=6\\17(JOKER+JOKER).txt");
  JokerSettings s = someSettings();
  EXPECT_TRUE(jokerKbFileOpened(s, 640, 3));
  EXPECT_FALSE(jokerKbFileOpened(s, 640, 4));
  EXPECT_FALSE(jokerKbFileOpened(s, 650, 0));
  EXPECT_FALSE(jokerKbFileOpened(s, 150, 0));
  s.writeFiles = 0;
  EXPECT_FALSE(jokerKbFileOpened(s, 100, 0));
}

// A line whose kb has no folder in these settings (kb 4 under the rule
// "пустая") is dropped and counted, not written to a stray file.
TEST(JokerClassFiles, ALineForAFileNotOpenedIsDropped) {
  pstest::TempDir dir;
  JokerSettings s = someSettings();
  JokerClassFiles files;
  files.openPass(s);
  ChannelLines lines;
  lines.add(jokerKbChannel(400, 3), "kept");
  lines.add(jokerKbChannel(400, 4), "no folder");
  lines.add(jokerKbChannel(650, 0), "no JOKER+JOKER file with one joker");
  files.write(lines);
  files.closePass();
  EXPECT_EQ(files.droppedLines(), 2u);
  EXPECT_EQ(pstest::readFile("kb=3/14(Three).txt"), "kept\r\n");
  EXPECT_FALSE(fs::exists("kb=4"));
  EXPECT_FALSE(files.anyOpen());
}

TEST(JokerClassFiles, WithoutFilesNothingIsCreated) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  JokerSettings s = someSettings();
  s.writeFiles = 0;
  s.boxesTo = 2;
  ComputationRun run(1, 1);
  ComputeJokerGame(s, run, [](const JokerPassSetup&, JokerStrategySums&, JokerClassFiles&, ComputationRun&) {
    return oneSituation();
  });
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

// An earlier computation's lines go when a computation first opens the
// file; a later pass of the same computation adds after the earlier pass's
// lines, also in a file the later pass writes nothing to.
TEST(JokerClassFiles, AComputationTruncatesOnceAndItsPassesAddTheirLines) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  pstest::writeFile("kb=0/11(NoHand).txt", "stale line\r\n");
  pstest::writeFile("kb=1/11(NoHand).txt", "stale line\r\n");
  JokerSettings s = someSettings();
  s.boxesFrom = 1;
  s.boxesTo = 3;
  ComputationRun run(1, 1);
  ComputeJokerGame(s, run, [](const JokerPassSetup& setup, JokerStrategySums&, JokerClassFiles&, ComputationRun&) {
    channels().writeLine(jokerKbChannel(100, 0), "pass " + std::to_string(setup.boxes));
    if (setup.boxes == 1) channels().writeLine(jokerKbChannel(100, 1), "first pass only");
    return oneSituation();
  });
  EXPECT_EQ(pstest::readFile("kb=0/11(NoHand).txt"), "pass 1\r\npass 2\r\npass 3\r\n");
  EXPECT_EQ(pstest::readFile("kb=1/11(NoHand).txt"), "first pass only\r\n");
  EXPECT_EQ(pstest::readFile("kb=2/11(NoHand).txt"), "");
}

TEST(JokerClassFiles, AFileThatCannotBeOpenedStopsTheComputationNamingIt) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  fs::create_directories("kb=2/11(Flush).txt");  // a folder in the file's place
  const JokerSettings s = someSettings();
  ComputationRun run(1, 1);
  bool enumerated = false;
  EXPECT_FALSE(runPasses(
      [&](ComputationRun& r) {
        ComputeJokerGame(s, r, [&](const JokerPassSetup&, JokerStrategySums&, JokerClassFiles&, ComputationRun&) {
          enumerated = true;
          return oneSituation();
        });
      },
      run));
  EXPECT_FALSE(enumerated);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].find("11(Flush).txt"), std::string::npos) << shell.messages[0];
  for (int kb = 0; kb < kJokerKbFolders; ++kb) EXPECT_FALSE(channels().isOpen(jokerKbChannel(100, kb)));
  EXPECT_FALSE(fs::exists("rezult.txt"));
}

// From the dialog: two and four jokers with "j + стар. карта=" "пара"
// (reduced to the dealer's jack and a joker in every hand).
TEST(JokerClassFilesScript, TwoAndFourJokersWithThePairRule) {
  struct Case {
    const char* jokers;
    int files;
    std::map<int, int> perFolder;
  };
  const Case cases[] = {
      {"2", 126, {{0, 21}, {1, 21}, {2, 21}, {3, 21}, {4, 21}, {5, 21}}},
      {"4", 147, {{0, 21}, {1, 21}, {2, 21}, {3, 21}, {4, 21}, {5, 21}, {6, 21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jokers);
    pstest::TempDir dir;
    const auto run = pstest::runScriptHere(std::string("menu \"&покер с джокером\"\nselect 1001 \"") + c.jokers +
                                           "\"\nselect 1045 \"пара\"\nselect 1008 \"J\"\nselect 1004 \"joker\"\n"
                                           "press 1006\nclose\nclose\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(filesPerFolder(), c.perFolder) << run.out;
    EXPECT_EQ(total(filesPerFolder()), c.files);
    EXPECT_TRUE(fs::exists("kb=5/17(JOKER+JOKER).txt"));
  }
}

}  // namespace
