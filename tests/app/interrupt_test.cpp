// SIGINT, SIGTERM and SIGHUP sent to a real pokerstrat-script process: in
// the middle of a computation that writes its files, the computation stops
// at the next chunk and takes back what it wrote (the folder is as before),
// says so, and the program ends with status 128 + the signal without
// running the rest of its script; outside a computation the signal ends the
// program at once with the same status.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/script_process.h"
#include "../support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using pstest::ScriptProcess;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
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
    const std::string name = first == SIGINT ? "SIGINT" : first == SIGTERM ? "SIGTERM" : "SIGHUP";
    EXPECT_NE(out.find("message \"Расчет прерван сигналом " + name), std::string::npos) << out;
    EXPECT_EQ(out.find("dialog 113"), std::string::npos) << out;
    EXPECT_EQ(program.err(), "");
  }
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
