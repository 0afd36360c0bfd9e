#pragma once
// One computation, or one clearing of the result files, at a time in a run
// folder: while a hold lives, another program's hold on the same folder is
// refused, and neither touches the other's files. The lock is the system's
// advisory lock on the folder itself (flock): nothing is written for it, it
// goes with the program however that ends, and it is this machine's alone
// (two machines sharing a folder over the network are not kept apart).
// Where the system cannot lock the folder for another reason than another
// program holding it, the hold is taken without a lock and says why.
//
// Nothing of one program holds the folder twice: a hold made while another
// lives is a programming error (std::logic_error).
#include <string>

namespace ps {

class RunFolderHold {
 public:
  RunFolderHold();
  ~RunFolderHold();
  RunFolderHold(const RunFolderHold&) = delete;
  RunFolderHold& operator=(const RunFolderHold&) = delete;
  // False: another program holds the folder; this hold is not taken.
  bool held() const { return held_; }
  // Taken without the lock: the system's reason; else empty.
  const std::string& notLocked() const { return notLocked_; }

 private:
  bool held_ = false;
  int fd_ = -1;
  std::string notLocked_;
};

}  // namespace ps
