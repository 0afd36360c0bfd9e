#include "platform/file_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace ps::file_walk {

namespace {

// One part of a relative name and the name as far as that part (".\kb=0").
struct Part {
  std::string name;
  std::string shown;
};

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

// Makes way for the temporary of `name` in the folder: a stale one (a plain
// file) is deleted; a link or anything else there is refused, naming it.
void clearTemporary(int dir, const std::string& temp, const std::string& name) {
  const std::string shown = temporaryName(name);
  const mode_t mode = lookAt(dir, temp, shown);
  if (mode == 0) return;
  refuseIfNotAFile(mode, shown);
  if (::unlinkat(dir, temp.c_str(), 0) != 0 && errno != ENOENT) throw IoError(shown, systemReason(errno));
}

}  // namespace

std::string systemReason(int error) { return std::strerror(error); }

bool isAbsolute(std::string_view name) { return !name.empty() && (name[0] == '/' || name[0] == '\\'); }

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

// What is at `last` in the folder: 0 (missing) or its st_mode.
mode_t lookAt(int dir, const std::string& last, const std::string& name) {
  struct stat st;
  if (::fstatat(dir, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return 0;
    throw IoError(name, systemReason(errno));
  }
  return st.st_mode;
}

mode_t lookAt(const Holder& h, const std::string& name) { return lookAt(h.dir.get(), h.last, name); }

// Refuses a last part that is a link or not a regular file.
void refuseIfNotAFile(mode_t mode, const std::string& name) {
  if (mode == 0) return;
  if (S_ISLNK(mode)) throw IoError(name, kLinkReason);
  if (!S_ISREG(mode)) throw IoError(name, kNotAFileReason);
}

// Refuses a file added to in place that has other names: the lines would
// show up under those names too, outside the run folder perhaps.
void refuseLinkedFile(int fd, const std::string& name) {
  struct stat st;
  if (::fstat(fd, &st) != 0) throw IoError(name, systemReason(errno));
  if (!S_ISREG(st.st_mode)) throw IoError(name, kNotAFileReason);
  if (st.st_nlink > 1) throw IoError(name, kHardLinkReason);
}

// Creates the temporary of `name` afresh: never an existing file, never
// through a link.
Fd createTemporary(int dir, const std::string& temp, const std::string& name) {
  clearTemporary(dir, temp, name);
  Fd fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    const int error = errno;
    // Something put at the temporary's name since it was cleared is named;
    // any other failure (a read-only folder, a full disk) is the file's.
    if (error == ELOOP) throw IoError(temporaryName(name), kLinkReason);
    if (error == EEXIST) throw IoError(temporaryName(name), systemReason(error));
    throw IoError(name, systemReason(error));
  }
  return fd;
}

// Copies the file `last` (a plain file) to `to`, for a file added to.
void copyFile(int dir, const std::string& last, int to, const std::string& name) {
  Fd from(::openat(dir, last.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (from.get() < 0) throw IoError(name, errno == ELOOP ? kLinkReason : systemReason(errno));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw IoError(name, systemReason(errno));
    if (got == 0) return;
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = ::write(to, buffer + put, static_cast<std::size_t>(got - put));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw IoError(name, systemReason(errno));
      put += n;
    }
  }
}

// Deletes a temporary that will not take its name (a plain file only).
int dropTemporary(int dir, const std::string& temp) noexcept {
  struct stat st;
  if (::fstatat(dir, temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(st.st_mode)) return 0;
  return ::unlinkat(dir, temp.c_str(), 0) != 0 && errno != ENOENT ? errno : 0;
}

FileId idOf(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
          static_cast<long long>(st.st_size), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

FileId idOf(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? idOf(st) : FileId{};
}

}  // namespace ps::file_walk
