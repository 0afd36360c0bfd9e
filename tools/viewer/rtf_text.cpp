/*
 * Turns RTF bytes into styled text events for an RtfSink, and gives the plain text of a file
 * whether it is RTF or not. RtfReader walks the input once by index: '{' pushes a copy of the
 * group state and '}' restores it. Control words and symbols change that state or emit characters,
 * and other bytes are decoded from cp1251. Text collects in pending_ while its style stays the
 * same, and goes to the sink in one call at a style change, a paragraph end or the document end.
 * The font table is read into fonts_ along the way, and charStyle uses it to mark fixed pitch.
 */
#include "rtf_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "common/encoding.h"

namespace psview {

namespace {

// Groups whose content is not text of the document.
bool isHiddenDestination(const std::string& word) {
  // A group that names one of these words is hidden until its closing brace, because '}' restores
  // the state it had before.
  static const std::set<std::string> words = {
      "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
      "headerf", "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl",
      "generator", "xmlnsctbl", "themedata", "colorschememapping", "latentstyles", "datastore", "filetbl",
      "revtbl", "fldinst", "pgdsctbl", "footnote", "bkmkstart", "bkmkend", "nonshppict"};
  return words.count(word) != 0;
}

// Words that set a length of the paragraph (in twips).
const std::map<std::string, int RtfParagraphStyle::*> kParagraphLengths = {
    {"li", &RtfParagraphStyle::leftIndent},  {"ri", &RtfParagraphStyle::rightIndent},
    {"fi", &RtfParagraphStyle::firstIndent}, {"sb", &RtfParagraphStyle::spaceBefore},
    {"sa", &RtfParagraphStyle::spaceAfter}};

// \ql, \qc, \qr and \qj set the paragraph's alignment.
const std::map<std::string, RtfParagraphStyle::Align> kAlignments = {{"ql", RtfParagraphStyle::Align::Left},
                                                                     {"qc", RtfParagraphStyle::Align::Center},
                                                                     {"qr", RtfParagraphStyle::Align::Right},
                                                                     {"qj", RtfParagraphStyle::Align::Justify}};

// Words that stand for one character.
const std::map<std::string, std::uint32_t> kSymbols = {
    {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},   {"lquote", 0x2018},
    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};

// Copied whole on '{' and restored on '}', so a bold or font change made inside a group ends with
// that group.
struct GroupState {
  bool hidden = false;     // a destination without text
  bool fontTable = false;  // the font table: its texts are font names
  int uc = 1;              // replacement characters that follow a \uN
  int font = 0;
  RtfCharStyle chars;
  RtfParagraphStyle para;
};

struct FontEntry {
  bool modern = false;
  std::string name;
};

// Reads one document into a sink; the state of its groups on a stack.
class RtfReader {
 public:
  // rtf_ is only a view, so the text must outlive the reader.
  RtfReader(std::string_view rtf, RtfSink& sink) : rtf_(rtf), sink_(sink) {}
  void read();

 private:
  void emitByte(unsigned char b);
  void emitText(std::string_view utf8);
  void emitCode(std::uint32_t u);
  void flush();
  void paragraphEnd();
  // The group is a destination without text (in the font table too).
  void hide() {
    // Clearing fontTable stops a hidden group nested inside the font table from adding its text to
    // the font's name.
    state_.hidden = true;
    state_.fontTable = false;
  }
  void controlSymbol(char s);
  void controlWord(const std::string& word, bool hasParam, long param);
  RtfCharStyle charStyle() const;

