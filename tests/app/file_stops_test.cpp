// What stops a computation and what is only a line in the text window. A
// name the computation does not write that cannot be cleared (a link, a
// file where a kb folder belongs, a read-only folder) and "time.txt" never
// stop it: one line says so and every game computes. A result log with
// other names (a hard link) stops a computation that writes it, and no file
// is ever written through another name of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/menu_script.h"
#include "../support/outside_folder.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "app/frame.h"
#include "platform/channels.h"
#include "platform/headless.h"

namespace file_stops {

namespace fs = std::filesystem;

const std::string kUserText = "the user's own text\r\n";

enum class Put { Link, HardLink, PlainFile };

struct Game {
  const char* name;
  std::string settings;  // the menu entry and small settings, "писать в файл" not set
};

std::vector<Game> games() {
  const std::string ranks9ToA =
      "text 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\ntext 1224 \"0\"\ntext 1225 \"0\"\ntext 1227 \"0\"\n"
      "text 1228 \"0\"\n";
  return {
      // The stud games with the dealer's open card fixed, to keep them short.
      {"stud", "menu \"&келво\"\nselect 1008 \"9\"\n"},
      {"joker", "menu \"&покер с джокером\"\nselect 1008 \"9\"\n"},
      {"hold'em", "menu \"&техас\"\n" + ranks9ToA},
      {"Omaha", "menu \"&омаха\"\n" + ranks9ToA},
      {"three-card", "menu \"&3-карточный покер\"\n"},
  };
}

// "РАСЧЕТ" with the files on or off; the text window and the top dialog
// are printed afterwards.
std::string computation(const Game& game, bool files) {
  return game.settings + (files ? "check 1334 on\n" : "check 1334 off\n") + "press 1006\nwindow\ndump\n";
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The text window's lines as the script printed them, without the time
// estimates (whether a pass makes one is not the point here).
std::vector<std::string> windowLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("| ", 0) == 0 && !contains(line, "minute (time to waite)")) lines.push_back(line.substr(2));
  return lines;
}

// The results came (their dialog is on top) and no message box was shown.
void expectComputed(const pstest::ScriptRun& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, " \"РЕЗУЛЬТАТЫ\"\n")) << r.out;
  EXPECT_FALSE(contains(r.out, "message \"")) << r.out;
}

// With "писать в файл" off, things in the way of names the computation does
// not write: each game computes, the clearing says in one line what it left
// (and "time.txt" in one of its own), and the user's files stay as they
// were. A "time.txt" that is another name of a user's file is replaced, not
// written into, and needs no word.
TEST(FileStops, NamesTheComputationDoesNotWriteAreALineNotAStop) {
  const struct Setup {
    const char* what;
    std::vector<std::pair<const char*, Put>> put;
    std::vector<std::string> lines;
  } setups[] = {
      {"links named strateg.txt and time.txt, a file named kb=0, a log with another name",
       {{"strateg.txt", Put::Link}, {"time.txt", Put::Link}, {"kb=0", Put::PlainFile}, {"rezult.txt", Put::HardLink}},
       {ps::leftAloneText("strateg.txt", ps::kLinkReason) + " Не удалось очистить папку \".\\kb=0\" (" +
            ps::kNotAFolderReason + ").",
        ps::leftAloneText("time.txt", ps::kLinkReason)}},
      {"time.txt with another name", {{"time.txt", Put::HardLink}}, {}},
      // Said once, before the passes, not by the clearing as well.
      {"a link at time.txt's temporary name", {{"time.txt.tmp", Put::Link}},
       {ps::leftAloneText("time.txt.tmp", ps::kLinkReason)}},
  };
  for (const Game& game : games()) {
    for (const Setup& setup : setups) {
      SCOPED_TRACE(std::string(game.name) + ", " + setup.what);
      pstest::TempDir dir;
      pstest::OutsideFolder outside;
      std::vector<fs::path> targets;
      for (const auto& [name, kind] : setup.put) {
        const fs::path target = outside.path() / name;
        pstest::writeFile(target, kUserText);
        targets.push_back(target);
        if (kind == Put::Link) fs::create_symlink(target, name);
        if (kind == Put::HardLink) fs::create_hard_link(target, name);
        if (kind == Put::PlainFile) pstest::writeFile(name, kUserText);
      }
      const auto outsideBefore = pstest::snapshot(outside.path());

      const pstest::ScriptRun r = pstest::runScriptHere(computation(game, false), "--seed 1 --threads 2");

      expectComputed(r);
      EXPECT_EQ(windowLines(r.out), setup.lines) << r.out;
      EXPECT_EQ(pstest::snapshot(outside.path()), outsideBefore);
      for (const auto& [name, kind] : setup.put) {
        SCOPED_TRACE(name);
        if (kind == Put::Link) {
          EXPECT_TRUE(fs::is_symlink(name));
        }
        if (kind == Put::PlainFile) {
          EXPECT_EQ(pstest::readFile(name), kUserText);
        }
        // "rezult.txt" is not touched; "time.txt" is replaced by the
        // program's own, which goes at the end of the pass.
        if (kind == Put::HardLink) {
          EXPECT_EQ(fs::hard_link_count(outside.path() / name), std::string(name) == "rezult.txt" ? 2u : 1u);
        }
      }
    }
  }
}

