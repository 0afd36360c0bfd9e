// pokerstrat-script [--seed N] [--threads N] [FILE]: runs the program
// headless in the current directory on a script of user actions (standard
// input when no FILE), printing dialogs, messages and the text window.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "app/frame.h"
#include "platform/channels.h"
#include "platform/headless.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  std::string file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--seed" || a == "--threads") && i + 1 < argc) {
      const std::string n = argv[++i];
      std::uint64_t v = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      if (n.empty() || ec != std::errc() || end != n.data() + n.size() ||
          (a == "--threads" && v > 4096)) {
        std::cerr << "pokerstrat-script: " << a << " takes a whole number, not \"" << n << "\"\n";
        return 2;
      }
      if (a == "--seed") ps::setFixedSeed(v);
      else ps::setWorkerThreads(static_cast<int>(v));
    } else if (a.size() > 1 && a[0] == '-') {
      std::cerr << "usage: pokerstrat-script [--seed N] [--threads N] [FILE]\n";
      return 2;
    } else {
      file = a;
    }
  }
  std::ifstream in;
  if (!file.empty()) {
    in.open(file);
    if (!in) {
      std::cerr << "pokerstrat-script: cannot read " << file << "\n";
      return 2;
    }
  }
  ps::HeadlessShell shell(file.empty() ? std::cin : in, std::cout, std::cerr);
  ps::setShell(&shell);
  ps::setFlushToZero();
  ps::BuildMenuBar();
  ps::RunMainProgram();
  int status = shell.run();
  ps::channels().closeAll();
  std::cout.flush();
  ps::setShell(nullptr);
  return status;
}
