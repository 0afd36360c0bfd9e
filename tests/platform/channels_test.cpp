// Numbered output channels, folders and file deletion.
#include "platform/channels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/recording_shell.h"
#include "../support/outside_folder.h"
#include "../support/temp_dir.h"

namespace fs = std::filesystem;
using pstest::readFile;

namespace {

class ChannelsTest : public ::testing::Test {
 protected:
  void TearDown() override { ps::channels().closeAll(); }
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::Channels& ch = ps::channels();

  // Opens `name` on unit 16 (or only checks it) and returns the IoError it
  // must be refused with (none: the test fails and an empty one comes back).
  ps::IoError refusalOf(const std::string& name, bool check) {
    try {
      if (check)
        ch.checkWritable(name);
      else
        ch.open(16, name);
    } catch (const ps::IoError& e) {
      return e;
    }
    ADD_FAILURE() << "no IoError for " << name;
    return ps::IoError("", "");
  }
};

TEST_F(ChannelsTest, RewriteStartsAfreshAndAppendAddsAtTheEnd) {
  ch.open(19, "rezult.txt", ps::OpenMode::Rewrite);
  ch.writeLine(19, "ruk=1");
  ch.close(19);
  ch.open(19, "rezult.txt", ps::OpenMode::Append);
  ch.writeLine(19, "ruk=2");
  ch.close(19);
  EXPECT_EQ(readFile("rezult.txt"), "ruk=1\r\nruk=2\r\n");
  ch.open(19, "rezult.txt", ps::OpenMode::Rewrite);
  EXPECT_TRUE(ch.isOpen(19));
  ch.writeLine(19, "ruk=3");
  ch.close(19);
  EXPECT_FALSE(ch.isOpen(19));
  EXPECT_EQ(readFile("rezult.txt"), "ruk=3\r\n");
  ch.open(19, "new.txt", ps::OpenMode::Append);  // appending creates a missing file
  ch.close(19);
  EXPECT_TRUE(fs::exists("new.txt"));
}

TEST_F(ChannelsTest, LinesAreWrittenInCodePage1251WithCrLf) {
  ch.open(16, "strateg.txt");
  ch.writeLine(16, " Обозначения:");
  ch.writeLine(16, "");
  ch.writeLine(16, "МО, % антэ ё№");
  ch.close(16);
  EXPECT_EQ(readFile("strateg.txt"),
            " \xCE\xE1\xEE\xE7\xED\xE0\xF7\xE5\xED\xE8\xFF:\r\n"
            "\r\n"
            "\xCC\xCE, % \xE0\xED\xF2\xFD \xB8\xB9\r\n");
}

TEST_F(ChannelsTest, BackslashNamesMeanTheSameRelativePath) {
  EXPECT_EQ(ps::localPath(".\\kb=0\\11(NoHand).txt"), "./kb=0/11(NoHand).txt");
  EXPECT_TRUE(ps::makeFolder("kb=0"));
  EXPECT_FALSE(ps::makeFolder("kb=0")) << "it exists already";
  ch.open(40, ".\\kb=0\\11(NoHand).txt");
  ch.writeLine(40, "AKQ");
  ch.close(40);
  EXPECT_EQ(readFile("kb=0/11(NoHand).txt"), "AKQ\r\n");
  EXPECT_FALSE(ps::removeFolder("kb=0")) << "a folder with a file stays";
  ch.open(40, ".\\kb=0\\11(NoHand).txt", ps::OpenMode::Append);
  ch.close(40, /*deleteFile=*/true);
  EXPECT_FALSE(fs::exists("kb=0/11(NoHand).txt"));
  EXPECT_TRUE(ps::removeFolder("kb=0"));
  EXPECT_FALSE(ps::removeFolder("kb=0")) << "it is gone";
}

TEST_F(ChannelsTest, ChannelTenIsTheTextWindow) {
  ch.open(10, "user");
  ch.writeLine(10, " 12.35 minute (time to waite)");
  ch.close(10);
  EXPECT_EQ(shell.text, std::vector<std::string>{" 12.35 minute (time to waite)"});
  EXPECT_FALSE(fs::exists("user"));
}

TEST_F(ChannelsTest, ErrorsNameTheFileAndLeaveTheProgramRunning) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* file;
  };
  fs::create_directory("strateg.txt");
  const Case cases[] = {
      {"a folder that is missing", [&] { ch.open(17, "missing\\strateg0.txt"); },
       "missing\\strateg0.txt"},
      {"a name that is a folder", [&] { ch.open(16, "strateg.txt"); }, "strateg.txt"},
      {"a channel that is not open", [&] { ch.writeLine(24, "x"); }, "channel 24"},
      // The file is named, not the temporary it would be written under.
      {"a folder where nothing can be created",
       [&] {
         fs::create_directory("gone");
         fs::current_path("gone");
         fs::remove(fs::current_path());
         const struct Back {
           fs::path to;
           ~Back() { fs::current_path(to); }
         } back{dir.path()};
         ch.open(16, "flop.txt");
       },
       "flop.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.act();
      ADD_FAILURE() << "no IoError";
    } catch (const ps::IoError& e) {
      EXPECT_EQ(e.file, c.file);
      EXPECT_FALSE(e.reason.empty());
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
  // The channel table still works.
  ch.open(24, "time.txt");
  ch.writeLine(24, "ok");
  ch.close(24);
  EXPECT_EQ(readFile("time.txt"), "ok\r\n");
}

TEST_F(ChannelsTest, AFullDiskIsReportedOnCloseWithItsReason) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // The line waits in the buffer; only the close finds that it cannot be written.
  ch.open(19, "/dev/full");
  ch.writeLine(19, "ruk=1");
  try {
    ch.close(19);
    ADD_FAILURE() << "no IoError";
  } catch (const ps::IoError& e) {
    EXPECT_EQ(e.file, "/dev/full");
    EXPECT_EQ(e.reason, std::strerror(ENOSPC));
  }
  EXPECT_FALSE(ch.isOpen(19));
  // The same when the unit is opened again on another file.
  ch.open(19, "/dev/full");
  ch.writeLine(19, "ruk=2");
  try {
    ch.open(19, "b.txt");
    ADD_FAILURE() << "no IoError";
  } catch (const ps::IoError& e) {
    EXPECT_EQ(e.file, "/dev/full");
    EXPECT_EQ(e.reason, std::strerror(ENOSPC));
  }
  EXPECT_FALSE(ch.isOpen(19));
}

