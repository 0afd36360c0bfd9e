#include "platform/channels.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/encoding.h"
#include "platform/channel_state.h"
#include "platform/file_walk.h"
#include "platform/shell.h"

namespace ps {

namespace fs = std::filesystem;
using file_walk::copyFile;
using file_walk::createTemporary;
using file_walk::dropTemporary;
using file_walk::Fd;
using file_walk::Holder;
using file_walk::idOf;
using file_walk::isAbsolute;
using file_walk::kNoFault;
using file_walk::lookAt;
using file_walk::refuseIfNotAFile;
using file_walk::refuseLinkedFile;
using file_walk::systemReason;
using file_walk::walkToHolder;
using take_back::kCreated;

const char* const kLinkReason =
    "это символическая ссылка; через ссылки программа не пишет и не удаляет, ссылка и ее цель оставлены без "
    "изменений";
const char* const kHardLinkReason =
    "у файла есть и другие имена (жесткая ссылка); в такой файл программа не пишет и не удаляет его, файл "
    "оставлен без изменений";
const char* const kNotAFileReason = "это не обычный файл";
const char* const kNotAFolderReason = "это не папка";

std::string leftAloneText(const std::string& name, const std::string& reason, bool folder) {
  return (folder ? "Папка \"" : "Файл \"") + name + "\": " + reason + ".";
}

bool isLeftAloneReason(const std::string& reason) { return reason == kLinkReason || reason == kHardLinkReason; }

std::string temporaryName(std::string_view name) { return std::string(name) + ".tmp"; }

IoError::IoError(const std::string& f, const std::string& what, bool isFolder)
    : std::runtime_error((isFolder ? "folder \"" : "file \"") + f + "\": " + what),
      file(f),
      reason(what),
      folder(isFolder) {}

std::string logWithOtherNamesText(const std::string& name) {
  return "Файл \"" + name +
         "\": во время расчета у файла появились и другие имена (жесткая ссылка); в такой файл программа не пишет, "
         "следующие строки расчета в него не добавлены.";
}

std::string localPath(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string plainName(std::string_view name) {
  std::string s = localPath(name);
  while (s.rfind("./", 0) == 0) s.erase(0, 2);
  return s;
}

Channels::~Channels() { closeAll(); }

void Channels::setFault(std::function<int(Step, const std::string&)> f) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  fault_ = std::move(f);
}

int Channels::injectedFault(Step step, const std::string& name) const {
  std::lock_guard<std::mutex> lock(extraMutex_);
  return fault_ ? fault_(step, name) : 0;
}

std::shared_ptr<Channels::HeldFolder> Channels::holdFolder(int fd) {
  auto held = std::make_shared<HeldFolder>();
  held->fd = Fd(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) return held;
  const std::pair<unsigned long long, unsigned long long> key(st.st_dev, st.st_ino);
  if (auto it = folders_.find(key); it != folders_.end())
    if (auto shared = it->second.lock()) return shared;  // `held` closes its own copy
  folders_[key] = held;
  return held;
}

void Channels::finish(Channel* ch) {
  const std::unique_ptr<Channel> owned(ch);
  if (!ch->file) return;  // a log with other names: its lines were dropped
  // Buffered lines reach the disk here, so a full disk shows up now; a file
  // that is to take its name is on the disk before it does.
  const int fd = ::fileno(ch->file);
  int error = std::fflush(ch->file) == 0 ? 0 : errno;
  struct stat st;
  const bool onDisk = ::fstat(fd, &st) == 0;
  if (!error && onDisk && S_ISREG(st.st_mode) && st.st_size > 0 && ::fdatasync(fd) != 0) error = errno;
  const FileId written = onDisk ? idOf(st) : FileId{};
  // A file added to stays open past the close: to be undone, or held for a
  // take-back that cuts it back (its length before is set once, with its
  // record).
  const bool addedTo = ch->inPlace() || (ch->record && !ch->record->created());
  const Fd kept(addedTo ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
  if (ch->inPlace() && onDisk) ch->asWritten = written;
  if (std::fclose(ch->file) != 0 && !error) error = errno;
  ch->file = nullptr;
  std::string refused = error ? systemReason(error) : std::string();
  if (!error && !ch->inPlace()) {
    // The name was looked at when the file was opened; a link or a folder
    // put there since is not replaced.
    const int dir = ch->folder->fd.get();
    try {
      refuseIfNotAFile(lookAt(dir, ch->last, ch->name), ch->name);
      error = injectedFault(Step::Rename, ch->name);
      if (!error && ::renameat(dir, temporaryName(ch->last).c_str(), dir, ch->last.c_str()) != 0) error = errno;
      if (error) refused = systemReason(error);
    } catch (const IoError& e) {
      refused = e.reason;
    }
    if (refused.empty()) tookItsName(*ch, written, kept.get());
  } else if (refused.empty()) {
    wroteInPlace(*ch, false);
  }
  if (refused.empty()) return;
  keepNotUndone(*ch, undoChannel(*ch, kept.get()));
  throw IoError(ch->name, refused);
}

NotUndone Channels::abandon(Channel& ch) noexcept {
  if (!ch.file) return {};
  __fpurge(ch.file);
  NotUndone notUndone = undoChannel(ch, ::fileno(ch.file));
  std::fclose(ch.file);
  ch.file = nullptr;
  return notUndone;
}

void Channels::open(int unit, std::string_view name, OpenMode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (unit == kTextWindowChannel) return;
  // A unit opened again closes its former file first; lines that could not
  // be written there are reported as on close, and the new file is not opened.
  if (auto it = open_.find(unit); it != open_.end()) {
    Channel* former = it->second;
    open_.erase(it);
    finish(former);
  }
  const std::string shown(name);
  const bool inPlace = mode == OpenMode::AppendInPlace;
  const bool append = mode != OpenMode::Rewrite;
  auto ch = std::make_unique<Channel>();
  ch->name = shown;
  if (isAbsolute(name)) {
    ch->file = std::fopen(localPath(name).c_str(), append ? "ab" : "wb");
    if (!ch->file) throw IoError(shown, systemReason(errno));
    ch->lengthAtOpen = 0;
    open_[unit] = ch.release();
    return;
  }
  Holder h = walkToHolder(name, nullptr, kNoFault);
  if (h.missing) throw IoError(shown, systemReason(ENOENT));
  const mode_t before = lookAt(h, shown);
  refuseIfNotAFile(before, shown);
  if (const int error = injectedFault(Step::Create, shown)) throw IoError(shown, systemReason(error));
  Fd fd;
  if (inPlace) {
    // Read and write: a take-back reads back what the computation added
    // before it cuts it away. A log the user may not read is written all
    // the same, and then never cut.
    const int flags = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_APPEND;
    fd = Fd(::openat(h.dir.get(), h.last.c_str(), O_RDWR | flags, 0666));
    if (fd.get() < 0 && errno == EACCES) fd = Fd(::openat(h.dir.get(), h.last.c_str(), O_WRONLY | flags, 0666));
    if (fd.get() < 0) {
      const int error = errno;
      throw IoError(shown, error == ELOOP ? kLinkReason : systemReason(error));
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) throw IoError(shown, systemReason(errno));
    if (!S_ISREG(st.st_mode)) throw IoError(shown, kNotAFileReason);
    ch->lengthAtOpen = before == 0 ? kCreated : static_cast<long long>(st.st_size);
    ch->asWritten = idOf(st);
    // A file with other names is not written into: its lines would show
    // up under those names too, outside the run folder perhaps. Outside a
    // computation that is a refusal; a computation's log that gained them
    // meanwhile gets no further line, and the computation goes on.
    bool dropLines = false;
    ch->record = recordInPlace(shown, ch->asWritten, before == 0, fd.get(), st.st_nlink > 1, dropLines);
    if (st.st_nlink > 1 && !ch->record) throw IoError(shown, kHardLinkReason);
    if (dropLines) {
      sayOtherNames(shown);
      open_[unit] = ch.release();
      return;
    }
  } else {
    const std::string temp = temporaryName(h.last);
    fd = createTemporary(h.dir.get(), temp, shown);
    ch->last = h.last;
    try {
      long long copied = 0;
      if (append && before != 0) {
        copyFile(h.dir.get(), h.last, fd.get(), shown);
        struct stat st;
        if (::fstat(fd.get(), &st) != 0) throw IoError(shown, systemReason(errno));
        copied = st.st_size;
      }
      ch->lengthAtOpen = !append || before == 0 ? kCreated : copied;
      ch->record = recordWhole(shown, ch->lengthAtOpen, append, h.dir.get(), h.last);
    } catch (...) {
      keepNotUndone(dropTemporaryOf(shown, h.dir.get(), h.last));
      throw;
    }
    ch->folder = holdFolder(h.dir.release());
  }
  ch->file = ::fdopen(fd.get(), append ? "ab" : "wb");
  if (!ch->file) {
    const int error = errno;
    fd = Fd();
    keepNotUndone(*ch, undoChannel(*ch, -1));
    throw IoError(shown, systemReason(error));
  }
  fd.release();
  // The result log's few lines go to the disk in one write on close.
  if (inPlace) std::setvbuf(ch->file, nullptr, _IOFBF, 1 << 16);
  open_[unit] = ch.release();
}

void Channels::sayOtherNames(const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(extraMutex_);
    if (otherNamesSaid_) return;
    otherNamesSaid_ = true;
  }
  shell().writeText(logWithOtherNamesText(name));
}

NotUndone Channels::dropTemporaryOf(const std::string& name, int dir, const std::string& last) noexcept {
  try {
    int error = injectedFault(Step::Delete, name);
    if (error == 0) error = file_walk::dropTemporary(dir, temporaryName(last));
    return error == 0 ? NotUndone{} : NotUndone{name, NotUndone::Failed, systemReason(error)};
  } catch (...) {
    return {};  // no memory even for the name
  }
}

bool Channels::isOpen(int unit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_.count(unit) != 0;
}

void Channels::writeLine(int unit, std::string_view utf8Line) {
  if (unit == kTextWindowChannel) {
    shell().writeText(utf8Line);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = open_.find(unit);
  if (it == open_.end()) throw IoError("channel " + std::to_string(unit), "not open");
  if (!it->second->file) return;  // a log with other names: no line goes to it
  if (!isAbsolute(it->second->name))
    if (const int error = injectedFault(Step::Write, it->second->name)) throw IoError(it->second->name, systemReason(error));
  std::string bytes = utf8ToCp1251(utf8Line);
  bytes += "\r\n";
  Channel& ch = *it->second;
  // The log's bytes are kept: its take-back cuts away only these.
  if (ch.inPlace()) ch.bytes += bytes;
  if (std::fwrite(bytes.data(), 1, bytes.size(), ch.file) != bytes.size()) throw IoError(ch.name, systemReason(errno));
}

void Channels::closeAfterFailure(int unit, bool) noexcept {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = open_.find(unit);
  if (it == open_.end()) return;
  const std::unique_ptr<Channel> ch(it->second);
  open_.erase(it);
  keepNotUndone(*ch, abandon(*ch));
}

void Channels::close(int unit, bool deleteIt) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = open_.find(unit);
  if (it == open_.end()) return;
  Channel* ch = it->second;
  open_.erase(it);
  const std::string name = ch->name;
  finish(ch);
  if (deleteIt) {
    PathProblem problem;
    if (!deleteFile(name, &problem) && !problem.reason.empty())
      throw IoError(problem.name, problem.reason, problem.folder);
  }
}

void Channels::closeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [unit, ch] : open_) {
    if (ch->file) {
      std::fclose(ch->file);
      if (!ch->inPlace()) (void)dropTemporary(ch->folder->fd.get(), temporaryName(ch->last));
    }
    delete ch;
  }
  open_.clear();
}

