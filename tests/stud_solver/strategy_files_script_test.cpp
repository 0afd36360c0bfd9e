// "strateg.txt" and "strateg0.txt" as "РАСЧЕТ" writes them: their sections,
// the classic game's minimal combinations, the results dialog's buttons that
// show them, and for a few small settings with a fixed seed every line, read
// back through code page 1251, compared with the files recorded under
// tests/stud_solver/golden/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/golden_file.h"
#include "../support/script_runner.h"
#include "common/encoding.h"

namespace {

namespace fs = std::filesystem;

// A result file's lines, each after "  | ".
std::string fileLines(const fs::path& file) {
  const std::string head = "file " + file.string() + "\n";
  return fs::exists(file) ? head + pstest::cp1251FileLines(pstest::readFile(file)) : head + "  (missing)\n";
}

// The lines of a file in code page 1251 with CR LF, as UTF-8 lines.
std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> v;
  std::istringstream in(ps::cp1251ToUtf8(pstest::readFile(file)));
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << file << ": " << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    v.push_back(line);
  }
  return v;
}

// The sections of a strategy file: each from its "ruk=" line to the next.
std::vector<std::vector<std::string>> sections(const std::vector<std::string>& file) {
  std::vector<std::vector<std::string>> v;
  for (const std::string& line : file) {
    if (line.rfind("ruk=", 0) == 0) v.emplace_back();
    if (!v.empty()) v.back().push_back(line);
  }
  return v;
}

bool endsWithThreeEmptyLines(const std::vector<std::string>& section) {
  return section.size() >= 4 && std::all_of(section.end() - 3, section.end(), [](const auto& l) { return l.empty(); });
}

// The cells of a table row: the texts after the label, six characters each.
std::vector<std::string> cells(const std::string& row, std::size_t labelWidth) {
  std::vector<std::string> v;
  for (std::size_t at = labelWidth; at + 6 <= row.size(); at += 6) {
    std::string cell = row.substr(at, 6);
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    v.push_back(cell);
  }
  return v;
}

// Classic stud (exchange off), one open card, boxes 1 to 3 with file
// writing on: one section per box count in each file, the legend once,
// three empty lines at the end of each section; then the results dialog's
// buttons show the two files.
TEST(StudStrategyFiles, BoxesOneToThreeClassic) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(
      "menu \"&келво\"\ncheck 1112 off\nselect 1074 1\nselect 1007 3\npress 1006\npress 1543\npress 1544\nclose\n"
      "close\n",
      "--seed 11 --threads 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("launch \".\\resource\\wordpad.exe\" \"strateg.txt\"\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("launch \".\\resource\\wordpad.exe\" \"strateg0.txt\"\n"), std::string::npos) << r.out;

  const auto log = lines("rezult.txt");
  ASSERT_EQ(log.size(), 3u);
  const auto main = sections(lines("strateg.txt")), draws = sections(lines("strateg0.txt"));
  ASSERT_EQ(main.size(), 3u);
  ASSERT_EQ(draws.size(), 3u);
  int legends = 0;
  for (int b = 0; b < 3; ++b) {
    SCOPED_TRACE(b + 1);
    EXPECT_EQ(log[b].substr(0, 5), "ruk=" + std::to_string(b + 1));
    EXPECT_EQ(main[b].front(), log[b]);
    EXPECT_EQ(draws[b], (std::vector<std::string>{"ruk=" + std::to_string(b + 1), "", "", ""}));
    EXPECT_TRUE(endsWithThreeEmptyLines(main[b]));
    legends += static_cast<int>(std::count(main[b].begin(), main[b].end(), "    Обозначения:"));
    for (const std::string& line : main[b]) EXPECT_EQ(line.find("Обмен"), std::string::npos) << line;
  }
  EXPECT_EQ(legends, 1);
  // No exchange offered: the legend stops at "x", the tables follow.
  const auto x = std::find(main[0].begin(), main[0].end(), " x - любая карта (карты, комбинации карт);");
  ASSERT_NE(x, main[0].end());
  EXPECT_EQ(*(x + 1), "");
  EXPECT_EQ(*(x + 2), "    Минимальные комбинации.");

  // One box: kb 0 and 1 hold ace-king hands or the lowest pair; kb 2 (both
  // other cards of the dealer's rank in the player's hand) is never
  // recorded: the player holds the dealer's pair.
  for (const char* label : {"  B=A(K)  ", "  B=2..Q  "}) {
    const auto row = std::find_if(main[0].begin(), main[0].end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
    ASSERT_NE(row, main[0].end()) << label;
    const auto c = cells(*row, 10);
    ASSERT_EQ(c.size(), 3u) << *row;
    for (int kb = 0; kb <= 1; ++kb) EXPECT_TRUE(c[kb].rfind("AK", 0) == 0 || c[kb] == "2-2") << *row;
    EXPECT_EQ(c[2], "-") << *row;
  }
}

// With file writing off nothing is written and the buttons stay disabled.
TEST(StudStrategyFiles, FilesOffKeepTheButtonsDisabled) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(
      "menu \"&келво\"\ncheck 1112 off\ncheck 1334 off\npress 1006\ndump 1543 1544\nclose\nclose\n", "--seed 1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("1543 button disabled"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1544 button disabled"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists("strateg.txt"));
  EXPECT_FALSE(fs::exists("strateg0.txt"));
}

// A strategy file that cannot be written stops the computation with a
// message naming it; the program goes on.
TEST(StudStrategyFiles, UnwritableFileIsReported) {
  pstest::TempDir dir;
  fs::create_directory("strateg0.txt");
  const pstest::ScriptRun r =
      pstest::runScriptHere("menu \"&келво\"\ncheck 1112 off\npress 1006\nclose\nmenu \"&келво\"\nclose\n", "--seed 1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("message \"Ошибка файла \"strateg0.txt\""), std::string::npos) << r.out;
}

// No open dealer card: a single kb column, no header over the minimal
// combination, no dealer-card lines in the legend.
TEST(StudStrategyFiles, NoOpenCardHasOneColumn) {
  pstest::TempDir dir;
  const pstest::ScriptRun r =
      pstest::runScriptHere("menu \"&келво\"\ncheck 1112 off\nselect 1002 \"0\"\npress 1006\nclose\nclose\n", "--seed 1");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto main = lines("strateg.txt");
  const auto title = std::find(main.begin(), main.end(), "    Минимальные комбинации.");
  ASSERT_NE(title, main.end());
  ASSERT_LT(title + 1, main.end());
  EXPECT_EQ((title + 1)->size(), 11u) << *(title + 1);  // five blanks and one cell
  EXPECT_EQ(*(title + 2), "");
  for (const std::string& line : main) {
    EXPECT_NE(line.substr(0, 4), " B -") << line;
    EXPECT_EQ(line.find("kb"), std::string::npos) << line;
  }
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
