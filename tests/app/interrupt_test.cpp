// SIGINT, SIGTERM and SIGHUP sent to a real pokerstrat-script process: in
// the middle of a computation that writes its files, the computation stops
// at the next chunk and takes back what it wrote (the folder is as before),
// says so, on standard error too, and the program ends with status 128 +
// the signal without running the rest of its script; outside a computation
// the signal ends the program at once with the same status. A signal
// ignored when the program starts (nohup) stays ignored; a log someone
// else shortened meanwhile is not cut back (it would grow); a log that
// gains another name meanwhile costs no computation; temporaries in a
// folder made append-only meanwhile are named by their files; a second
// computation in the same folder is refused while the first runs.
//
// Where a test acts on a computation in its middle, it stops the process
// (SIGSTOP) once the process holds the folder's lock, makes sure it still
// holds it, acts, and lets it go on (SIGCONT): what it checks then cannot
// have happened after the computation ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/folder_lock.h"
#include "../support/outside_folder.h"
#include "../support/script_process.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "driver/result_files.h"
#include "platform/channels.h"

namespace {

namespace fs = std::filesystem;
using pstest::ScriptProcess;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Interruption {
  const char* name;
  std::string computation;  // "РАСЧЕТ" of a game with its files written; its long work takes minutes
  std::vector<int> signals;  // sent one after the other as soon as the long work has begun
};

// Every row computes long enough (in Release on two threads, tens of
// seconds at least) that the signal lands in the middle, and stops at the
// next chunk. A second signal sent at once after the first must not cut the
// take-back short.
TEST(InterruptedComputation, LeavesTheFolderAsItWasAndEndsWithTheSignalsStatus) {
  const Interruption rows[] = {
      {"stud, boxes 1 to 3, accuracy 20",
       "menu \"&келво\"\ncheck 1334 on\nselect 1074 1\nselect 1007 3\ntext 1071 \"20\"\n", {SIGHUP}},
      {"casino hold'em, street files", "menu \"&техас\"\ncheck 1334 on\ntext 1071 \"10\"\n", {SIGINT}},
      {"three-card, exchanges of one and two cards, accuracy 1000",
       "menu \"&3-карточный покер\"\ncheck 1334 on\ncheck 1112 on\ncheck 1113 on\ntext 1071 \"1000\"\n",
       {SIGTERM}},
      {"three-card, a second signal at once",
       "menu \"&3-карточный покер\"\ncheck 1334 on\ncheck 1112 on\ncheck 1113 on\ntext 1071 \"1000\"\n",
       {SIGINT, SIGTERM}},
  };
  const std::string before = "МО 1.234\r\nlast line of an earlier run\r\n";
  for (const Interruption& row : rows) {
    SCOPED_TRACE(row.name);
    pstest::TempDir dir;
    pstest::writeFile("rezult.txt", before);
    // What follows the computation must not run: the About box is not dumped.
    ScriptProcess program(row.computation + "press 1006\nclose\nclose\nmenu \"&О программе\"\ndump\n",
                          {"--seed", "1", "--threads", "2"});
    // The estimate's file shows that the long work has begun.
    ASSERT_TRUE(program.waitFor([] { return fs::exists("time.txt"); }))
        << "the computation ended before it could be interrupted\n" << program.out() << program.err();
    for (int number : row.signals) program.signal(number);
    const int first = row.signals.front();
    EXPECT_EQ(program.exitStatus(), 128 + first) << program.out() << program.err();
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"rezult.txt"});
    EXPECT_EQ(pstest::readFile("rezult.txt"), before);
    const std::string out = program.out();
    const std::string message = std::string("Расчет прерван сигналом ") +
                                (first == SIGHUP ? "SIGHUP" : first == SIGINT ? "SIGINT" : "SIGTERM") +
                                "; записанное им в файлы отменено.";
    EXPECT_NE(out.find("message \"" + message + "\""), std::string::npos) << out;
    EXPECT_EQ(out.find("dialog 113"), std::string::npos) << out;
    EXPECT_EQ(program.err(), message + "\n") << "the message goes to standard error too";
  }
}

