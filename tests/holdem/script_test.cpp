// "РАСЧЕТ" of the hold'em dialog through the script runner, as a user meets
// it: the results dialog, "rezult.txt", refusals, seeds and threads. The
// deck holds only the ranks 9 .. A, so a computation is quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/script_runner.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

const std::string kOpen = "menu \"&техас\"\n";
// Ranks 2 .. 8 taken out of the deck.
const std::string kShortDeck =
    "text 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\ntext 1224 \"0\"\n"
    "text 1225 \"0\"\ntext 1227 \"0\"\ntext 1228 \"0\"\n";
const std::string kBlindFirstBet = "check 1085 on\n";

std::vector<std::string> fileLines(const std::string& name) {
  const std::string bytes = pstest::readFile(name);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

TEST(HoldemScript, TheResultsNameTheFirstStreetWithABet) {
  const struct {
    const char* preset;
    const char* label;
  } cases[] = {{"casinoholdem", "bet flop игрока"},
               {"ultimateholdem", "bet preflop игрока"},
               {"holdembonus", "bet preflop игрока"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    const pstest::ScriptRun r = pstest::runScript(kOpen + "select 1316 \"" + c.preset + "\"\n" + kShortDeck +
                                                  kBlindFirstBet + "press 1006\ndump 1063 1410\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "dialog 122 \"РЕЗУЛЬТАТЫ\"\n1063 edit enabled \"100.000\"\n1410 static enabled \"" +
                                    std::string(c.label) + "\"\n"))
        << r.out;
  }
}

// Two box counts: "rezult.txt" gains a line for each, with the deviation of
// one box, the figures of the results dialog; "time.txt" is gone.
TEST(HoldemScript, EachBoxCountWritesItsResultLine) {
  pstest::TempDir dir;
  pstest::writeFile("rezult.txt", "earlier\r\n");
  const pstest::ScriptRun r = pstest::runScriptHere(kOpen + kShortDeck + kBlindFirstBet +
                                                    "check 1334 on\nselect 1007 2\npress 1006\ndump 1005 1408\nwindow\n",
                                                    "--seed 5");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> log = fileLines("rezult.txt");
  ASSERT_EQ(log.size(), 3u) << pstest::readFile("rezult.txt");
  EXPECT_EQ(log[0], "earlier");
  EXPECT_EQ(log[1].substr(0, 12), "ruk=1    MO=");
  EXPECT_EQ(log[2].substr(0, 12), "ruk=2    MO=");
  // The always-bet line does not depend on the number of boxes, and no box
  // factor is applied to its deviation.
  EXPECT_EQ(log[1].substr(5), log[2].substr(5));
  const std::string deviation = log[2].substr(log[2].find("CKO=") + 4);
  EXPECT_TRUE(contains(r.out, "1408 edit enabled \"" + deviation.substr(deviation.find_first_not_of(' ')) + "\""))
      << r.out << log[2];
  EXPECT_FALSE(fs::exists("time.txt"));
  // The time estimate: the minutes F8.2, then the words in 23 characters.
  const std::size_t estimate = r.out.find(" minute (time to waite)\n");
  ASSERT_NE(estimate, std::string::npos) << r.out;
  const std::size_t start = r.out.rfind("| ", estimate) + 2;
  EXPECT_EQ(estimate - start, 8u) << r.out;
}

TEST(HoldemScript, AnEmptyBoxRangeShowsZeros) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(
      kOpen + kBlindFirstBet + "check 1334 on\nselect 1074 3\nselect 1007 2\npress 1006\n"
      "dump 1005 1408 1063 1489 1283 1284 1024 1410\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out,
                       "dialog 122 \"РЕЗУЛЬТАТЫ\"\n"
                       "1005 edit enabled \"0.000\"\n"
                       "1024 edit enabled \"0.00000\"\n"
                       "1063 edit enabled \"0.000\"\n"
                       "1283 edit enabled \"0.00000\"\n"
                       "1284 edit enabled \"0.00000\"\n"
                       "1408 edit enabled \"0.000\"\n"
                       "1410 static enabled \"bet игрока\"\n"
                       "1489 edit enabled \"0.000\"\n"))
      << r.out;
  EXPECT_FALSE(fs::exists("rezult.txt"));
}