TEST_F(ChannelsTest, ReopeningAUnitClosesItsFormerFile) {
  ch.open(19, "a.txt");
  ch.writeLine(19, "a");
  ch.open(19, "b.txt");
  ch.writeLine(19, "b");
  ch.close(19);
  EXPECT_EQ(readFile("a.txt"), "a\r\n");
  EXPECT_EQ(readFile("b.txt"), "b\r\n");
}

TEST_F(ChannelsTest, DeleteFileTakesFilesOnlyAndIsQuietAboutMissingOnes) {
  pstest::writeFile("switch.txt", "x");
  fs::create_directory("flop.txt");
  EXPECT_TRUE(ps::deleteFile("switch.txt"));
  EXPECT_FALSE(fs::exists("switch.txt"));
  EXPECT_TRUE(ps::deleteFile("switch.txt")) << "absent afterwards all the same";
  EXPECT_TRUE(ps::deleteFile(".\\kb=9\\x.txt")) << "its folder is missing";
  EXPECT_FALSE(ps::deleteFile("flop.txt")) << "a folder is not a file";
  EXPECT_TRUE(fs::is_directory("flop.txt"));
}

}  // namespace

namespace {

using pstest::OutsideFolder;
using pstest::snapshot;

// Nothing is opened, truncated, appended to or deleted through a link: a
// link at the file's own name (to a file, to a folder, dangling) or at a
// folder on its path. Every step refuses with the link named and leaves
// the link and its target as they were.
TEST_F(ChannelsTest, NoStepGoesThroughALink) {
  OutsideFolder outside;
  pstest::writeFile(outside.path() / "target.txt", "the user's file\r\n");
  fs::create_directory(outside.path() / "folder");
  pstest::writeFile(outside.path() / "folder/11(NoHand).txt", "the user's class file\r\n");
  struct Place {
    const char* what;
    std::function<void()> make;  // puts the link in place
    std::string file;            // the name the program writes
    std::string refused;         // the name the refusal gives
    bool folder;
  };
  const Place places[] = {
      {"a link to a file", [&] { fs::create_symlink(outside.path() / "target.txt", "rezult.txt"); }, "rezult.txt",
       "rezult.txt", false},
      {"a dangling link", [&] { fs::create_symlink(outside.path() / "missing.txt", "rezult.txt"); }, "rezult.txt",
       "rezult.txt", false},
      {"a link to a folder at a file's name",
       [&] { fs::create_directory_symlink(outside.path() / "folder", "strateg.txt"); }, "strateg.txt", "strateg.txt",
       false},
      {"a link as a folder on the path",
       [&] { fs::create_directory_symlink(outside.path() / "folder", "kb=0"); }, ".\\kb=0\\11(NoHand).txt",
       ".\\kb=0", true},
      {"a link as a folder deeper on the path",
       [&] {
         fs::create_directory("a");
         fs::create_directory_symlink(outside.path() / "folder", "a/kb=0");
       },
       "a\\kb=0\\11(NoHand).txt", "a\\kb=0", true},
  };
  struct Step {
    const char* what;
    std::function<void(const std::string&)> act;
  };
  const Step steps[] = {
      {"rewrite", [&](const std::string& n) { ch.open(16, n, ps::OpenMode::Rewrite); }},
      {"append", [&](const std::string& n) { ch.open(16, n, ps::OpenMode::Append); }},
      {"append in place", [&](const std::string& n) { ch.open(16, n, ps::OpenMode::AppendInPlace); }},
      {"check", [&](const std::string& n) { ch.checkWritable(n); }},
      {"check in place", [&](const std::string& n) { ch.checkWritable(n, ps::OpenMode::AppendInPlace); }},
  };
  for (const Place& place : places) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(place.what) + ", " + step.what);
      place.make();
      const auto outsideBefore = snapshot(outside.path());
      const auto hereBefore = snapshot(".");
      try {
        step.act(place.file);
        ADD_FAILURE() << "no IoError";
      } catch (const ps::IoError& e) {
        EXPECT_EQ(e.file, place.refused);
        EXPECT_EQ(e.reason, ps::kLinkReason);
        EXPECT_EQ(e.folder, place.folder);
      }
      EXPECT_FALSE(ch.isOpen(16));
      ps::PathProblem problem;
      EXPECT_FALSE(ps::deleteFile(place.file, &problem));
      EXPECT_EQ(problem.name, place.refused);
      EXPECT_TRUE(problem.link);
      EXPECT_EQ(snapshot(outside.path()), outsideBefore);
      EXPECT_EQ(snapshot("."), hereBefore);
      for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    }
  }
  // A folder that is a link is neither made nor removed, and says so.
  fs::create_directory_symlink(outside.path() / "folder", "kb=3");
  EXPECT_FALSE(ps::makeFolder("kb=3"));
  EXPECT_FALSE(ps::removeFolder("kb=3"));
  fs::remove(outside.path() / "folder/11(NoHand).txt");
  EXPECT_FALSE(ps::removeFolder("kb=3")) << "the target is empty now, but the link is not a folder";
  try {
    ps::ensureFolder("kb=3");
    ADD_FAILURE() << "no IoError";
  } catch (const ps::IoError& e) {
    EXPECT_EQ(e.file, "kb=3");
    EXPECT_TRUE(e.folder);
    EXPECT_EQ(e.reason, ps::kLinkReason);
  }
  EXPECT_TRUE(fs::is_symlink("kb=3"));
  EXPECT_TRUE(fs::is_directory(outside.path() / "folder"));
}

// Things that are not files where a file belongs, and not folders where a
// folder belongs, are named with what they are.
TEST_F(ChannelsTest, AFolderWhereAFileBelongsAndAFileWhereAFolderBelongs) {
  fs::create_directory("flop.txt");
  pstest::writeFile("kb=1", "a file");
  const struct {
    std::string name, refused, reason;
    bool folder;
  } cases[] = {{"flop.txt", "flop.txt", ps::kNotAFileReason, false},
               {".\\kb=1\\exchange3.txt", ".\\kb=1", ps::kNotAFolderReason, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool check : {false, true}) {
      const ps::IoError e = refusalOf(c.name, check);
      EXPECT_EQ(e.file, c.refused);
      EXPECT_EQ(e.reason, c.reason);
      EXPECT_EQ(e.folder, c.folder);
    }
  }
  EXPECT_EQ(readFile("kb=1"), "a file");
  EXPECT_TRUE(fs::is_directory("flop.txt"));
}