void Channels::checkWritable(std::string_view name, OpenMode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string shown(name);
  if (isAbsolute(name)) return;
  const std::function<void(const std::string&)> make = [this](const std::string& f) { folderMade(f); };
  const std::function<int(const std::string&)> makeFault = [this](const std::string& f) {
    return injectedFault(Step::MakeFolder, f);
  };
  Holder h = walkToHolder(name, &make, makeFault);
  const mode_t before = lookAt(h, shown);
  refuseIfNotAFile(before, shown);
  if (const int error = injectedFault(Step::Create, shown)) throw IoError(shown, systemReason(error));
  if (mode != OpenMode::AppendInPlace) {
    // What is written is the temporary, which then takes the name's entry.
    const std::string temp = temporaryName(h.last);
    const Fd probe = createTemporary(h.dir.get(), temp, shown);
    ::unlinkat(h.dir.get(), temp.c_str(), 0);
    return;
  }
  const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (before == 0 ? O_CREAT | O_EXCL : 0);
  Fd fd(::openat(h.dir.get(), h.last.c_str(), flags, 0666));
  if (fd.get() < 0) {
    const int error = errno;
    throw IoError(shown, error == ELOOP ? kLinkReason : systemReason(error));
  }
  if (before == 0)
    ::unlinkat(h.dir.get(), h.last.c_str(), 0);
  else
    refuseLinkedFile(fd.get(), shown);
}

