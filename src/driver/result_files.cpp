#include "driver/result_files.h"

#include <filesystem>
#include <system_error>

#include "driver/channel_numbers.h"
#include "driver/result_log.h"
#include "driver/time_estimate.h"
#include "platform/channels.h"
#include "platform/run_folder_hold.h"
#include "platform/shell.h"

namespace ps {

namespace {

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
// them instead of one message box per file. A link (a file's own or a
// folder's on its path) or a file with other names is named once, however
// many names lie behind it; so is a folder on the path that is not one.
struct Failures {
  std::vector<PathProblem> leftAlone;
  std::vector<PathProblem> folders;
  std::string first, firstReason;
  int count = 0;
  static bool named(const std::vector<PathProblem>& list, const PathProblem& problem) {
    for (const PathProblem& p : list)
      if (p.name == problem.name) return true;
    return false;
  }
  void add(const std::string& name, const PathProblem& problem) {
    if (problem.link || problem.folder) {
      std::vector<PathProblem>& list = problem.link ? leftAlone : folders;
      if (!named(list, problem)) list.push_back(problem);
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
bool deleteOne(const std::string& name, Failures& failures, bool keepLinkedFile = false) {
  PathProblem problem;
  if (deleteFile(name, &problem, keepLinkedFile)) return true;
  if (problem.reason.empty() && isFolder(name)) return true;
  failures.add(name, problem);
  return false;
}

// Where a name that cannot be cleared is reported: with the names the
// computation writes (it cannot go on), or with the rest.
struct Clearing {
  Failures written, others;
  std::vector<std::string> writes;  // plain names; every name when `all`
  bool all = true;
  Failures& failuresOf(const std::string& name) {
    if (all) return written;
    const std::string plain = plainName(name);
    for (const std::string& w : writes)
      if (w == plain) return written;
    return others;
  }
  // Deletes the name and a stale temporary of it.
  bool clear(const std::string& name) {
    Failures& failures = failuresOf(name);
    deleteOne(temporaryName(name), failures);
    return deleteOne(name, failures);
  }
};

// Deletes a stale plain "time.txt.tmp" without a word. A link or a folder
// there stands in the way of the time estimate: said in `say`, or, when
// none is given (before a computation), left to the time estimate to say
// (TimeEstimate::lookAtFile), once.
void clearTimeTemporary(Failures* say) {
  Failures quiet;
  Failures& failures = say ? *say : quiet;
  const std::string temp = temporaryName(kTimeEstimateFile);
  if (deleteOne(temp, failures) && isFolder(temp)) failures.add(temp, {temp, kNotAFileReason});
}

// Deletes the set without "rezult.txt"; the kb folders are created first
// and removed at the end when they are then empty, so a folder that holds
// files outside the set stays with them. The log is added to in place,
// never under a temporary: a stale plain "rezult.txt.tmp" (an older
// version's) goes without a word, and anything else there is not in the
// way of anything and is left alone. "time.txt.tmp": see clearTimeTemporary.
void deleteStrategySet(Clearing& clearing, Failures* timeTemporary) {
  Failures notInTheWay;
  deleteOne(temporaryName(kResultLogFile), notInTheWay);
  clearTimeTemporary(timeTemporary);
  for (const char* name : kTopFiles) clearing.clear(name);
  for (int k = 0; k < kKbFolders; ++k) makeFolder(kbFolder(k));
  for (int k = 0; k < kKbFolders; ++k)
    for (const char* name : kKbFiles) clearing.clear(kbFileName(k, name));
  for (int k = 0; k < kKbFolders; ++k) removeFolder(kbFolder(k));
}

std::string failureText(const Failures& failures) {
  std::string text;
  auto sentence = [&](std::string s) {
    if (!text.empty()) text += " ";
    text += s;
  };
  if (!failures.leftAlone.empty()) {
    const PathProblem& p = failures.leftAlone[0];
    std::string s = leftAloneText(p.name, p.reason, p.folder);
    if (failures.leftAlone.size() > 1)
      s.insert(s.size() - 1, " (и еще ссылок: " + std::to_string(failures.leftAlone.size() - 1) + ")");
    sentence(s);
  }
  if (!failures.folders.empty()) {
    const PathProblem& p = failures.folders[0];
    std::string s = "Не удалось очистить папку \"" + p.name + "\" (" + p.reason + ")";
    if (failures.folders.size() > 1) s += " (и еще папок: " + std::to_string(failures.folders.size() - 1) + ")";
    sentence(s + ".");
  }
  if (failures.count > 0) {
    std::string s = "Не удалось удалить файл \"" + failures.first + "\"";
    if (!failures.firstReason.empty()) s += " (" + failures.firstReason + ")";
    if (failures.count > 1) s += " (и еще " + std::to_string(failures.count - 1) + ")";
    sentence(s + ".");
  }
  return text;
}

}  // namespace

const std::vector<std::string>& ResultFileSet() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    v.emplace_back(kResultLogFile);
    for (const char* name : kTopFiles) v.emplace_back(name);
    for (int k = 0; k < kKbFolders; ++k)
      for (const char* name : kKbFiles) v.push_back(kbFileName(k, name));
    return v;
  }();
  return names;
}

std::string folderNotLockedText(const std::string& reason) {
  return "Папка расчета не заблокирована от других копий программы (" + reason +
         "): их расчет или очистка файлов в ней сейчас не будут отклонены.";
}

std::string clearResultFileSetMessage(bool keepResultLog) {
  // Never beside a computation (or a clearing) of another program in this
  // folder: each would delete what the other writes.
  const RunFolderHold hold;
  if (!hold.held()) return kFolderBusyForClearing;
  if (!hold.notLocked().empty()) shell().writeText(folderNotLockedText(hold.notLocked()));
  Clearing clearing;
  std::string logFailure;
  // A log with other names is left alone ("очистить файл" would otherwise
  // empty one name of a file that lives on under the others). It has no
  // temporary of its own (see deleteStrategySet).
  if (!keepResultLog && deleteOne(kResultLogFile, clearing.failuresOf(kResultLogFile), /*keepLinkedFile=*/true)) {
    // An empty log for the summary lines of the next computations, made in
    // place as the log is always written.
    try {
      channels().open(kResultLogChannel, kResultLogFile, OpenMode::AppendInPlace);
      channels().close(kResultLogChannel);
    } catch (const IoError& e) {
      channels().closeAfterFailure(kResultLogChannel);
      logFailure = std::string("Не удалось создать файл \"") + kResultLogFile + "\" (" + e.reason + ").";
    }
  }
  deleteStrategySet(clearing, &clearing.others);
  std::string text = failureText(clearing.written);
  if (!logFailure.empty()) text += (text.empty() ? "" : " ") + logFailure;
  const std::string others = failureText(clearing.others);
  if (!others.empty()) text += (text.empty() ? "" : " ") + others;
  return text;
}

ClearingOutcome clearBeforeComputation(const std::vector<std::string>& written) {
  Clearing clearing;
  clearing.all = false;
  for (const std::string& name : written) clearing.writes.push_back(plainName(name));
  deleteStrategySet(clearing, nullptr);
  // A link or a folder in the way of names of both kinds is said once, as a stop.
  for (std::vector<PathProblem>* list : {&clearing.others.leftAlone, &clearing.others.folders})
    std::erase_if(*list, [&](const PathProblem& p) {
      return Failures::named(clearing.written.leftAlone, p) || Failures::named(clearing.written.folders, p);
    });
  return {failureText(clearing.written), failureText(clearing.others)};
}

bool clearResultFileSet(bool keepResultLog) {
  const std::string text = clearResultFileSetMessage(keepResultLog);
  if (text.empty()) return true;
  reportFailure(text);
  return false;
}

void ClearStrategyFiles(Dialog&, int, int) { clearResultFileSet(true); }

void ClearResultFiles(Dialog&, int, int) {
  // A click that clears everything says so: the window's last line is then
  // not the refusal of an earlier click.
  if (clearResultFileSet(false)) shell().writeText(kResultFilesCleared);
}

}  // namespace ps
