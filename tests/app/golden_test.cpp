// Golden runs: a few computations whose every figure and every file must stay
// the same to the byte while the code beneath them is reworked. Each run is
// compared with a file under tests/app/golden/; the figures are also compared
// at full precision, beyond what a dialog or a file shows.
//
// To record the files anew (only when a change of figures is intended and
// explained), run the test with PS_UPDATE_GOLDEN=1 and commit the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/full_precision.h"
#include "../support/classic_stud.h"
#include "../support/golden_file.h"
#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "common/encoding.h"
#include "stud_solver/stud_solver.h"
#include "threecard/threecard_solver.h"

namespace {

namespace fs = std::filesystem;

fs::path goldenPath(const std::string& name) { return fs::path(PS_SOURCE_DIR) / "tests/app/golden" / (name + ".txt"); }

// Compares `actual` with the golden file `name` (or records it).
void expectGolden(const std::string& name, const std::string& actual) {
  pstest::expectGoldenFile(goldenPath(name), actual);
}

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Lines that depend on the clock: the running time in the results dialogs
// and the time estimate in the text window.
bool dependsOnTheClock(const std::string& line) {
  return line.rfind("1009 edit ", 0) == 0 || line.find("minute (time to waite)") != std::string::npos;
}

// Every file below the current directory: its size and digest, and for a
// small file its lines (code page 1251 and CR LF shown as UTF-8 lines).
std::string describeFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator("."))
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative("."));
  std::sort(files.begin(), files.end());
  std::string text;
  for (const fs::path& f : files) {
    const std::string bytes = pstest::readFile(f);
    char head[128];
    std::snprintf(head, sizeof head, "file %s %zu bytes fnv1a %016llx\n", f.generic_string().c_str(),
                  bytes.size(), static_cast<unsigned long long>(fnv1a(bytes)));
    text += head;
    if (bytes.size() > 4096) continue;
    text += pstest::cp1251FileLines(bytes);
  }
  return text;
}

struct GoldenRun {
  const char* name;
  const char* options;
  const char* script;
};

void checkRun(const GoldenRun& run) {
  SCOPED_TRACE(run.name);
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(run.script, run.options);
  std::string text = "status " + std::to_string(r.status) + "\n";
  std::istringstream out(r.out);
  std::string line;
  while (std::getline(out, line))
    if (!dependsOnTheClock(line)) text += line + "\n";
  text += "stderr: " + r.err + "\n";
  text += describeFiles();
  expectGolden(run.name, text);
}

// The stud game as the dialog opens (its first computation writes
// "rezult.txt"), then the box counts 1 to 3 in one computation.
TEST(GoldenHeavy, StudDefaultsAndSeveralBoxCounts) {
  checkRun({"stud_defaults", "--seed 5 --threads 3",
            "menu \"&келво\"\npress 1006\ndump\nclose\nwindow\nclose\n"});
  checkRun({"stud_boxes_1_to_3", "--seed 7 --threads 2",
            "menu \"&келво\"\ncheck 1112 off\nselect 1074 1\nselect 1007 3\npress 1006\ndump\nclose\nwindow\n"
            "close\n"});
}

// The heavier runs are in the suite GoldenSlow: the Release run of the tests
// compares them, the sanitizer run leaves them out.

// Classic stud (no exchange) at accuracy 10.
TEST(GoldenSlow, ClassicStudAtAccuracyTen) {
  checkRun({"stud_accuracy_10", "--seed 9 --threads 4",
            "menu \"&келво\"\ncheck 1112 off\ntext 1071 \"10\"\npress 1006\ndump\nclose\nwindow\nclose\n"});
}

// Three-card poker with every exchange offered, and with an up card and
// several boxes, whose cards are drawn at random.
TEST(GoldenSlow, ThreeCard) {
  checkRun({"threecard_every_exchange", "--seed 5 --threads 3",
            "menu \"&3-карточный покер\"\ncheck 1112 on\ncheck 1113 on\ncheck 1077 on\npress 1006\ndump\nclose\n"
            "window\nclose\n"});
  checkRun({"threecard_up_card_boxes_1_to_2", "--seed 13 --threads 3",
            "menu \"&3-карточный покер\"\nselect 1002 2\ncheck 1112 on\nselect 1074 1\nselect 1007 2\npress 1006\n"
            "dump\nclose\nwindow\nclose\n"});
}

TEST(Golden, BonusCalculator) {
  checkRun({"bonus_calculator", "",
            "menu \"&покерные бонусы\"\ndump\nselect 1000 4\nselect 1207 \"5-5\"\ndump\ntext 1404 \"1,5\"\n"
            "select 1000 5\ndump\nclose\n"});
}

// --- the figures at full precision ------------------------------------------

template <typename Row>
std::string row(const char* name, const Row& values) {
  std::string s = name;
  for (double v : values) s += pstest::fullPrecision(v);
  return s + "\n";
}

