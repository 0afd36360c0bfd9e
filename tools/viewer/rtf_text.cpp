#include "rtf_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <set>
#include <vector>

#include "common/encoding.h"

namespace psview {

namespace {

// Groups whose content is not text of the document.
bool isHiddenDestination(const std::string& word) {
  static const std::set<std::string> words = {
      "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
      "headerf", "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl",
      "generator", "xmlnsctbl", "themedata", "colorschememapping", "latentstyles", "datastore", "filetbl",
      "revtbl", "fldinst", "pgdsctbl", "footnote", "bkmkstart", "bkmkend", "nonshppict"};
  return words.count(word) != 0;
}

struct GroupState {
  bool hidden = false;
  int uc = 1;  // replacement characters that follow a \uN
};

}  // namespace

bool looksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

std::string rtfToText(std::string_view rtf) {
  std::string out;
  std::vector<GroupState> stack;
  GroupState state;
  int skipChars = 0;  // replacement characters of the last \uN still to skip
  const std::size_t n = rtf.size();
  auto emitByte = [&](unsigned char b) {
    if (state.hidden) return;
    if (skipChars > 0) { --skipChars; return; }
    out += ps::cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1));
  };
  auto emitCode = [&](std::uint32_t u) {
    if (!state.hidden) ps::appendUtf8(out, u);
  };
  std::size_t i = 0;
  while (i < n) {
    const char c = rtf[i];
    if (c == '{') {
      stack.push_back(state);
      skipChars = 0;
      ++i;
      continue;
    }
    if (c == '}') {
      if (!stack.empty()) {
        state = stack.back();
        stack.pop_back();
      }
      skipChars = 0;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') { ++i; continue; }
    if (c != '\\') {
      emitByte(static_cast<unsigned char>(c));
      ++i;
      continue;
    }
    // A control word or control symbol.
    ++i;
    if (i >= n) break;
    const char s = rtf[i];
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      ++i;
      switch (s) {
        case '\'': {
          unsigned value = 0;
          if (i + 2 <= n) {
            auto [p, ec] = std::from_chars(rtf.data() + i, rtf.data() + i + 2, value, 16);
            if (ec == std::errc() && p == rtf.data() + i + 2) {
              emitByte(static_cast<unsigned char>(value));
              i += 2;
            }
          }
          break;
        }
        case '\\': case '{': case '}': emitByte(static_cast<unsigned char>(s)); break;
        case '~': emitCode(0x00A0); break;
        case '_': emitCode('-'); break;
        case '*': state.hidden = true; break;
        case '\r': case '\n': emitCode('\n'); break;
        default: break;  // \- (optional hyphen), \| and others: nothing to show
      }
      continue;
    }
    std::size_t b = i;
    while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
    const std::string word(rtf.substr(b, i - b));
    bool hasParam = false;
    long param = 0;
    if (i < n && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
      std::size_t pb = i;
      ++i;
      while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
      auto [p, ec] = std::from_chars(rtf.data() + pb, rtf.data() + i, param);
      hasParam = ec == std::errc();
    }
    if (i < n && rtf[i] == ' ') ++i;  // the delimiter belongs to the word

    if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
      emitCode('\n');
    } else if (word == "tab" || word == "cell") {
      emitCode('\t');
    } else if (word == "u" && hasParam) {
      emitCode(static_cast<std::uint32_t>(param < 0 ? param + 65536 : param));
      skipChars = state.uc;
    } else if (word == "uc" && hasParam) {
      state.uc = param < 0 ? 0 : static_cast<int>(param);
    } else if (word == "bin" && hasParam && param > 0) {
      i += std::min<std::size_t>(static_cast<std::size_t>(param), n - i);
    } else if (word == "emdash") {
      emitCode(0x2014);
    } else if (word == "endash") {
      emitCode(0x2013);
    } else if (word == "bullet") {
      emitCode(0x2022);
    } else if (word == "lquote") {
      emitCode(0x2018);
    } else if (word == "rquote") {
      emitCode(0x2019);
    } else if (word == "ldblquote") {
      emitCode(0x201C);
    } else if (word == "rdblquote") {
      emitCode(0x201D);
    } else if (isHiddenDestination(word)) {
      state.hidden = true;
    }
  }
  return out;
}

std::string fileText(std::string_view bytes) {
  std::string text = looksLikeRtf(bytes) ? rtfToText(bytes) : ps::cp1251ToUtf8(bytes);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace psview
