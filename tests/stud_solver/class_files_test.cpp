// The per-class sample files as "РАСЧЕТ" writes them: which folders and
// files exist, what their lines hold, and that writing them changes no
// figure and gives the same bytes on any number of threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/script_runner.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& settings, const std::string& options) {
  const pstest::ScriptRun r =
      pstest::runScriptHere("menu \"&келво\"\n" + settings + "press 1006\ndump\nclose\nclose\n", options);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The line of the results dump with the expected value.
std::string expectedValue(const std::string& out) {
  const std::size_t at = out.find("\n1005 ");
  return at == std::string::npos ? "" : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

// The lines of a file without their CR LF.
std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> v;
  std::istringstream in(pstest::readFile(file));
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << file;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    v.push_back(line);
  }
  return v;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(folder)) v.push_back(e.path().filename().string());
  return v;
}

int rankOf(char c) {
  const std::string letters = "23456789TJQKA";
  return static_cast<int>(letters.find(c)) + 2;
}

TEST(StudClassFilesHeavy, DefaultsWriteTheFirstStageFilesOfEveryKb) {
  pstest::TempDir dir;
  const std::string on = run("", "--seed 21 --threads 4");
  for (int kb = 0; kb <= 6; ++kb) {
    const fs::path folder = "kb=" + std::to_string(kb);
    ASSERT_TRUE(fs::is_directory(folder)) << kb;
    const auto names = namesIn(folder);
    EXPECT_EQ(names.size(), 15u) << kb;
    for (const std::string& name : names) {
      EXPECT_EQ(name[0], '1') << name;  // no stage-2 file, no "exchange3.txt"
      const auto v = lines(folder / name);
      if (kb >= 4) {
        EXPECT_TRUE(v.empty()) << name;  // one deck: at most three cards of the open rank are out
      }
      for (const std::string& line : v) {
        ASSERT_EQ(line.size(), 42u) << name << ": " << line;
        // One open card: the count is the kb of the folder.
        EXPECT_EQ(std::stoi(line.substr(23, 3)), kb) << name << ": " << line;
        // The action beat standing.
        EXPECT_GT(std::stod(line.substr(26, 8)), std::stod(line.substr(34, 8))) << line;
        if (name == "12(Pair=).txt" || name == "12(Pair-).txt" || name == "12(Pair+).txt") {
          // The hand's pair compared with the dealer's open card.
          const std::string head = line.substr(0, 18);
          std::map<int, int> ranks;
          for (std::size_t p = 0; p + 1 < head.size(); ++p)
            if (head[p] == ' ' && head[p + 1] != ' ' && head[p + 1] != '(') ++ranks[rankOf(head[p + 1])];
          int pair = 0;
          for (auto [r, n] : ranks)
            if (n == 2) pair = r;
          const int dealer = rankOf(line[21]);
          ASSERT_NE(pair, 0) << line;
          if (name == "12(Pair=).txt") {
            EXPECT_EQ(pair, dealer) << line;
          } else if (name == "12(Pair-).txt") {
            EXPECT_LT(pair, dealer) << line;
          } else {
            EXPECT_GT(pair, dealer) << line;
          }
        }
      }
    }
  }
  // The same bytes on one thread, and the same figures without the files.
  std::map<std::string, std::string> first;
  for (const auto& e : fs::recursive_directory_iterator("."))
    if (e.is_regular_file() && e.path().string().find("kb=") != std::string::npos)
      first[e.path().string()] = pstest::readFile(e.path());
  const std::string one = run("", "--seed 21 --threads 1");
  for (const auto& [name, bytes] : first) EXPECT_EQ(pstest::readFile(name), bytes) << name;
  EXPECT_EQ(expectedValue(one), expectedValue(on));
  for (int kb = 0; kb <= 6; ++kb) fs::remove_all("kb=" + std::to_string(kb));
  const std::string off = run("check 1334 off\n", "--seed 21 --threads 4");
  EXPECT_EQ(expectedValue(off), expectedValue(on));
  EXPECT_FALSE(expectedValue(on).empty());
  for (int kb = 0; kb <= 6; ++kb) EXPECT_FALSE(fs::exists("kb=" + std::to_string(kb))) << kb;
}

TEST(StudClassFiles, ThreeOpenCardsUseKb0Only) {
  pstest::TempDir dir;
  // A fixed ace for the player and for the dealer keep the run short.
  run("select 1002 \"3\"\nselect 1004 14\nselect 1008 14\n", "--seed 4 --threads 8");
  EXPECT_TRUE(fs::is_directory("kb=0"));
  for (int kb = 1; kb <= 6; ++kb) EXPECT_FALSE(fs::exists("kb=" + std::to_string(kb))) << kb;
  std::size_t total = 0;
  for (const std::string& name : namesIn("kb=0"))
    for (const std::string& line : lines(fs::path("kb=0") / name)) {
      EXPECT_EQ(line.size(), 45u) << line;  // three dealer cards, no count
      ++total;
    }
  EXPECT_GT(total, 0u);
}

