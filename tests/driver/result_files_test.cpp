// Clearing the result files: which names go, which stay, and what happens
// when a name cannot be deleted or created.
#include "driver/result_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "../support/folder_lock.h"
#include "../support/outside_folder.h"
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
    names.insert(e.path().lexically_relative(".").generic_string() + (e.is_directory() ? "/" : ""));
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

// Nothing to clear: the strategy clearing leaves nothing and says nothing;
// "очистить файл" leaves only the empty log it makes, and its one line.
TEST_F(ClearingTest, OnAnEmptyDirectoryOnlyTheEmptyLogIsLeftAndOneLineSaid) {
  clearStrategy();
  EXPECT_TRUE(allFiles().empty());
  EXPECT_EQ(shell.text, std::vector<std::string>{});
  clearResults();
  EXPECT_EQ(allFiles(), std::set<std::string>{"rezult.txt"});
  EXPECT_EQ(fs::file_size("rezult.txt"), 0u);
  EXPECT_EQ(shell.text, std::vector<std::string>{ps::kResultFilesCleared});
  EXPECT_TRUE(shell.messages.empty());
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

namespace {

using pstest::OutsideFolder;

// The temporaries a killed computation left (any name of the set, the log's
// and "time.txt"'s included) go with the next clearing, without a word; a
// temporary of another name is not ours.
TEST_F(ClearingTest, StaleTemporariesGo) {
  writeFile("rezult.txt", "ruk=1\r\n");
  for (const char* name : {"rezult.txt.tmp", "time.txt.tmp", "exchange.txt.tmp", "strateg0.txt.tmp",
                           "kb=3/12(Pair+).txt.tmp", "kb=6/17(JOKER+JOKER).txt.tmp", "notes.txt.tmp"})
    writeFile(name, "half a li");
  clearStrategy();
  EXPECT_EQ(allFiles(), (std::set<std::string>{"notes.txt.tmp", "rezult.txt"}));
  EXPECT_TRUE(shell.messages.empty());
}

// "очистить файл" says, once, what stands at "time.txt.tmp" in the way of
// the time estimate (a link, a folder) and leaves it alone; the rest is
// cleared. (Before a computation the time estimate says it instead.)
TEST_F(ClearingTest, ALinkOrAFolderAtTheTimeFilesTemporaryIsSaidOnce) {
  OutsideFolder outside;
  writeFile(outside.path() / "target.txt", "the user's file\r\n");
  const struct {
    const char* what;
    std::function<void()> put;
    std::string message;
    const char* stays;  // as allFiles() names it
  } cases[] = {
      {"a link", [&] { fs::create_symlink(outside.path() / "target.txt", "time.txt.tmp"); },
       "Файл \"time.txt.tmp\": это символическая ссылка; через ссылки программа не пишет и не удаляет, ссылка и ее "
       "цель оставлены без изменений.",
       "time.txt.tmp"},
      {"a folder", [] { fs::create_directory("time.txt.tmp"); },
       "Не удалось удалить файл \"time.txt.tmp\" (это не обычный файл).", "time.txt.tmp/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeSet();
    c.put();
    shell.messages.clear();
    shell.text.clear();
    clearResults();
    EXPECT_EQ(shell.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(shell.text, std::vector<std::string>{c.message});
    EXPECT_EQ(allFiles(), (std::set<std::string>{"rezult.txt", c.stays}));
    EXPECT_EQ(readFile("rezult.txt"), "");
    fs::remove("time.txt.tmp");
  }
  EXPECT_EQ(readFile(outside.path() / "target.txt"), "the user's file\r\n");
}

// Before a computation, what cannot be cleared stops it only when it is in
// the way of a file the computation writes; otherwise it is one line. A
// folder that is not one is named itself, not a file below it.
TEST_F(ClearingTest, BeforeAComputationOnlyTheNamesItWritesStopIt) {
  OutsideFolder outside;
  writeFile(outside.path() / "target.txt", "the user's file\r\n");
  const std::string readOnly = std::string(" (") + std::strerror(EROFS) + ").";
  const struct {
    const char* what;
    std::function<void()> put;
    std::vector<std::string> written;
    std::string stop, note;
  } cases[] = {
      {"a link named strateg.txt, not written", [&] { fs::create_symlink(outside.path() / "target.txt", "strateg.txt"); },
       {"rezult.txt"}, "", ps::leftAloneText("strateg.txt", ps::kLinkReason)},
      {"a link named strateg.txt, written", [&] { fs::create_symlink(outside.path() / "target.txt", "strateg.txt"); },
       {"rezult.txt", "strateg.txt"}, ps::leftAloneText("strateg.txt", ps::kLinkReason), ""},
      {"a link at a temporary's name, written",
       [&] { fs::create_symlink(outside.path() / "target.txt", "strateg0.txt.tmp"); }, {"strateg0.txt"},
       ps::leftAloneText("strateg0.txt.tmp", ps::kLinkReason), ""},
      {"a plain file named kb=0, not written", [] { writeFile("kb=0", "x"); }, {"rezult.txt"}, "",
       std::string("Не удалось очистить папку \".\\kb=0\" (") + ps::kNotAFolderReason + ")."},
      {"a plain file named kb=0, written", [] { writeFile("kb=0", "x"); }, {".\\kb=0\\11(NoHand).txt"},
       std::string("Не удалось очистить папку \".\\kb=0\" (") + ps::kNotAFolderReason + ").", ""},
      {"an old file in a read-only folder, not written",
       [] {
         writeFile("strateg.txt", "old");
         ps::channels().setFault([](ps::Channels::Step step, const std::string& name) {
           return step == ps::Channels::Step::Delete && name == "strateg.txt" ? EROFS : 0;
         });
       },
       {}, "", "Не удалось удалить файл \"strateg.txt\"" + readOnly},
      // The log is added to in place: nothing at its temporary's name is in
      // its way, nor said.
      {"a link at the log's temporary name, the log written",
       [&] { fs::create_symlink(outside.path() / "target.txt", "rezult.txt.tmp"); }, {"rezult.txt"}, "", ""},
      {"a folder at the log's temporary name, the log written", [] { fs::create_directory("rezult.txt.tmp"); },
       {"rezult.txt"}, "", ""},
      {"both kinds", [&] {
         fs::create_symlink(outside.path() / "target.txt", "switch.txt");
         writeFile("kb=2", "x");
       },
       {"switch.txt"}, ps::leftAloneText("switch.txt", ps::kLinkReason),
       std::string("Не удалось очистить папку \".\\kb=2\" (") + ps::kNotAFolderReason + ")."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.put();
    const ps::ClearingOutcome outcome = ps::clearBeforeComputation(c.written);
    ps::channels().setFault(nullptr);
    EXPECT_EQ(outcome.stop, c.stop);
    EXPECT_EQ(outcome.note, c.note);
    EXPECT_EQ(pstest::readFile(outside.path() / "target.txt"), "the user's file\r\n");
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  }
}

// Clicks of "очистить файл" one after the other, each saying what it did,
// so that the text window's last line is about the last click: a log with
// other names is left alone and said to be (the rest of the set is
// cleared); once it has one name, it is deleted and made anew, empty,
// whatever is at its temporary's name, and a line says the files are
// cleared; while another program computes in the folder (it holds the
// folder's lock: here a lock of another open of it), nothing is touched
// and a message says why, in the computation's wording; where the system
// cannot lock the folder, the clearing goes on and a line says so first.
TEST_F(ClearingTest, EachClickSaysWhatItDid) {
  OutsideFolder outside;
  writeFile(outside.path() / "target.txt", "the user's file\r\n");
  writeWholeSet();
  fs::create_hard_link("rezult.txt", outside.path() / "log.txt");
  // The wording of a computation refused in a busy folder, then what was not done.
  const std::string busy = "В этой папке уже идет расчет или очистка файлов другой копии программы. Файлы не очищены.";
  const struct {
    const char* what;
    std::function<void()> before;
    bool folderHeld;
    std::string message;  // empty: no message box
    std::vector<std::string> lastLines;  // the text window's last lines
    std::set<std::string> files;
    std::string log;
  } clicks[] = {
      {"a log with other names", [] {}, false, ps::leftAloneText("rezult.txt", ps::kHardLinkReason),
       {ps::leftAloneText("rezult.txt", ps::kHardLinkReason)}, {"rezult.txt"}, "rezult.txt\r\n"},
      {"one name, a link at its temporary's name",
       [&] {
         fs::remove(outside.path() / "log.txt");
         fs::create_symlink(outside.path() / "target.txt", "rezult.txt.tmp");
       },
       false, "", {ps::kResultFilesCleared}, {"rezult.txt", "rezult.txt.tmp"}, ""},
      {"another program computing here",
       [] {
         writeFile("rezult.txt", "ruk=1\r\n");
         writeFile("strateg.txt", "a table\r\n");
       },
       true, busy, {busy}, {"rezult.txt", "rezult.txt.tmp", "strateg.txt"}, "ruk=1\r\n"},
      {"a folder the system cannot lock",
       [] {
         ps::channels().setFault([](ps::Channels::Step step, const std::string&) {
           return step == ps::Channels::Step::Lock ? ENOLCK : 0;
         });
       },
       false, "",
       {"Папка расчета не заблокирована от других копий программы (" + std::string(std::strerror(ENOLCK)) +
            "): их расчет или очистка файлов в ней сейчас не будут отклонены.",
        ps::kResultFilesCleared},
       {"rezult.txt", "rezult.txt.tmp"}, ""},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.what);
    c.before();
    shell.messages.clear();
    {
      const pstest::FolderHeldElsewhere other(c.folderHeld);
      clearResults();
    }
    ps::channels().setFault(nullptr);
    EXPECT_EQ(shell.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    ASSERT_GE(shell.text.size(), c.lastLines.size());
    EXPECT_EQ(std::vector<std::string>(shell.text.end() - c.lastLines.size(), shell.text.end()), c.lastLines);
    EXPECT_EQ(allFiles(), c.files);
    EXPECT_EQ(readFile("rezult.txt"), c.log);
  }
  EXPECT_EQ(readFile(outside.path() / "target.txt"), "the user's file\r\n");
}

}  // namespace