// The check before the long work changes nothing: a missing file is not
// left behind, an existing one keeps its bytes; a missing folder on the
// path is made and remembered, so that a computation that stops removes it.
TEST_F(ChannelsTest, CheckingAFileChangesNothingButTheFoldersItNeeds) {
  pstest::writeFile("rezult.txt", "ruk=1\r\n");
  ch.startComputation();
  ch.checkWritable("rezult.txt");
  ch.checkWritable("switch.txt");
  ch.checkWritable(".\\kb=2\\11(NoHand).txt");
  EXPECT_EQ(readFile("rezult.txt"), "ruk=1\r\n");
  EXPECT_FALSE(fs::exists("switch.txt"));
  EXPECT_TRUE(fs::is_directory("kb=2"));
  EXPECT_TRUE(fs::is_empty("kb=2"));
  ch.discardAll();
  EXPECT_FALSE(fs::exists("kb=2"));
  EXPECT_EQ(readFile("rezult.txt"), "ruk=1\r\n");
}

// A full disk (an injected write failure, as "No space left on device"
// would come). The unit that failed, closed after the failure, takes its
// file back to what it was (created: deleted; appended to: cut back); a
// stopped computation takes back everything it wrote: the files it
// created, complete or not, go, the files it appended to are cut back to
// their bytes before, and the folders it made go once empty.
TEST_F(ChannelsTest, AFailedWriteLeavesNoNewOrHalfWrittenFile) {
  pstest::writeFile("rezult.txt", "ruk=1\r\n");
  for (bool onClose : {false, true}) {
    SCOPED_TRACE(onClose ? "discarded after the failure" : "failure on the write");
    ch.startComputation();
    ps::ensureFolder("kb=0");
    ch.open(40, ".\\kb=0\\11(NoHand).txt");
    ch.open(19, "rezult.txt", ps::OpenMode::Append);
    ch.open(16, "strateg.txt");
    ch.writeLine(40, "AKQ");
    ch.writeLine(19, "ruk=2");
    ch.close(40);  // complete and closed: kept
    ch.writeLine(16, "a table");
    ch.setFault([](ps::Channels::Step step, const std::string& name) {
      return step == ps::Channels::Step::Write && name == "strateg.txt" ? ENOSPC : 0;
    });
    try {
      ch.writeLine(16, "more of it");
      ADD_FAILURE() << "no IoError";
    } catch (const ps::IoError& e) {
      EXPECT_EQ(e.file, "strateg.txt");
      EXPECT_EQ(e.reason, std::strerror(ENOSPC));
    }
    ch.setFault(nullptr);
    if (onClose) {
      ch.discardAll();
    } else {
      ch.closeAfterFailure(16);
      ch.closeAfterFailure(19);
    }
    EXPECT_FALSE(fs::exists("strateg.txt"));
    EXPECT_EQ(readFile("rezult.txt"), "ruk=1\r\n");
    if (onClose) {
      EXPECT_FALSE(fs::exists("kb=0"));
    } else {
      EXPECT_EQ(readFile("kb=0/11(NoHand).txt"), "AKQ\r\n");
      ch.endComputation();
      fs::remove_all("kb=0");
    }
  }
  // A computation that ended well keeps what it wrote.
  ch.startComputation();
  ch.open(16, "strateg.txt");
  ch.writeLine(16, "a table");
  ch.close(16);
  ch.endComputation();
  ch.discardAll();
  EXPECT_EQ(readFile("strateg.txt"), "a table\r\n");
  // A folder made for the computation and left empty goes with it.
  ch.startComputation();
  ch.checkWritable(".\\kb=4\\exchange3.txt");
  ch.open(40, ".\\kb=4\\exchange3.txt");
  ch.discardAll();
  EXPECT_FALSE(fs::exists("kb=4"));
}

// A folder that cannot be made is named with the system's reason: as root
// permissions stop nothing, so a read-only file system is injected there;
// otherwise a read-only folder is tried for real as well.
TEST_F(ChannelsTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  ch.setFault([](ps::Channels::Step step, const std::string& name) {
    return step == ps::Channels::Step::MakeFolder && name == ".\\kb=0" ? EROFS : 0;
  });
  for (bool check : {false, true}) {
    try {
      if (check)
        ch.checkWritable(".\\kb=0\\11(NoHand).txt");
      else
        ps::ensureFolder(".\\kb=0");
      ADD_FAILURE() << "no IoError";
    } catch (const ps::IoError& e) {
      EXPECT_EQ(e.file, ".\\kb=0");
      EXPECT_TRUE(e.folder);
      EXPECT_EQ(e.reason, std::string("не удалось создать папку (") + std::strerror(EROFS) + ")");
    }
  }
  ch.setFault(nullptr);
  EXPECT_FALSE(fs::exists("kb=0"));
  if (geteuid() == 0) return;  // root writes into a read-only folder
  fs::create_directory("ro");
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  try {
    ps::ensureFolder("ro\\kb=0");
    ADD_FAILURE() << "no IoError";
  } catch (const ps::IoError& e) {
    EXPECT_EQ(e.file, "ro\\kb=0");
    EXPECT_EQ(e.reason, std::string("не удалось создать папку (") + std::strerror(EACCES) + ")");
  }
  fs::permissions("ro", fs::perms::owner_all);
}

}  // namespace

