#pragma once
// The steps the output channels take on the file system (private to
// src/platform): the walk from the run folder to the folder of a name
// without following a link, what lies at a name, and the temporaries the
// files are written under. A refusal or a failure throws IoError naming the
// file or the folder at fault, unless a function says it is quiet.
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/channels.h"

namespace ps::file_walk {

std::string systemReason(int error);
bool isAbsolute(std::string_view name);

// A file descriptor, closed by its owner.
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
// with `missing`. `makeFault` is asked before a folder is made (an errno
// value to fail with, or 0).
Holder walkToHolder(std::string_view name, const std::function<void(const std::string&)>* make,
                    const std::function<int(const std::string&)>& makeFault);
// A `makeFault` that fails nothing.
extern const std::function<int(const std::string&)> kNoFault;

// What is at `last` in the folder `dir` (or at the holder's last part): 0
// (missing) or its st_mode; `name` is the name an error gives.
mode_t lookAt(int dir, const std::string& last, const std::string& name);
mode_t lookAt(const Holder& h, const std::string& name);
// Refuses a last part that is a link or not a regular file.
void refuseIfNotAFile(mode_t mode, const std::string& name);
// Refuses a file added to in place that has other names: the lines would
// show up under those names too, outside the run folder perhaps.
void refuseLinkedFile(int fd, const std::string& name);

// Creates the temporary `temp` of `name` in `dir` afresh: never an existing
// file, never through a link. A stale one (a plain file) gives way; a link
// or anything else there is refused, naming it.
Fd createTemporary(int dir, const std::string& temp, const std::string& name);
// Copies the file `last` in `dir` (a plain file) to `to`, for a file added to.
void copyFile(int dir, const std::string& last, int to, const std::string& name);
// Deletes a temporary that will not take its name (a plain file only): 0
// when it is gone (or what is there is not a plain file, so not one of the
// program's), else the system's error.
int dropTemporary(int dir, const std::string& temp) noexcept;
// The file an open descriptor (or a stat) shows, with its size and
// modification time; none when it cannot be looked at.
FileId idOf(int fd);
FileId idOf(const struct stat& st);

}  // namespace ps::file_walk
