#pragma once
// Numbered output channels: a channel is opened on a file name, gets lines,
// and is closed with or without deleting its file. Lines are given in UTF-8
// and written in code page 1251 with CR LF line ends. Channel 10 is the text
// window. A name written with '\' means the same relative path with '/'.
// An error on a file throws IoError naming the file; it never ends the program.
//
// This is the one place where the program opens, creates and deletes its
// files and folders, and it does so under one rule: nothing is opened,
// truncated, appended to or deleted through a symbolic link, neither the
// file itself nor a folder on its path below the current (run) folder. A
// relative name is walked from the run folder one folder at a time, each
// opened without following links; a link, a folder where a file belongs or
// a file where a folder belongs is refused with an IoError naming it, and
// neither the link nor its target is touched. (An absolute name, which the
// program itself never gives, is opened as it stands and written in place.)
//
// A file is written under its temporary name, "<name>.tmp" in the same
// folder (created anew, never through a link), and takes its own name only
// when it is closed complete: its lines are on the disk first, then the
// temporary replaces the name's directory entry. So a program killed (or a
// machine that loses power) in the middle of a file leaves at most a
// temporary, never a half-written file under a result file's name, and no
// file is ever written into through another name of it (a hard link). The
// result log alone is added to in place (OpenMode::AppendInPlace), a few
// whole lines at a time, and is refused when it has other names (during a
// computation, a log that gains other names gets no further line).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ps {

constexpr int kTextWindowChannel = 10;

struct IoError : std::runtime_error {
  IoError(const std::string& file, const std::string& what, bool isFolder = false);
  std::string file;     // the file's (or folder's) name as the program gave it
  std::string reason;   // what went wrong, without the name
  bool folder = false;  // the fault is a folder on the file's path
};

// The reasons a name is refused, as IoError::reason gives them.
extern const char* const kLinkReason;       // a symbolic link
extern const char* const kHardLinkReason;   // a file with other names, where it is added to in place
extern const char* const kNotAFileReason;   // a folder or other thing where a file belongs
extern const char* const kNotAFolderReason;  // a file or other thing where a folder belongs

// The one sentence that says a file (or folder) was left alone for one of
// the two reasons above: "Файл "rezult.txt": это символическая ссылка; ...".
std::string leftAloneText(const std::string& name, const std::string& reason, bool folder = false);
// True for the reasons leftAloneText words.
bool isLeftAloneReason(const std::string& reason);

// The temporary name a file is written under until it is complete.
std::string temporaryName(std::string_view name);

// The line a computation says, once, when its result log has gained other
// names during it: the log gets none of its further lines.
std::string logWithOtherNamesText(const std::string& name);

// A file as the file system knows it: its device and inode (none: 0, 0),
// and its size and modification time as it was left, so that a file
// someone else changed in place (or a new file given the inode number a
// deletion freed) is told apart.
struct FileId {
  unsigned long long dev = 0, ino = 0;
  long long size = -1, modifiedNs = 0;
  bool known() const { return ino != 0; }
  // The same file as `there`, in the same state.
  bool matches(const FileId& there) const {
    return dev == there.dev && ino == there.ino && size == there.size && modifiedNs == there.modifiedNs;
  }
};

enum class OpenMode {
  Rewrite,        // write the file afresh (under its temporary name until closed)
  Append,         // add at its end: what is there is copied to the temporary first
  AppendInPlace,  // add at the end of the file itself (the result log: a few
                  // whole lines, written at once on close); refused when the
                  // file has other names (kHardLinkReason), except during a
                  // computation: its lines are then dropped (logWithOtherNamesText)
};

// What a take-back did not undo, to be named: a file someone else changed
// during the computation, or that gained other names where it was to be cut
// back (left as it is), or a file (or a folder the computation made) that
// could not be undone, with the system's reason.
struct NotUndone {
  enum Why { Changed, OtherNames, Failed };
  std::string name;     // the file as the computation gave it (a temporary: its file's)
  Why why = Changed;
  std::string reason;   // Failed: the system's reason
  bool folder = false;  // a folder the computation made
  bool operator==(const NotUndone&) const = default;
};