TEST(StudClassFiles, SeveralBoxesWithFullInformationAddTheRemainingRanks) {
  pstest::TempDir dir;
  run("select 1074 2\nselect 1007 2\n", "--seed 9 --threads 8");
  std::size_t pairs = 0;
  for (int kb = 0; kb <= 6; ++kb)
    for (const std::string& name : namesIn("kb=" + std::to_string(kb))) {
      const auto v = lines(fs::path("kb=" + std::to_string(kb)) / name);
      ASSERT_EQ(v.size() % 2, 0u) << name;
      for (std::size_t i = 0; i < v.size(); i += 2) {
        EXPECT_EQ(v[i].size(), 42u) << v[i];
        ASSERT_EQ(v[i + 1].size(), 29u) << v[i + 1];
        int sum = 0;
        for (int r = 0; r < 13; ++r) sum += std::stoi(v[i + 1].substr(3 + 2 * r, 2));
        // 52 cards less the dealer's open card, the player's five and the other box's five.
        EXPECT_EQ(sum, 41) << v[i + 1];
        ++pairs;
      }
    }
  EXPECT_GT(pairs, 0u);
}

// The second exchange after the one-card exchange writes the stage-2 class
// files (one card given up: 18-character heads), and the third exchange
// "exchange3.txt"; each only when offered. The lines are the same on any
// number of threads and the figures the same without the files (the
// dealer's open card fixed, a nine, and a seven in the player's hand keep the
// runs short).
TEST(StudClassFilesSlow, FurtherExchangesWriteTheirFilesOnlyWhenOffered) {
  pstest::TempDir dir;
  const std::string fixed = "select 1008 \"9\"\nselect 1004 7\n";
  struct Counted {
    std::size_t stage2 = 0, exchange3 = 0;
    bool exchange3File = false;
  };
  const auto count = [&] {
    Counted c;
    for (int kb = 0; kb <= 6; ++kb) {
      const fs::path folder = "kb=" + std::to_string(kb);
      if (!fs::is_directory(folder)) continue;
      for (const std::string& name : namesIn(folder)) {
        if (name[0] != '2' && name != "exchange3.txt") continue;
        c.exchange3File = c.exchange3File || name == "exchange3.txt";
        for (const std::string& line : lines(folder / name)) {
          EXPECT_EQ(line.size(), 42u) << name << ": " << line;
          // One open card: the count is the kb of the folder; the further
          // exchange beat the hand it was made from.
          EXPECT_EQ(std::stoi(line.substr(23, 3)), kb) << name << ": " << line;
          EXPECT_GT(std::stod(line.substr(26, 8)), std::stod(line.substr(34, 8))) << line;
          EXPECT_EQ(line.substr(12, 2), " (") << line;
          ++(name[0] == '2' ? c.stage2 : c.exchange3);
        }
      }
    }
    return c;
  };
  const std::string second = run("check 1089 on\n" + fixed, "--seed 5 --threads 4");
  Counted c = count();
  EXPECT_GT(c.stage2, 0u);
  EXPECT_FALSE(c.exchange3File);

  const std::string third = run("check 1089 on\ncheck 1086 on\n" + fixed, "--seed 5 --threads 4");
  c = count();
  EXPECT_GT(c.stage2, 0u);
  EXPECT_TRUE(c.exchange3File);
  EXPECT_GT(c.exchange3, 0u);
  std::map<std::string, std::string> bytes;
  for (const auto& e : fs::recursive_directory_iterator("."))
    if (e.is_regular_file() && e.path().string().find("kb=") != std::string::npos)
      bytes[e.path().string()] = pstest::readFile(e.path());
  const std::string one = run("check 1089 on\ncheck 1086 on\n" + fixed, "--seed 5 --threads 1");
  for (const auto& [name, b] : bytes) EXPECT_EQ(pstest::readFile(name), b) << name;
  EXPECT_EQ(expectedValue(one), expectedValue(third));
  const std::string off = run("check 1089 on\ncheck 1086 on\ncheck 1334 off\n" + fixed, "--seed 5 --threads 4");
  EXPECT_EQ(expectedValue(off), expectedValue(third));
  EXPECT_FALSE(expectedValue(third).empty());
}

}  // namespace
