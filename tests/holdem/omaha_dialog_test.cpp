// The Omaha dialogs driven through the menu by the script runner: the
// defaults and routines of the settings dialog, refusals, the results of a
// computation and its files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/script_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kOpen = "menu \"&омаха\"\n";

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The dump line of one control, as `dump ID` prints it.
std::string line(int id, const std::string& rest) { return std::to_string(id) + " " + rest + "\n"; }
std::string edit(int id, const std::string& text) { return line(id, "edit enabled \"" + text + "\""); }

// Only the ranks 9 .. A: a computation takes a second or two.
const std::string kShortDeck =
    "text 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\ntext 1224 \"0\"\n"
    "text 1225 \"0\"\ntext 1227 \"0\"\ntext 1228 \"0\"\n";

constexpr int kAnteGame[11] = {1368, 1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378};
constexpr int kAnteNoGame[11] = {1357, 1358, 1359, 1360, 1361, 1362, 1363, 1364, 1365, 1366, 1367};
constexpr int kBetPays[11] = {1406, 1405, 1404, 1403, 1402, 1401, 1400, 1399, 1398, 1397, 1391};
constexpr int kDeck[13] = {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238, 1239, 1240, 1241};
constexpr int kDealerShares[11] = {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024};

// Every opening shows the defaults, whatever was typed before.
TEST(OmahaDialog, OpensWithItsDefaultsEveryTime) {
  const pstest::ScriptRun r = pstest::runScript(kOpen + "text 1003 \"7\"\ntext 1237 \"1\"\ncheck 1085 on\nclose\n" +
                                                kOpen + "dump\nclose\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& out = r.out;
  EXPECT_TRUE(contains(out, "dialog 116 \"ОМАХА\"\n")) << out;
  std::vector<std::string> expected = {
      edit(1003, "2"),
      edit(1178, "1000"),
      line(1207, "list enabled 8 \"7-7\" 15"),
      line(1085, "check enabled off"),
      line(1334, "check enabled off"),
      line(1074, "list enabled 1 \"1\" 8"),
      line(1007, "list enabled 1 \"1\" 8"),
      edit(1071, "1"),
      line(1280, "scroll enabled 1 1000"),
      edit(1321, ""),
      edit(1379, ""),
      edit(1396, ""),
      line(1006, "button enabled \"РАСЧЕТ\""),
      line(1333, "button enabled \"очистить файл\""),
      line(1545, "edit disabled \"\""),
  };
  const char* ante[11] = {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "2.0", "2.0", "10.0", "50.0", "100.0"};
  for (int c = 0; c < 11; ++c) {
    expected.push_back(edit(kAnteGame[c], ante[c]));
    expected.push_back(edit(kAnteNoGame[c], ante[c]));
    expected.push_back(edit(kBetPays[c], "1.0"));
  }
  for (int id : kDeck) expected.push_back(edit(id, "4"));
  for (const std::string& e : expected) EXPECT_TRUE(contains(out, e)) << e;
}

TEST(OmahaDialog, RoutinesOfTheFields) {
  const pstest::ScriptRun r = pstest::runScript(kOpen +
                                                "text 1241 \"5\"\n"      // a deck count above 4
                                                "select 1074 3\n"        // the first box count
                                                "dump 1241 1074 1007\n"  // shown in id order
                                                "select 1007 5\n"        // the second alone
                                                "dump 1074 1007\n"
                                                "text 1071 \"250\"\n"    // accuracy and its bar
                                                "dump 1280\n"
                                                "scroll 1280 7\n"
                                                "dump 1071\n"
                                                "text 1372 \"3.5\"\n"    // a "есть игра" pay
                                                "text 1360 \"9\"\n"      // a "нет игры" pay
                                                "dump 1372 1361 1360 1371\n"
                                                "text 1396 \"2.5\"\n"
                                                "text 1321 \"4\"\n"
                                                "text 1379 \"0\"\n"
                                                "dump 1406 1391 1368 1378 1357 1367\n"
                                                "close\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> dumps = {
      line(1007, "list enabled 3 \"3\" 8") + line(1074, "list enabled 3 \"3\" 8") + edit(1241, "4"),
      line(1007, "list enabled 5 \"5\" 8") + line(1074, "list enabled 3 \"3\" 8"),
      line(1280, "scroll enabled 250 1000"),
      edit(1071, "7"),
      edit(1360, "9") + edit(1361, "3.5") + edit(1371, "1.0") + edit(1372, "3.5"),
      edit(1357, "0") + edit(1367, "0") + edit(1368, "4") + edit(1378, "4") + edit(1391, "2.5") + edit(1406, "2.5"),
  };
  for (const std::string& d : dumps) EXPECT_TRUE(contains(r.out, d)) << d << "\nin\n" << r.out;
}

// A setting that cannot be computed is refused with a message naming the
// field; the dialog stays open with the text as typed and nothing is written.
TEST(OmahaDialog, BadSettingsAreRefused) {
  struct Case {
    std::string actions, message;
  } cases[] = {
      {"text 1237 \"x\"\n", "Поле «состав колоды, 10»"},
      {"text 1237 \"-1\"\n", "Поле «состав колоды, 10»"},
      {"text 1237 \"2.5\"\n", "Поле «состав колоды, 10»"},
      {"text 1003 \"0\"\n", "Поле «Bet»"},
      {"text 1178 \"-5\"\n", "Поле «максимальная выплата (антэ)»"},
      {"text 1071 \"0\"\n", "Поле «точность»"},
      {"text 1071 \"1001\"\n", "Поле «точность»"},
      {"text 1400 \"abc\"\n", "Поле «Выплаты по ставке Bet, есть игра, флеш»"},
      {"text 1361 \"1e9\"\n", "Поле «Выплаты по ставке Ante, нет игры, тройка»"},
      // 11 cards: enough for one box, not for the other boxes of eight.
      {"text 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\ntext 1224 \"0\"\ntext 1225 \"0\"\n"
       "text 1227 \"0\"\ntext 1228 \"0\"\ntext 1236 \"0\"\ntext 1237 \"0\"\ntext 1238 \"0\"\n"
       "text 1239 \"3\"\ntext 1240 \"4\"\nselect 1007 8\n",
       "Поле «состав колоды»: в колоде 11 карт, а для 8 бокс(ов), дилера и борда нужно не меньше 32"},
  };
  for (const Case& c : cases) {
    pstest::TempDir dir;
    const pstest::ScriptRun r = pstest::runScriptHere(kOpen + c.actions + "check 1334 on\npress 1006\ndump 1003\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "message \"" + c.message)) << c.actions << r.out;
    EXPECT_FALSE(contains(r.out, "dialog 120")) << c.actions;
    EXPECT_TRUE(contains(r.out, "dialog 116")) << c.actions;
    EXPECT_FALSE(fs::exists("rezult.txt")) << c.actions;
  }
}

