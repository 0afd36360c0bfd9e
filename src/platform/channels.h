#pragma once
// Numbered output channels: a channel is opened on a file name, gets lines,
// and is closed with or without deleting its file. Lines are given in UTF-8
// and written in code page 1251 with CR LF line ends. Channel 10 is the text
// window. A name written with '\' means the same relative path with '/'.
// An error on a file throws IoError naming the file; it never ends the program.
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ps {

constexpr int kTextWindowChannel = 10;

struct IoError : std::runtime_error {
  IoError(const std::string& file, const std::string& what);
  std::string file;    // the file's name as the program gave it
  std::string reason;  // what went wrong, without the name
};

enum class OpenMode {
  Rewrite,  // open the file (create it when missing) and write from its start
  Append,   // open the file (create it when missing) and add at its end
};

class Channels {
 public:
  ~Channels();
  void open(int unit, std::string_view name, OpenMode mode = OpenMode::Rewrite);
  bool isOpen(int unit) const;
  void writeLine(int unit, std::string_view utf8Line);
  void close(int unit, bool deleteFile = false);
  // Closes a unit after a failure has been reported: a further error of
  // this unit is of no more use to anyone and is dropped.
  void closeAfterFailure(int unit, bool deleteFile = false) noexcept;
  void closeAll();

 private:
  struct Channel;
  mutable std::mutex mutex_;
  std::map<int, Channel*> open_;
};

// The process's channel table.
Channels& channels();

// Local path for a name that may use '\' as separator.
std::string localPath(std::string_view name);
// Create a folder (false when it cannot be made or exists); remove an empty
// folder (false when missing, not empty or not a folder). Never throw.
bool makeFolder(std::string_view name);
bool removeFolder(std::string_view name);
// Delete a file if it is there. True when the name is absent afterwards; a
// folder of that name is left alone (false). Never throws.
bool deleteFile(std::string_view name);

}  // namespace ps