// Three-card poker with its exchange log, one box at a time: a short
// computation (a second or two in Release on two threads) that writes
// "exchange.txt" and "rezult.txt", then shows its results.
std::string threeCard(int boxes) {
  return "menu \"&3-карточный покер\"\ncheck 1334 on\ncheck 1112 on\ncheck 1113 on\ntext 1071 \"10\"\nselect 1007 " +
         std::to_string(boxes) + "\npress 1006\ndump\n";
}

// Waits until the process holds the folder (its computation has begun),
// then stops it there: true when it is stopped in the middle of its
// computation.
bool stopInItsComputation(ScriptProcess& program) {
  if (!program.waitFor([&] { return pstest::folderHeldBy(program.pid()); })) return false;
  program.signal(SIGSTOP);
  return pstest::folderHeldBy(program.pid());
}

// A folder made append-only (chattr +a) for the life of the object: names
// can be added to it, none removed or renamed, by root too, as an ordinary
// user's folder made read-only mid-run. set() is false where the file
// system or the process's rights do not allow it.
class AppendOnlyFolder {
 public:
  explicit AppendOnlyFolder(const fs::path& folder) : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags_) != 0) return;
    int appendOnly = flags_ | FS_APPEND_FL;
    set_ = ioctl(fd_, FS_IOC_SETFLAGS, &appendOnly) == 0;
  }
  ~AppendOnlyFolder() {
    if (set_) ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    if (fd_ >= 0) close(fd_);
  }
  AppendOnlyFolder(const AppendOnlyFolder&) = delete;
  AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;
  bool set() const { return set_; }

 private:
  int fd_;
  int flags_ = 0;
  bool set_ = false;
};

std::vector<std::string> temporariesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : namesIn(folder))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) names.push_back(name);
  return names;
}

// A folder that becomes append-only while the computation has its files
// open there under their temporary names (stud: the user's own "kb=0" with
// box 1's 15 class files; three-card: the run folder with "exchange.txt"),
// then SIGTERM: the take-back cannot delete the temporaries. It names each
// by its file, with the system's reason, never says that everything was
// undone, and leaves the rest as it was. ("time.txt" is a folder in the
// three-card row, so that no estimate is written in the append-only run
// folder.)
TEST(InterruptedComputation, TemporariesThatCannotBeDeletedAreNamedByTheirFiles) {
  const std::string notPermitted = std::strerror(EPERM);
  const struct {
    const char* name;
    std::string computation;  // long enough that the signal lands in its first box
    const char* folder;       // made append-only
    std::size_t temporaries;  // open there once the long work has begun
    std::string message;
  } rows[] = {
      {"stud, boxes 1 to 3, accuracy 20",
       "menu \"&келво\"\ncheck 1334 on\nselect 1074 1\nselect 1007 3\ntext 1071 \"20\"\n", "kb=0", 15,
       "Расчет прерван сигналом SIGTERM; записанное им в файлы отменено не полностью. Записанное в файлы "
       "\".\\kb=0\\11(NoHand).txt\" (" + notPermitted + "), \".\\kb=0\\11(Straight1).txt\" (" + notPermitted +
           "), \".\\kb=0\\11(Straight2).txt\" (" + notPermitted + ") (и еще 12) не отменено.\n"},
      {"three-card, exchanges of one and two cards, accuracy 1000",
       "menu \"&3-карточный покер\"\ncheck 1334 on\ncheck 1112 on\ncheck 1113 on\ntext 1071 \"1000\"\n", ".", 1,
       "Расчет прерван сигналом SIGTERM; записанное им в файлы отменено не полностью. Записанное в файл "
       "\"exchange.txt\" не отменено (" + notPermitted + ").\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    pstest::TempDir dir;
    pstest::writeFile("rezult.txt", "ruk=1 of an earlier run\r\n");
    pstest::writeFile("kb=0/notes.txt", "the user's notes\r\n");
    fs::create_directory("time.txt");
    ScriptProcess program(row.computation + "press 1006\n", {"--seed", "1", "--threads", "2"});
    ASSERT_TRUE(program.waitFor([&] { return temporariesIn(row.folder).size() == row.temporaries; }))
        << program.out() << program.err();
    ASSERT_TRUE(stopInItsComputation(program)) << "the computation ended before the signal\n" << program.err();
    const std::vector<std::string> open = temporariesIn(row.folder);
    ASSERT_EQ(open.size(), row.temporaries) << "the first box is over";
    const AppendOnlyFolder appendOnly(row.folder);
    if (!appendOnly.set()) GTEST_SKIP() << "no append-only folders here";
    program.signal(SIGTERM);
    program.signal(SIGCONT);
    EXPECT_EQ(program.exitStatus(), 128 + SIGTERM) << program.out() << program.err();
    EXPECT_EQ(program.err(), row.message);
    EXPECT_NE(program.out().find("message \"" + row.message.substr(0, row.message.size() - 1) + "\""), std::string::npos)
        << program.out();
    EXPECT_EQ(temporariesIn(row.folder), open) << "they stay";
    EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1 of an earlier run\r\n");
    EXPECT_EQ(pstest::readFile("kb=0/notes.txt"), "the user's notes\r\n");
    std::vector<std::string> expected{"kb=0", "rezult.txt", "time.txt"};
    if (std::string(row.folder) == ".") expected.insert(expected.end(), open.begin(), open.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected) << "the rest is taken back";
  }
}

// Run under nohup (SIGHUP ignored from the start, as when the terminal that
// started it may close), the program lets a SIGHUP in the middle of its
// computation be: the computation ends, with its results and files.
TEST(InterruptedComputation, ASignalIgnoredAtTheStartLetsTheComputationEnd) {
  pstest::TempDir dir;
  ScriptProcess program(threeCard(1), {"--seed", "1", "--threads", "2"}, {"nohup"});
  ASSERT_TRUE(stopInItsComputation(program)) << "the computation ended before the signal\n" << program.err();
  program.signal(SIGHUP);
  program.signal(SIGCONT);
  EXPECT_EQ(program.exitStatus(), 0) << program.out() << program.err();
  EXPECT_NE(program.out().find("dialog 124 \"РЕЗУЛЬТАТЫ\""), std::string::npos) << program.out();
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"exchange.txt", "rezult.txt"}));
  EXPECT_EQ(pstest::readFile("rezult.txt").rfind("ruk=1    MO=", 0), 0u);
  EXPECT_GT(fs::file_size("exchange.txt"), 0u);
  EXPECT_EQ(program.err(), "");
}