// The hand-value tables (77 MB) cannot be had: the computation stops with a
// message naming their size, and the dialog stays open. (Not under the
// sanitizers, which reserve far more address space than the limit.)
TEST(OmahaDialog, TablesThatCannotBeHadAreNamed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "address space limit and sanitizer";
#endif
  pstest::TempDir dir;
  pstest::writeFile("script.txt", kOpen + "press 1006\ndump 1003\n");
  const std::string command = "ulimit -v 50000; '" + std::string(PS_SCRIPT_EXE) + "' --threads 1 script.txt > out.txt";
  ASSERT_EQ(std::system(("bash -c \"" + command + "\"").c_str()), 0);
  const std::string out = pstest::readFile("out.txt");
  EXPECT_TRUE(contains(out, "message \"Не хватает памяти для расчета: таблицы значений рук Омахи, 77416694 байт")) << out;
  EXPECT_TRUE(contains(out, "dialog 116 \"ОМАХА\"\n" + edit(1003, "2"))) << out;
}

// Boxes 3 to 1: no pass runs, the figures are zeros (the bet probability
// 100, nothing folded), nothing is written.
TEST(OmahaDialog, AnEmptyBoxRangeShowsZeros) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(kOpen + "check 1334 on\nselect 1074 3\nselect 1007 1\n"
                                                    "press 1006\ndump 1005 1408 1489 1063 1283 1024\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "dialog 120 \"РЕЗУЛЬТАТЫ\"\n" + edit(1005, "0.000") + edit(1024, "0.00000") +
                                  edit(1063, "100.000") + edit(1283, "0.00000") + edit(1408, "0.000") +
                                  edit(1489, "0.000")))
      << r.out;
  EXPECT_FALSE(fs::exists("rezult.txt"));
  EXPECT_FALSE(fs::exists("time.txt"));
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// The value of a dump line "ID edit enabled "TEXT"".
std::string shown(const std::string& out, int id) {
  const std::string head = std::to_string(id) + " edit enabled \"";
  const std::size_t at = out.rfind(head);
  if (at == std::string::npos) return "";
  const std::size_t from = at + head.size();
  return out.substr(from, out.find('"', from) - from);
}

