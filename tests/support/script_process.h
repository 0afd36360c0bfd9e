#pragma once
// A pokerstrat-script process running in the background in the current
// directory, for tests that act on it while it computes: wait until its
// files show a condition, send it a signal, read its exit status. Its
// script and captured streams live in a folder of their own. It starts with
// SIGINT, SIGTERM and SIGHUP at their default action and none blocked, as
// from a terminal, whatever the test program was started with; a launcher
// (nohup) may come first on its command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace pstest {

class ScriptProcess {
 public:
  // `script`: the script's text, run from a file; empty: the script comes
  // through a pipe (write()). `options` go before the file's name;
  // `launcher` (a program found on the PATH, and its options) before the
  // program's own name.
  explicit ScriptProcess(const std::string& script, const std::vector<std::string>& options = {},
                         const std::vector<std::string>& launcher = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pokerstrat-process-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    io_ = pattern;
    std::vector<std::string> args = launcher;
    args.push_back(PS_SCRIPT_EXE);
    args.insert(args.end(), options.begin(), options.end());
    if (!script.empty()) {
      pstest::writeFile(io_ / "script.txt", script);
      args.push_back((io_ / "script.txt").string());
    }
    int input[2] = {-1, -1};
    if (script.empty() && pipe(input) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (script.empty()) {
      posix_spawn_file_actions_adddup2(&actions, input[0], 0);
      posix_spawn_file_actions_addclose(&actions, input[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    const std::string out = (io_ / "out.txt").string(), err = (io_ / "err.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, interrupting;
    sigemptyset(&none);
    sigemptyset(&interrupting);
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupting, number);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &interrupting);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) std::abort();
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (script.empty()) {
      close(input[0]);
      input_ = input[1];
    }
  }
  ~ScriptProcess() {
    if (input_ >= 0) close(input_);
    if (!ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(io_, ec);
  }
  ScriptProcess(const ScriptProcess&) = delete;
  ScriptProcess& operator=(const ScriptProcess&) = delete;

  void write(const std::string& lines) const { ASSERT_EQ(::write(input_, lines.data(), lines.size()), ssize_t(lines.size())); }
  void signal(int number) const { ASSERT_EQ(kill(pid_, number), 0); }
  pid_t pid() const { return pid_; }
  std::string out() const { return pstest::readFile(io_ / "out.txt"); }
  std::string err() const { return pstest::readFile(io_ / "err.txt"); }

  // Looks, with a short sleep between looks, until `ready` holds (true) or
  // the process has ended (false).
  template <typename Ready>
  bool waitFor(Ready ready) {
    for (;;) {
      if (ready()) return true;
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = true;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Waits for the process to end: its exit status, or -1 when a signal
  // ended it.
  int exitStatus() {
    if (!ended_) {
      waitpid(pid_, &status_, 0);
      ended_ = true;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  std::filesystem::path io_;
  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

}  // namespace pstest