namespace take_back {
struct Record;
}

class Channels {
 public:
  ~Channels();
  void open(int unit, std::string_view name, OpenMode mode = OpenMode::Rewrite);
  bool isOpen(int unit) const;
  void writeLine(int unit, std::string_view utf8Line);
  // Closes the unit: its lines reach the disk and its file takes its name.
  // A close that finds the file cannot be written (a full disk shows here)
  // undoes the file as closeAfterFailure does, then throws.
  void close(int unit, bool deleteFile = false);
  // Closes a unit after a failure has been reported: its temporary is
  // deleted (a file added to in place is cut back to its length at the
  // open, or deleted when the open created it) and a further error of it is
  // dropped.
  void closeAfterFailure(int unit, bool deleteFile = false) noexcept;
  // Closes every unit as it stands (the program ends): a file added to in
  // place keeps its lines, a file still under its temporary name is
  // incomplete and is deleted.
  void closeAll();

  // A computation starts: from now on the files it opens and the folders it
  // makes (makeFolder, ensureFolder, checkWritable) are recorded for
  // discardAll, under the steps and the rule of platform/take_back.h.
  void startComputation();
  // The passes are over: the folders where the computation's files took
  // their names, and the folders holding the folders it made, are synced
  // (each once), so that a power cut after the results are shown does not
  // take its files. A file system that cannot sync folders (EINVAL, EBADF,
  // ENOTSUP, EROFS) is passed over, and a sync an interrupting signal cut
  // short is tried again; any other failure throws IoError (folder), and
  // the computation is then taken back. Records stay until endComputation.
  void syncWritten();
  // The computation is over (well or taken back): nothing more is
  // recorded, and the files held open for a take-back are let go.
  void endComputation();
  // A computation stopped: every open file is closed without its pending
  // lines (its temporary deleted), and what the computation wrote is undone
  // (platform/take_back.h): each file it created (or rewrote) is deleted,
  // each file it appended to is cut back to its length before, each only
  // while it is exactly as the computation's last write left it; then the
  // folders it made are removed when empty. Without startComputation, only
  // the open files are undone. The one way back from a computation that
  // does not end well. Returns what it did not undo, to be named: each file
  // someone else changed meanwhile (another file under the name, the file
  // in another state, or gone when it was added to), each file it would
  // have cut that has other names, and each file (a temporary by its file's
  // name) or folder it could not undo, with the reason.
  std::vector<NotUndone> discardAll() noexcept;

  // Checks, before any long work, that the file can be written under the
  // rule above and in this mode: folders on its path are made when missing
  // (recorded as above); its temporary can be created (it is created and
  // deleted again), or, in place, the file itself is opened for writing
  // without changing it (a missing one is created and deleted again) and
  // has no other name. Throws IoError naming the file or the folder at
  // fault and the reason.
  void checkWritable(std::string_view name, OpenMode mode = OpenMode::Rewrite);

  // Tests only: `fault` is asked before each of these steps on a relative
  // name (the file's own name, not its temporary's) and returns an errno
  // value to fail it with (0: go on). Delete is asked by deleteFile and by
  // the take-back of a file, Look by the take-back before it looks at a
  // file's or a folder's name, Cut by the take-back of a file added to,
  // Sync and RemoveFolder with the folder's name ("." for the run folder),
  // Lock by RunFolderHold with ".". The take-back asks Delete and Cut ahead
  // of its last look at the file, so that a hook that changes the file
  // there stands for another program acting just before the act.
  enum class Step { MakeFolder, Create, Write, Rename, Delete, Look, Cut, Sync, RemoveFolder, Lock };
  void setFault(std::function<int(Step step, const std::string& name)> fault);
  int injectedFault(Step step, const std::string& name) const;
  // A folder was made (for discardAll).
  void folderMade(const std::string& name);

