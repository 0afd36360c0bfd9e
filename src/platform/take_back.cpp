// What a computation wrote, file by file, and the two ways it ends: its
// folders synced, or everything it wrote taken back (the steps and the rule
// are in take_back.h).
#include "platform/take_back.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/channel_state.h"
#include "platform/channels.h"
#include "platform/file_walk.h"

namespace ps {

using file_walk::Fd;
using file_walk::Holder;
using file_walk::idOf;
using file_walk::isAbsolute;
using file_walk::kNoFault;
using file_walk::systemReason;
using file_walk::walkToHolder;
using take_back::kCreated;
using take_back::Undo;

namespace take_back {

bool isAsWritten(const struct stat& st, const FileId& asWritten) {
  return S_ISREG(st.st_mode) && asWritten.matches(idOf(st));
}

namespace {

constexpr int kOtherBytes = -1;

// Whether the bytes of the file `fd` from `from` to `to` are the first of
// `expected`, read through the descriptor: 0 when they are, kOtherBytes when
// not, else the system's error.
int holdsOnly(int fd, long long from, long long to, const std::string& expected) noexcept {
  if (to < from || to - from > static_cast<long long>(expected.size())) return kOtherBytes;
  char buffer[1 << 14];
  for (long long at = 0; at < to - from;) {
    const std::size_t want = static_cast<std::size_t>(std::min<long long>(sizeof buffer, to - from - at));
    const ssize_t got = ::pread(fd, buffer, want, static_cast<off_t>(from + at));
    if (got < 0 && errno == EINTR) continue;
    // A log held write-only (the user may not read it) cannot be looked at.
    if (got < 0) return errno == EBADF ? EACCES : errno;
    if (got == 0 || std::memcmp(buffer, expected.data() + at, static_cast<std::size_t>(got)) != 0) return kOtherBytes;
    at += got;
  }
  return 0;
}

Undo undone(Undo::Outcome outcome) { return Undo{outcome, {}}; }
Undo failedWith(int error) { return Undo{Undo::Failed, systemReason(error)}; }

// The file held open has the state `asWritten` and, for the log, the bytes
// the computation added after `keep`; Done when it has, else why not.
Undo checkHeld(const FileToUndo& f, long long keep, struct stat& st) {
  if (::fstat(f.held, &st) != 0) return failedWith(errno);
  if (!isAsWritten(st, f.asWritten)) return undone(Undo::Changed);
  if (f.added) {
    const int bytes = holdsOnly(f.held, keep, st.st_size, *f.added);
    if (bytes == kOtherBytes) return undone(Undo::Changed);
    if (bytes != 0) return failedWith(bytes);
  }
  return {};
}

Undo undoAt(const FileToUndo& f, const Fault& fault) {
  const bool created = f.lengthBefore == kCreated;
  const long long keep = created ? 0 : f.lengthBefore;
  // Gone or replaced: the name no longer leads to it, nor any other name.
  struct stat held;
  if (f.held >= 0) {
    if (::fstat(f.held, &held) != 0) return failedWith(errno);
    if (held.st_nlink == 0) return undone(created ? Undo::Done : Undo::Changed);
  }
  if (const int error = fault(Channels::Step::Look, f.name)) return failedWith(error);
  const Holder h = walkToHolder(f.name, nullptr, kNoFault);
  struct stat st;
  if (h.missing || ::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (!h.missing && errno != ENOENT) return failedWith(errno);
    // A file it made that is gone needs nothing more (the computation may
    // have deleted it itself, as "time.txt"); a file added to that is gone
    // cannot be given back.
    return undone(created ? Undo::Done : Undo::Changed);
  }
  // Another file, a link, a folder, or the file in another state than the
  // computation left it.
  if (!isAsWritten(st, f.asWritten)) return undone(Undo::Changed);
  if (!created) {
    if (st.st_size == f.lengthBefore) return {};  // nothing to cut
    if (const int error = fault(Channels::Step::Cut, f.name)) return failedWith(error);
    // The last look, through the descriptor the cut goes through: a change
    // made between this look and the cut is not seen.
    if (const Undo now = checkHeld(f, keep, held); now.outcome != Undo::Done) return now;
    // A cut would reach the file under its other names too.
    if (held.st_nlink > 1) return undone(Undo::OtherNames);
    if (::ftruncate(f.held, static_cast<off_t>(f.lengthBefore)) != 0) return failedWith(errno);
    // Cut, but without a name left: the name holds another file now.
    return undone(held.st_nlink == 0 ? Undo::Changed : Undo::Done);
  }
  // Deleted: the name goes, another name of the file elsewhere keeps it.
  if (const int error = fault(Channels::Step::Delete, f.name)) return failedWith(error);
  // The last look, at the name the deletion goes through (and at the log's
  // bytes): a change made between this look and the deletion is not seen.
  if (::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Undo{} : failedWith(errno);
  if (!isAsWritten(st, f.asWritten)) return undone(Undo::Changed);
  if (f.held >= 0) {
    if (const Undo now = checkHeld(f, keep, held); now.outcome != Undo::Done) return now;
  }
  if (::unlinkat(h.dir.get(), h.last.c_str(), 0) != 0 && errno != ENOENT) return failedWith(errno);
  return {};
}

// A walk that found a link, or a file where a folder was, put on the path
// since: the name no longer leads to what the computation wrote.
bool nameMovedAway(const IoError& e) {
  return e.reason == kLinkReason || e.reason == kNotAFolderReason || e.reason == kNotAFileReason;
}

}  // namespace

Undo undoFile(const FileToUndo& file, const Fault& fault) noexcept {
  try {
    if (!file.asWritten.known() || isAbsolute(file.name)) return {};  // nothing of its own there, or not the program's file
    return undoAt(file, fault);
  } catch (const IoError& e) {
    try {
      return nameMovedAway(e) ? undone(Undo::Changed) : Undo{Undo::Failed, e.reason};
    } catch (...) {
    }
  } catch (...) {
  }
  return undone(Undo::Failed);
}

Undo removeMadeFolder(const std::string& name, const Fault& fault) noexcept {
  try {
    if (isAbsolute(name)) return {};
    if (const int error = fault(Channels::Step::Look, name)) return failedWith(error);
    const Holder h = walkToHolder(name, nullptr, kNoFault);
    if (h.missing) return {};
    struct stat st;
    if (::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return errno == ENOENT ? Undo{} : failedWith(errno);
    if (!S_ISDIR(st.st_mode)) return {};  // a link or a file put there: not the folder it made
    int error = fault(Channels::Step::RemoveFolder, name);
    if (error == 0 && ::unlinkat(h.dir.get(), h.last.c_str(), AT_REMOVEDIR) != 0) error = errno;
    // Not empty: files of someone else's, or files of its own that are named.
    if (error == 0 || error == ENOTEMPTY || error == EEXIST || error == ENOENT) return {};
    return failedWith(error);
  } catch (const IoError& e) {
    try {
      return nameMovedAway(e) ? Undo{} : Undo{Undo::Failed, e.reason};
    } catch (...) {
    }
  } catch (...) {
  }
  return undone(Undo::Failed);
}

NotUndone toName(const std::string& name, const Undo& undo, bool folder) {
  switch (undo.outcome) {
    case Undo::Done:
      return {};
    case Undo::Changed:
      return {name, NotUndone::Changed, {}, folder};
    case Undo::OtherNames:
      return {name, NotUndone::OtherNames, {}, folder};
    case Undo::Failed:
      break;
  }
  return {name, NotUndone::Failed, undo.reason.empty() ? systemReason(ENOMEM) : undo.reason, folder};
}

}  // namespace take_back

std::shared_ptr<take_back::Record> Channels::recordInPlace(const std::string& name, const FileId& file, bool created,
                                                           int fd, bool otherNames, bool& dropLines) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  dropLines = false;
  if (!recording_) return nullptr;
  const std::string key = plainName(name);
  std::shared_ptr<Record> record;
  for (const std::shared_ptr<Record>& r : records_)
    if (r->inPlace && r->key == key && r->asWritten.dev == file.dev && r->asWritten.ino == file.ino) record = r;
  if (record) {
    // The file it added to before, held open since (so the inode is that
    // file's): someone else wrote to it when it is not as the
    // computation's last write left it, and its next line does not make it
    // the computation's again.
    if (!record->asWritten.matches(file)) record->changed = true;
  } else {
    record = std::make_shared<Record>();
    record->name = name;
    record->key = key;
    record->lengthBefore = created ? kCreated : file.size;
    record->inPlace = true;
    record->asWritten = file;
    record->held = Fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    records_.push_back(record);
  }
  if (otherNames) record->otherNames = true;
  dropLines = record->otherNames;
  return record;
}

std::shared_ptr<take_back::Record> Channels::recordWhole(const std::string& name, long long lengthBefore, bool append,
                                                         int dir, const std::string& last) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!recording_) return nullptr;
  const std::string key = plainName(name);
  for (const std::shared_ptr<Record>& r : records_)
    if (!r->inPlace && r->key == key) {
      // Added to again: what is there goes into the new file, so a file
      // someone else put there or changed is noted as theirs (another name
      // it gained changes none of its bytes).
      struct stat st;
      if (append && r->asWritten.known() &&
          (::fstatat(dir, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !take_back::isAsWritten(st, r->asWritten)))
        r->changed = true;
      return r;
    }
  // Not the computation's until it takes its name.
  auto r = std::make_shared<Record>();
  r->name = name;
  r->key = key;
  r->lengthBefore = lengthBefore;
  records_.push_back(r);
  return r;
}

void Channels::wroteInPlace(const Channel& ch, bool undone) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!ch.record) return;
  ch.record->asWritten = ch.asWritten;
  if (undone) return;
  ch.record->added += ch.bytes;
  ch.record->wrote = true;
}

