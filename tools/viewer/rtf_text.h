#pragma once
// The plain text of an RTF document, and the text of a file for the viewer.
#include <string>
#include <string_view>

namespace psview {

// True when the bytes start like an RTF document ("{\rtf").
bool looksLikeRtf(std::string_view bytes);

// The text of an RTF document in UTF-8: groups that hold no text (font and
// colour tables, style sheets, document information, pictures, "\*"
// destinations) are dropped, control words are dropped except those that
// stand for characters (\par and \line end a line, \tab, \'xx in code page
// 1251, \uN with its \ucN replacement characters skipped, escaped braces and
// backslashes, dashes, quotes and bullets). Unbalanced braces are tolerated.
std::string rtfToText(std::string_view rtf);

// The text of a file's bytes in UTF-8: an RTF document's plain text, any
// other file read as code page 1251 text; CR LF and CR become LF.
std::string fileText(std::string_view bytes);

}  // namespace psview
