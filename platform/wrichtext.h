#pragma once
// A rich-text box: text with bold, italic and underlined parts, sizes and colours, one
// paragraph a line, wrapped at the box's width. It shows plain text set by code or a rich
// text (.rtf) document read by the layer's own reader (platform/rtf_reader.h).

#include "platform/wfilepath.h"
#include "platform/wwindow.h"

struct rtf_document;

class WRichTextBox : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::RichTextBox;

  // The text without its formatting, lines separated by CR LF.
  WString text() const override;
  // Plain text, in the box's own font and colour; ChangeEvent follows, as for a text box.
  void set_text(const WString& text) override;
  // Shows the document (the box is emptied first).
  void set_document(const rtf_document& document);
  // Reads an .rtf file into the box; false, leaving the box empty, when the file cannot
  // be read.
  bool load_rtf_file(const WFilePath& file);
  void set_read_only(bool on);
  bool read_only() const;
  // Lines wrap at the box's width (the start), or run on and the box scrolls sideways.
  void set_word_wrap(bool on);
  bool word_wrap() const;
  // The caret, as a character position in text() (a line break counts as its two
  // characters); setting it scrolls it into view.
  int caret_position() const;
  void set_caret_position(int position);

 protected:
  void create_native(const wres::Control& res) override;
};
