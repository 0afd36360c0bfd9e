// One rule for every file and folder a computation writes, in every game:
// nothing is written, truncated or deleted through a symbolic link (the
// file's own or a folder's on its path), a link or a thing that is not a
// file stops the computation before its long work with a message naming it,
// and a computation stopped by a file error leaves no file it created
// empty or half-written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/outside_folder.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "holdem/holdem_settings.h"
#include "holdem/holdem_solver.h"
#include "platform/channels.h"
#include "platform/dialog.h"
#include "stud_solver/stud_solver.h"
#include "threecard/threecard_dialogs.h"
#include "threecard/threecard_solver.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

using pstest::OutsideFolder;
using pstest::snapshot;

const std::string kHoldemShortDeck =
    "text 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\ntext 1224 \"0\"\n"
    "text 1225 \"0\"\ntext 1227 \"0\"\ntext 1228 \"0\"\n";

struct Game {
  const char* name;
  std::string script;                // "РАСЧЕТ" with files written
  std::vector<std::string> written;  // files ('/') and folders (ending in '/') it writes
};

std::vector<Game> games() {
  std::vector<std::string> stud = {"rezult.txt", "strateg.txt", "strateg0.txt"};
  for (int kb = 0; kb <= 6; ++kb) {
    const std::string folder = "kb=" + std::to_string(kb) + "/";
    stud.push_back(folder);
    stud.push_back(folder + "11(NoHand).txt");
  }
  for (const char* name : {"11(Straight1).txt", "11(Straight2).txt", "11(Flush).txt", "11(FlushStraight).txt",
                           "12(Pair-).txt", "12(Pair+).txt", "12(Pair=).txt", "12(Pair+Straight1).txt",
                           "12(Pair+Straight2).txt", "12(Pair+Flush).txt", "12(Pair+FlushStraight).txt",
                           "13(2pairs).txt", "14(Three).txt", "15(Straight+).txt"})
    stud.push_back(std::string("kb=0/") + name);
  std::vector<std::string> joker = {"rezult.txt", "strateg.txt", "strateg0.txt"};
  for (int kb = 0; kb <= 3; ++kb) {
    const std::string folder = "kb=" + std::to_string(kb) + "/";
    joker.push_back(folder);
    joker.push_back(folder + "16(JOKER+HighCard).txt");
  }
  return {
      {"stud", "menu \"&келво\"\ncheck 1334 on\ncheck 1112 off\ntext 1071 \"10\"\npress 1006\n", stud},
      {"joker", "menu \"&покер с джокером\"\ncheck 1334 on\npress 1006\n", joker},
      {"hold'em",
       "menu \"&техас\"\n" + kHoldemShortDeck + "check 1334 on\ncheck 1112 on\npress 1006\n",
       {"preflop.txt", "flop.txt", "exchange.txt", "rezult.txt"}},
      {"Omaha", "menu \"&омаха\"\ncheck 1334 on\npress 1006\n", {"rezult.txt"}},
      {"three-card", "menu \"&3-карточный покер\"\ncheck 1334 on\npress 1006\n", {"exchange.txt", "rezult.txt"}},
  };
}

// The name as the program gives it in its messages: "rezult.txt",
// ".\kb=0\11(NoHand).txt", ".\kb=0" for the folder "kb=0/".
std::string shownName(std::string name) {
  if (name.back() == '/') name.pop_back();
  if (name.find('/') == std::string::npos && name.rfind("kb=", 0) != 0) return name;
  for (char& c : name)
    if (c == '/') c = '\\';
  return ".\\" + name;
}

// The name as the program's messages end it: the last part and the quote.
std::string shownEnd(std::string name) {
  if (name.back() == '/') name.pop_back();
  return name.substr(name.rfind('/') + 1) + "\"";
}

