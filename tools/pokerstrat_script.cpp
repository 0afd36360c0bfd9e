// pokerstrat-script [--seed N] [--threads N] [FILE]: runs the program
// headless in the current directory on a script of user actions (standard
// input when no FILE), printing dialogs, messages and the text window.
#include <cstdlib>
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
      char* end = nullptr;
      unsigned long long v = std::strtoull(argv[++i], &end, 10);
      if (!end || *end) {
        std::cerr << "pokerstrat-script: " << a << " takes a whole number\n";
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
