#pragma once
// A golden file: a text a test produces, compared with the file recorded
// under the source tree. Run a test with PS_UPDATE_GOLDEN=1 to record its
// files anew (only when a change is intended and explained).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace pstest {

// Compares `actual` with the golden file at `path` (or records it); on a
// difference names the first line that differs and keeps the whole text in
// the temporary folder as "golden-NAME".
inline void expectGoldenFile(const std::filesystem::path& path, const std::string& actual) {
  namespace fs = std::filesystem;
  if (std::getenv("PS_UPDATE_GOLDEN")) {
    writeFile(path, actual);
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << path << " is missing; record it with PS_UPDATE_GOLDEN=1";
  const std::string expected = readFile(path);
  if (expected == actual) return;
  std::istringstream e(expected), a(actual);
  std::string le, la;
  int line = 0;
  while (true) {
    ++line;
    const bool me = static_cast<bool>(std::getline(e, le)), ma = static_cast<bool>(std::getline(a, la));
    if (!me && !ma) break;
    if (!me || !ma || le != la) break;
  }
  const fs::path kept = fs::temp_directory_path() / ("golden-" + path.filename().string());
  writeFile(kept, actual);
  ADD_FAILURE() << path.stem().string() << " differs from " << path << " at line " << line << ":\n  golden: " << le
                << "\n  actual: " << la << "\n(the whole run is in " << kept << ")";
}

}  // namespace pstest
