#include "layout_check.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qttest {

namespace {

using ps::ControlDef;
using ps::ControlKind;

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

enum class Role { Label, Field, Other };

// A part of a label's text as drawn: a line, or a part of a line set apart
// from the rest by two or more blanks.
struct Piece {
  QString text;
  int line;
  int left, right;  // pixels, in the dialog
};

struct Item {
  const ControlDef* def;
  Role role;
  QRect box;              // pixels, in the dialog
  int top, bottom;        // of the drawn text (labels), else of the box
  std::vector<Piece> pieces;  // labels only
  bool cut = false;           // a label whose text is larger than its box
  int container;          // index of the innermost group box holding it, -1: the dialog
};

int centre(int left, int right) { return (left + right) / 2; }

bool overlaps(int a1, int a2, int b1, int b2) { return a1 < b2 && b1 < a2; }

Role roleOf(const ControlDef& c) {
  switch (c.kind) {
    case ControlKind::Static:
      if (c.id >= 0) return Role::Field;  // a value the program shows
      return fromUtf8(c.text).trimmed().isEmpty() ? Role::Other : Role::Label;
    case ControlKind::Edit:
    case ControlKind::List:
    case ControlKind::Scroll:
      return Role::Field;
    case ControlKind::Check:
      return c.text.empty() ? Role::Field : Role::Other;  // a caption labels its own box
    default:
      return Role::Other;
  }
}

// Lays out a label's text in its box as the dialog window draws it.
void layOut(Item& item, const QFont& font) {
  const ControlDef& c = *item.def;
  const QString text = fromUtf8(c.text);
  const bool wrap = ps::qt::wrapsText(c);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  option.setAlignment(c.align == ps::Align::Center  ? Qt::AlignHCenter
                      : c.align == ps::Align::Right ? Qt::AlignRight
                                                    : Qt::AlignLeft);
  QTextLayout layout(text, font);
  layout.setTextOption(option);
  layout.beginLayout();
  double height = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(item.box.width());
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  if (height > item.box.height() + 2) item.cut = true;
  // One line is centred in its box, several start at its top.
  const int y = item.box.top() + (wrap ? 0 : static_cast<int>((item.box.height() - height) / 2));
  item.top = y;
  item.bottom = y + static_cast<int>(height);
  static const QRegularExpression parts(QStringLiteral("\\S+(?: \\S+)*"));
  for (int k = 0; k < layout.lineCount(); ++k) {
    const QTextLine line = layout.lineAt(k);
    const QString lineText = text.mid(line.textStart(), line.textLength());
    for (auto m = parts.globalMatch(lineText); m.hasNext();) {
      const auto part = m.next();
      const int start = line.textStart() + static_cast<int>(part.capturedStart());
      const int end = start + static_cast<int>(part.capturedLength());
      Piece piece{part.captured(), k, item.box.left() + static_cast<int>(line.cursorToX(start)),
                  item.box.left() + static_cast<int>(line.cursorToX(end))};
      if (piece.left < item.box.left() - 1 || piece.right > item.box.right() + 2) item.cut = true;
      item.pieces.push_back(std::move(piece));
    }
  }
}

class Checker {
 public:
  Checker(const ps::DialogDef& def, const ps::qt::DialogMetrics& m) : def_(def), m_(m) {
    QComboBox combo;
    combo.setFont(m.font);
    const int comboHeight = combo.sizeHint().height();
    std::vector<QRect> groups;
    for (const ControlDef& c : def.controls)
      if (c.kind == ControlKind::Group && !c.hidden) groups.push_back(box(c));
    for (const ControlDef& c : def.controls) {
      if (c.hidden || c.kind == ControlKind::Group) continue;
      Item item{&c, roleOf(c), box(c), 0, 0, {}, false, -1};
      // A closed list is as high as the box draws it.
      if (c.kind == ControlKind::List) item.box.setHeight(std::min(item.box.height(), comboHeight));
      item.top = item.box.top();
      item.bottom = item.box.bottom() + 1;
      if (item.role == Role::Label) layOut(item, m.font);
      // The innermost group box that holds the control's centre.
      int area = 0;
      for (std::size_t g = 0; g < groups.size(); ++g) {
        const int a = groups[g].width() * groups[g].height();
        if (groups[g].contains(item.box.center()) && (item.container < 0 || a < area)) {
          item.container = static_cast<int>(g);
          area = a;
        }
      }
      items_.push_back(std::move(item));
    }
  }