std::string studFigures(const char* what, const ps::StudComputationResult& r) {
  const ps::StudFigures& f = r.figures;
  std::string s = std::string("stud ") + what + "\n";
  s += row("figures", std::vector<double>{ps::expectedValuePercent(f), f.standardDeviation, f.noGameProbability,
                                          f.switchProbability});
  for (const auto& cells : f.tables.resultTable) s += row("result", cells);
  s += row("kindShare", f.tables.kindOfPlayShare);
  s += row("kindGain", f.tables.kindOfPlayGain);
  for (const auto& cells : f.tables.exchangeShare) s += row("exchangeShare", cells);
  for (const auto& cells : f.tables.exchangeGain) s += row("exchangeGain", cells);
  return s;
}

std::string threeCardFigures(const char* what, const ps::ThreeCardPassFigures& f) {
  std::string s = std::string("threecard ") + what + "\n";
  s += row("figures", std::vector<double>{double(f.boxes), f.totalWeight, f.expectedValue, f.standardDeviation,
                                          f.noGameShare});
  s += row("category", f.playerCategoryShare);
  s += row("kindShare", f.kindOfPlayShare);
  s += row("kindGain", f.kindOfPlayGain);
  s += row("minimal", f.minimalPlayableValue);
  return s;
}

TEST(GoldenSlow, FiguresToTheLastBit) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  std::string text;
  struct StudVariant {
    const char* what;
    void (*apply)(ps::StudSettings&);
  };
  const StudVariant variants[] = {
      {"classic", [](ps::StudSettings&) {}},
      {"classic, accuracy 10", [](ps::StudSettings& s) { s.accuracy = 10; }},
      {"boxes 1 to 3", [](ps::StudSettings& s) {
         s.boxesFrom = 1;
         s.boxesTo = 3;
       }},
      {"four player cards, two boxes", [](ps::StudSettings& s) {
         s.playerCards = 4;
         s.boxesFrom = s.boxesTo = 2;
       }},
      {"player's fixed seven, showdowns only, three boxes", [](ps::StudSettings& s) {
         s.playerFixedCard = 7;
         s.informationExchange = 1;
         s.boxesFrom = s.boxesTo = 3;
       }},
      {"dealer's fixed king, a short deck, ace-king pays even", [](ps::StudSettings& s) {
         s.dealerFixedCard = 13;
         s.deckComposition[2] = 2;
         s.deckComposition[14] = 6;
         s.aceKingPaysEven = 1;
       }},
      {"insurance, wrap-around straights, deuces beat any pair, Bet 1 to 3", [](ps::StudSettings& s) {
         s.insurance = 1;
         s.insuranceFrom = 300;
         s.wrapAroundStraight = 1;
         s.deucesBeatAnyPair = 1;
         s.minBet = 1;
         s.maxBet = 3;
       }},
      // The one-card exchange over a Bet range: each final hand's dealer
      // count is priced at every Bet; with the qualifier by Bet the count is
      // made once per qualifier.
      {"defaults, Bet 1 to 10", [](ps::StudSettings& s) {
         s = pstest::studDefaults();
         s.minBet = 1;
         s.maxBet = 10;
       }},
      {"defaults, Bet 1 to 6, the qualifier by Bet, no bluff", [](ps::StudSettings& s) {
         s = pstest::studDefaults();
         s.minBet = 1;
         s.maxBet = 6;
         s.noBluff = 1;
         s.minGameCode.fill(0);
         s.minGameDependsOnBet = 1;
         for (int b = 0; b <= 10; ++b) s.minGameByBetCode[b] = b < 3 ? 100 : (b < 5 ? -1 : 200);
       }},
  };
  for (const StudVariant& v : variants) {
    ps::StudSettings s = pstest::classicStud();
    v.apply(s);
    const ps::StudComputationResult r = ps::RunStudComputation(s, 4242, 3);
    ASSERT_TRUE(r.completed) << v.what;
    text += studFigures(v.what, r);
  }

  ps::ThreeCardSettings every = ps::DefaultThreeCardSettings();
  every.exchangeAvailable = {0, 1, 1, 1};
  text += threeCardFigures("every exchange", ps::ThreeCardSolver(every).runPass(1, 1, 4242, 3));
  ps::ThreeCardSettings up = ps::DefaultThreeCardSettings();
  up.openDealerCards = 1;
  up.exchangeAvailable = {0, 1, 0, 0};
  up.deckComposition[9] = 3;
  const ps::ThreeCardSolver upSolver(up);
  text += threeCardFigures("up card, one box", upSolver.runPass(1, 10, 4242, 3));
  text += threeCardFigures("up card, three boxes", upSolver.runPass(3, 10, 4242, 3));
  ps::ThreeCardSettings standing = up;
  standing.exchangeAvailable = {0, 0, 0, 0};
  const ps::ThreeCardSolver standingSolver(standing);
  text += threeCardFigures("no exchange, up card, two boxes", standingSolver.runPass(2, 10, 4242, 3));
  expectGolden("figures", text);
}

}  // namespace
