#pragma once
// File lines of one chunk, each with the channel it goes to, kept in one
// text so that a chunk's buffer, reused from chunk to chunk, allocates only
// while it grows. The calling thread writes the chunks' lines in chunk
// order, so the files do not depend on the number of threads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class ChannelLines {
 public:
  // A line is built in place: begin(), then append to text(), then end().
  std::string& begin(int channel) {
    channels_.push_back(channel);
    return text_;
  }
  void end() { ends_.push_back(static_cast<std::uint32_t>(text_.size())); }
  void add(int channel, std::string_view line) {
    begin(channel).append(line);
    end();
  }
  void clear() {
    text_.clear();
    channels_.clear();
    ends_.clear();
  }
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Calls f(channel, line) for each line in order.
  template <typename F>
  void forEach(F&& f) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      f(channels_[i], std::string_view(text_).substr(start, ends_[i] - start));
      start = ends_[i];
    }
  }

 private:
  std::string text_;
  std::vector<int> channels_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace ps
