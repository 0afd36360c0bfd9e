#include "platform/channels.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/encoding.h"
#include "platform/shell.h"

namespace ps {

namespace fs = std::filesystem;

const char* const kLinkReason =
    "это символическая ссылка; через ссылки программа не пишет и не удаляет, ссылка и ее цель оставлены без "
    "изменений";
const char* const kNotAFileReason = "это не обычный файл";
const char* const kNotAFolderReason = "это не папка";

IoError::IoError(const std::string& f, const std::string& what, bool isFolder)
    : std::runtime_error((isFolder ? "folder \"" : "file \"") + f + "\": " + what),
      file(f),
      reason(what),
      folder(isFolder) {}

struct Channels::Channel {
  std::string name;
  std::FILE* file = nullptr;  // nullptr for the text window
  bool rewritten = true;      // opened to rewrite (or created): undone by deleting it
  off_t startSize = 0;        // opened to append to an existing file: its length then
};

std::string localPath(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

namespace {

std::string systemReason(int error) { return std::strerror(error); }

// One part of a relative name and the name as far as that part (".\kb=0").
struct Part {
  std::string name;
  std::string shown;
};

bool isAbsolute(std::string_view name) { return !name.empty() && (name[0] == '/' || name[0] == '\\'); }

std::vector<Part> partsOf(std::string_view name) {
  std::vector<Part> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
    std::string part(name.substr(start, i - start));
    if (!part.empty() && part != ".") parts.push_back({part, std::string(name.substr(0, i))});
    start = i + 1;
  }
  return parts;
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// What the walk to a name's folder found.
struct Holder {
  Fd dir;                 // the folder holding the last part
  bool missing = false;   // a folder on the way is not there (and was not to be made)
  std::string last;       // the last part's name in it
};

// Walks from the run folder to the folder holding the name's last part,
// opening each folder without following a link. A folder that is a link or
// not a folder throws IoError naming it; a missing one is made when
// `make` is given (each made folder's name goes to it), else the walk ends
// with `missing`.
Holder walkToHolder(std::string_view name, const std::function<void(const std::string&)>* make,
                    const std::function<int(const std::string&)>& makeFault) {
  Holder h;
  const std::vector<Part> parts = partsOf(name);
  if (parts.empty()) throw IoError(std::string(name), systemReason(EISDIR));
  h.dir = Fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (h.dir.get() < 0) throw IoError(std::string(name), systemReason(errno));
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const Part& p = parts[i];
    struct stat st;
    if (::fstatat(h.dir.get(), p.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      if (error != ENOENT) throw IoError(p.shown, systemReason(error), true);
      if (!make) {
        h.missing = true;
        return h;
      }
      int made = makeFault(p.shown);
      if (made == 0 && ::mkdirat(h.dir.get(), p.name.c_str(), 0777) != 0) made = errno;
      if (made != 0) throw IoError(p.shown, "не удалось создать папку (" + systemReason(made) + ")", true);
      (*make)(p.shown);
      if (::fstatat(h.dir.get(), p.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        throw IoError(p.shown, systemReason(errno), true);
    }
    if (S_ISLNK(st.st_mode)) throw IoError(p.shown, kLinkReason, true);
    if (!S_ISDIR(st.st_mode)) throw IoError(p.shown, kNotAFolderReason, true);
    // O_NOFOLLOW and O_DIRECTORY: a link put there since the look fails here.
    Fd next(::openat(h.dir.get(), p.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) {
      const int error = errno;
      throw IoError(p.shown, error == ELOOP || error == ENOTDIR ? kLinkReason : systemReason(error), true);
    }
    h.dir = std::move(next);
  }
  h.last = parts.back().name;
  return h;
}

const std::function<int(const std::string&)> kNoFault = [](const std::string&) { return 0; };

// What is at the last part: 0 (missing) or its st_mode.
mode_t lookAt(const Holder& h, const std::string& name) {
  struct stat st;
  if (::fstatat(h.dir.get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return 0;
    throw IoError(name, systemReason(errno));
  }
  return st.st_mode;
}

// Refuses a last part that is a link or not a regular file.
void refuseIfNotAFile(mode_t mode, const std::string& name) {
  if (mode == 0) return;
  if (S_ISLNK(mode)) throw IoError(name, kLinkReason);
  if (!S_ISREG(mode)) throw IoError(name, kNotAFileReason);
}

// Undoes a file of a stopped computation: deletes it (rewritten) or cuts it
// back to its length at the open (appended). Quiet about every failure.
void undoFile(const std::string& name, bool rewritten, off_t startSize) noexcept {
  try {
    if (isAbsolute(name)) return;  // not the program's own file
    Holder h = walkToHolder(name, nullptr, kNoFault);
    if (h.missing) return;
    if (!S_ISREG(lookAt(h, name))) return;
    if (rewritten) {
      ::unlinkat(h.dir.get(), h.last.c_str(), 0);
      return;
    }
    Fd fd(::openat(h.dir.get(), h.last.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() >= 0) (void)!::ftruncate(fd.get(), startSize);
  } catch (...) {
  }
}

}  // namespace

Channels::~Channels() { closeAll(); }

void Channels::setFault(std::function<int(Step, const std::string&)> f) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  fault_ = std::move(f);
}

void Channels::folderMade(const std::string& name) {
  std::lock_guard<std::mutex> lock(extraMutex_);
  if (remembering_) foldersMade_.push_back(name);
}

int Channels::injectedFault(Step step, const std::string& name) const {
  std::lock_guard<std::mutex> lock(extraMutex_);
  return fault_ ? fault_(step, name) : 0;
}

void Channels::open(int unit, std::string_view name, OpenMode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (unit == kTextWindowChannel) return;
  // A unit opened again closes its former file first; lines that could not
  // be written there are reported as on close, and the new file is not opened.
  if (auto it = open_.find(unit); it != open_.end()) {
    Channel* former = it->second;
    open_.erase(it);
    const int error = std::fclose(former->file) == 0 ? 0 : errno;
    if (error) undoFile(former->name, former->rewritten, former->startSize);
    const std::string formerName = former->name;
    delete former;
    if (error) throw IoError(formerName, systemReason(error));
  }
  const std::string shown(name);
  const bool append = mode == OpenMode::Append;
  if (isAbsolute(name)) {
    std::FILE* f = std::fopen(localPath(name).c_str(), append ? "ab" : "wb");
    if (!f) throw IoError(shown, systemReason(errno));
    open_[unit] = new Channel{shown, f, false, 0};
    return;
  }
  Holder h = walkToHolder(name, nullptr, kNoFault);
  if (h.missing) throw IoError(shown, systemReason(ENOENT));
  const mode_t before = lookAt(h, shown);
  refuseIfNotAFile(before, shown);
  if (const int error = injectedFault(Step::Create, shown)) throw IoError(shown, systemReason(error));
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  Fd fd(::openat(h.dir.get(), h.last.c_str(), flags, 0666));
  if (fd.get() < 0) {
    const int error = errno;
    throw IoError(shown, error == ELOOP ? kLinkReason : systemReason(error));
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw IoError(shown, kNotAFileReason);
  Channel* ch = new Channel{shown, nullptr, !append || before == 0, append && before != 0 ? st.st_size : 0};
  ch->file = ::fdopen(fd.get(), append ? "ab" : "wb");
  if (!ch->file) {
    const int error = errno;
    delete ch;
    throw IoError(shown, systemReason(error));
  }
  fd.release();
  open_[unit] = ch;
  std::lock_guard<std::mutex> remember(extraMutex_);
  if (!remembering_) return;
  for (const auto& [written, length] : filesWritten_)
    if (written == shown) return;  // its state before is known already
  filesWritten_.emplace_back(shown, ch->rewritten ? -1LL : static_cast<long long>(ch->startSize));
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
  if (!isAbsolute(it->second->name))
    if (const int error = injectedFault(Step::Write, it->second->name)) throw IoError(it->second->name, systemReason(error));
  std::string bytes = utf8ToCp1251(utf8Line);
  bytes += "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), it->second->file) != bytes.size())
    throw IoError(it->second->name, systemReason(errno));
}

void Channels::closeAfterFailure(int unit, bool) noexcept {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = open_.find(unit);
  if (it == open_.end()) return;
  Channel* ch = it->second;
  open_.erase(it);
  __fpurge(ch->file);
  std::fclose(ch->file);
  undoFile(ch->name, ch->rewritten, ch->startSize);
  delete ch;
}

void Channels::close(int unit, bool deleteIt) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = open_.find(unit);
  if (it == open_.end()) return;
  Channel* ch = it->second;
  open_.erase(it);
  // Buffered lines reach the disk here, so a full disk shows up now.
  const int error = std::fclose(ch->file) == 0 ? 0 : errno;
  const std::string name = ch->name;
  if (error) undoFile(name, ch->rewritten, ch->startSize);
  delete ch;
  if (error) throw IoError(name, systemReason(error));
  if (deleteIt) {
    PathProblem problem;
    if (!deleteFile(name, &problem) && !problem.reason.empty())
      throw IoError(problem.name, problem.reason, problem.folder);
  }
}

void Channels::closeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [unit, ch] : open_) {
    std::fclose(ch->file);
    delete ch;
  }
  open_.clear();
}

void Channels::startComputation() {
  std::lock_guard<std::mutex> lock(extraMutex_);
  remembering_ = true;
  foldersMade_.clear();
  filesWritten_.clear();
}

void Channels::endComputation() {
  std::lock_guard<std::mutex> lock(extraMutex_);
  remembering_ = false;
  foldersMade_.clear();
  filesWritten_.clear();
}

void Channels::discardAll() noexcept {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [unit, ch] : open_) {
    __fpurge(ch->file);
    std::fclose(ch->file);
    undoFile(ch->name, ch->rewritten, ch->startSize);
    delete ch;
  }
  open_.clear();
  std::vector<std::string> folders;
  std::vector<std::pair<std::string, long long>> files;
  {
    std::lock_guard<std::mutex> remember(extraMutex_);
    folders.swap(foldersMade_);
    files.swap(filesWritten_);
    remembering_ = false;
  }
  for (const auto& [name, length] : files) undoFile(name, length < 0, length < 0 ? 0 : static_cast<off_t>(length));
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) removeFolder(*it);
}

void Channels::checkWritable(std::string_view name, bool typeOnly) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string shown(name);
  if (isAbsolute(name)) return;
  const std::function<void(const std::string&)> make = [this](const std::string& f) { folderMade(f); };
  const std::function<int(const std::string&)> makeFault = [this](const std::string& f) {
    return injectedFault(Step::MakeFolder, f);
  };
  Holder h = walkToHolder(name, typeOnly ? nullptr : &make, makeFault);
  if (h.missing) return;  // type only: nothing there to refuse
  const mode_t before = lookAt(h, shown);
  refuseIfNotAFile(before, shown);
  if (typeOnly) return;
  if (const int error = injectedFault(Step::Create, shown)) throw IoError(shown, systemReason(error));
  const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (before == 0 ? O_CREAT | O_EXCL : 0);
  Fd fd(::openat(h.dir.get(), h.last.c_str(), flags, 0666));
  if (fd.get() < 0) {
    const int error = errno;
    throw IoError(shown, error == ELOOP ? kLinkReason : systemReason(error));
  }
  if (before == 0) ::unlinkat(h.dir.get(), h.last.c_str(), 0);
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

bool deleteFile(std::string_view name, PathProblem* problem) {
  const std::string shown(name);
  auto fail = [&](const std::string& who, const std::string& why, bool folder) {
    if (problem) *problem = {who, why, folder, why == kLinkReason};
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
    if (::unlinkat(h.dir.get(), h.last.c_str(), 0) != 0) return fail(shown, systemReason(errno), false);
    return true;
  } catch (const IoError& e) {
    return fail(e.file, e.reason, e.folder);
  }
}

}  // namespace ps