  std::vector<std::string> problems() {
    for (const Item& l : items_) {
      if (l.role != Role::Label) continue;
      // Where a text does not fit, its place cannot be judged.
      if (l.cut) {
        report(l, "does not fit its box in this font");
        continue;
      }
      if (const Item* f = rowField(l))
        checkRowLabel(l, *f);
      else
        checkHeading(l);
    }
    return problems_;
  }

 private:
  // Units: a caption at most this far right of a field is that field's
  // row label; a heading stands at most this far above the field it heads.
  static constexpr int kBesideGap = 16;
  static constexpr int kHeadingGap = 16;
  static constexpr int kTolerance = 2;

  QRect box(const ControlDef& c) const { return QRect(m_.px(c.x), m_.py(c.y), m_.px(c.w), m_.py(c.h)); }

  int textLeft(const Item& l) const {
    int x = l.box.right();
    for (const Piece& p : l.pieces) x = std::min(x, p.left);
    return x;
  }
  int textRight(const Item& l) const {
    int x = l.box.left();
    for (const Piece& p : l.pieces) x = std::max(x, p.right);
    return x;
  }

  // The nearest control on the label's own level, in its group, on one
  // side of its text (at most `gap` pixels away).
  const Item* nearestOnLevel(const Item& l, bool right, int gap) const {
    const Item* best = nullptr;
    int bestDistance = gap + 1;
    for (const Item& c : items_) {
      if (&c == &l || c.container != l.container || !overlaps(c.top, c.bottom, l.top, l.bottom)) continue;
      const int distance = right ? c.box.left() - textRight(l) : textLeft(l) - c.box.right();
      if (distance < -1) continue;
      if (distance < bestDistance) {
        best = &c;
        bestDistance = distance;
      }
    }
    return best;
  }

  // The field of a row label: the nearest control right of its text when
  // that is a field, else a field just left of it (a caption after its
  // field). Nothing when the label has no row of its own.
  const Item* rowField(const Item& l) const {
    const Item* right = nearestOnLevel(l, true, 1 << 20);
    if (right && right->role == Role::Field) return right;
    const Item* left = nearestOnLevel(l, false, m_.px(kBesideGap));
    if (left && left->role == Role::Field) return left;
    return nullptr;
  }

  std::string name(const Item& item) const {
    std::string n = ps::controlKindName(item.def->kind);
    if (item.def->id >= 0) {
      n += ' ';
      n += std::to_string(item.def->id);
    }
    n += " \"";
    n += item.def->text;
    n += "\"";
    return n;
  }

  void report(const Item& l, const std::string& what) {
    const std::string font =
        m_.font.family().toStdString() + (m_.font.stretch() > 0 && m_.font.stretch() < 100 ? " condensed" : "");
    problems_.push_back("dialog " + std::to_string(def_.resid) + " (" + font + "): label " +
                        name(l) + " " + what);
  }

  // The one row label checks: it stands beside a single row of fields, its
  // text level with the field next to it.
  void checkRowLabel(const Item& l, const Item& f) {
    int rows = 0;
    const int column = centre(f.box.left(), f.box.right());
    for (const Item& g : items_)
      if (g.role == Role::Field && g.container == l.container && g.box.left() <= column && column <= g.box.right() &&
          overlaps(g.box.top() + m_.py(kTolerance), g.box.bottom() + 1 - m_.py(kTolerance), l.top, l.bottom))
        ++rows;
    if (rows > 1) {
      report(l, "stands beside " + std::to_string(rows) + " rows of fields (" + name(f) +
                    " and below): give each row its own label");
      return;
    }
    const int middle = (l.top + l.bottom) / 2;
    if (middle < f.box.top() || middle > f.box.bottom())
      report(l, "is not level with its field " + name(f));
  }

  // The controls right under a part of a label's text: those of the
  // nearest row below it, at most a heading's distance away, in its group.
  std::vector<const Item*> nearestBelow(const Item& l, const Piece& p) const {
    std::vector<const Item*> below;
    for (const Item& c : items_) {
      if (&c == &l || c.container != l.container || c.box.top() < l.box.bottom() + 1 - m_.py(kTolerance)) continue;
      if (c.box.top() - (l.box.bottom() + 1) > m_.py(kHeadingGap)) continue;
      const bool under = c.role == Role::Label ? overlaps(p.left, p.right, textLeft(c), textRight(c))
                                               : overlaps(p.left, p.right, c.box.left(), c.box.right() + 1);
      if (under) below.push_back(&c);
    }
    if (below.empty()) return below;
    const int nearest = (*std::min_element(below.begin(), below.end(), [](const Item* a, const Item* b) {
                          return a->box.top() < b->box.top();
                        }))->box.top();
    std::erase_if(below, [&](const Item* c) { return c->box.top() > nearest + m_.py(kTolerance); });
    return below;
  }

