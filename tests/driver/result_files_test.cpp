// Clearing the result files: which names go, which stay, and what happens
// when a name cannot be deleted or created.
#include "driver/result_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "platform/channels.h"
#include "platform/dialog.h"

namespace fs = std::filesystem;
using pstest::readFile;
using pstest::writeFile;

namespace {

// Every file below the current directory, as relative names with '/'.
std::set<std::string> allFiles() {
  std::set<std::string> names;
  for (auto& e : fs::recursive_directory_iterator("."))
    names.insert(fs::relative(e.path(), ".").generic_string() + (e.is_directory() ? "/" : ""));
  return names;
}

class ClearingTest : public ::testing::Test {
 protected:
  // Writes every file of the set, each holding its own name.
  void writeWholeSet() {
    for (const auto& name : ps::ResultFileSet()) writeFile(ps::localPath(name), name + "\r\n");
  }
  void clearStrategy() { ps::ClearStrategyFiles(dialog, 1006, 0); }
  void clearResults() { ps::ClearResultFiles(dialog, 1333, 0); }

  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::Dialog dialog;
};

TEST(ResultFileSet, HoldsTheLogTheTopFilesAndThirtySevenNamesPerKbFolder) {
  const auto& set = ps::ResultFileSet();
  ASSERT_EQ(set.size(), 270u);
  EXPECT_EQ(set[0], "rezult.txt");
  EXPECT_EQ(set[1], "preflop.txt");
  EXPECT_EQ(set[6], "flop(exchange).txt");
  EXPECT_EQ(set[10], "strateg0.txt");
  EXPECT_EQ(set[11], ".\\kb=0\\11(NoHand).txt");
  EXPECT_EQ(set[11 + 30], ".\\kb=0\\exchange3.txt");
  EXPECT_EQ(set[11 + 37], ".\\kb=1\\11(NoHand).txt");
  EXPECT_EQ(set[269], ".\\kb=6\\17(JOKER+JOKER).txt");
  EXPECT_EQ(std::set<std::string>(set.begin(), set.end()).size(), set.size()) << "names repeat";
}

TEST_F(ClearingTest, StrategyClearingKeepsTheLogAndEverythingOutsideTheSet) {
  writeWholeSet();
  const std::string log = "ruk=1    MO= -2.345%  CKO=  1.234\r\n";
  writeFile("rezult.txt", log);
  writeFile("time.txt", "5 minute\r\n");
  writeFile("notes.txt", "mine");
  writeFile("kb=2/foreign.txt", "mine too");

  clearStrategy();

  EXPECT_EQ(allFiles(), (std::set<std::string>{"kb=2/", "kb=2/foreign.txt", "notes.txt",
                                                "rezult.txt", "time.txt"}));
  EXPECT_EQ(readFile("rezult.txt"), log);
  EXPECT_EQ(readFile("kb=2/foreign.txt"), "mine too");
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ClearingTest, ResultClearingLeavesAnEmptyLog) {
  writeWholeSet();
  writeFile("time.txt", "5 minute\r\n");
  writeFile("kb=2/foreign.txt", "mine");

  clearResults();

  EXPECT_EQ(allFiles(),
            (std::set<std::string>{"kb=2/", "kb=2/foreign.txt", "rezult.txt", "time.txt"}));
  EXPECT_EQ(readFile("rezult.txt"), "");
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ClearingTest, OnAnEmptyDirectoryNothingIsLeftBehindAndNothingIsSaid) {
  clearStrategy();
  EXPECT_TRUE(allFiles().empty());
  clearResults();
  EXPECT_EQ(allFiles(), std::set<std::string>{"rezult.txt"});
  EXPECT_EQ(fs::file_size("rezult.txt"), 0u);
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(shell.text.empty());
}

TEST_F(ClearingTest, PressingClearTwiceEqualsPressingOnce) {
  writeWholeSet();
  writeFile("kb=5/keep.txt", "x");
  clearResults();
  const auto once = allFiles();
  clearResults();
  EXPECT_EQ(allFiles(), once);
  EXPECT_EQ(readFile("rezult.txt"), "");
}

TEST_F(ClearingTest, FoldersCarryingSetNamesAreLeftAloneWithoutAMessage) {
  writeWholeSet();
  fs::remove("strateg.txt");
  fs::create_directory("strateg.txt");
  fs::remove("kb=3/12(Pair+).txt");
  fs::create_directory("kb=3/12(Pair+).txt");

  clearStrategy();
  clearResults();

  EXPECT_EQ(allFiles(), (std::set<std::string>{"kb=3/", "kb=3/12(Pair+).txt/", "rezult.txt",
                                                "strateg.txt/"}));
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ClearingTest, ALogThatCannotBeCreatedIsReportedByNameAndTheRestIsCleared) {
  writeWholeSet();
  fs::remove("rezult.txt");
  fs::create_directory("rezult.txt");

  EXPECT_FALSE(ps::clearResultFileSet(false));

  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].find("\"rezult.txt\""), std::string::npos) << shell.messages[0];
  EXPECT_EQ(shell.text, shell.messages);
  EXPECT_EQ(allFiles(), std::set<std::string>{"rezult.txt/"});
  // Strategy clearing does not touch the log, so it has nothing to report.
  shell.messages.clear();
  EXPECT_TRUE(ps::clearResultFileSet(true));
  EXPECT_TRUE(shell.messages.empty());
}

// A kb folder that is a link (here to itself, so that every name below it
// loops) is named once, for the 37 names behind it, and left alone; the
// rest of the set is still cleared.
TEST_F(ClearingTest, ALinkedFolderIsReportedOnceAndTheRestIsDeleted) {
  writeWholeSet();
  fs::remove_all("kb=4");
  fs::create_directory_symlink("kb=4", "kb=4");

  clearStrategy();

  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0],
            "Папка \".\\kb=4\": это символическая ссылка; через ссылки программа не пишет и не удаляет, ссылка и "
            "ее цель оставлены без изменений.");
  EXPECT_TRUE(fs::exists("rezult.txt"));
  EXPECT_FALSE(fs::exists("strateg.txt"));
  EXPECT_FALSE(fs::exists("kb=5"));
  EXPECT_FALSE(fs::exists("kb=3"));
  EXPECT_TRUE(fs::is_symlink("kb=4")) << "the link is not ours to remove";
}

}  // namespace