TEST(HoldemScriptHeavy, TheFiguresDoNotDependOnTheThreads) {
  const std::string script = kOpen + kShortDeck + kBlindFirstBet + "check 1276 off\npress 1006\ndump\n";
  const pstest::ScriptRun one = pstest::runScript(script, "--seed 9 --threads 1");
  const pstest::ScriptRun three = pstest::runScript(script, "--seed 9 --threads 3");
  ASSERT_EQ(one.status, 0) << one.err;
  const std::string results = one.out.substr(one.out.find("dialog 122"));
  // Everything but the running time.
  auto withoutTime = [](std::string s) {
    const std::size_t at = s.find("\n1009 ");
    return s.erase(at, s.find('\n', at + 1) - at);
  };
  EXPECT_EQ(withoutTime(results), withoutTime(three.out.substr(three.out.find("dialog 122"))));
}

TEST(HoldemScript, RefusalsComputeNothing) {
  pstest::TempDir dir;
  const pstest::ScriptRun r =
      pstest::runScriptHere(kOpen + "check 1334 on\n" + kBlindFirstBet + "text 1343 \"два\"\npress 1006\ndump 1343\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "message \"Поле «Размер ставки, Bet Flop»: «два» не читается как число.")) << r.out;
  EXPECT_TRUE(contains(r.out, "1343 edit enabled \"два\"")) << r.out;
  EXPECT_FALSE(contains(r.out, "dialog 122"));
  EXPECT_FALSE(fs::exists("rezult.txt"));
}

// Casino hold'em played with its flop decision on the short deck: the
// preflop file has a row per starting hand, the flop file a row per flop
// situation ("быстрый алгоритм": one situation per flop rank pattern), and
// the files and figures are the same on any number of threads.
TEST(HoldemScript, OptimalCasinoPlayWritesThePreflopAndFlopFiles) {
  const std::string script = kOpen + kShortDeck + "check 1334 on\npress 1006\ndump 1005 1408 1063\n";
  std::string flopOnOneThread, resultsOnOneThread;
  for (const char* threads : {"1", "3"}) {
    SCOPED_TRACE(threads);
    pstest::TempDir dir;
    const pstest::ScriptRun r = pstest::runScriptHere(script, std::string("--seed 4 --threads ") + threads);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> preflop = fileLines("preflop.txt");
    ASSERT_FALSE(preflop.empty());
    EXPECT_EQ(preflop[0], " A1 A2      MO");
    // Six ranks: 6 pairs, 15 off suit and 15 suited classes.
    EXPECT_EQ(preflop.size(), 1u + 36u);
    for (std::size_t i = 1; i < preflop.size(); ++i) EXPECT_EQ(preflop[i].size(), 14u) << preflop[i];

    const std::vector<std::string> flop = fileLines("flop.txt");
    ASSERT_FALSE(flop.empty());
    EXPECT_EQ(flop[0], " A1 A2  | A3 A4 A5          MObet    MOpas");
    // Every flop rank pattern that the cards left can deal.
    std::size_t situations = 0;
    for (int r1 = 9; r1 <= 14; ++r1)
      for (int r2 = r1; r2 <= 14; ++r2)
        for (int classes = r1 == r2 ? 1 : 2; classes > 0; --classes)
          for (int a = 9; a <= 14; ++a)
            for (int b = a; b <= 14; ++b)
              for (int c = b; c <= 14; ++c) {
                int n[15] = {};
                for (int x : {r1, r2, a, b, c}) ++n[x];
                situations += *std::max_element(n, n + 15) <= 4;
              }
    EXPECT_EQ(flop.size(), 1 + situations);
    for (std::size_t i = 1; i < flop.size(); ++i) {
      ASSERT_EQ(flop[i].size(), 43u) << flop[i];
      EXPECT_TRUE(flop[i].substr(19, 6) == "  BET " || flop[i].substr(19, 6) == "  pas ") << flop[i];
      EXPECT_EQ(flop[i].substr(6, 3), "  |");
    }
    for (const char* name : {"tern.txt", "river.txt", "exchange.txt"}) EXPECT_FALSE(fs::exists(name)) << name;
    const std::string results = r.out.substr(r.out.find("dialog 122"));
    if (flopOnOneThread.empty()) {
      flopOnOneThread = pstest::readFile("flop.txt");
      resultsOnOneThread = results;
    } else {
      EXPECT_EQ(pstest::readFile("flop.txt"), flopOnOneThread);
      EXPECT_EQ(results, resultsOnOneThread);
    }
  }
}

