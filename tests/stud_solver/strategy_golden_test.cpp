// "strateg.txt" and "strateg0.txt" as "РАСЧЕТ" writes them for a few small
// settings with a fixed seed: every line, read back through code page 1251,
// compared with the files recorded under tests/stud_solver/golden/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/golden_file.h"
#include "../support/script_runner.h"
#include "common/encoding.h"

namespace {

namespace fs = std::filesystem;

// The lines of a result file, each after "  | "; a line without CR LF is marked.
std::string fileLines(const fs::path& file) {
  std::string text = "file " + file.string() + "\n";
  if (!fs::exists(file)) return text + "  (missing)\n";
  const std::string utf8 = ps::cp1251ToUtf8(pstest::readFile(file));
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

void checkStrategyFiles(const std::string& name, const std::string& settings, const char* options) {
  SCOPED_TRACE(name);
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere("menu \"&келво\"\n" + settings + "press 1006\nclose\nclose\n", options);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text;
  for (const char* file : {"rezult.txt", "strateg.txt", "strateg0.txt"}) text += fileLines(file);
  pstest::expectGoldenFile(fs::path(PS_SOURCE_DIR) / "tests/stud_solver/golden" / (name + ".txt"), text);
}

// Standing decisions only: two box counts (the second with the bluff
// table), insurance with the choice between insurance and a purchase, and
// the purchase of a game.
TEST(StudStrategyFiles, StandingDecisionsGolden) {
  checkStrategyFiles("strateg_standing",
                     "check 1112 off\ncheck 1250 on\nselect 1248 2\ncheck 1257 on\nselect 1255 \"пара\"\n"
                     "select 1074 1\nselect 1007 2\n",
                     "--seed 3 --threads 2");
}

// The exchanges of two, three and five cards and the sixth card against a
// dealer's king, for one and two boxes.
TEST(StudStrategyFilesSlow, ExchangesGolden) {
  checkStrategyFiles("strateg_exchanges",
                     "select 1008 \"K\"\ncheck 1112 off\ncheck 1113 on\ncheck 1077 on\ncheck 1114 on\ncheck 1080 on\n"
                     "select 1074 1\nselect 1007 2\n",
                     "--seed 3 --threads 3");
}

}  // namespace