namespace {

using pstest::OutsideFolder;

// A file is written under its temporary name and takes its own name only
// when it is closed complete; until then the name keeps what it had. What
// was there is never written into: another name of it (a hard link, here
// from outside the run folder) keeps the old bytes.
TEST_F(ChannelsTest, AFileTakesItsNameOnlyOnceClosedComplete) {
  const struct {
    const char* name;
    ps::OpenMode mode;
    bool existing;
    std::string after;
  } cases[] = {
      {"strateg.txt", ps::OpenMode::Rewrite, true, "new\r\n"},
      {"strateg.txt", ps::OpenMode::Append, true, "old\r\nnew\r\n"},
      {"strateg.txt", ps::OpenMode::Rewrite, false, "new\r\n"},
      {"strateg.txt", ps::OpenMode::Append, false, "new\r\n"},
      {".\\kb=0\\11(NoHand).txt", ps::OpenMode::Rewrite, true, "new\r\n"},
      {".\\kb=0\\11(NoHand).txt", ps::OpenMode::Append, true, "old\r\nnew\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.mode == ps::OpenMode::Append ? ", append" : ", rewrite") +
                 (c.existing ? ", existing" : ", new"));
    OutsideFolder outside;
    const fs::path name = ps::localPath(c.name), temporary = ps::localPath(ps::temporaryName(c.name));
    if (name.has_parent_path()) fs::create_directories(name.parent_path());
    if (c.existing) {
      pstest::writeFile(name, "old\r\n");
      fs::create_hard_link(name, outside.path() / "other name.txt");
    }
    ch.open(16, c.name, c.mode);
    ch.writeLine(16, "new");
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_EQ(fs::exists(name), c.existing);
    if (c.existing) {
      EXPECT_EQ(readFile(name), "old\r\n") << "not touched before the close";
    }
    ch.close(16);
    EXPECT_EQ(readFile(name), c.after);
    EXPECT_FALSE(fs::exists(temporary));
    if (c.existing) {
      EXPECT_EQ(readFile(outside.path() / "other name.txt"), "old\r\n");
      EXPECT_EQ(fs::hard_link_count(name), 1u);
    }
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  }
}

// The result log is added to in place (its own file, not a copy), and
// refused, with the reason, when it has other names: its lines would show
// under them too.
TEST_F(ChannelsTest, TheLogIsAddedToInPlaceAndRefusedWithOtherNames) {
  pstest::writeFile("rezult.txt", "ruk=1\r\n");
  const auto inode = [] {
    struct stat st;
    return ::stat("rezult.txt", &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  ch.checkWritable("rezult.txt", ps::OpenMode::AppendInPlace);
  ch.open(19, "rezult.txt", ps::OpenMode::AppendInPlace);
  ch.writeLine(19, "ruk=2");
  EXPECT_FALSE(fs::exists(ps::temporaryName("rezult.txt")));
  ch.close(19);
  EXPECT_EQ(readFile("rezult.txt"), "ruk=1\r\nruk=2\r\n");
  EXPECT_EQ(inode(), before);

  OutsideFolder outside;
  fs::create_hard_link("rezult.txt", outside.path() / "log.txt");
  for (bool check : {false, true}) {
    SCOPED_TRACE(check ? "check" : "open");
    try {
      if (check)
        ch.checkWritable("rezult.txt", ps::OpenMode::AppendInPlace);
      else
        ch.open(19, "rezult.txt", ps::OpenMode::AppendInPlace);
      ADD_FAILURE() << "no IoError";
    } catch (const ps::IoError& e) {
      EXPECT_EQ(e.file, "rezult.txt");
      EXPECT_EQ(e.reason, ps::kHardLinkReason);
    }
    EXPECT_FALSE(ch.isOpen(19));
  }
  EXPECT_EQ(readFile(outside.path() / "log.txt"), "ruk=1\r\nruk=2\r\n");
  // "очистить файл" leaves it alone as well; a plain delete does not.
  ps::PathProblem problem;
  EXPECT_FALSE(ps::deleteFile("rezult.txt", &problem, /*keepLinkedFile=*/true));
  EXPECT_EQ(problem.reason, ps::kHardLinkReason);
  EXPECT_TRUE(problem.link);
  EXPECT_EQ(fs::hard_link_count("rezult.txt"), 2u);
}

// Every way back from a file that is not finished throws its temporary
// away and leaves the name as it was (a stopped computation too: the file
// at the name is not one it wrote): a stop, a unit closed after a failure,
// the program's end, a rename that fails, and a link put at the name
// meanwhile (not replaced: the link and its target stay).
TEST_F(ChannelsTest, AnUnfinishedFileLeavesNoTemporaryAndTheNameAsItWas) {
  OutsideFolder outside;
  pstest::writeFile(outside.path() / "target.txt", "the user's file\r\n");
  const struct {
    const char* way;
    std::function<void()> back;
    const char* left;  // what the name holds afterwards; nullptr: absent
  } ways[] = {
      {"a stopped computation", [&] { EXPECT_TRUE(ch.discardAll().empty()); }, "old\r\n"},
      {"closed after a failure", [&] { ch.closeAfterFailure(16); }, "old\r\n"},
      {"the program ends", [&] { ch.closeAll(); }, "old\r\n"},
      {"the rename fails",
       [&] {
         ch.setFault([](ps::Channels::Step step, const std::string&) {
           return step == ps::Channels::Step::Rename ? EROFS : 0;
         });
         try {
           ch.close(16);
           ADD_FAILURE() << "no IoError";
         } catch (const ps::IoError& e) {
           EXPECT_EQ(e.file, "strateg.txt");
           EXPECT_EQ(e.reason, std::strerror(EROFS));
         }
         ch.setFault(nullptr);
       },
       "old\r\n"},
      {"a link put at the name",
       [&] {
         fs::remove("strateg.txt");
         fs::create_symlink(outside.path() / "target.txt", "strateg.txt");
         try {
           ch.close(16);
           ADD_FAILURE() << "no IoError";
         } catch (const ps::IoError& e) {
           EXPECT_EQ(e.file, "strateg.txt");
           EXPECT_EQ(e.reason, ps::kLinkReason);
         }
       },
       nullptr},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    pstest::writeFile("strateg.txt", "old\r\n");
    ch.startComputation();
    ch.open(16, "strateg.txt");
    ch.writeLine(16, "a table");
    w.back();
    ch.endComputation();
    EXPECT_FALSE(ch.isOpen(16));
    EXPECT_FALSE(fs::exists(ps::temporaryName("strateg.txt")));
    if (w.left) {
      EXPECT_EQ(readFile("strateg.txt"), w.left);
    } else if (!fs::is_symlink("strateg.txt")) {
      EXPECT_FALSE(fs::exists("strateg.txt"));
    }
    EXPECT_EQ(readFile(outside.path() / "target.txt"), "the user's file\r\n");
    fs::remove("strateg.txt");
  }
}

// What is at the temporary's name: a stale one (a killed run's) gives way;
// a link or a folder there is refused, naming it, and left alone.
TEST_F(ChannelsTest, WhatIsAtTheTemporaryName) {
  pstest::writeFile("flop.txt.tmp", "half a li");
  ch.open(16, "flop.txt");
  ch.writeLine(16, "whole");
  ch.close(16);
  EXPECT_EQ(readFile("flop.txt"), "whole\r\n");
  EXPECT_FALSE(fs::exists("flop.txt.tmp"));

  OutsideFolder outside;
  pstest::writeFile(outside.path() / "target.txt", "the user's file\r\n");
  fs::create_symlink(outside.path() / "target.txt", "tern.txt.tmp");
  fs::create_directory("river.txt.tmp");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"tern.txt", ps::kLinkReason}, {"river.txt", ps::kNotAFileReason}};
  for (const auto& c : cases) {
    for (bool check : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (check ? ", check" : ", open"));
      const ps::IoError e = refusalOf(c.name, check);
      EXPECT_EQ(e.file, ps::temporaryName(c.name));
      EXPECT_EQ(e.reason, c.reason);
      EXPECT_FALSE(fs::exists(c.name));
    }
  }
  EXPECT_TRUE(fs::is_symlink("tern.txt.tmp"));
  EXPECT_TRUE(fs::is_directory("river.txt.tmp"));
  EXPECT_EQ(readFile(outside.path() / "target.txt"), "the user's file\r\n");
}