// Each file and folder a game writes, replaced by a link to a file or a
// folder outside: the computation stops before its work with a message
// naming the link; the link, its target and the run folder stay as they
// were (nothing written there).
TEST(FileRule, ALinkInPlaceOfAnythingAGameWritesStopsItUntouched) {
  for (const Game& game : games()) {
    for (const std::string& name : game.written) {
      for (bool dangling : {false, true}) {
        if (dangling && name != "rezult.txt" && name != "kb=0/") continue;
        SCOPED_TRACE(std::string(game.name) + ": " + name + (dangling ? ", dangling" : ""));
        pstest::TempDir dir;
        OutsideFolder outside;
        pstest::writeFile(outside.path() / "target.txt", "the user's file\r\n");
        pstest::writeFile(outside.path() / "folder/11(NoHand).txt", "the user's class file\r\n");
        pstest::writeFile(outside.path() / "folder/16(JOKER+HighCard).txt", "the user's joker file\r\n");
        const bool folder = name.back() == '/';
        const fs::path link = fs::path(folder ? name.substr(0, name.size() - 1) : name);
        if (link.has_parent_path()) fs::create_directories(link.parent_path());
        const fs::path target = outside.path() / (dangling ? "missing" : folder ? "folder" : "target.txt");
        if (folder)
          fs::create_directory_symlink(target, link);
        else
          fs::create_symlink(target, link);
        const auto outsideBefore = snapshot(outside.path());
        const auto hereBefore = snapshot(".");

        const pstest::ScriptRun r = pstest::runScriptHere(game.script, "--seed 1");

        ASSERT_EQ(r.status, 0) << r.err;
        const std::size_t message = r.out.find("message \"");
        ASSERT_NE(message, std::string::npos) << r.out;
        const std::string text = r.out.substr(message, r.out.find('\n', message) - message);
        EXPECT_TRUE(contains(text, shownEnd(name))) << text;
        // The one wording of a link, at a stop as in the clearing and for "time.txt".
        EXPECT_EQ(text, "message \"" + ps::leftAloneText(shownName(name), ps::kLinkReason, folder) +
                            " Расчет остановлен.\"");
        EXPECT_TRUE(contains(text, "Расчет остановлен.")) << text;
        EXPECT_FALSE(contains(r.out, "minute (time to waite)")) << "stopped before the long work";
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_EQ(snapshot("."), hereBefore) << "nothing written";
      }
    }
  }
}

// "очистить файл" leaves a link alone too, and says so.
TEST(FileRule, ClearingLeavesLinksAloneAndSaysSo) {
  pstest::TempDir dir;
  OutsideFolder outside;
  pstest::writeFile(outside.path() / "target.txt", "the user's file\r\n");
  pstest::writeFile(outside.path() / "folder/12(Pair+).txt", "the user's class file\r\n");
  fs::create_symlink(outside.path() / "target.txt", "rezult.txt");
  fs::create_directory_symlink(outside.path() / "folder", "kb=0");
  pstest::writeFile("strateg.txt", "old tables");
  const auto outsideBefore = snapshot(outside.path());
  const pstest::ScriptRun r = pstest::runScriptHere("menu \"&келво\"\npress 1333\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string link = ps::leftAloneText("rezult.txt", ps::kLinkReason);  // "...ее цель оставлены без изменений."
  EXPECT_TRUE(contains(r.out, "message \"" + link.substr(0, link.size() - 1) + " (и еще ссылок: 1).\"\n")) << r.out;
  EXPECT_EQ(snapshot(outside.path()), outsideBefore);
  EXPECT_TRUE(fs::is_symlink("rezult.txt"));
  EXPECT_TRUE(fs::is_symlink("kb=0"));
  EXPECT_FALSE(fs::exists("strateg.txt")) << "the rest is cleared";
}

// A folder where a game's file belongs stops it before the long work, and
// no file of it is left behind (the hold'em street files are written first).
TEST(FileRule, AFolderNamedLikeAFileStopsBeforeTheWork) {
  const struct {
    const char* script;
    const char* folder;
  } cases[] = {
      {"menu \"&техас\"\ncheck 1334 on\ncheck 1112 on\npress 1006\n", "rezult.txt"},
      {"menu \"&техас\"\ncheck 1334 on\ncheck 1112 on\npress 1006\n", "flop.txt"},
      {"menu \"&техас\"\ncheck 1334 on\ncheck 1112 on\npress 1006\n", "exchange.txt"},
      {"menu \"&3-карточный покер\"\ncheck 1334 on\npress 1006\n", "rezult.txt"},
      {"menu \"&омаха\"\ncheck 1334 on\npress 1006\n", "rezult.txt"},
      {"menu \"&келво\"\ncheck 1334 on\npress 1006\n", "strateg0.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + c.folder);
    pstest::TempDir dir;
    fs::create_directory(c.folder);
    const pstest::ScriptRun r = pstest::runScriptHere(c.script, "--seed 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, std::string("message \"Ошибка файла \"") + c.folder + "\": это не обычный файл. " +
                                    "Расчет остановлен.\""))
        << r.out;
    EXPECT_FALSE(contains(r.out, "minute (time to waite)")) << "stopped before the long work";
    EXPECT_EQ(snapshot("."), (std::map<std::string, std::string>{{c.folder, "folder"}}));
  }
}