void Channels::tookItsName(const Channel& ch, FileId id, int fd) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!ch.record) return;
  ch.record->asWritten = id;
  ch.record->wrote = true;
  // A file that had bytes before is cut back to them through the file
  // that now holds them.
  if (!ch.record->created()) ch.record->held = Fd(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

void Channels::folderMade(const std::string& name) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!recording_) return;
  // One record a folder however its name is spelled ("kb=1", ".\kb=1"):
  // made, removed by the clearing and made again is one folder it made.
  const std::string key = plainName(name);
  for (const std::string& made : foldersMade_)
    if (plainName(made) == key) return;
  foldersMade_.push_back(name);
}

void Channels::keepNotUndone(const Channel& ch, NotUndone what) noexcept {
  if (!ch.inPlace()) keepNotUndone(std::move(what));  // the log is named by its record
}

void Channels::keepNotUndone(NotUndone what) noexcept {
  try {
    std::lock_guard<std::mutex> lock(extraMutex_);
    if (recording_ && !what.name.empty()) notUndone_.push_back(std::move(what));
  } catch (...) {  // no memory for the name: the take-back goes on without it
  }
}

std::function<int(Channels::Step, const std::string&)> Channels::undoFault() const {
  return [this](Step step, const std::string& name) { return injectedFault(step, name); };
}

