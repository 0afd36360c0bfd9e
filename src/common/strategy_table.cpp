/*
 * Builds fixed-width text tables as lists of lines. writeTable writes the title as free-format
 * lines, then a header of column numbers when header fields exist, then each row the filter keeps.
 * Header and rows start with their label fields, joined through the record writer.
 */
#include "common/strategy_table.h"

#include "common/record.h"

namespace ps {

TableField intField(long long value, int width) { return {formatI(value, width), width}; }

bool RowFilter::keeps(std::span<const int> codes) const {
  long long sum = 0;
  for (int c : codes) sum += c;
  switch (rule) {
    case Rule::SumAbove: return sum > limit;
    // The size is widened to long long before multiplying; e.g. limit 3 with 7 codes keeps a row
    // only when its sum is below 21.
    case Rule::SumBelowPerColumn: return sum < limit * static_cast<long long>(codes.size());
    case Rule::All: break;
  }
  return true;
}

void freeLine(TextLines& out, std::string_view text) {
  std::string line;
  if (!text.empty()) {
    line.reserve(text.size() + 1);
    line += ' ';
    line += text;
  }
  out.push_back(std::move(line));
}

std::string tableLine(std::span<const TableField> fields) {
  Record r;
  for (const TableField& f : fields) r.A(f.text, f.width);
  return r.str();
}

std::string tableHeader(const TableLayout& table) {
  std::string line = tableLine(table.header);
  for (int c = 0; c < table.columns; ++c) line += formatI(c, table.columnWidth);
  return line;
}

std::string tableRow(const TableLayout& table, const TableRow& row) {
  std::string line = tableLine(row.label);
  for (int c = 0; c < table.columns; ++c) {
    // A given cell text wins; otherwise the layout's format of the code, and a blank field when
    // neither exists.
    const std::string text = c < static_cast<int>(row.cells.size()) ? row.cells[c]
                             : table.format && c < static_cast<int>(row.codes.size()) ? table.format(row.codes[c])
                                                                                      : std::string();
    line += formatA(text, table.cellWidth);
  }
  return line;
}

int writeTable(TextLines& out, const TableLayout& table) {
  for (const std::string& t : table.title) freeLine(out, t);
  if (!table.header.empty()) out.push_back(tableHeader(table));
  int written = 0;
  for (const TableRow& row : table.rows) {
    // Skipped rows are not counted in the returned total.
    if (!table.filter.keeps(row.codes)) continue;
    out.push_back(tableRow(table, row));
    ++written;
  }
  return written;
}

std::string twoCharCount(int value, int low, int dash) {
  // With low 0 and dash 10: 7 gives "7 ", 10 and -1 give "- ".
  if (value < low || value >= dash) return "- ";
  std::string s = std::to_string(value);
  if (s.size() < 2) s += ' ';
  return s;
}

}  // namespace ps
