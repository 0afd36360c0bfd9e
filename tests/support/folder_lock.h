#pragma once
// The current folder held as another program computing in it holds it: the
// system's lock on the folder, taken through another open of it (a lock of
// one open of a folder shuts out every other open, in this process too).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace pstest {

class FolderHeldElsewhere {
 public:
  // `hold` false: the folder is left free (for a table's rows that need no
  // other holder).
  explicit FolderHeldElsewhere(bool hold = true) : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    if (hold) {
      EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << "the folder is held already";
    }
  }
  ~FolderHeldElsewhere() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderHeldElsewhere(const FolderHeldElsewhere&) = delete;
  FolderHeldElsewhere& operator=(const FolderHeldElsewhere&) = delete;

 private:
  int fd_;
};

// True when process `pid` holds the current folder's lock, as a
// computation of it running here does; read from the system's table of
// locks (/proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF").
inline bool folderHeldBy(pid_t pid) {
  struct stat folder;
  if (::stat(".", &folder) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream in(line);
    std::string number, kind, mode, access, owner, where;
    in >> number >> kind >> mode >> access >> owner >> where;
    if (kind == "FLOCK" && owner == std::to_string(pid) &&
        where.substr(where.rfind(':') + 1) == std::to_string(folder.st_ino))
      return true;
  }
  return false;
}

}  // namespace pstest