// A log cut shorter by someone else once the computation's first line is
// in (here to 100 bytes of the 8,000 it had; the stud game, boxes 1 to 3)
// is left as it is by the take-back, which says so: cut back to its length
// before, it would grow with zero bytes.
TEST(InterruptedComputation, ALogShortenedMeanwhileIsNotGrownBack) {
  pstest::TempDir dir;
  std::string before;
  for (int i = 0; before.size() < 8000; ++i) before += "ruk=1    MO= -1.011%   CKO= 1.726 (run " + std::to_string(i) + ")\r\n";
  pstest::writeFile("rezult.txt", before);
  ScriptProcess program("menu \"&келво\"\ncheck 1334 on\nselect 1074 1\nselect 1007 3\npress 1006\n",
                        {"--seed", "1", "--threads", "2"});
  // One box's line in, the next box computing.
  ASSERT_TRUE(program.waitFor([&] { return fs::file_size("rezult.txt") > before.size(); })) << program.err();
  ASSERT_TRUE(stopInItsComputation(program)) << "the computation ended before the signal\n" << program.err();
  fs::resize_file("rezult.txt", 100);
  program.signal(SIGTERM);
  program.signal(SIGCONT);
  EXPECT_EQ(program.exitStatus(), 128 + SIGTERM) << program.out() << program.err();
  const std::string log = pstest::readFile("rezult.txt");
  EXPECT_EQ(log, before.substr(0, 100));
  EXPECT_EQ(log.find('\0'), std::string::npos);
  EXPECT_EQ(program.err(),
            "Расчет прерван сигналом SIGTERM; записанное им в файлы отменено не полностью. Файл \"rezult.txt\" изменен "
            "во время расчета кем-то другим и оставлен как есть.\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"rezult.txt"}) << "the rest is taken back";
}

// A hard link made to the log during a computation (a backup tool linking
// the run folder; here once the stud game's first box has its line, boxes
// 1 and 2): the program does not write into a file with other names, but
// the computation goes on to its results; the log gets no further line,
// so both names hold what it held when linked, and one line of the text
// window says so.
TEST(LinkedLog, TheComputationEndsAndTheLogGetsNoFurtherLine) {
  pstest::TempDir dir;
  pstest::OutsideFolder outside;
  ScriptProcess program("menu \"&келво\"\ncheck 1334 on\nselect 1074 1\nselect 1007 2\npress 1006\nwindow\ndump\n",
                        {"--seed", "1", "--threads", "2"});
  ASSERT_TRUE(program.waitFor([] { return fs::exists("rezult.txt") && fs::file_size("rezult.txt") > 0; }))
      << program.err();
  ASSERT_TRUE(stopInItsComputation(program)) << "the computation ended before the link\n" << program.err();
  fs::create_hard_link("rezult.txt", outside.path() / "backup.txt");
  const std::string linked = pstest::readFile("rezult.txt");
  program.signal(SIGCONT);
  EXPECT_EQ(program.exitStatus(), 0) << program.out() << program.err();
  const std::string out = program.out();
  EXPECT_NE(out.find(" \"РЕЗУЛЬТАТЫ\"\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("message \""), std::string::npos) << out;
  EXPECT_EQ(linked.rfind("ruk=1    MO=", 0), 0u) << linked;
  EXPECT_EQ(pstest::readFile("rezult.txt"), linked);
  EXPECT_EQ(pstest::readFile(outside.path() / "backup.txt"), linked);
  const std::string line =
      "| Файл \"rezult.txt\": во время расчета у файла появились и другие имена (жесткая ссылка); в такой файл "
      "программа не пишет, следующие строки расчета в него не добавлены.\n";
  const std::size_t said = out.find(line);
  EXPECT_NE(said, std::string::npos) << out;
  EXPECT_EQ(out.find(line, said + 1), std::string::npos) << "said once";
  EXPECT_EQ(program.err(), "");
}

// Two programs computing in one folder: the second is refused at once, its
// "РАСЧЕТ" and its "очистить файл" alike, and touches nothing; the first
// ends with every file and line it reports.
TEST(TwoComputationsInOneFolder, TheSecondIsRefusedAndTheFirstEndsWhole) {
  pstest::TempDir dir;
  ScriptProcess first(threeCard(1), {"--seed", "1", "--threads", "2"});
  ASSERT_TRUE(stopInItsComputation(first)) << "the computation ended before the second began\n" << first.err();
  const auto during = pstest::snapshot(dir.path());
  const pstest::ScriptRun second =
      pstest::runScriptHere("menu \"&3-карточный покер\"\ncheck 1334 on\npress 1006\npress 1333\n", "--seed 1");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find(std::string("message \"") + ps::kFolderBusyForComputation + "\""), std::string::npos)
      << second.out;
  EXPECT_NE(second.out.find(std::string("message \"") + ps::kFolderBusyForClearing + "\""), std::string::npos)
      << second.out;
  EXPECT_EQ(second.out.find("dialog 124"), std::string::npos) << "no results";
  EXPECT_EQ(pstest::snapshot(dir.path()), during) << "nothing of the first computation is touched";
  first.signal(SIGCONT);
  EXPECT_EQ(first.exitStatus(), 0) << first.err();
  EXPECT_NE(first.out().find("dialog 124 \"РЕЗУЛЬТАТЫ\""), std::string::npos) << first.out();
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"exchange.txt", "rezult.txt"}));
  EXPECT_EQ(pstest::readFile("rezult.txt").rfind("ruk=1    MO=", 0), 0u);
  EXPECT_GT(fs::file_size("exchange.txt"), 0u);
}

// With no computation running (the script runner waits for its next line),
// a signal ends the program at once with status 128 + the signal.
TEST(InterruptedComputation, ASignalOutsideAComputationEndsTheProgram) {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    pstest::TempDir dir;
    ScriptProcess program("");
    program.write("menu \"&О программе\"\ndump 1000\n");
    ASSERT_TRUE(program.waitFor([&] { return program.out().find("1000 static") != std::string::npos; }))
        << program.err();
    program.signal(number);
    EXPECT_EQ(program.exitStatus(), 128 + number);
    EXPECT_TRUE(namesIn(dir.path()).empty());
  }
}

}  // namespace
