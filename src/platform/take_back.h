#pragma once
// The take-back of a computation (private to src/platform): what the
// computation wrote, file by file and folder by folder, and the one rule by
// which a computation that does not end well undoes it. In order:
//
//   1. Channels::startComputation: nothing is recorded yet.
//   2. Each file the computation opens under a name gets a record (a Record:
//      Channels::recordInPlace for the result log, recordWhole for a file
//      written under its temporary), keyed by its plain name (".\kb=0\a.txt"
//      and "kb=0/a.txt" are one name). A log replaced or deleted between two
//      of its opens is a second record of that name; a file written whole has
//      one record a name. Each folder the computation makes is recorded once,
//      by its plain name.
//   3. After each of the computation's own writes (a close, a rename, its
//      own cut of a file it could not finish) the record is brought up to
//      date: the file as that write left it (device, inode, size,
//      modification time) and, for the log, the bytes it has added. A file
//      found in another state when the computation opens it again is marked
//      changed: its own next write does not make it the computation's again.
//   4. It ends well: Channels::syncWritten syncs the folders its files took
//      their names in, and endComputation drops the records.
//   5. It stops (Channels::discardAll): every file still open loses its
//      pending lines and its temporary; a temporary that cannot be deleted,
//      there or at an earlier failure, is named by the file's own name. Then
//      each record is undone by undoFile, the newest of a name first, and
//      each folder it made is removed by removeMadeFolder, the last made
//      first. What is not undone comes back as NotUndone, to be named.
//
// The rule (undoFile): a file is touched only while it is exactly as the
// computation's last write left it: its name leads to the same file (device
// and inode), a plain file of the same size and modification time, and, for
// the log, the bytes after its length before are the ones the computation
// added (read through the descriptor it holds). A file it created is then
// deleted (another name of it elsewhere keeps its bytes); a file it added to
// is cut back to its length before through the descriptor held open since
// its first write, never by opening the name, and only while it has no other
// name. Anything else is left as it is. Two limits remain, and are said in
// the README: a file written whole is judged by its size and modification
// time, so a change of the same size within one tick of the file system's
// clock is not seen; and the last look at a file (through its descriptor
// before a cut, at its name before a deletion) and the act are two steps,
// so a change made within the instant between them is not seen.
#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/channels.h"
#include "platform/file_walk.h"

namespace ps::take_back {

// The length a file had before the computation's bytes, when the
// computation created it (or wrote it afresh).
inline constexpr long long kCreated = -1;

// What a computation did to one file it opened under a name.
struct Record {
  std::string name;               // as the computation first gave it
  std::string key;                // its plain name (plainName)
  long long lengthBefore = kCreated;
  bool inPlace = false;           // the result log: added to in place
  FileId asWritten;               // the file as the computation's last write left it (none: nothing of its own yet)
  file_walk::Fd held;             // the file held open: cut back through it, and its inode not given again
  std::string added;              // in place: the bytes the computation has added (or tried to) after lengthBefore
  bool changed = false;           // someone else changed it between two of the computation's writes
  bool otherNames = false;        // in place: it gained other names; no further line goes to it
  bool wrote = false;             // the computation's bytes went to it
  bool created() const { return lengthBefore == kCreated; }
};

// Asked before a step of the undo on a relative name: an errno value to fail
// it with, or 0 (see Channels::setFault).
using Fault = std::function<int(Channels::Step step, const std::string& name)>;

// What undoing a file (or removing a folder) came to: done (or nothing of
// the computation's was there to undo), left because someone else changed
// it, left because it has other names (a cut would reach them), or failed
// (the system's reason; empty when not even that could be had).
struct Undo {
  enum Outcome { Done, Changed, OtherNames, Failed } outcome = Done;
  std::string reason;
};

// The file to undo, as its record (or its channel) knows it.
struct FileToUndo {
  const std::string& name;
  int held;                       // the file held open (a file added to, the log); -1: none
  long long lengthBefore;         // kCreated: the computation created it
  const FileId& asWritten;        // not known: nothing of the computation's is at the name
  const std::string* added;       // the log: the bytes the computation put after lengthBefore; else none
};

// The file `st` shows is the file `asWritten` in that state (a plain file of
// the same device, inode, size and modification time), whatever its names.
bool isAsWritten(const struct stat& st, const FileId& asWritten);

// Undoes one file under the rule above. A file it created that is gone (or
// that has no name left) needs nothing more; one it added to that is gone
// is changed. `fault` is asked before the look at the name (Look) and
// before the deletion (Delete) or the cut (Cut), each ahead of the last look.
Undo undoFile(const FileToUndo& file, const Fault& fault) noexcept;

// Removes a folder the computation made: done when it is gone, not empty
// (someone else's files, or files of its own that are named) or no longer a
// folder at that name (a link or a file put there). A look or a walk that
// fails otherwise is a failure with the system's reason. `fault` is asked
// before the look (Look) and the removal (RemoveFolder).
Undo removeMadeFolder(const std::string& name, const Fault& fault) noexcept;

// What is to be named of `name` after its undo (an empty name: nothing).
NotUndone toName(const std::string& name, const Undo& undo, bool folder = false);

}  // namespace ps::take_back
