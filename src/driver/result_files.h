#pragma once
// The set of result files in the current directory and in the folders
// "kb=0" .. "kb=6", and the two routines that delete it.
#include <string>
#include <vector>

namespace ps {

class Dialog;

// Every name of the set in deletion order: "rezult.txt" first, then the ten
// files of the current directory, then the 37 names of each kb folder
// (".\kb=0\11(NoHand).txt" ... ".\kb=6\17(JOKER+JOKER).txt").
const std::vector<std::string>& ResultFileSet();

// What a computation and a clearing say when another program computes (or
// clears) in the same run folder: they do nothing. One sentence, then what
// was not done.
inline constexpr const char* kFolderBusyForComputation =
    "В этой папке уже идет расчет или очистка файлов другой копии программы. Расчет не выполнен.";
inline constexpr const char* kFolderBusyForClearing =
    "В этой папке уже идет расчет или очистка файлов другой копии программы. Файлы не очищены.";
// The line of a computation or a clearing that goes on without the
// folder's lock, which the system could not take (`reason`).
std::string folderNotLockedText(const std::string& reason);

// The line of a clearing that cleared everything.
inline constexpr const char* kResultFilesCleared = "Файл \"rezult.txt\" очищен, остальные файлы результатов удалены.";

// Deletes the set (keeping "rezult.txt" or leaving it empty), and the stale
// temporaries of its names and of "time.txt" that an interrupted
// computation left. Refused (kFolderBusyForClearing) while another program
// holds the run folder. A name that cannot be deleted or created is reported
// with reportFailure; the result is then false. A folder that carries a set
// name is left alone without a word; a symbolic link (a name's own, or a kb
// folder's) is left alone with its target, and the message names it; so is
// a "rezult.txt" with other names (hard links) when it is to be emptied.
bool clearResultFileSet(bool keepResultLog);
// The same without reporting: the message, or empty when all went well.
std::string clearResultFileSetMessage(bool keepResultLog);

// What the clearing before a computation could not clear: `stop` names
// what stands in the way of a file the computation writes (it does not
// go on), `note` the rest, in one line for the text window (it goes on).
// Each is empty when there is nothing to say.
struct ClearingOutcome {
  std::string stop;
  std::string note;
};
// Deletes the set but "rezult.txt", as clearResultFileSet(true) does;
// `written` are the names the computation will write.
ClearingOutcome clearBeforeComputation(const std::vector<std::string>& written);

// Deletes the whole set except "rezult.txt" (each solver, before its first pass).
void ClearStrategyFiles(Dialog& dialog, int id, int code);
// Deletes the whole set and leaves an empty "rezult.txt" ("очистить файл"),
// and says in one line of the text window that it did (kResultFilesCleared).
void ClearResultFiles(Dialog& dialog, int id, int code);

}  // namespace ps