  std::string_view rtf_;
  RtfSink& sink_;
  std::size_t i_ = 0;
  std::vector<GroupState> stack_;
  GroupState state_;
  int skipChars_ = 0;  // replacement characters of the last \uN still to skip
  int defaultFont_ = 0;
  // The number of the font whose entry the font table is filling, set by \f inside that table.
  int definingFont_ = 0;
  std::map<int, FontEntry> fonts_;
  std::string pending_;  // text not yet given to the sink, all in one style
  RtfCharStyle pendingStyle_;
};

// fixedPitch is changed only for a font listed in fonts_. It is set when the font was declared
// with \fmodern, or when its name contains "Courier" or "Mono".
RtfCharStyle RtfReader::charStyle() const {
  RtfCharStyle style = state_.chars;
  auto f = fonts_.find(state_.font);
  if (f != fonts_.end())
    style.fixedPitch = f->second.modern || f->second.name.find("Courier") != std::string::npos ||
                       f->second.name.find("Mono") != std::string::npos;
  return style;
}

void RtfReader::emitText(std::string_view utf8) {
  if (state_.hidden) return;
  const RtfCharStyle style = charStyle();
  // Flushing at a change of style lets each text call to the sink carry a single style.
  if (!pending_.empty() && !(style == pendingStyle_)) flush();
  pendingStyle_ = style;
  pending_ += utf8;
}

void RtfReader::emitByte(unsigned char b) {
  if (state_.fontTable) {
    // Inside the font table, bytes go raw to the name of the font being defined, and ';' ends the
    // entry without being kept.
    if (b != ';') fonts_[definingFont_].name += static_cast<char>(b);
    return;
  }
  if (state_.hidden) return;
  if (skipChars_ > 0) {
    --skipChars_;
    return;
  }
  // cp1251 has one byte per character, so each byte can be decoded alone.
  emitText(ps::cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1)));
}

void RtfReader::emitCode(std::uint32_t u) {
  std::string utf8;
  ps::appendUtf8(utf8, u);
  emitText(utf8);
}

void RtfReader::flush() {
  if (pending_.empty()) return;
  sink_.text(pending_, pendingStyle_);
  pending_.clear();
}

void RtfReader::paragraphEnd() {
  if (state_.hidden) return;
  // Flushing first makes the paragraph's text reach the sink before its end.
  flush();
  sink_.paragraphEnd(state_.para);
}

void RtfReader::read() {
  const std::size_t n = rtf_.size();
  while (i_ < n) {
    const char c = rtf_[i_];
    if (c == '{') {
      stack_.push_back(state_);
      skipChars_ = 0;
      ++i_;
      continue;
    }
    if (c == '}') {
      // An unmatched '}' leaves the state as it is.
      if (!stack_.empty()) {
        state_ = stack_.back();
        stack_.pop_back();
      }
      skipChars_ = 0;
      ++i_;
      continue;
    }
    // Raw line breaks in RTF are not text; only \par and the like end a paragraph.
    if (c == '\r' || c == '\n') { ++i_; continue; }
    if (c != '\\') {
      emitByte(static_cast<unsigned char>(c));
      ++i_;
      continue;
    }
    // A control word or control symbol.
    ++i_;
    if (i_ >= n) break;
    if (!std::isalpha(static_cast<unsigned char>(rtf_[i_]))) {
      controlSymbol(rtf_[i_++]);
      continue;
    }
    std::size_t b = i_;
    while (i_ < n && std::isalpha(static_cast<unsigned char>(rtf_[i_]))) ++i_;
    const std::string word(rtf_.substr(b, i_ - b));
    bool hasParam = false;
    long param = 0;
    // The parameter is an optional '-' followed by digits: "\li-360" gives li and -360. "\b-" has
    // no digits, so from_chars fails and the word is taken as having no parameter.
    if (i_ < n && (rtf_[i_] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[i_])))) {
      std::size_t pb = i_;
      ++i_;
      while (i_ < n && std::isdigit(static_cast<unsigned char>(rtf_[i_]))) ++i_;
      auto [p, ec] = std::from_chars(rtf_.data() + pb, rtf_.data() + i_, param);
      hasParam = ec == std::errc();
    }
    // One space after a word is its delimiter, so "\b bold" shows "bold" and not " bold".
    if (i_ < n && rtf_[i_] == ' ') ++i_;  // the delimiter belongs to the word
    controlWord(word, hasParam, param);
  }
  flush();
  sink_.documentEnd(state_.para);
}

