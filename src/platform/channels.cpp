#include "platform/channels.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/encoding.h"
#include "platform/shell.h"

namespace ps {

namespace fs = std::filesystem;

IoError::IoError(const std::string& f, const std::string& what)
    : std::runtime_error("file \"" + f + "\": " + what), file(f), reason(what) {}

struct Channels::Channel {
  std::string name;
  std::FILE* file = nullptr;  // nullptr for the text window
};

std::string localPath(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

Channels::~Channels() { closeAll(); }

void Channels::open(int unit, std::string_view name, OpenMode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (unit == kTextWindowChannel) return;
  // A unit opened again closes its former file first; lines that could not
  // be written there are reported as on close, and the new file is not opened.
  if (auto it = open_.find(unit); it != open_.end()) {
    const std::string former = it->second->name;
    const int error = std::fclose(it->second->file) == 0 ? 0 : errno;
    delete it->second;
    open_.erase(it);
    if (error) throw IoError(former, std::strerror(error));
  }
  const std::string path = localPath(name);
  std::FILE* f = std::fopen(path.c_str(), mode == OpenMode::Append ? "ab" : "wb");
  if (!f) throw IoError(std::string(name), std::strerror(errno));
  open_[unit] = new Channel{std::string(name), f};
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
  std::string bytes = utf8ToCp1251(utf8Line);
  bytes += "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), it->second->file) != bytes.size())
    throw IoError(it->second->name, std::strerror(errno));
}

void Channels::closeAfterFailure(int unit, bool deleteIt) noexcept {
  try {
    close(unit, deleteIt);
  } catch (const IoError&) {
  }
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
  delete ch;
  if (error) throw IoError(name, std::strerror(error));
  if (deleteIt) {
    std::error_code ec;
    fs::remove(localPath(name), ec);
    if (ec) throw IoError(name, ec.message());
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

Channels& channels() {
  static Channels table;
  return table;
}

bool makeFolder(std::string_view name) {
  std::error_code ec;
  return fs::create_directory(localPath(name), ec) && !ec;
}

bool removeFolder(std::string_view name) {
  std::error_code ec;
  const std::string p = localPath(name);
  if (!fs::is_directory(p, ec)) return false;
  if (!fs::is_empty(p, ec) || ec) return false;
  return fs::remove(p, ec) && !ec;
}

bool deleteFile(std::string_view name) {
  std::error_code ec;
  const std::string p = localPath(name);
  const auto st = fs::symlink_status(p, ec);
  if (st.type() == fs::file_type::not_found) return true;  // also when a folder on the way is missing
  if (ec) return false;                                     // cannot even look at it
  if (st.type() == fs::file_type::directory) return false;  // a folder is not a file: left alone
  fs::remove(p, ec);
  return !ec;
}

}  // namespace ps
