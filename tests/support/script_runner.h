#pragma once
// Runs the script runner (pokerstrat-script) as a user of it would: a script
// file, options on the command line, standard output and error captured
// apart, and the exit status. The script and the captured streams live in a
// folder of their own, so the current directory holds only what the program
// wrote there. The one harness of every test folder.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace pstest {

struct ScriptRun {
  int status = -1;  // the exit status; -1 when the runner did not exit normally
  std::string out, err;
};

inline std::string quotedPath(const std::filesystem::path& p) {
  std::string q(1, '\'');
  q.append(p.string()).push_back('\'');
  return q;
}

// Runs pokerstrat-script with these command-line arguments (already quoted
// where needed) in the current directory, standard input empty.
inline ScriptRun runScriptRunner(const std::string& arguments) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pokerstrat-io-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const std::filesystem::path io = pattern;
  const std::string command = quotedPath(PS_SCRIPT_EXE) + " " + arguments + " > " + quotedPath(io / "out.txt") +
                              " 2> " + quotedPath(io / "err.txt") + " < /dev/null";
  const int raw = std::system(command.c_str());
  ScriptRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(io / "out.txt");
  r.err = readFile(io / "err.txt");
  std::error_code ec;
  std::filesystem::remove_all(io, ec);
  return r;
}

// Runs `script` in the current directory; `options` go before the script
// file's name (a second file name or "--threads N" included).
inline ScriptRun runScriptHere(const std::string& script, const std::string& options = "") {
  std::string pattern = (std::filesystem::temp_directory_path() / "pokerstrat-script-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const std::filesystem::path folder = pattern;
  writeFile(folder / "script.txt", script);
  ScriptRun r = runScriptRunner(options + " " + quotedPath(folder / "script.txt"));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return r;
}

// The same in a fresh current directory, removed afterwards.
inline ScriptRun runScript(const std::string& script, const std::string& options = "") {
  TempDir dir;
  return runScriptHere(script, options);
}

}  // namespace pstest