// Boxes 1 to 3 on a short deck: one line per pass in "rezult.txt", the
// results dialog shows the last pass, "time.txt" is gone, the time estimate
// writes its minutes F7.2; the figures do not depend on the number of
// threads.
TEST(OmahaDialog, PassesWriteTheirLinesAndShowTheLast) {
  const std::string script =
      kOpen + kShortDeck + "check 1334 on\nselect 1007 3\npress 1006\ndump\nwindow\nclose\nclose\n";
  std::string one, all;
  {
    pstest::TempDir dir;
    pstest::writeFile("rezult.txt", "earlier\r\n");
    const pstest::ScriptRun r = pstest::runScriptHere(script, "--seed 5 --threads 1");
    ASSERT_EQ(r.status, 0) << r.err;
    one = r.out.substr(r.out.find("dialog 120"));
    const std::vector<std::string> log = lines(pstest::readFile("rezult.txt"));
    ASSERT_EQ(log.size(), 4u) << pstest::readFile("rezult.txt");
    EXPECT_EQ(log[0], "earlier");
    for (int boxes = 1; boxes <= 3; ++boxes) EXPECT_EQ(log[boxes].substr(0, 9), "ruk=" + std::to_string(boxes) + "    ");
    // "ruk=3    MO=" is followed by the value (F7.3), "%   CKO=" and the deviation (F6.3).
    std::string value = log[3].substr(12, 7), deviation = log[3].substr(27, 6);
    value.erase(0, value.find_first_not_of(' '));
    deviation.erase(0, deviation.find_first_not_of(' '));
    EXPECT_EQ(shown(one, 1005), value);
    EXPECT_EQ(shown(one, 1408), deviation);
    EXPECT_FALSE(fs::exists("time.txt"));
    const std::size_t estimate = r.out.find(" minute (time to waite)\n");
    ASSERT_NE(estimate, std::string::npos) << r.out;
    EXPECT_EQ(estimate - (r.out.rfind("| ", estimate) + 2), 7u) << r.out;
  }
  {
    pstest::TempDir dir;
    const pstest::ScriptRun r = pstest::runScriptHere(script, "--seed 5 --threads 4");
    ASSERT_EQ(r.status, 0) << r.err;
    all = r.out.substr(r.out.find("dialog 120"));
  }
  // The running time may differ; every figure is the same.
  for (int id : {1005, 1408, 1063, 1489}) EXPECT_EQ(shown(one, id), shown(all, id)) << id;
  for (int id : kDealerShares) EXPECT_EQ(shown(one, id), shown(all, id)) << id;
  const double bet = std::stod(shown(one, 1063));
  EXPECT_GT(bet, 50.0);
  EXPECT_LT(bet, 100.0);
}

// With the bet made blind nothing is folded, and the deviation grows with
// the boxes by the factor sqrt(n + 0.25 n (n - 1)).
TEST(OmahaDialog, BlindBetFoldsNothing) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(
      kOpen + kShortDeck + "check 1085 on\ncheck 1334 on\nselect 1007 3\npress 1006\ndump 1063\nclose\nclose\n",
      "--seed 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, edit(1063, "100.000"))) << r.out;
  const std::vector<std::string> log = lines(pstest::readFile("rezult.txt"));
  ASSERT_EQ(log.size(), 3u);
  // The always-bet figures hold for every box count.
  EXPECT_EQ(log[0].substr(8, 12), log[2].substr(8, 12));
  const double one = std::stod(log[0].substr(27)), three = std::stod(log[2].substr(27));
  EXPECT_NEAR(three, one * std::sqrt(4.5), 0.002);
}

// The pays are scaled by the bet for each computation, not in the dialog's
// store: pressing "РАСЧЕТ" again in the same dialog gives the same figures.
TEST(OmahaDialog, AComputationRepeatedGivesTheSameFigures) {
  pstest::TempDir dir;
  const std::string press = "press 1006\ndump 1005 1408\nclose\n";
  const pstest::ScriptRun r = pstest::runScriptHere(
      kOpen + kShortDeck + "check 1085 on\ntext 1003 \"3\"\n" + press + press + "close\n", "--seed 4");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t second = r.out.rfind("dialog 120");
  ASSERT_NE(second, r.out.find("dialog 120")) << r.out;
  const std::string first = r.out.substr(0, second);
  for (int id : {1005, 1408}) EXPECT_EQ(shown(first, id), shown(r.out, id)) << id;
  EXPECT_NE(shown(r.out, 1005), "");
}

}  // namespace
