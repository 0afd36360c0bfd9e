// pokerstrat-script [--seed N] [--threads N] [FILE]: runs the program
// headless in the current directory on a script of user actions (standard
// input when no FILE, or FILE "-"), printing dialogs, messages and the text
// window.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/frame.h"
#include "common/parallel.h"
#include "platform/channels.h"
#include "platform/headless.h"
#include "platform/interrupts.h"
#include "platform/runtime.h"

namespace {

constexpr const char* kUsage = "usage: pokerstrat-script [--seed N] [--threads N] [FILE]\n";
constexpr const char* kHelp =
    "Runs pokerstrat without a window in the current directory, reading user actions\n"
    "from FILE, or from standard input when FILE is \"-\" or not given.\n"
    "  --seed N     seed every computation's random numbers with N (0..18446744073709551615)\n"
    "  --threads N  threads of a computation, 0..256 (0, the default: every processor)\n"
    "  -h, --help   print this and exit\n";

// Argument errors exit with status 2, the same as the usage error below.
int refuse(const std::string& what) {
  std::cerr << "pokerstrat-script: " << what << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread: SIGINT, SIGTERM, SIGHUP stop a computation and take
  // back its files; the exit status is then 128 + the signal.
  ps::watchInterruptingSignals(ps::SignalEnd::Status);
  std::string file;
  bool fileGiven = false;
  // When --seed or --threads is the last argument, it has no value and falls to the branch that
  // prints the usage.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--seed" || a == "--threads") && i + 1 < argc) {
      const std::string n = argv[++i];
      std::uint64_t v = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      // from_chars stops at the first non-digit, so "12x" would parse as 12; requiring end to
      // reach the end of the string rejects it. Out-of-range values and a leading '-' give a
      // non-zero ec.
      const bool whole = !n.empty() && ec == std::errc() && end == n.data() + n.size();
      if (a == "--seed") {
        if (!whole) return refuse("--seed takes a whole number from 0 to 18446744073709551615, not \"" + n + "\"");
        ps::setFixedSeed(v);
      } else {
        if (!whole || v > static_cast<std::uint64_t>(ps::kMaxWorkerThreads))
          return refuse("--threads takes a whole number from 0 to " + std::to_string(ps::kMaxWorkerThreads) +
                        " (0: every processor), not \"" + n + "\"");
        ps::setWorkerThreads(static_cast<int>(v));
      }
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage << kHelp;
      return 0;
    } else if (a.size() > 1 && a[0] == '-') {
      std::cerr << kUsage;
      return 2;
    } else if (fileGiven) {
      std::cerr << "pokerstrat-script: one script file only, not \"" << file << "\" and \"" << a << "\"\n" << kUsage;
      return 2;
    } else {
      file = a;
      fileGiven = true;
    }
  }
  std::ifstream in;
  const bool standardInput = !fileGiven || file == "-";
  if (!standardInput) {
    std::error_code ec;
    // The error_code form keeps a failed check from throwing; a folder gets its own message rather
    // than "cannot read".
    if (std::filesystem::is_directory(file, ec)) return refuse(file + " is a folder, not a script");
    in.open(file);
    if (!in) return refuse("cannot read " + file);
  }
  // The shell reads the script from whichever stream was chosen, and it stays installed while the
  // menu bar is built and the program runs. It is removed only after the channels are closed and
  // the output is flushed.
  ps::HeadlessShell shell(standardInput ? std::cin : in, std::cout, std::cerr);
  ps::setShell(&shell);
  ps::setFlushToZero();
  ps::BuildMenuBar();
  ps::RunMainProgram();
  // The shell's result becomes the exit status.
  int status = shell.run();
  ps::channels().closeAll();
  std::cout.flush();
  ps::setShell(nullptr);
  return status;
}