void Channels::startComputation() {
  std::lock_guard<std::mutex> lock(extraMutex_);
  recording_ = true;
  otherNamesSaid_ = false;
  records_.clear();
  foldersMade_.clear();
  notUndone_.clear();
}

void Channels::endComputation() {
  std::lock_guard<std::mutex> lock(extraMutex_);
  recording_ = false;
  records_.clear();
  foldersMade_.clear();
  notUndone_.clear();
}

NotUndone Channels::undoChannel(Channel& ch, int fd) noexcept {
  try {
    if (!ch.inPlace()) return dropTemporaryOf(ch.name, ch.folder->fd.get(), ch.last);
    const Undo undo = take_back::undoFile({ch.name, fd, ch.lengthAtOpen, ch.asWritten, &ch.bytes}, undoFault());
    if (undo.outcome == Undo::Done) {
      // The cut is the computation's own write.
      if (const FileId now = idOf(fd); now.known()) ch.asWritten = now;
      wroteInPlace(ch, true);
      return {};
    }
    // Its bytes may be in the file: the take-back looks at it again through
    // its record, and names it.
    wroteInPlace(ch, false);
    return take_back::toName(ch.name, undo);
  } catch (...) {
    return {};  // no memory even for the name: nothing more can be said
  }
}

std::vector<NotUndone> Channels::discardAll() noexcept {
  std::vector<NotUndone> named;
  auto add = [&named](NotUndone entry) noexcept {
    try {
      if (!entry.name.empty() && std::find(named.begin(), named.end(), entry) == named.end())
        named.push_back(std::move(entry));
    } catch (...) {  // no memory for the name: the take-back goes on without it
    }
  };
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [unit, ch] : open_) {
    NotUndone undone = abandon(*ch);
    if (!ch->inPlace() || !ch->record) add(std::move(undone));  // the log with a record is named by it, below
    delete ch;
  }
  open_.clear();
  std::vector<std::string> folders;
  std::vector<std::shared_ptr<Record>> records;
  std::vector<NotUndone> kept;
  {
    std::lock_guard<std::mutex> remember(extraMutex_);
    folders.swap(foldersMade_);
    records.swap(records_);
    kept.swap(notUndone_);
    recording_ = false;
  }
  for (NotUndone& k : kept) add(std::move(k));
  // The newest record of a name first: an older file of the name that is
  // not there any more is then not taken for a change. Named in the order
  // the files were written.
  const take_back::Fault fault = undoFault();
  std::vector<NotUndone> files;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const Record& r = **it;
    try {
      if (!r.wrote && !r.created()) continue;  // nothing of the computation's in it
      if (r.changed) {
        files.push_back({r.name, NotUndone::Changed, {}, false});
        continue;
      }
      const take_back::FileToUndo file{r.name, r.held.get(), r.lengthBefore, r.asWritten,
                                       r.inPlace ? &r.added : nullptr};
      files.push_back(take_back::toName(r.name, take_back::undoFile(file, fault)));
    } catch (...) {
    }
  }
  for (auto it = files.rbegin(); it != files.rend(); ++it) add(std::move(*it));
  records.clear();  // the files held open go
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    try {
      add(take_back::toName(*it, take_back::removeMadeFolder(*it, fault), true));
    } catch (...) {
    }
  }
  return named;
}