// A full disk, injected in the channels: the file the write failed on and
// every other file the computation created are gone, "rezult.txt" keeps
// the bytes it had.
TEST(FileRule, AFullDiskLeavesNoNewOrHalfWrittenFile) {
  struct Case {
    const char* what;
    const char* failing;
    std::function<void(ps::ComputationRun&)> passes;
  };
  ps::HoldemSettings holdem = ps::DefaultHoldemSettings();
  for (int r = 2; r <= 8; ++r) holdem.deckComposition[r] = 0;
  holdem.writeFiles = 1;
  holdem.exchangeAvailable = {1, 0};
  ps::ThreeCardSettings three = ps::DefaultThreeCardSettings();
  three.writeFiles = 1;
  three.exchangeAvailable = {0, 1, 1, 0};
  three.exchangeCost = {0, 1, 1, 0};
  ps::StudSettings stud = pstest::classicStud();
  stud.writeFiles = 1;
  stud.accuracy = 10;
  const Case cases[] = {
      {"hold'em, a street file", "flop.txt", [&](ps::ComputationRun& r) { ps::ComputeHoldemGame(holdem, r); }},
      {"hold'em, the log", "rezult.txt", [&](ps::ComputationRun& r) { ps::ComputeHoldemGame(holdem, r); }},
      {"three-card, the exchange log", "exchange.txt",
       [&](ps::ComputationRun& r) { ps::ComputeThreeCardGame(three, r); }},
      {"three-card, the log", "rezult.txt", [&](ps::ComputationRun& r) { ps::ComputeThreeCardGame(three, r); }},
      {"stud, the log after the class files", "rezult.txt",
       [&](ps::ComputationRun& r) { ps::ComputeStudGame(stud, r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pstest::TempDir dir;
    pstest::RecordingShell shell;
    pstest::writeFile("rezult.txt", "ruk=1    earlier\r\n");
    const std::string failing = ps::localPath(c.failing);
    ps::channels().setFault([&](ps::Channels::Step step, const std::string& name) {
      return step == ps::Channels::Step::Write && ps::localPath(name).find(failing) != std::string::npos ? ENOSPC : 0;
    });
    ps::ComputationRun run(1, 2);
    EXPECT_FALSE(ps::runPasses(c.passes, run));
    ps::channels().setFault(nullptr);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(contains(shell.messages[0], std::string(std::strerror(ENOSPC)))) << shell.messages[0];
    EXPECT_EQ(snapshot("."), (std::map<std::string, std::string>{{"rezult.txt", "ruk=1    earlier\r\n"}}));
  }
}

// A folder that cannot be made (a read-only run folder) is named, with the
// system's reason, before the long work. Root writes into a read-only
// folder, so the file system's refusal is injected; a real read-only folder
// is tried as well where permissions count.
TEST(FileRule, AFolderThatCannotBeMadeIsNamed) {
  pstest::TempDir dir;
  for (bool real : {false, true}) {
    SCOPED_TRACE(real ? "read-only folder" : "injected");
    if (real && geteuid() == 0) continue;
    pstest::RecordingShell shell;
    ps::StudSettings stud = pstest::classicStud();
    stud.writeFiles = 1;
    stud.accuracy = 10;
    if (real) fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    ps::channels().setFault([&](ps::Channels::Step step, const std::string& name) {
      return !real && step == ps::Channels::Step::MakeFolder && name == ".\\kb=0" ? EROFS : 0;
    });
    bool ran = false;
    ps::Dialog dialog;
    ps::runComputation(dialog, 1006, 0,
                       {[](const ps::Dialog&) { return std::string(); },
                        [&](ps::ComputationRun& r) {
                          ran = true;
                          ps::ComputeStudGame(stud, r);
                        },
                        [](double) {}, [&] { return ps::StudFileNames(stud); }});
    ps::channels().setFault(nullptr);
    fs::permissions(".", fs::perms::owner_all);
    EXPECT_FALSE(ran) << "stopped before the passes";
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0], std::string("Ошибка папки \".\\kb=0\": не удалось создать папку (") +
                                     std::strerror(real ? EACCES : EROFS) + "). Расчет остановлен.");
    EXPECT_TRUE(snapshot(".").empty());
  }
}

}  // namespace
