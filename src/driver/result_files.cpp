#include "driver/result_files.h"

#include <filesystem>
#include <system_error>

#include "driver/channel_numbers.h"
#include "platform/channels.h"
#include "platform/shell.h"

namespace ps {

namespace {

constexpr const char* kResultLog = "rezult.txt";
constexpr int kResultLogChannel = channel::kResultLog;

// The files of the current directory after "rezult.txt": the hold'em street
// files, the exchange logs (the two "(exchange)" names are never written but
// old copies are still cleared), the switch log and the two strategy tables.
constexpr const char* kTopFiles[] = {
    "preflop.txt", "flop.txt",           "tern.txt",           "river.txt",   "exchange.txt",
    "flop(exchange).txt", "tern(exchange).txt", "switch.txt", "strateg.txt", "strateg0.txt"};

// The names each folder "kb=0" .. "kb=6" may hold: the fifteen classes of the
// first decision, the same for the second, the exchange file of the third,
// then the joker classes of the first decision.
constexpr const char* kKbFiles[] = {
    "11(NoHand).txt", "11(Straight1).txt", "11(Straight2).txt", "11(Flush).txt",
    "11(FlushStraight).txt", "12(Pair-).txt", "12(Pair+).txt", "12(Pair=).txt",
    "12(Pair+Straight1).txt", "12(Pair+Straight2).txt", "12(Pair+Flush).txt",
    "12(Pair+FlushStraight).txt", "13(2pairs).txt", "14(Three).txt", "15(Straight+).txt",
    "21(NoHand).txt", "21(Straight1).txt", "21(Straight2).txt", "21(Flush).txt",
    "21(FlushStraight).txt", "22(Pair-).txt", "22(Pair+).txt", "22(Pair=).txt",
    "22(Pair+Straight1).txt", "22(Pair+Straight2).txt", "22(Pair+Flush).txt",
    "22(Pair+FlushStraight).txt", "23(2pairs).txt", "24(Three).txt", "25(Straight+).txt",
    "exchange3.txt",
    "16(JOKER+HighCard).txt", "16(JOKER+Straight).txt", "16(JOKER+Flush).txt",
    "17(JOKER+Pair).txt", "18(JOKER+).txt", "17(JOKER+JOKER).txt"};
static_assert(sizeof kKbFiles / sizeof kKbFiles[0] == 37);

constexpr int kKbFolders = 7;

std::string kbFolder(int k) { return "kb=" + std::to_string(k); }

// The set's name of a file in folder k: ".\kb=0\11(NoHand).txt".
std::string kbFileName(int k, const char* name) { return ".\\" + kbFolder(k) + "\\" + name; }

bool isFolder(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::symlink_status(localPath(name), ec));
}

// Collects the names that could not be deleted, so that one message names
// them instead of one message box per file; a link (a file's own or a
// folder's on its path) is named once, however many names lie behind it.
struct Failures {
  std::string first, firstReason;
  int count = 0;
  std::vector<PathProblem> links;
  void add(const std::string& name, const PathProblem& problem) {
    if (problem.link) {
      for (const PathProblem& p : links)
        if (p.name == problem.name) return;
      links.push_back(problem);
      return;
    }
    if (count++ == 0) {
      first = name;
      firstReason = problem.reason;
    }
  }
};

// Deletes one name of the set. A missing file is fine; a folder that happens
// to carry a set name is not ours to delete and is left alone; so is a link.
bool deleteOne(const std::string& name, Failures& failures) {
  PathProblem problem;
  if (deleteFile(name, &problem)) return true;
  if (problem.reason.empty() && isFolder(name)) return true;
  failures.add(name, problem);
  return false;
}

// Deletes the set without "rezult.txt"; the kb folders are created first and
// removed at the end when they are then empty, so a folder that holds files
// outside the set stays with them.
void deleteStrategySet(Failures& failures) {
  for (const char* name : kTopFiles) deleteOne(name, failures);
  for (int k = 0; k < kKbFolders; ++k) makeFolder(kbFolder(k));
  for (int k = 0; k < kKbFolders; ++k)
    for (const char* name : kKbFiles) deleteOne(kbFileName(k, name), failures);
  for (int k = 0; k < kKbFolders; ++k) removeFolder(kbFolder(k));
}

std::string failureText(const Failures& failures) {
  std::string text;
  if (!failures.links.empty()) {
    const PathProblem& p = failures.links[0];
    text = std::string("Символическая ссылка на месте ") + (p.folder ? "папки" : "файла") + " \"" + p.name +
           "\" оставлена без изменений вместе с ее целью: через ссылки программа не пишет и не удаляет";
    if (failures.links.size() > 1) text += " (и еще ссылок: " + std::to_string(failures.links.size() - 1) + ")";
    text += ".";
  }
  if (failures.count > 0) {
    if (!text.empty()) text += " ";
    text += "Не удалось удалить файл \"" + failures.first + "\"";
    if (!failures.firstReason.empty()) text += " (" + failures.firstReason + ")";
    if (failures.count > 1) text += " (и еще " + std::to_string(failures.count - 1) + ")";
    text += ".";
  }
  return text;
}

}  // namespace

const std::vector<std::string>& ResultFileSet() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    v.emplace_back(kResultLog);
    for (const char* name : kTopFiles) v.emplace_back(name);
    for (int k = 0; k < kKbFolders; ++k)
      for (const char* name : kKbFiles) v.push_back(kbFileName(k, name));
    return v;
  }();
  return names;
}

std::string clearResultFileSetMessage(bool keepResultLog) {
  Failures failures;
  std::string logFailure;
  if (!keepResultLog && deleteOne(kResultLog, failures)) {
    // An empty log for the summary lines of the next computations.
    try {
      channels().open(kResultLogChannel, kResultLog, OpenMode::Rewrite);
      channels().close(kResultLogChannel);
    } catch (const IoError& e) {
      channels().closeAfterFailure(kResultLogChannel);
      logFailure = std::string("Не удалось создать файл \"") + kResultLog + "\" (" + e.reason + ").";
    }
  }
  deleteStrategySet(failures);
  std::string text = failureText(failures);
  if (!logFailure.empty()) text += (text.empty() ? "" : " ") + logFailure;
  return text;
}

bool clearResultFileSet(bool keepResultLog) {
  const std::string text = clearResultFileSetMessage(keepResultLog);
  if (text.empty()) return true;
  reportFailure(text);
  return false;
}

void ClearStrategyFiles(Dialog&, int, int) { clearResultFileSet(true); }

void ClearResultFiles(Dialog&, int, int) { clearResultFileSet(false); }

}  // namespace ps
