#pragma once
// Runs the script runner (pokerstrat-script) as a user of it would: a script
// file, options on the command line, standard output and error captured
// apart, and the exit status. The script and the captured streams live in a
// folder of their own, so the current directory holds only what the program
// wrote there. The one harness of every test folder.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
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
// where needed) in the current directory, `input` on its standard input.
inline ScriptRun runScriptRunner(const std::string& arguments, const std::string& input = "") {
  std::string pattern = (std::filesystem::temp_directory_path() / "pokerstrat-io-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  const std::filesystem::path io = pattern;
  writeFile(io / "in.txt", input);
  const std::string command = quotedPath(PS_SCRIPT_EXE) + " " + arguments + " > " + quotedPath(io / "out.txt") +
                              " 2> " + quotedPath(io / "err.txt") + " < " + quotedPath(io / "in.txt");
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

// The lines "ID KIND STATE VALUE" of the first dump of the dialog whose dump
// header starts with `header` (e.g. "dialog 106 \"РЕЗУЛЬТАТЫ\""), by id;
// empty when no such dump is in the output.
inline std::map<int, std::string> dumpedControls(const std::string& out, const std::string& header) {
  std::map<int, std::string> lines;
  const std::size_t at = out.find(header);
  if (at == std::string::npos) return lines;
  std::istringstream in(out.substr(out.find('\n', at) + 1));
  std::string line;
  while (std::getline(in, line) && !line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
    lines[std::stoi(line)] = line;
  return lines;
}

// The quoted text of control `id` in such lines ("1005 edit enabled "-2.131""
// gives "-2.131"); empty when the control is not among them.
inline std::string dumpedText(const std::map<int, std::string>& controls, int id) {
  const auto it = controls.find(id);
  if (it == controls.end()) return {};
  const std::string& line = it->second;
  const std::size_t open = line.find('"');
  return line.substr(open + 1, line.rfind('"') - open - 1);
}

}  // namespace pstest
