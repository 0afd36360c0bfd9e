// Numbered output channels, folders and file deletion.
#include "platform/channels.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "../support/recording_shell.h"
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
