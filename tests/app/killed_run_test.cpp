// A computation killed in the middle of its files (SIGKILL: no chance to
// clean up, as with a power cut) leaves no result file cut mid-line under a
// result file's name: what it was writing is under a temporary name, and
// the next computation's clearing removes that.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/result_files.h"
#include "platform/channels.h"

extern char** environ;

namespace killed_run {

namespace fs = std::filesystem;

// pokerstrat-script running `script` in the current folder, its output
// thrown away.
class Runner {
 public:
  explicit Runner(const fs::path& script) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string exe = PS_SCRIPT_EXE, path = script.string();
    std::vector<std::string> args = {exe, "--seed", "1", "--threads", "2", path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Runner() {
    if (pid_ > 0) kill();
  }
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits until `ready` holds (true) or the program has ended (false),
  // looking again every few milliseconds.
  template <typename Ready>
  bool waitFor(Ready ready) {
    for (;;) {
      if (ready()) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

bool isTemporary(const fs::path& p) { return p.extension() == ".tmp"; }

std::vector<fs::path> temporaries() {
  std::vector<fs::path> found;
  for (const auto& e : fs::recursive_directory_iterator("."))
    if (isTemporary(e.path())) found.push_back(e.path());
  return found;
}

TEST(KilledRun, LeavesNoResultFileCutMidLineAndTheNextClearingRemovesItsTemporaries) {
  const struct {
    const char* what;
    std::string script;
    const char* writing;  // a file of the long work, being written when the program is killed
  } cases[] = {
      {"three-card, the exchange log",
       "menu \"&3-карточный покер\"\ncheck 1334 on\ncheck 1112 on\ncheck 1113 on\ntext 1071 \"1000\"\npress 1006\n",
       "exchange.txt"},
      {"hold'em, the street files", "menu \"&техас\"\ncheck 1334 on\ncheck 1112 on\npress 1006\n", "flop.txt"},
  };
  const std::string log = "ruk=1    MO= -2.345%   CKO= 1.234\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    pstest::writeFile("script.txt", c.script);
    pstest::writeFile("rezult.txt", log);

    {
      Runner runner(dir.path() / "script.txt");
      ASSERT_TRUE(runner.started());
      // The long work has begun once lines of the file have reached the
      // disk, under whichever name.
      const bool writing = runner.waitFor([&] {
        std::error_code ec;
        for (const fs::path& p : {fs::path(c.writing), fs::path(ps::temporaryName(c.writing))})
          if (fs::file_size(p, ec) > 0 && !ec) return true;
        return false;
      });
      ASSERT_TRUE(writing) << "the computation ended before it could be killed mid-file";
      runner.kill();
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
    EXPECT_FALSE(fs::exists(c.writing)) << "the file being written is not under its name";
    if (fs::exists("time.txt")) {
      const std::regex estimate(" +[0-9]+\\.[0-9]{2} minute \\(time to waite\\)\r\n");
      EXPECT_TRUE(std::regex_match(pstest::readFile("time.txt"), estimate)) << pstest::readFile("time.txt");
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