// Ultimate hold'em on the short deck: a bet or check before the flop and on
// the flop, a bet or fold on the river; no file for the turn.
TEST(HoldemScript, OptimalUltimatePlayWritesThePreflopFlopAndRiverFiles) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(
      kOpen + "select 1316 \"ultimateholdem\"\n" + kShortDeck + "check 1334 on\npress 1006\ndump 1063 1410\n",
      "--seed 5 --threads 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "1410 static enabled \"bet preflop игрока\"")) << r.out;
  const struct {
    const char* file;
    const char* header;
    std::size_t rowWidth, wordAt;
  } files[] = {
      {"preflop.txt", " A1 A2          MObet  MOchek   MOpas", 38, 8},
      {"flop.txt", " A1 A2  | A3 A4 A5          MObet    MOchek    MOpas", 52, 19},
      {"river.txt", " A1 A2  | A3 A4 A5 A6 A7         MObet    MOpas", 49, 25},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::vector<std::string> lines = fileLines(f.file);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[0], f.header);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i].size(), f.rowWidth) << lines[i];
      const std::string word = lines[i].substr(f.wordAt, 6);
      EXPECT_TRUE(word == "  BET " || word == "  chec" || word == "  pas ") << lines[i];
    }
  }
  EXPECT_EQ(fileLines("preflop.txt").size(), 1u + 36u);
  EXPECT_FALSE(fs::exists("tern.txt"));
}

// Casino hold'em with the exchange of one or two hole cards after the flop:
// "exchange.txt" holds a line of 37 characters for every exchange taken,
// the value rises over play without exchange, and the files and figures are
// the same on any number of threads.
TEST(HoldemScript, CasinoWithExchangesWritesTheExchangeLog) {
  const std::string settings = kOpen + kShortDeck + "check 1334 on\n";
  const std::string exchanges = "check 1112 on\ncheck 1113 on\ntext 1065 \"0.5\"\n";
  const std::string compute = "press 1006\ndump 1005 1408 1063\n";
  auto valueShown = [](const std::string& out) {
    const std::size_t at = out.find("1005 edit enabled \"");
    return std::stod(out.substr(at + 19));
  };
  std::string logOnOneThread, flopOnOneThread, resultsOnOneThread;
  for (const char* threads : {"1", "3"}) {
    SCOPED_TRACE(threads);
    pstest::TempDir dir;
    const pstest::ScriptRun r =
        pstest::runScriptHere(settings + exchanges + compute, std::string("--seed 4 --threads ") + threads);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> log = fileLines("exchange.txt");
    ASSERT_FALSE(log.empty());
    for (const std::string& line : log) {
      ASSERT_EQ(line.size(), 37u) << line;
      EXPECT_EQ(line.substr(10, 2), " |") << line;
      EXPECT_EQ(std::count(line.begin(), line.end(), '('), 1) << line;
    }
    const std::string results = r.out.substr(r.out.find("dialog 122"));
    if (logOnOneThread.empty()) {
      logOnOneThread = pstest::readFile("exchange.txt");
      flopOnOneThread = pstest::readFile("flop.txt");
      resultsOnOneThread = results;
    } else {
      EXPECT_EQ(pstest::readFile("exchange.txt"), logOnOneThread);
      EXPECT_EQ(pstest::readFile("flop.txt"), flopOnOneThread);
      EXPECT_EQ(results, resultsOnOneThread);
    }
  }
  const pstest::ScriptRun without = pstest::runScript(settings + compute, "--seed 4");
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_GT(valueShown(resultsOnOneThread), valueShown(without.out)) << resultsOnOneThread << without.out;
}

