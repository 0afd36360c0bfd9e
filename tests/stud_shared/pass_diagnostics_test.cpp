// The consistency-check lines of a pass: each check's first lines are
// written in chunk order, the rest only counted, and the end of the pass
// writes one line per check with the count held back, on any thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/recording_shell.h"
#include "common/record.h"
#include "stud_shared/pass_results.h"
#include "stud_shared/unit_diagnostics.h"

using namespace ps;

namespace {

TEST(PassDiagnostics, TagIsTheFirstItemThatIsNotANumber) {
  struct Case {
    const char* line;
    const char* tag;
  } cases[] = {
      {" 84 84 53 42 34 23 2 0 snos=0", "snos=0"},
      {" 84 84 53 42 34 23 2 0 s1<0", "s1<0"},
      {" karaul1 51 3 48 49 7 1", "karaul1"},
      {" 3 4 14 karr1", "karr1"},
      {" ka1<0 142 131 2 -1", "ka1<0"},
      {" 85 74 63 52 41 32 22 6 5 kflash2", "kflash2"},
      {" -0.5 1.25E+02 karaul2 7", "karaul2"},
      {"karaul, izam16/=1", "karaul,"},
  };
  for (const Case& c : cases) EXPECT_EQ(diagnosticTag(c.line), c.tag) << c.line;
}

// Every named check, written after figures as the checks write it, is a tag
// of its own: a tag read as a number, or two checks under one tag, would
// share their cap of lines and their held-back count.
TEST(PassDiagnostics, EveryNamedCheckIsATagOfItsOwn) {
  const std::string_view tags[] = {
      kCheckDealtPools,     kCheckPoolsAfterDraw,      kCheckPoolsAfterSecondDraw, kCheckPoolsAfterThirdDraw,
      kCheckSixCardsGiveUp, kCheckSixCardsGiveUpLater, kCheckSixCardsValue,        kCheckFlushCount,
      kCheckMatchingAfterDraw, kCheckMatchingCards,    kCheckMatchingJokers,       kCheckPoolsJokerRank,
      kCheckPoolsJokerOpen, kCheckSeenCount,
  };
  std::vector<std::string> seen;
  for (std::string_view tag : tags) {
    const std::string line = (FreeLine() << 84 << -2 << 0.5 << tag << 7).str();
    const std::string read(diagnosticTag(line));
    std::string_view trimmed = tag;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    EXPECT_EQ(read, trimmed) << line;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), read), 0) << read;
    seen.push_back(read);
  }
}

// Ten chunks: chunk i writes `snosPerChunk` "snos=0" lines and one "karaul1"
// line, numbered so that the order shows.
std::vector<std::string> runPass(int threads, int snosPerChunk) {
  pstest::RecordingShell shell;
  ChunkJob job;
  job.chunkCount = 10;
  job.threads = threads;
  runPassChunks(job, [&](std::size_t chunk, StudPassSums& sums, DiagnosticLines& lines) {
    sums.totalWeight += 1;
    UnitDiagnostics unit(lines);
    for (int i = 0; i < snosPerChunk; ++i)
      unit.add(" " + std::to_string(chunk) + " " + std::to_string(i) + " 0 snos=0");
    unit.add(" karaul1 " + std::to_string(chunk));
  });
  return shell.text;
}

long countWith(const std::vector<std::string>& lines, const std::string& part) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(PassDiagnostics, ACheckThatFiresOftenWritesItsFirstLinesAndACount) {
  // 7 a chunk: the first 20 come from chunks 0 to 2; 30 a chunk: a chunk
  // alone holds lines back.
  for (int perChunk : {7, 30}) {
    SCOPED_TRACE(perChunk);
    const std::vector<std::string> one = runPass(1, perChunk);
    EXPECT_EQ(runPass(4, perChunk), one) << "the thread count changes the lines";
    EXPECT_EQ(countWith(one, "snos=0"), kMaxDiagnosticsPerTag + 1);
    EXPECT_EQ(countWith(one, "karaul1"), 10) << "ten lines of a check are all written";
    EXPECT_EQ(one.front(), " 0 0 0 snos=0");
    const std::string held = DiagnosticWriter::heldBackLine("snos=0", 10 * perChunk - kMaxDiagnosticsPerTag);
    EXPECT_EQ(one.back(), held) << "the count comes last, at the end of the pass";
    EXPECT_NE(held.find("snos=0"), std::string::npos);
    EXPECT_NE(held.find(std::to_string(10 * perChunk - kMaxDiagnosticsPerTag)), std::string::npos);
  }
}

TEST(PassDiagnostics, TwentyLinesOfACheckNeedNoCount) {
  const std::vector<std::string> lines = runPass(2, 1);
  EXPECT_EQ(countWith(lines, "snos=0"), 10);
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.back(), " karaul1 9");
}

}  // namespace