// With "писать в файл" on, a result log with other names stops every game
// before its long work with one message naming it; the other file and the
// run folder stay as they were.
TEST(FileStops, AResultLogWithOtherNamesStopsAComputationThatWritesIt) {
  const std::string message =
      "message \"" + ps::leftAloneText("rezult.txt", ps::kHardLinkReason) + " Расчет остановлен.\"\n";
  for (const Game& game : games()) {
    SCOPED_TRACE(game.name);
    pstest::TempDir dir;
    pstest::OutsideFolder outside;
    const fs::path target = outside.path() / "rezult.txt";
    pstest::writeFile(target, "ruk=1    MO= -2.345%   CKO= 1.234\r\n");
    fs::create_hard_link(target, "rezult.txt");
    const auto outsideBefore = pstest::snapshot(outside.path());
    const auto hereBefore = pstest::snapshot(".");

    const pstest::ScriptRun r = pstest::runScriptHere(computation(game, true), "--seed 1");

    EXPECT_EQ(r.status, 0) << r.err << "\nthe settings dialog is on top again";
    EXPECT_TRUE(contains(r.out, message)) << r.out;
    EXPECT_FALSE(contains(r.out, "minute (time to waite)")) << "stopped before the long work";
    EXPECT_EQ(pstest::snapshot(outside.path()), outsideBefore);
    EXPECT_EQ(pstest::snapshot("."), hereBefore);
  }
}

// A read-only folder holding an old "strateg.txt", "писать в файл" off:
// every game computes and says in one line that the old file is still
// there. (Root writes into a read-only folder, so the file system's
// refusal is injected into every step but the folder's lock, which a
// read-only file system does not refuse.)
TEST(FileStops, AReadOnlyFolderWithOldFilesStopsNoComputationThatWritesNone) {
  const std::string line = std::string("Не удалось удалить файл \"strateg.txt\" (") + std::strerror(EROFS) + ").";
  for (const Game& game : games()) {
    SCOPED_TRACE(game.name);
    pstest::TempDir dir;
    pstest::writeFile("strateg.txt", "old tables\r\n");
    ps::channels().setFault(
        [](ps::Channels::Step step, const std::string&) { return step == ps::Channels::Step::Lock ? 0 : EROFS; });
    std::istringstream in(computation(game, false));
    std::ostringstream out, err;
    ps::HeadlessShell shell(in, out, err);
    ps::setShell(&shell);
    ps::BuildMenuBar();
    const pstest::ScriptRun r = pstest::runShell(shell, out, err);
    ps::channels().setFault(nullptr);

    expectComputed(r);
    const std::vector<std::string> lines = windowLines(r.out);
    ASSERT_FALSE(lines.empty()) << r.out;
    EXPECT_EQ(lines[0], line);
    // "time.txt" cannot be written either: at most one line says so.
    EXPECT_LE(lines.size(), 2u) << r.out;
    if (lines.size() == 2) {
      EXPECT_EQ(lines[1].rfind("Файл \"time.txt\" не записан (", 0), 0u) << lines[1];
    }
    EXPECT_EQ(pstest::snapshot("."), (std::map<std::string, std::string>{{"strateg.txt", "old tables\r\n"}}));
  }
}

}  // namespace file_stops