void RtfReader::controlSymbol(char s) {
  switch (s) {
    case '\'': {
      unsigned value = 0;
      // \'hh needs two hex digits. If they do not parse, nothing is emitted and i_ stays where it
      // is, so those characters are read again as plain text.
      if (i_ + 2 <= rtf_.size()) {
        auto [p, ec] = std::from_chars(rtf_.data() + i_, rtf_.data() + i_ + 2, value, 16);
        if (ec == std::errc() && p == rtf_.data() + i_ + 2) {
          emitByte(static_cast<unsigned char>(value));
          i_ += 2;
        }
      }
      break;
    }
    case '\\': case '{': case '}': emitByte(static_cast<unsigned char>(s)); break;
    case '~': emitCode(0x00A0); break;
    case '_': emitCode('-'); break;
    // A \* group is hidden whatever its word is, so unknown destinations that carry this mark show
    // nothing.
    case '*': hide(); break;
    // A backslash directly before a line break ends a paragraph.
    case '\r': case '\n': paragraphEnd(); break;
    default: break;  // \- (optional hyphen), \| and others: nothing to show
  }
}

void RtfReader::controlWord(const std::string& word, bool hasParam, long param) {
  // "\b" and "\b1" turn the style on, "\b0" turns it off.
  const bool on = !hasParam || param != 0;
  const int value = static_cast<int>(param);
  if (word == "par" || word == "sect" || word == "page" || word == "row") {
    paragraphEnd();
  } else if (word == "line") {
    emitText("\n");
  } else if (word == "tab" || word == "cell") {
    emitText("\t");
  } else if (word == "u" && hasParam) {
    emitCode(static_cast<std::uint32_t>(param < 0 ? param + 65536 : param));
    skipChars_ = state_.uc;
  } else if (word == "uc" && hasParam) {
    state_.uc = param < 0 ? 0 : value;
  } else if (word == "bin" && hasParam && param > 0) {
    // \binN skips N bytes of binary data, clipped at the end of the input.
    i_ += std::min<std::size_t>(static_cast<std::size_t>(param), rtf_.size() - i_);
  } else if (word == "b") {
    state_.chars.bold = on;
  } else if (word == "i") {
    state_.chars.italic = on;
  } else if (word == "ul") {
    state_.chars.underline = on;
  } else if (word == "ulnone") {
    state_.chars.underline = false;
  } else if (word == "fs" && hasParam && param > 0) {
    state_.chars.halfPoints = value;
  } else if (word == "plain") {
    // Resets the character style and the font to the default, but not the paragraph style.
    state_.chars = RtfCharStyle{};
    state_.font = defaultFont_;
  } else if (word == "f" && hasParam) {
    (state_.fontTable ? definingFont_ : state_.font) = value;
  } else if (word == "deff" && hasParam) {
    // \deff also sets the current font, so text before any \f uses the default font.
    defaultFont_ = state_.font = value;
  } else if (word == "fmodern") {
    if (state_.fontTable) fonts_[definingFont_].modern = true;
  } else if (word == "fonttbl") {
    // The font table is hidden from the document, but with fontTable set its bytes still reach
    // emitByte's font-name branch.
    state_.fontTable = true;
    state_.hidden = true;
  } else if (word == "pard") {
    state_.para = RtfParagraphStyle{};
  } else if (auto length = kParagraphLengths.find(word); length != kParagraphLengths.end()) {
    // Without a parameter, the length is left unchanged.
    if (hasParam) state_.para.*length->second = value;
  } else if (auto align = kAlignments.find(word); align != kAlignments.end()) {
    state_.para.align = align->second;
  } else if (auto symbol = kSymbols.find(word); symbol != kSymbols.end()) {
    emitCode(symbol->second);
  } else if (isHiddenDestination(word)) {
    hide();
  }
}

// Collects the plain text.
class PlainText : public RtfSink {
 public:
  // Each paragraph end adds one '\n', and styles are dropped.
  std::string out;
  void text(std::string_view utf8, const RtfCharStyle&) override { out += utf8; }
  void paragraphEnd(const RtfParagraphStyle&) override { out += '\n'; }
  void documentEnd(const RtfParagraphStyle&) override {}
};

}  // namespace

// substr is clipped to the input's size, so inputs shorter than five bytes simply do not match.
bool looksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

void readRtf(std::string_view rtf, RtfSink& sink) { RtfReader(rtf, sink).read(); }

std::string rtfToText(std::string_view rtf) {
  PlainText plain;
  readRtf(rtf, plain);
  return plain.out;
}

// "\r\n" and a lone '\r' both become '\n', so each kind of line ending gives a single '\n'.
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
