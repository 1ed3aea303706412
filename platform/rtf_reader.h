#pragma once
// A reader of the small part of rich text format (RTF) that the program's own documents
// use: groups, paragraphs and line breaks, tabs, bold, italic and underline, font sizes,
// colours from the colour table, left, centred and right paragraphs, and characters as
// \'hh or \uN. Everything else is skipped: font tables, style sheets, document
// information, pictures and every destination marked \*. Whatever the bytes, the reader
// ends with what it could read; it never fails.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/wcolor.h"
#include "platform/wstring.h"

struct rtf_run {
  WString text;  // Windows-1252
  bool bold = false, italic = false, underline = false;
  int half_points = 0;          // font size in half points; 0: the box's own
  std::optional<WColor> color;  // none: the box's own
  friend bool operator==(const rtf_run&, const rtf_run&) = default;
};

struct rtf_paragraph {
  enum Align { Left, Center, Right };
  Align align = Left;
  std::vector<rtf_run> runs;
  WString text() const;  // the runs' texts together
};

struct rtf_document {
  std::vector<rtf_paragraph> paragraphs;
  WString text() const;  // the paragraphs' texts, one line each
};

rtf_document read_rtf(std::string_view bytes);