namespace {

// The folder that holds a name's last part, as the name gives it: ".\kb=0"
// for ".\kb=0\11(NoHand).txt", "." for "rezult.txt" and for "kb=0".
std::string folderOf(const std::string& name) {
  const std::size_t end = name.find_last_of("/\\");
  return end == std::string::npos || end == 0 ? std::string(".") : name.substr(0, end);
}

// A folder's sync that says the file system cannot sync folders (the
// shared folders of some virtual machines, a file system mounted
// read-only): its files have their names, and nothing better can be had.
bool foldersCannotBeSynced(int error) {
  return error == EINVAL || error == EBADF || error == ENOTSUP || error == EOPNOTSUPP || error == EROFS;
}

}  // namespace

void Channels::syncWritten() {
  // One name in each folder, the first: the files of a class folder share it.
  std::vector<std::pair<std::string, std::string>> folders;  // the folder, a name in it
  {
    std::lock_guard<std::mutex> lock(extraMutex_);
    if (!recording_) return;
    auto add = [&folders](const std::string& name) {
      if (isAbsolute(name)) return;
      std::string folder = folderOf(name);
      for (const auto& [known, in] : folders)
        if (known == folder) return;
      folders.emplace_back(std::move(folder), name);
    };
    for (const std::shared_ptr<Record>& r : records_) add(r->name);
    for (const std::string& made : foldersMade_) add(made);
  }
  // A folder named two ways (".\kb=0", "kb=0") is synced once.
  std::vector<std::pair<unsigned long long, unsigned long long>> synced;  // device and inode
  for (const auto& [folder, name] : folders) {
    int error = 0;
    try {
      const Holder h = walkToHolder(name, nullptr, kNoFault);
      if (h.missing) continue;
      const FileId id = idOf(h.dir.get());
      const std::pair<unsigned long long, unsigned long long> key(id.dev, id.ino);
      if (std::find(synced.begin(), synced.end(), key) != synced.end()) continue;
      synced.push_back(key);
      do {
        error = injectedFault(Step::Sync, folder);
        if (!error && ::fsync(h.dir.get()) != 0) error = errno;
      } while (error == EINTR);  // cut short by a signal: tried again
    } catch (const IoError&) {
      continue;  // a link or a file put on the path since: nothing of it to sync
    }
    if (error && !foldersCannotBeSynced(error)) throw IoError(folder, systemReason(error), true);
  }
}

}  // namespace ps
