#pragma once
// The text of an RTF document, plain or with its look (bold, sizes, indents),
// and the text of a file for the viewer.
#include <string>
#include <string_view>

namespace psview {

// How a stretch of text is drawn.
struct RtfCharStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool fixedPitch = false;  // a "modern" (typewriter) font of the font table
  int halfPoints = 24;      // the font size in half points

  bool operator==(const RtfCharStyle&) const = default;
};

// How a paragraph is set; lengths in twips (a twentieth of a point).
struct RtfParagraphStyle {
  enum class Align { Left, Center, Right, Justify };
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;  // of the first line, from the left indent (negative: hanging)
  int spaceBefore = 0;
  int spaceAfter = 0;
  Align align = Align::Left;

  bool operator==(const RtfParagraphStyle&) const = default;
};

// Receives a document's content in order.
class RtfSink {
 public:
  virtual ~RtfSink() = default;
  // Text in UTF-8 drawn in one style; '\t' is a tab, '\n' a line break
  // inside the paragraph.
  virtual void text(std::string_view utf8, const RtfCharStyle& style) = 0;
  // The paragraph written so far ends; `style` is how it is set.
  virtual void paragraphEnd(const RtfParagraphStyle& style) = 0;
  // The document ends; `style` is how its last, unended paragraph is set.
  virtual void documentEnd(const RtfParagraphStyle& style) = 0;
};

// True when the bytes start like an RTF document ("{\rtf").
bool looksLikeRtf(std::string_view bytes);

// Reads an RTF document: groups that hold no text (font and colour tables,
// style sheets, document information, pictures, "\*" destinations) are
// dropped, control words are dropped except those that stand for characters
// (\par and \line, \tab, \'xx in code page 1251, \uN with its \ucN
// replacement characters skipped, escaped braces and backslashes, dashes,
// quotes and bullets) and those that set bold, italic, underline, the font
// size, a typewriter font, indents, spacing and alignment. Unbalanced braces
// are tolerated.
void readRtf(std::string_view rtf, RtfSink& sink);

// The plain text of an RTF document in UTF-8: every paragraph ends with a
// line end.
std::string rtfToText(std::string_view rtf);

// The text of a file's bytes in UTF-8: an RTF document's plain text, any
// other file read as code page 1251 text; CR LF and CR become LF.
std::string fileText(std::string_view bytes);

}  // namespace psview