Channels& channels() {
  static Channels table;
  return table;
}

namespace {

// Makes the folder `name`: true when made, false when it is a folder
// already; throws IoError (folder) when it is a link or not a folder, or
// cannot be made.
bool makeOneFolder(const std::string& name) {
  if (isAbsolute(name)) {
    std::error_code ec;
    const bool made = fs::create_directory(localPath(name), ec);
    if (ec) throw IoError(name, "не удалось создать папку (" + ec.message() + ")", true);
    return made;
  }
  Holder h = walkToHolder(name, nullptr, kNoFault);
  if (h.missing) throw IoError(name, "не удалось создать папку (" + systemReason(ENOENT) + ")", true);
  struct stat st;
  if (::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) throw IoError(name, kLinkReason, true);
    if (!S_ISDIR(st.st_mode)) throw IoError(name, kNotAFolderReason, true);
    return false;
  }
  int error = errno == ENOENT ? channels().injectedFault(Channels::Step::MakeFolder, name) : errno;
  if (error == 0 && ::mkdirat(h.dir.get(), h.last.c_str(), 0777) != 0) error = errno;
  if (error != 0) throw IoError(name, "не удалось создать папку (" + systemReason(error) + ")", true);
  channels().folderMade(name);
  return true;
}

}  // namespace

