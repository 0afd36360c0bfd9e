// What a computation wrote, file by file, and the two ways it ends: its
// folders synced, or everything it wrote taken back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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
using file_walk::undoFile;
using file_walk::walkToHolder;

std::shared_ptr<Channels::Written> Channels::recordInPlace(const std::string& name, const FileId& file, bool created,
                                                           int fd, bool otherNames, bool& shared) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  shared = false;
  if (!remembering_) return nullptr;
  std::shared_ptr<Written> record;
  for (const std::shared_ptr<Written>& w : filesWritten_)
    if (w->inPlace && w->name == name && w->left.dev == file.dev && w->left.ino == file.ino) record = w;
  if (record) {
    // The file it added to before, held open since (so the inode is that
    // file's): someone else wrote to it when it is not as the
    // computation's last write left it.
    if (!record->left.matches(file)) record->changed = true;
  } else {
    record = std::make_shared<Written>();
    record->name = name;
    record->lengthBefore = created ? -1 : file.size;
    record->inPlace = true;
    record->left = file;
    record->held = Fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    filesWritten_.push_back(record);
  }
  if (otherNames) record->shared = true;
  shared = record->shared;
  return record;
}

std::shared_ptr<Channels::Written> Channels::recordWhole(const std::string& name, long long lengthBefore, bool append,
                                                         int dir, const std::string& last) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!remembering_) return nullptr;
  for (const std::shared_ptr<Written>& w : filesWritten_)
    if (!w->inPlace && w->name == name) {
      // Added to again: what is there goes into the new file, so a file
      // someone else put there or changed is noted as theirs.
      struct stat st;
      if (append && w->left.known() &&
          (::fstatat(dir, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !file_walk::isAsLeft(st, w->left)))
        w->changed = true;
      return w;
    }
  // Not the computation's until it takes its name.
  auto w = std::make_shared<Written>();
  w->name = name;
  w->lengthBefore = lengthBefore;
  filesWritten_.push_back(w);
  return w;
}

void Channels::wroteInPlace(const Channel& ch, bool undone) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!ch.record) return;
  ch.record->left = ch.left;
  if (!undone) ch.record->wrote = true;
}

void Channels::tookItsName(const Channel& ch, FileId id, int fd) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (!ch.record) return;
  ch.record->left = id;
  ch.record->wrote = true;
  // A file that had bytes before is cut back to them through the file
  // that now holds them.
  if (ch.record->lengthBefore >= 0) ch.record->held = Fd(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

void Channels::startComputation() {
  std::lock_guard<std::mutex> lock(extraMutex_);
  remembering_ = true;
  sharedSaid_ = false;
  filesWritten_.clear();
  foldersMade_.clear();
}

void Channels::endComputation() {
  std::lock_guard<std::mutex> lock(extraMutex_);
  remembering_ = false;
  filesWritten_.clear();
  foldersMade_.clear();
}

namespace {

// Removes a folder a computation made: 0 when it is gone or is not an
// empty folder to remove (missing, not empty, a link or not a folder now),
// else the system's error. `fault`: an errno value to fail with.
int removeMadeFolder(const std::string& name, int fault) noexcept {
  try {
    if (isAbsolute(name)) return 0;
    const Holder h = walkToHolder(name, nullptr, kNoFault);
    struct stat st;
    if (h.missing || ::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
      return 0;
    int error = fault;
    if (error == 0 && ::unlinkat(h.dir.get(), h.last.c_str(), AT_REMOVEDIR) != 0) error = errno;
    // Not empty: files of someone else's, or files of its own that are named.
    return error == ENOTEMPTY || error == EEXIST || error == ENOENT ? 0 : error;
  } catch (...) {
    return 0;  // a link or a file on the path now: not a folder of its own
  }
}

}  // namespace

std::vector<LeftAsItIs> Channels::discardAll() noexcept {
  std::vector<LeftAsItIs> left;
  auto add = [&left](LeftAsItIs entry) noexcept {
    try {
      if (!entry.name.empty() && std::find(left.begin(), left.end(), entry) == left.end())
        left.push_back(std::move(entry));
    } catch (...) {  // no memory for the name: the take-back goes on without it
    }
  };
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [unit, ch] : open_) {
    LeftAsItIs undone = abandon(*ch);
    if (!ch->record) add(std::move(undone));  // a file with a record is named by it, below
    delete ch;
  }
  open_.clear();
  std::vector<std::string> folders;
  std::vector<std::shared_ptr<Written>> files;
  {
    std::lock_guard<std::mutex> remember(extraMutex_);
    folders.swap(foldersMade_);
    files.swap(filesWritten_);
    remembering_ = false;
  }
  for (const std::shared_ptr<Written>& w : files) {
    try {
      // Changed by someone else, or with other names: left as it is (a
      // log that gained other names before any line of this computation
      // went to it has nothing of it to undo).
      if (w->changed || w->shared) {
        if (w->changed || w->wrote) add({w->name, {}});
        continue;
      }
      add(file_walk::whatIsLeft(w->name, undoFile(w->name, w->held.get(), w->lengthBefore, w->left)));
    } catch (...) {
    }
  }
  files.clear();  // the files held open go
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    try {
      if (const int error = removeMadeFolder(*it, injectedFault(Step::RemoveFolder, *it)))
        add({*it, systemReason(error), true});
    } catch (...) {
    }
  }
  return left;
}

namespace {

// The folder that holds a name's last part, as the name gives it: ".\kb=0"
// for ".\kb=0\11(NoHand).txt", "." for "rezult.txt" and for "kb=0".
std::string folderOf(const std::string& name) {
  const std::size_t end = name.find_last_of("/\\");
  return end == std::string::npos || end == 0 ? std::string(".") : name.substr(0, end);
}

// A folder's sync that says the file system cannot sync folders (the
// shared folders of some virtual machines): its files have their names,
// and nothing better can be had.
bool foldersCannotBeSynced(int error) {
  return error == EINVAL || error == EBADF || error == ENOTSUP || error == EOPNOTSUPP;
}

}  // namespace

void Channels::syncWritten() {
  // One name in each folder, the first: the files of a class folder share it.
  std::vector<std::pair<std::string, std::string>> folders;  // the folder, a name in it
  {
    std::lock_guard<std::mutex> lock(extraMutex_);
    if (!remembering_) return;
    auto add = [&folders](const std::string& name) {
      if (isAbsolute(name)) return;
      std::string folder = folderOf(name);
      for (const auto& [known, in] : folders)
        if (known == folder) return;
      folders.emplace_back(std::move(folder), name);
    };
    for (const std::shared_ptr<Written>& w : filesWritten_) add(w->name);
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
      error = injectedFault(Step::Sync, folder);
      if (!error && ::fsync(h.dir.get()) != 0) error = errno;
    } catch (const IoError&) {
      continue;  // a link or a file put on the path since: nothing of it to sync
    }
    if (error && !foldersCannotBeSynced(error)) throw IoError(folder, systemReason(error), true);
  }
}

}  // namespace ps
