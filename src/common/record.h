#pragma once
// The record writer: every file line and every number shown in a dialog is
// built from Fortran-style fields.
//   F(w,d): fixed point, w wide, d decimals, right-aligned; w asterisks when
//           the number does not fit (the leading "0" of |x| < 1 is dropped
//           first when that makes it fit). An exact half rounds away from
//           zero; a negative number that rounds to zero has no sign; with
//           d = 0 the decimal point is still written ("3.").
//   I(w):   integer, right-aligned; w asterisks when it does not fit.
//   A(w):   text, right-aligned when shorter, cut to its first w characters
//           when longer (characters, not bytes: texts are UTF-8).
//   X(n):   n blanks.
// A free-format line (FreeLine) starts with one blank; texts follow each
// other without separator, numbers (integers in decimal, reals as %.15G)
// are set off by one blank.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace ps {

std::string formatF(double value, int width, int decimals);
std::string formatI(std::int64_t value, int width);
std::string formatA(std::string_view text, int width);

// Number of characters of a UTF-8 text.
std::size_t utf8Length(std::string_view text);

// A text left-adjusted the way a number reaches a dialog through FieldText:
// leading blanks removed, cut to 50 characters, trailing blanks dropped.
std::string fieldText(std::string_view text);

class Record {
 public:
  Record& A(std::string_view text, int width) { line_ += formatA(text, width); return *this; }
  Record& A(std::string_view text) { line_ += text; return *this; }
  Record& I(std::int64_t value, int width) { line_ += formatI(value, width); return *this; }
  Record& F(double value, int width, int decimals) { line_ += formatF(value, width, decimals); return *this; }
  Record& X(int n) { line_.append(n > 0 ? n : 0, ' '); return *this; }
  const std::string& str() const { return line_; }
  operator const std::string&() const { return line_; }

 private:
  std::string line_;
};

// A free-format line: one blank, then its items. Texts that follow each
// other are joined without separator; a number is set off from its
// neighbours by one blank. A line without items is empty.
class FreeLine {
 public:
  FreeLine() = default;
  FreeLine& operator<<(std::string_view text) { separate(true); line_ += text; return *this; }
  FreeLine& operator<<(const char* text) { return *this << std::string_view(text); }
  FreeLine& operator<<(const std::string& text) { return *this << std::string_view(text); }
  FreeLine& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // A logical is written T or F.
  FreeLine& operator<<(bool value) { separate(false); line_ += value ? 'T' : 'F'; return *this; }
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FreeLine& operator<<(T value) { separate(false); line_ += std::to_string(value); return *this; }
  FreeLine& operator<<(double value);
  const std::string& str() const { return line_; }
  operator const std::string&() const { return line_; }

 private:
  void separate(bool text);
  std::string line_;
  int items_ = 0;
  bool lastText_ = false;
};

}  // namespace ps