// An exchange after the flop is valued only for a flop action after which
// the hand goes to the showdown. Where the rules never reach it (hold'em
// bonus, more bets after the flop, the first bet made blind) "РАСЧЕТ" says
// so in one line of the text window and writes no "exchange.txt"; where
// they reach it the log is written and nothing is said. Without an exchange
// neither.
TEST(HoldemScript, AnExchangeTheRulesNeverReachIsNamedAndLeavesNoLog) {
  const std::string kNote = "Обмен карт после флопа не оценивается";
  const std::string kOffered = "check 1112 on\ncheck 1113 on\ntext 1065 \"0.0\"\ntext 1064 \"0.0\"\n";
  struct Case {
    const char* what;
    std::string rules;  // script lines before the deck and the exchanges
    bool offered;
    bool reached;
    const char* reason;  // the end of the note
  } cases[] = {
      {"holdembonus", "select 1316 \"holdembonus\"\n", true, false, "после флопа остаются ставки на терне или ривере."},
      {"the first bet made blind", kBlindFirstBet, true, false, "первая ставка делается втемную."},
      {"casino, a turn bet, more than one bet", "check 1337 on\ncheck 1339 off\n", true, false,
       "после флопа остаются ставки на терне или ривере."},
      {"casino, a turn bet after the one flop bet", "check 1337 on\n", true, true, ""},
      {"ultimateholdem", "select 1316 \"ultimateholdem\"\n", true, true, ""},
      {"the first bet made blind, no exchange", kBlindFirstBet, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    const pstest::ScriptRun r = pstest::runScriptHere(
        kOpen + c.rules + kShortDeck + "check 1334 on\n" + (c.offered ? kOffered : "") + "press 1006\nclose\nwindow\n",
        "--seed 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t notes = [&] {
      std::size_t n = 0;
      for (std::size_t at = r.out.find(kNote); at != std::string::npos; at = r.out.find(kNote, at + 1)) ++n;
      return n;
    }();
    if (c.offered && !c.reached) {
      EXPECT_EQ(notes, 1u) << r.out;
      EXPECT_TRUE(contains(r.out, "| " + kNote + ": " + c.reason)) << r.out;
    } else {
      EXPECT_EQ(notes, 0u) << r.out;
    }
    EXPECT_EQ(fs::exists("exchange.txt"), c.offered && c.reached);
    if (c.offered && c.reached) {
      EXPECT_FALSE(pstest::readFile("exchange.txt").empty()) << "free exchanges are taken";
    }
  }
}

}  // namespace

namespace {

// The results dialog's МО, СКО and bet share of a hold'em script.
struct Shown {
  double deviation = -1, betShare = -1;
};
Shown shownFigures(const std::string& script) {
  const pstest::ScriptRun r = pstest::runScript(script + "press 1006\ndump 1408 1063\n", "--seed 1");
  EXPECT_EQ(r.status, 0) << r.err;
  const auto controls = pstest::dumpedControls(r.out + "\n", "dialog 122");
  Shown s;
  auto value = [&](int id) {
    const std::string text = pstest::dumpedText(controls, id);
    return text.empty() ? -1.0 : std::stod(text);
  };
  s.deviation = value(1408);
  s.betShare = value(1063);
  return s;
}

// An action worth less than -999 antes is still chosen: "nothing chosen
// yet" lies below every real value. With a Blind of 10^4 antes in ultimate
// hold'em the decisions were all lost (bet share 0.000, СКО 0.000); with a
// Blind of 2000 in casino hold'em the СКО was 546.619 where the always-bet
// line has 992.604. Now each deviation is close to the always-bet line's.
TEST(HoldemScript, ActionsWorthLessThanMinus999AntesAreChosen) {
  const struct {
    const char* preset;
    const char* blind;
  } cases[] = {{"ultimateholdem", "1e4"}, {"casinoholdem", "2000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    const std::string script = kOpen + "select 1316 \"" + c.preset + "\"\n" + kShortDeck +
                               "check 1353 on\ntext 1342 \"" + c.blind + "\"\n";
    const Shown decided = shownFigures(script);
    const Shown alwaysBet = shownFigures(script + kBlindFirstBet);
    ASSERT_GT(alwaysBet.deviation, 900);
    EXPECT_NEAR(decided.deviation, alwaysBet.deviation, 0.01 * alwaysBet.deviation);
    EXPECT_GT(decided.betShare, 10);
  }
}

// A bet beyond what the casino hold'em and Omaha models bear is refused,
// with the bound in the message.
TEST(HoldemScript, TheSampledBetIsBounded) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"menu \"&техас\"\nselect 1316 \"casinoholdem\"\ntext 1343 \"1e6\"\npress 1006\n",
       "message \"Поле «Размер ставки, Bet Flop»: «1e6» слишком велико: допускается не больше 100 по величине. "
       "Расчет не выполнен.\""},
      {"menu \"&омаха\"\ntext 1003 \"1e6\"\npress 1006\n",
       "message \"Поле «Bet»: «1e6» слишком велико: допускается не больше 100 по величине. Расчет не выполнен.\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const pstest::ScriptRun r = pstest::runScript(c.script, "--seed 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, c.message)) << r.out;
    EXPECT_FALSE(contains(r.out, "dialog 122")) << "nothing computed";
  }
}

}  // namespace