  static bool allOf(const std::vector<const Item*>& items, Role role) {
    return std::all_of(items.begin(), items.end(), [role](const Item* c) { return c->role == role; });
  }

  // The fields a part of a label's text heads: the nearest row below it when
  // that row is fields, or the fields of the one heading below it. Nothing
  // when it stands over anything else.
  std::optional<std::vector<const Item*>> headed(const Item& l, const Piece& p, int depth = 0) const {
    const std::vector<const Item*> below = nearestBelow(l, p);
    if (below.empty()) return std::nullopt;
    if (allOf(below, Role::Field)) return below;
    // A heading over a heading belongs to the same column.
    if (below.size() != 1 || below[0]->role != Role::Label || depth > 4) return std::nullopt;
    std::vector<const Item*> fields;
    for (const Piece& q : below[0]->pieces) {
      if (!overlaps(p.left, p.right, q.left, q.right)) continue;
      auto more = headed(*below[0], q, depth + 1);
      if (!more) return std::nullopt;
      fields.insert(fields.end(), more->begin(), more->end());
    }
    if (fields.empty()) return std::nullopt;
    return fields;
  }

  void reportTitle(const Item& l, const Piece& p, const std::string& over) {
    report(l, "heads " + over + " with \"" + p.text.toStdString() +
                  "\": one heading per column, or a centred title over them");
  }

  // Checks a label as the column heading of the fields under it, if any.
  void checkHeading(const Item& l) {
    std::vector<std::pair<int, const Item*>> taken;  // (line, field) of each part checked
    for (const Piece& p : l.pieces) {
      const int middle = centre(p.left, p.right);
      // A title over the headings of several columns: where it stands is
      // theirs to say.
      const std::vector<const Item*> below = nearestBelow(l, p);
      if (below.size() > 1 && allOf(below, Role::Label)) continue;
      const auto fields = headed(l, p);
      if (!fields) continue;
      int covered = 0;
      int spanLeft = 1 << 20, spanRight = -1;
      const Item* own = nullptr;
      for (const Item* f : *fields) {
        if (centre(f->box.left(), f->box.right()) >= p.left && centre(f->box.left(), f->box.right()) <= p.right) ++covered;
        spanLeft = std::min(spanLeft, f->box.left());
        spanRight = std::max(spanRight, f->box.right());
        if (middle >= f->box.left() && middle <= f->box.right()) own = f;
      }
      if (covered > 1) {
        // A title over several columns is centred over them.
        if (l.def->align != ps::Align::Center || middle < spanLeft || middle > spanRight)
          reportTitle(l, p, std::to_string(covered) + " columns");
        continue;
      }
      if (!own) {
        report(l, std::string("\"").append(p.text.toStdString()).append("\" is not over its field (") +
                      name(*fields->front()) + "): its centre lies outside every field below it");
        continue;
      }
      for (const auto& [line, f] : taken)
        if (line == p.line && f == own) report(l, "puts two headings over " + name(*own));
      taken.emplace_back(p.line, own);
    }
  }

  const ps::DialogDef& def_;
  const ps::qt::DialogMetrics& m_;
  std::vector<Item> items_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> labelPlacementProblems(const ps::DialogDef& def, const ps::qt::DialogMetrics& metrics) {
  return Checker(def, metrics).problems();
}

}  // namespace qttest

namespace qttest {

int lineEditShortfall(const QLineEdit& edit, const QString& text) {
  // QLineEdit draws its text in the style's contents rectangle less its text
  // margins and a margin of 2 pixels a side. A text wider than that (with
  // the cursor's pixel) is scrolled: part of it is out of sight. (One that
  // fits with room for the font's largest overhangs too is aligned as asked;
  // otherwise it starts at the left, where the window puts a text the
  // program sets.)
  constexpr int kHorizontalMargin = 2;
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QRect contents =
      edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
  const int room = contents.width() - 2 * kHorizontalMargin;
  QTextLayout layout(text, edit.font());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1 << 20);
  layout.endLayout();
  const int need = static_cast<int>(std::lround(line.naturalTextWidth())) + 1;
  return std::max(0, need - room);
}

int labelShortfall(const QLabel& label, const QString& text) {
  const QFontMetrics fm(label.font());
  const QRect r = label.contentsRect();
  const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
  const QRect need = fm.boundingRect(QRect(r.x(), r.y(), r.width(), 100000), flags, text.trimmed());
  if (need.height() > r.height() + 2) return std::max(1, need.width() - r.width());
  return std::max(0, need.width() - r.width());
}

}  // namespace qttest