 private:
  struct Channel;
  struct HeldFolder;
  using Record = take_back::Record;
  void finish(Channel* ch);
  // Undoes an unfinished file (`fd`: the file added to in place, open): its
  // temporary deleted, or the file cut back to its length at the open (or
  // deleted when the open created it) under the take-back's rule, and its
  // record brought up to date. What it could not undo, to be named.
  NotUndone undoChannel(Channel& ch, int fd) noexcept;
  // Closes a unit without its pending lines and undoes it.
  NotUndone abandon(Channel& ch) noexcept;
  // Deletes the temporary of `name` (`last` in the folder `dir`), as a file
  // that will not take its name; one that cannot be deleted is named by
  // the file's name, with the reason (the Delete fault is asked first).
  NotUndone dropTemporaryOf(const std::string& name, int dir, const std::string& last) noexcept;
  // Keeps what an undo outside discardAll could not undo (a temporary that
  // could not be deleted), for the take-back to name; nothing outside a
  // computation. Of a unit's undo, only a temporary's: the log is named by
  // its record.
  void keepNotUndone(NotUndone what) noexcept;
  void keepNotUndone(const Channel& ch, NotUndone what) noexcept;
  // The record of the file a unit opens (none outside a computation).
  // A log with `otherNames` is marked so: `dropLines` tells whether its
  // lines are to be dropped.
  std::shared_ptr<Record> recordInPlace(const std::string& name, const FileId& file, bool created, int fd,
                                        bool otherNames, bool& dropLines);
  std::shared_ptr<Record> recordWhole(const std::string& name, long long lengthBefore, bool append, int dir,
                                      const std::string& last);
  // The log's lines reached it (or were tried: a failed write is undone
  // next), or the computation cut them away again (`undone`).
  void wroteInPlace(const Channel& ch, bool undone);
  void tookItsName(const Channel& ch, FileId id, int fd);
  void sayOtherNames(const std::string& name);
  std::shared_ptr<HeldFolder> holdFolder(int fd);
  // The fault hook as the take-back asks it.
  std::function<int(Step, const std::string&)> undoFault() const;
  mutable std::mutex mutex_;
  std::map<int, Channel*> open_;
  // The folders that hold files under their temporary names, shared by the
  // files of one folder (a folder by its device and inode).
  std::map<std::pair<unsigned long long, unsigned long long>, std::weak_ptr<HeldFolder>> folders_;
  mutable std::mutex extraMutex_;  // what a computation wrote, and the fault hook
  bool recording_ = false;
  bool otherNamesSaid_ = false;  // the line of a log with other names is in the text window
  std::vector<std::string> foldersMade_;  // once each, by plain name, in the order made
  std::vector<std::shared_ptr<Record>> records_;
  std::vector<NotUndone> notUndone_;  // temporaries an earlier failure could not delete
  std::function<int(Step, const std::string&)> fault_;
};

// The process's channel table.
Channels& channels();

// Local path for a name that may use '\' as separator.
std::string localPath(std::string_view name);
// A relative name without its form: '/' for '\', no leading "./"
// (".\kb=0\x.txt" and "kb=0/x.txt" are "kb=0/x.txt").
std::string plainName(std::string_view name);

// Why a name could not be dealt with: the file or folder at fault (a folder
// on the path when `folder`) and the reason.
struct PathProblem {
  std::string name;
  std::string reason;
  bool folder = false;
  bool link = false;  // a symbolic link, or a file with other names: left alone
};

// Create a folder (false when it cannot be made or exists); remove an empty
// folder (false when missing, not empty, a link or not a folder). Never throw.
bool makeFolder(std::string_view name);
bool removeFolder(std::string_view name);
// Makes a folder when it is missing; throws IoError (folder) when it is a
// link, not a folder, or cannot be made (with the system's reason).
void ensureFolder(std::string_view name);
// Delete a file if it is there. True when the name is absent afterwards; a
// folder of that name is left alone (false, no problem). A link, the file's
// own or a folder's on its path, is left alone with its target (false, the
// problem says which); so is a file with other names (hard links) when
// `keepLinkedFile`. Never throws.
bool deleteFile(std::string_view name, PathProblem* problem = nullptr, bool keepLinkedFile = false);

}  // namespace ps