// How a take-back names a file it did not undo (not named: `is` false).
struct Named {
  bool is = false;
  ps::NotUndone::Why why = ps::NotUndone::Changed;
  std::string reason;
};
const Named kNotNamed{};
const Named kChanged{true, ps::NotUndone::Changed, ""};
const Named kOtherNames{true, ps::NotUndone::OtherNames, ""};
Named failedWith(int error) { return {true, ps::NotUndone::Failed, std::strerror(error)}; }

struct stat statOf(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return st;
}

// Gives the file the modification time `st` shows, as a program that wants
// its change unseen would.
void setTimes(const std::string& name, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

// Another program's file put at the name in one step.
void renameOnto(const std::string& name, const std::string& bytes) {
  pstest::writeFile("incoming.part", bytes);
  fs::rename("incoming.part", name);
}

// A stopped computation takes back a file only while its name holds
// exactly the file in exactly the state the computation's last write left
// it: the log it added to is cut back to its length before, through the
// descriptor it holds (never made longer, never cut into someone else's
// bytes, never while it has other names), and only while the bytes after
// that length are the ones it added; a file it wrote is deleted (another
// name of it elsewhere keeps it). Anything else is left as it is and named;
// so is a file whose deletion or cut fails, with the system's reason. A log
// replaced or deleted between two of the computation's writes is two files
// of one name: the newer is taken back first, and an older one that no name
// leads to any more is no change when the computation made it. A log that
// gains other names between two writes gets no further line. A fault hook
// that changes the file at the Cut or Delete step stands for another
// program acting just before the act.
TEST_F(ChannelsTest, TheTakeBackUndoesOnlyWhatTheComputationLeft) {
  OutsideFolder outside;
  const std::string before = "ruk=1    MO= -2.345%   CKO= 1.234\r\n", added = before + "ruk=2\r\n";
  const auto appendTo = [](const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::app) << bytes;
  };
  const auto replace = [](const std::string& name, const std::string& bytes) {
    fs::remove(name);
    pstest::writeFile(name, bytes);
  };
  const auto linkOutside = [&] { fs::create_hard_link("rezult.txt", outside.path() / "log.txt"); };
  using Step = ps::Channels::Step;
  // A hook that acts once at `step` on `name`, then lets the step go on.
  const auto atStep = [](Step at, std::string name, std::function<void()> act) {
    return [at, name, act](Step step, const std::string& on) {
      if (step == at && on == name) act();
      return 0;
    };
  };
  const auto failing = [](Step at, int error) {
    return [at, error](Step step, const std::string&) { return step == at ? error : 0; };
  };
  struct stat written {};  // the file as the computation's last write left it
  const std::string longer = before + "edited\r\n" + before, theirs = added + "ruk=3\r\n";
  const std::string sameSize = before + "ruk=9\r\n";
  const struct timespec longAgo = {978307200, 0};  // 2001-01-01
  const struct {
    const char* what;
    const char* name;
    const char* before;            // the file before the computation; nullptr: none
    std::function<void()> meddle;  // between the computation's two writes
    bool secondWrite;              // the computation writes to it a second time
    std::function<void()> after;   // after its last write
    std::function<int(Step, const std::string&)> fault;
    const char* left;  // what the name holds afterwards; nullptr: absent
    Named named;
    const char* otherName = nullptr;  // what its name outside the run folder holds; nullptr: none made
  } rows[] = {
      {"the log, nobody else", "rezult.txt", before.c_str(), [] {}, true, [] {}, nullptr, before.c_str(), kNotNamed},
      {"the log made by the computation, nobody else", "rezult.txt", nullptr, [] {}, true, [] {}, nullptr, nullptr,
       kNotNamed},
      {"the log, lines added by someone else", "rezult.txt", before.c_str(), [] {}, false,
       [&] { appendTo("rezult.txt", "ruk=3\r\n"); }, nullptr, theirs.c_str(), kChanged},
      {"the log, cut to nothing", "rezult.txt", before.c_str(), [] {}, false,
       [] { fs::resize_file("rezult.txt", 0); }, nullptr, "", kChanged},
      {"the log, cut into its first line", "rezult.txt", before.c_str(), [] {}, false,
       [] { fs::resize_file("rezult.txt", 10); }, nullptr, "ruk=1    M", kChanged},
      {"the log, replaced", "rezult.txt", before.c_str(), [] {}, false,
       [&] { replace("rezult.txt", "another log\r\n"); }, nullptr, "another log\r\n", kChanged},
      {"the log, deleted", "rezult.txt", before.c_str(), [] {}, false, [] { fs::remove("rezult.txt"); }, nullptr,
       nullptr, kChanged},
      {"the log, given another name", "rezult.txt", before.c_str(), [] {}, false, linkOutside, nullptr,
       added.c_str(), kOtherNames, added.c_str()},
      {"the log it made, given another name", "rezult.txt", nullptr, [] {}, false, linkOutside, nullptr, nullptr,
       kNotNamed, "ruk=2\r\n"},
      {"the log it made, rewritten in place", "rezult.txt", nullptr, [] {}, false,
       [] { pstest::writeFile("rezult.txt", "my notes"); }, nullptr, "my notes", kChanged},
      {"an old log, rewritten longer in place", "rezult.txt", before.c_str(), [] {}, false,
       [&] { pstest::writeFile("rezult.txt", longer); }, nullptr, longer.c_str(), kChanged},
      // The same size and the same modification time: only its bytes tell.
      {"the log, rewritten in place with as many bytes, its time set back", "rezult.txt", before.c_str(), [] {},
       false,
       [&] {
         pstest::writeFile("rezult.txt", sameSize);
         setTimes("rezult.txt", written);
       },
       nullptr, sameSize.c_str(), kChanged},
      {"the log it made, rewritten in place with as many bytes, its time set back", "rezult.txt", nullptr, [] {},
       false,
       [&] {
         pstest::writeFile("rezult.txt", "ruk=9\r\n");
         setTimes("rezult.txt", written);
       },
       nullptr, "ruk=9\r\n", kChanged},
      {"the log, cut shorter, then its next line added", "rezult.txt", before.c_str(),
       [] { fs::resize_file("rezult.txt", 10); }, true, [] {}, nullptr, "ruk=1    Mruk=3\r\n", kChanged},
      {"the log, deleted, then its next line added", "rezult.txt", before.c_str(),
       [] { fs::remove("rezult.txt"); }, true, [] {}, nullptr, nullptr, kChanged},
      {"the log it made, deleted, then made anew by its next line", "rezult.txt", nullptr,
       [] { fs::remove("rezult.txt"); }, true, [] {}, nullptr, nullptr, kNotNamed},
      // Gone from its name, as when it is made and gone with one record.
      {"the log it made, moved away, then made anew by its next line", "rezult.txt", nullptr,
       [] { fs::rename("rezult.txt", "moved.txt"); }, true, [] {}, nullptr, nullptr, kNotNamed},
      {"the log, moved away, then moved back over the one its next line made", "rezult.txt", before.c_str(),
       [] { fs::rename("rezult.txt", "moved.txt"); }, true, [] { fs::rename("moved.txt", "rezult.txt"); }, nullptr,
       before.c_str(), kNotNamed},
      {"the log, replaced, then its next line added", "rezult.txt", before.c_str(),
       [&] { replace("rezult.txt", "another log\r\n"); }, true, [] {}, nullptr, "another log\r\n", kChanged},
      {"the log, given another name, then its next line due", "rezult.txt", before.c_str(), linkOutside, true,
       [] {}, nullptr, added.c_str(), kOtherNames, added.c_str()},
      {"the log, which cannot be cut", "rezult.txt", before.c_str(), [] {}, false, [] {}, failing(Step::Cut, EPERM),
       added.c_str(), failedWith(EPERM)},
      {"the log it made, which cannot be deleted", "rezult.txt", nullptr, [] {}, false, [] {},
       failing(Step::Delete, EROFS), "ruk=2\r\n", failedWith(EROFS)},
      {"the log, which cannot be looked at", "rezult.txt", before.c_str(), [] {}, false, [] {},
       failing(Step::Look, EACCES), added.c_str(), failedWith(EACCES)},
      // Another program, just before the act.
      {"the log, cut to 10 bytes just before the cut", "rezult.txt", before.c_str(), [] {}, false, [] {},
       atStep(Step::Cut, "rezult.txt", [] { fs::resize_file("rezult.txt", 10); }), "ruk=1    M", kChanged},
      {"the log, a line added just before the cut", "rezult.txt", before.c_str(), [] {}, false, [] {},
       atStep(Step::Cut, "rezult.txt", [&] { appendTo("rezult.txt", "ruk=3\r\n"); }), theirs.c_str(), kChanged},
      {"the log, another file renamed onto its name just before the cut", "rezult.txt", before.c_str(), [] {},
       false, [] {}, atStep(Step::Cut, "rezult.txt", [] { renameOnto("rezult.txt", "another log\r\n"); }),
       "another log\r\n", kChanged},
      {"the log it made, a line added just before its deletion", "rezult.txt", nullptr, [] {}, false, [] {},
       atStep(Step::Delete, "rezult.txt", [&] { appendTo("rezult.txt", "ruk=3\r\n"); }), "ruk=2\r\nruk=3\r\n",
       kChanged},
      {"a file it wrote, nobody else", "strateg.txt", nullptr, [] {}, true, [] {}, nullptr, nullptr, kNotNamed},
      {"an old file it added to, nobody else", "strateg.txt", "old tables\r\n", [] {}, true, [] {}, nullptr,
       "old tables\r\n", kNotNamed},
      {"an old file it added to, which cannot be cut", "strateg.txt", "old tables\r\n", [] {}, false, [] {},
       failing(Step::Cut, EPERM), "old tables\r\na table\r\n", failedWith(EPERM)},
      {"a file it wrote, replaced", "strateg.txt", nullptr, [] {}, false,
       [&] { replace("strateg.txt", "the user's tables\r\n"); }, nullptr, "the user's tables\r\n", kChanged},
      {"a file it wrote, rewritten in place", "strateg.txt", nullptr, [] {}, false,
       [] { pstest::writeFile("strateg.txt", "the user's tables\r\n"); }, nullptr, "the user's tables\r\n",
       kChanged},
      // A file written whole is judged by its size and modification time.
      {"a file it wrote, rewritten in place with as many bytes at another time", "strateg.txt", nullptr, [] {},
       false,
       [&] {
         pstest::writeFile("strateg.txt", "A TABLE\r\n");
         struct stat at = written;
         at.st_mtim = longAgo;
         setTimes("strateg.txt", at);
       },
       nullptr, "A TABLE\r\n", kChanged},
      {"a file it wrote, a line added and its time set back", "strateg.txt", nullptr, [] {}, false,
       [&] {
         appendTo("strateg.txt", "my line\r\n");
         setTimes("strateg.txt", written);
       },
       nullptr, "a table\r\nmy line\r\n", kChanged},
      {"an old file it added to, a line added and its time set back", "strateg.txt", "old tables\r\n", [] {}, false,
       [&] {
         appendTo("strateg.txt", "my line\r\n");
         setTimes("strateg.txt", written);
       },
       nullptr, "old tables\r\na table\r\nmy line\r\n", kChanged},
      {"a file it added to, replaced before its next section", "strateg.txt", nullptr,
       [&] { replace("strateg.txt", "the user's tables\r\n"); }, true, [] {}, nullptr,
       "the user's tables\r\na table\r\n", kChanged},
      {"a file it wrote, given another name", "strateg.txt", nullptr, [] {}, false,
       [&] { fs::create_hard_link("strateg.txt", outside.path() / "log.txt"); }, nullptr, nullptr, kNotNamed,
       "a table\r\n"},
      {"a file it wrote, another file renamed onto its name just before the deletion", "strateg.txt", nullptr,
       [] {}, false, [] {},
       atStep(Step::Delete, "strateg.txt", [] { renameOnto("strateg.txt", "the user's tables\r\n"); }),
       "the user's tables\r\n", kChanged},
      {"a file it wrote, which cannot be deleted", "strateg.txt", nullptr, [] {}, false, [] {},
       failing(Step::Delete, EROFS), "a table\r\n", failedWith(EROFS)},
      {"a file it wrote, which cannot be looked at", "strateg.txt", nullptr, [] {}, false, [] {},
       failing(Step::Look, EACCES), "a table\r\n", failedWith(EACCES)},
  };
  const std::string otherNamesLine =
      "Файл \"rezult.txt\": во время расчета у файла появились и другие имена (жесткая ссылка); в такой файл "
      "программа не пишет, следующие строки расчета в него не добавлены.";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    shell.text.clear();
    const bool log = std::string(r.name) == "rezult.txt";
    if (r.before) pstest::writeFile(r.name, r.before);
    ch.startComputation();
    for (int write = 0; write < (r.secondWrite ? 2 : 1); ++write) {
      if (write == 1) r.meddle();
      ch.open(19, r.name, log ? ps::OpenMode::AppendInPlace : ps::OpenMode::Append);
      ch.writeLine(19, log ? "ruk=" + std::to_string(write + 2) : std::string("a table"));
      ch.close(19);
    }
    written = statOf(r.name);
    r.after();
    ch.setFault(r.fault);
    const std::vector<ps::NotUndone> named = ch.discardAll();
    ch.setFault(nullptr);
    const std::vector<ps::NotUndone> expected =
        r.named.is ? std::vector<ps::NotUndone>{{r.name, r.named.why, r.named.reason, false}}
                   : std::vector<ps::NotUndone>{};
    EXPECT_EQ(named, expected);
    if (r.left) {
      const std::string bytes = readFile(r.name);
      EXPECT_EQ(bytes, r.left);
      EXPECT_EQ(bytes.find('\0'), std::string::npos) << "no zero bytes";
    } else {
      EXPECT_FALSE(fs::exists(r.name));
    }
    if (r.otherName) {
      EXPECT_EQ(readFile(outside.path() / "log.txt"), r.otherName) << "its other name keeps it";
    }
    EXPECT_EQ(shell.text, r.otherName && r.secondWrite ? std::vector<std::string>{otherNamesLine}
                                                         : std::vector<std::string>{})
        << "no line goes to a log with other names, and that is said";
    fs::remove(r.name);
    fs::remove("moved.txt");
    fs::remove(outside.path() / "log.txt");
  }
}