bool makeFolder(std::string_view name) {
  try {
    return makeOneFolder(std::string(name));
  } catch (const IoError&) {
    return false;
  }
}

void ensureFolder(std::string_view name) { makeOneFolder(std::string(name)); }

bool removeFolder(std::string_view name) {
  const std::string shown(name);
  if (isAbsolute(name)) {
    std::error_code ec;
    const std::string p = localPath(name);
    if (!fs::is_directory(fs::symlink_status(p, ec))) return false;
    if (!fs::is_empty(p, ec) || ec) return false;
    return fs::remove(p, ec) && !ec;
  }
  try {
    Holder h = walkToHolder(shown, nullptr, kNoFault);
    if (h.missing) return false;
    if (!S_ISDIR(lookAt(h, shown))) return false;  // a link is not ours to remove
    return ::unlinkat(h.dir.get(), h.last.c_str(), AT_REMOVEDIR) == 0;
  } catch (const IoError&) {
    return false;
  }
}

bool deleteFile(std::string_view name, PathProblem* problem, bool keepLinkedFile) {
  const std::string shown(name);
  auto fail = [&](const std::string& who, const std::string& why, bool folder) {
    if (problem) *problem = {who, why, folder, isLeftAloneReason(why)};
    return false;
  };
  if (isAbsolute(name)) {
    std::error_code ec;
    const std::string p = localPath(name);
    const auto st = fs::symlink_status(p, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (ec) return fail(shown, ec.message(), false);
    if (st.type() == fs::file_type::directory) return false;
    fs::remove(p, ec);
    return ec ? fail(shown, ec.message(), false) : true;
  }
  try {
    Holder h = walkToHolder(shown, nullptr, kNoFault);
    if (h.missing) return true;  // a folder on the way is missing
    const mode_t mode = lookAt(h, shown);
    if (mode == 0) return true;
    if (S_ISDIR(mode)) return false;  // a folder is not a file: left alone
    if (S_ISLNK(mode)) return fail(shown, kLinkReason, false);
    struct stat st;
    if (keepLinkedFile && ::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_nlink > 1)
      return fail(shown, kHardLinkReason, false);
    if (const int error = channels().injectedFault(Channels::Step::Delete, shown))
      return fail(shown, systemReason(error), false);
    if (::unlinkat(h.dir.get(), h.last.c_str(), 0) != 0) return fail(shown, systemReason(errno), false);
    return true;
  } catch (const IoError& e) {
    return fail(e.file, e.reason, e.folder);
  }
}

}  // namespace ps
