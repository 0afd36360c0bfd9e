#pragma once
// A golden file: a text a test produces, compared with the file recorded
// under the source tree. Run a test with PS_UPDATE_GOLDEN=1 to record its
// files anew (only when a change is intended and explained).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/encoding.h"
#include "temp_dir.h"

namespace pstest {

// The lines of a file written in code page 1251 with CR LF, as UTF-8 lines
// each after "  | "; a last line without CR LF is marked.
inline std::string cp1251FileLines(const std::string& bytes) {
  const std::string utf8 = ps::cp1251ToUtf8(bytes);
  std::string text;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find("\r\n", start);
    const bool crlf = end != std::string::npos;
    if (!crlf) end = utf8.size();
    text += "  | " + utf8.substr(start, end - start) + (crlf ? "\n" : " (no line end)\n");
    start = crlf ? end + 2 : end;
  }
  return text;
}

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