// A file the take-back cannot delete the temporary of is named by its own
// name, with the system's reason: a temporary still open at the stop, one
// whose rename failed earlier in the computation, one a unit closed after a
// failure left. The temporaries stay; the message never says that they
// went.
TEST_F(ChannelsTest, ATemporaryTheTakeBackCannotDeleteIsNamedByItsFile) {
  using Step = ps::Channels::Step;
  const std::string notPermitted = std::strerror(EPERM);
  const struct {
    const char* what;
    std::function<void()> before;  // once the lines are written, before the stop
  } ways[] = {
      {"open at the stop", [] {}},
      {"its rename failed", [&] {
         ch.setFault([](Step step, const std::string&) {
           return step == Step::Rename ? EROFS : step == Step::Delete ? EPERM : 0;
         });
         for (int unit : {40, 41}) EXPECT_THROW(ch.close(unit), ps::IoError);
       }},
      {"closed after a failure", [&] {
         ch.setFault([](Step step, const std::string&) { return step == Step::Delete ? EPERM : 0; });
         for (int unit : {40, 41}) ch.closeAfterFailure(unit);
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.what);
    ps::ensureFolder("kb=0");
    ch.startComputation();
    ch.open(40, ".\\kb=0\\11(Flush).txt");
    ch.open(41, "exchange.txt");
    for (int unit : {40, 41}) ch.writeLine(unit, "a line");
    w.before();
    ch.setFault([](Step step, const std::string&) { return step == Step::Delete ? EPERM : 0; });
    const std::vector<ps::NotUndone> named = ch.discardAll();
    ch.setFault(nullptr);
    EXPECT_EQ(named, (std::vector<ps::NotUndone>{{".\\kb=0\\11(Flush).txt", ps::NotUndone::Failed, notPermitted},
                                                 {"exchange.txt", ps::NotUndone::Failed, notPermitted}}));
    EXPECT_TRUE(fs::exists("kb=0/11(Flush).txt.tmp"));
    EXPECT_TRUE(fs::exists("exchange.txt.tmp"));
    EXPECT_FALSE(fs::exists("kb=0/11(Flush).txt"));
    fs::remove_all("kb=0");
    fs::remove("exchange.txt.tmp");
  }
}

// One file, or one folder, however its name is spelled (".\kb=0\a.txt",
// "kb=0/a.txt"; "kb=0", ".\kb=0"), is one record: one undo, named once.
// A folder the clearing made and removed, then the check made again, is
// one folder the computation made.
TEST_F(ChannelsTest, ANameSpelledTwoWaysIsOneRecord) {
  using Step = ps::Channels::Step;
  ch.setFault([](Step step, const std::string&) {
    return step == Step::Delete || step == Step::RemoveFolder ? EROFS : 0;
  });
  ch.startComputation();
  ASSERT_TRUE(ps::makeFolder("kb=0"));
  ASSERT_TRUE(ps::removeFolder("kb=0"));
  ch.checkWritable(".\\kb=0\\a.txt");
  for (const char* name : {".\\kb=0\\a.txt", "kb=0/a.txt", "./kb=0/a.txt"}) {
    ch.open(40, name);
    ch.writeLine(40, name);
    ch.close(40);
  }
  const std::vector<ps::NotUndone> named = ch.discardAll();
  ch.setFault(nullptr);
  const std::string readOnly = std::strerror(EROFS);
  EXPECT_EQ(named, (std::vector<ps::NotUndone>{{".\\kb=0\\a.txt", ps::NotUndone::Failed, readOnly},
                                               {"kb=0", ps::NotUndone::Failed, readOnly, true}}));
  EXPECT_EQ(readFile("kb=0/a.txt"), "./kb=0/a.txt\r\n");
}

// A take-back that cannot remove a folder the computation made (empty, but
// its parent read-only, say), or cannot even look at it, names it with the
// reason; a folder that holds someone else's file is not the computation's
// to remove, nor one that is no longer a folder, and neither is named.
TEST_F(ChannelsTest, AFolderTheTakeBackCannotRemoveIsNamed) {
  OutsideFolder outside;
  ch.setFault([](ps::Channels::Step step, const std::string& name) {
    if (step == ps::Channels::Step::RemoveFolder && name == "kb=1") return EROFS;
    if (step == ps::Channels::Step::Look && name == "kb=4") return EACCES;
    if (step == ps::Channels::Step::Look && name == "kb=5") return EMFILE;
    return 0;
  });
  ch.startComputation();
  for (const char* folder : {"kb=1", "kb=2", "kb=3", "kb=4", "kb=5", "kb=6"}) ps::ensureFolder(folder);
  pstest::writeFile("kb=3/notes.txt", "the user's notes");
  fs::remove("kb=6");
  fs::create_directory_symlink(outside.path(), "kb=6");
  const std::vector<ps::NotUndone> left = ch.discardAll();
  ch.setFault(nullptr);
  EXPECT_EQ(left, (std::vector<ps::NotUndone>{{"kb=5", ps::NotUndone::Failed, std::strerror(EMFILE), true},
                                              {"kb=4", ps::NotUndone::Failed, std::strerror(EACCES), true},
                                              {"kb=1", ps::NotUndone::Failed, std::strerror(EROFS), true}}));
  EXPECT_TRUE(fs::is_directory("kb=1"));
  EXPECT_FALSE(fs::exists("kb=2"));
  EXPECT_EQ(readFile("kb=3/notes.txt"), "the user's notes");
  EXPECT_TRUE(fs::is_directory("kb=4"));
  EXPECT_TRUE(fs::is_symlink("kb=6"));
  EXPECT_TRUE(fs::is_directory(outside.path()));
}

// A log that gains other names during a computation gets no further line,
// and one line of the text window says so, once a computation: a second
// computation on the same channels, whose log is linked again, says it
// again.
TEST_F(ChannelsTest, TheLineOfALinkedLogIsSaidOnceEachComputation) {
  OutsideFolder outside;
  const std::string line =
      "Файл \"rezult.txt\": во время расчета у файла появились и другие имена (жесткая ссылка); в такой файл "
      "программа не пишет, следующие строки расчета в него не добавлены.";
  for (int computation = 1; computation <= 2; ++computation) {
    SCOPED_TRACE(computation);
    ch.startComputation();
    for (int box = 1; box <= 3; ++box) {
      if (box == 2) fs::create_hard_link("rezult.txt", outside.path() / "log.txt");
      ch.open(19, "rezult.txt", ps::OpenMode::AppendInPlace);
      ch.writeLine(19, "ruk=" + std::to_string(box));
      ch.close(19);
    }
    ch.endComputation();
    fs::remove(outside.path() / "log.txt");
    EXPECT_EQ(shell.text, std::vector<std::string>(computation, line));
  }
  EXPECT_EQ(readFile("rezult.txt"), "ruk=1\r\nruk=1\r\n");
}

// A computation that ended well syncs each folder where its files took
// their names, and the folder holding each folder it made, once. A folder
// that cannot be synced is named with the system's reason, unless the file
// system cannot sync folders at all (EINVAL, EBADF, ENOTSUP, EROFS: the
// shared folders of some virtual machines, a read-only mount): the files
// have their names, and the computation ends well. A sync a signal cut
// short (EINTR) is tried again.
TEST_F(ChannelsTest, AFinishedComputationSyncsTheFoldersItWrote) {
  std::vector<std::string> synced;
  std::string failing;
  int error = 0, failuresLeft = 0;
  ch.setFault([&](ps::Channels::Step step, const std::string& name) {
    if (step != ps::Channels::Step::Sync) return 0;
    synced.push_back(name);
    if (name != failing || failuresLeft == 0) return 0;
    --failuresLeft;
    return error;
  });
  const std::vector<std::string> both{".", ".\\kb=0"};
  const struct {
    const char* failing;
    int error;
    bool stops;
    std::vector<std::string> synced;  // the folders whose sync was tried
    int times = 1000;                 // the failures before the sync goes through
  } rows[] = {
      {"", 0, false, both},
      {".\\kb=0", EIO, true, {".\\kb=0"}},
      {".", ENOSPC, true, both},  // the class folder's files came first
      {".\\kb=0", EINVAL, false, both},
      {".", EINVAL, false, both},
      {".\\kb=0", EBADF, false, both},
      {".\\kb=0", ENOTSUP, false, both},
      {".", EOPNOTSUPP, false, both},
      {".", EROFS, false, both},
      {".\\kb=0", EINTR, false, {".", ".\\kb=0", ".\\kb=0", ".\\kb=0"}, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.failing) + ", " + std::to_string(r.error));
    failing = r.failing;
    error = r.error;
    failuresLeft = r.times;
    synced.clear();
    ch.startComputation();
    ps::ensureFolder(".\\kb=0");
    for (const char* name : {".\\kb=0\\11(NoHand).txt", ".\\kb=0\\12(Pair+).txt", "strateg.txt"}) {
      ch.open(40, name);
      ch.writeLine(40, "a line");
      ch.close(40);
    }
    ch.open(19, "rezult.txt", ps::OpenMode::AppendInPlace);
    ch.writeLine(19, "ruk=1");
    ch.close(19);
    try {
      ch.syncWritten();
      EXPECT_FALSE(r.stops) << "no IoError";
    } catch (const ps::IoError& e) {
      EXPECT_TRUE(r.stops);
      EXPECT_EQ(e.file, r.failing);
      EXPECT_TRUE(e.folder);
      EXPECT_EQ(e.reason, std::strerror(r.error));
    }
    std::sort(synced.begin(), synced.end());
    EXPECT_EQ(synced, r.synced);
    ch.endComputation();
    fs::remove_all("kb=0");
    fs::remove("strateg.txt");
    fs::remove("rezult.txt");
  }
  // Files in a folder it made, none in the run folder: the run folder is
  // synced too, for the new folder's entry.
  synced.clear();
  failing.clear();
  ch.startComputation();
  ps::ensureFolder("kb=5");
  ch.open(40, ".\\kb=5\\exchange3.txt");
  ch.writeLine(40, "a line");
  ch.close(40);
  ch.syncWritten();
  ch.endComputation();
  std::sort(synced.begin(), synced.end());
  EXPECT_EQ(synced, (std::vector<std::string>{".", ".\\kb=5"}));
  ch.setFault(nullptr);
}

}  // namespace
