#pragma once
// A pokerstrat-script process running in the background in the current
// directory, for tests that act on it while it computes: wait until its
// files show a condition, send it a signal, read its exit status. Its
// script and captured streams live in a folder of their own.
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
  // through a pipe (write()). `options` go before the file's name.
  explicit ScriptProcess(const std::string& script, const std::vector<std::string>& options = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pokerstrat-process-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    io_ = pattern;
    std::vector<std::string> args = {PS_SCRIPT_EXE};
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
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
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
