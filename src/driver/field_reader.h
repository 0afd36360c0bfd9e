#pragma once
// The one field reader of every settings dialog: what "РАСЧЕТ" reads back
// from its dialog, control by control, and the rules a value must meet.
//
// An intake is a table of rows {control id, field, name}:
//
//   FieldReader r(dialog);
//   r.read({{kAccuracy, &s.accuracy, "точность", 1, 1000}});            // WholeField
//   r.read({{kBet, &s.bet, "Bet", Sign::Positive},                      // NumberField
//           {kMaxPayout, &s.maxPayout, "максимальная выплата (антэ)", Sign::Positive}});
//   r.read({{kWriteFiles, &s.writeFiles}});                              // CheckField
//   const int item = r.item(kBoxesFrom);                                 // a list's item
//   if (s.minBet > s.maxBet) r.refuse("Maximum Bet", "меньше, чем Mininum Bet");
//   return r.message();                                                  // "" or the refusal
//
// Rules, the same for every dialog:
//   - A number is typed with '.' or ',' as the decimal sign, an optional
//     exponent, blanks around it (common/number_reader.h). A list of numbers
//     is read by the text of its selected item, like a typed number.
//   - A whole number is a number without a fraction ("5", "5,0", "1e3"; not
//     "5.5"), within the field's range.
//   - An amount of antes (a pay, a cost, a loss, a stake) is at most
//     kLargestAmount in size: a larger one is a typing error, and would make
//     the figures overflow. A field may take less (NumberField::largest). Its sign rule says whether it may be negative or
//     zero: pays keep their sign ("-1" is a rule of the bonus calculator);
//     a cost or a loss typed as a positive number may not be negative; a Bet
//     or a maximum payout must be above 0.
//   - The first error wins: its message is kept, later ones are dropped (the
//     later fields are still read). A field that fails keeps its old value;
//     nothing is computed anyway.
//   - One message style: «Поле «NAME»: PROBLEM. Расчет не выполнен.» (a side
//     dialog closes it with its own consequence), with at most the first 40
//     characters of a bad text quoted.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ps {

class Dialog;

// Whether an amount may be negative or zero.
enum class Sign {
  Any,          // a pay
  NotNegative,  // a cost, a loss typed as a positive number
  Positive,     // a Bet, a maximum payout
};

// The largest amount of antes a field takes.
inline constexpr double kLargestAmount = 1e6;

// A number field (64-bit float): control id, target, name in messages, sign
// rule and the largest size it takes (a game whose model holds only up to a
// smaller amount gives that; the refusal names it).
struct NumberField {
  NumberField(int id, double* field, std::string name, Sign sign = Sign::Any, double largest = kLargestAmount)
      : id(id), field(field), name(std::move(name)), sign(sign), largest(largest) {}
  int id;
  double* field;
  std::string name;
  Sign sign;
  double largest;
};

// A whole-number field in min..max: control id, target, name, range.
struct WholeField {
  WholeField(int id, int* field, std::string name, int min, int max)
      : id(id), field(field), name(std::move(name)), min(min), max(max) {}
  int id;
  int* field;
  std::string name;
  int min;
  int max;
};

// A check box: a flag, or a number 1 checked, 0 not (for a setting that
// also takes other values).
struct CheckField {
  CheckField(int id, bool* flag) : id(id), flag(flag) {}
  CheckField(int id, int* number) : id(id), number(number) {}
  int id;
  bool* flag = nullptr;
  int* number = nullptr;
};

class FieldReader {
 public:
  // `consequence` closes every message: what the refusal means.
  explicit FieldReader(const Dialog& dialog, std::string_view consequence = kNotComputed)
      : dialog_(dialog), consequence_(consequence) {}
  static constexpr std::string_view kNotComputed = "Расчет не выполнен.";

  void read(const NumberField& field);
  void read(const WholeField& field);
  void read(const CheckField& field);
  void read(std::initializer_list<NumberField> fields) {
    for (const NumberField& f : fields) read(f);
  }
  void read(std::initializer_list<WholeField> fields) {
    for (const WholeField& f : fields) read(f);
  }
  void read(std::initializer_list<CheckField> fields) {
    for (const CheckField& f : fields) read(f);
  }
  // The selected item of a list, 1-based; 0 when nothing is selected or the
  // dialog has no such list.
  int item(int id) const;
  // A check box as 1 or 0.
  int check(int id) const;

  // A rule of the caller's own, worded like the reader's: "Поле «name»:
  // problem. Расчет не выполнен." (first error wins).
  void refuse(std::string_view name, std::string_view problem);
  // A refusal that names no single field: "text Расчет не выполнен."
  void refuseAll(std::string_view text);

  bool ok() const { return message_.empty(); }
  // Empty, or the message of the first error.
  const std::string& message() const { return message_; }

 private:
  // The field's text; false when the dialog has no such control.
  bool text(int id, std::string& text) const;
  const Dialog& dialog_;
  std::string consequence_;
  std::string message_;
};

// A text as a message quotes it: «...», at most its first 40 characters.
std::string quotedText(std::string_view text);

// "Поле «name»: problem. Расчет не выполнен." (or another consequence)
std::string fieldMessage(std::string_view name, std::string_view problem,
                         std::string_view consequence = FieldReader::kNotComputed);

}  // namespace ps
