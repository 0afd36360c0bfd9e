// A computation killed in the middle of its files (SIGKILL: no chance to
// clean up, as with a power cut) leaves no result file cut mid-line under a
// result file's name: what it was writing is under a temporary name, and
// the next computation's clearing removes that.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/script_process.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/result_files.h"
#include "platform/channels.h"

namespace killed_run {

namespace fs = std::filesystem;

bool isTemporary(const fs::path& p) { return p.extension() == ".tmp"; }

std::vector<fs::path> temporaries() {
  std::vector<fs::path> found;
  for (const auto& e : fs::recursive_directory_iterator("."))
    if (isTemporary(e.path())) found.push_back(e.path());
  return found;
}

// The result files but the log, under their names or their temporaries'.
std::vector<fs::path> resultFilesButTheLog() {
  std::vector<fs::path> paths;
  for (const std::string& name : ps::ResultFileSet())
    if (name != "rezult.txt")
      for (const std::string& n : {name, ps::temporaryName(name)}) paths.push_back(ps::localPath(n));
  return paths;
}

TEST(KilledRun, LeavesNoResultFileCutMidLineAndTheNextClearingRemovesItsTemporaries) {
  const struct {
    const char* what;
    std::string script;  // one long pass that writes files
  } cases[] = {
      {"three-card, the exchange log",
       "menu \"&3-карточный покер\"\ncheck 1334 on\ncheck 1112 on\ncheck 1113 on\ntext 1071 \"1000\"\npress 1006\n"},
      {"stud, the class files", "menu \"&келво\"\ncheck 1334 on\ntext 1071 \"1000\"\npress 1006\n"},
  };
  const std::string log = "ruk=1    MO= -2.345%   CKO= 1.234\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    pstest::writeFile("rezult.txt", log);

    {
      pstest::ScriptProcess program(c.script, {"--seed", "1", "--threads", "2"});
      // The long work has begun once lines of a result file have reached
      // the disk, under whichever name.
      const std::vector<fs::path> files = resultFilesButTheLog();
      const bool writing = program.waitFor([&] {
        std::error_code ec;
        for (const fs::path& p : files)
          if (fs::file_size(p, ec) > 0 && !ec) return true;
        return false;
      });
      ASSERT_TRUE(writing) << "the computation ended before it could be killed mid-file";
      program.signal(SIGKILL);
      EXPECT_EQ(program.exitStatus(), -1) << "killed";
    }

    EXPECT_FALSE(temporaries().empty());
    for (const std::string& name : ps::ResultFileSet()) {
      const fs::path p = ps::localPath(name);
      if (!fs::exists(p)) continue;
      const std::string bytes = pstest::readFile(p);
      EXPECT_TRUE(bytes.empty() || (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0))
          << name << " ends mid-line";
    }
    EXPECT_EQ(pstest::readFile("rezult.txt"), log) << "no line before the pass is over";
    for (const std::string& name : ps::ResultFileSet())
      EXPECT_TRUE(name == "rezult.txt" || !fs::exists(ps::localPath(name))) << name << ": the pass is not over";
    if (fs::exists("time.txt")) {
      // One whole estimate line.
      const std::string estimate = pstest::readFile("time.txt"), end = " minute (time to waite)\r\n";
      EXPECT_TRUE(estimate.size() > end.size() && estimate.compare(estimate.size() - end.size(), end.size(), end) == 0 &&
                  estimate.find('\n') == estimate.size() - 1)
          << estimate;
    }

    // The next computation (here one that writes no file) clears them.
    const pstest::ScriptRun next =
        pstest::runScriptHere("menu \"&3-карточный покер\"\ncheck 1334 off\npress 1006\n", "--seed 1");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(pstest::readFile("rezult.txt"), log);
  }
}

}  // namespace killed_run
