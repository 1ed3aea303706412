#pragma once
// Printing: the default printer's page, the print-job dialog, and the canvas that draws on
// a printer.
//
// A printer without a system printer behind it prints into PDF files, one file a document,
// each under a name not taken yet in its folder ("Printout.pdf", "Printout (2).pdf", ...),
// so that no printout replaces an earlier one.

#include <memory>
#include <optional>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wfilepath.h"
#include "platform/wgraphics.h"
#include "platform/wstring.h"

class WBitmap;
class WWindow;

// A sheet of paper and its margins, in thousandths of an inch.
struct WPageGeometry {
  int paper_width = 0, paper_height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const WPageGeometry&, const WPageGeometry&) = default;
};

// The default printer's paper and margins, as its settings give them, without showing
// anything; nothing when they cannot be had.
std::optional<WPageGeometry> default_page_geometry();

// The printer a canvas draws on: a system printer, or PDF files in a folder.
struct WPrinterTarget {
  WString printer;       // the system printer's name; empty: PDF files
  WFilePath pdf_folder;  // where the PDF files go
  int resolution = 300;  // dots per inch of the PDF pages
  WPageGeometry page;    // the PDF pages' paper and margins
};

// What the user chose in the print-job dialog.
struct WPrintJobChoice {
  int from_page = 1, to_page = 1;
  int copies = 1;
  bool to_file = false;  // the "Print to file" box: the caller saves instead of printing
  friend bool operator==(const WPrintJobChoice&, const WPrintJobChoice&) = default;
};

// The print-job dialog: the printer the pages go to, the range of pages, the copies and the
// print-to-file box. It offers pages min_page to max_page and starts with the range set.
class WPrintJobDialog : public WObject {
 public:
  void set_title(const WString& title) { title_ = title; }
  void set_page_limits(int min_page, int max_page) { min_ = min_page, max_ = max_page; }
  void set_range(int from_page, int to_page) { from_ = from_page, to_ = to_page; }
  // The printer shown as the one the pages go to.
  void set_printer_name(const WString& name) { printer_name_ = name; }

  // Runs the dialog modally; true when the user pressed OK, the choice then in choice().
  bool show(WWindow* owner);
  const WPrintJobChoice& choice() const { return choice_; }

  const WString& title() const { return title_; }
  int min_page() const { return min_; }
  int max_page() const { return max_; }
  int from_page() const { return from_; }
  int to_page() const { return to_; }
  const WString& printer_name() const { return printer_name_; }

 private:
  WString title_, printer_name_;
  int min_ = 1, max_ = 1, from_ = 1, to_ = 1;
  WPrintJobChoice choice_;
};

// One thing done on a printer canvas, as the canvas reports it to the driver.
struct WPrintOp {
  enum Kind { StartDocument, StartPage, EndPage, EndDocument, Text, Line, Fill, Stretch };
  Kind kind = Text;
  WString text;     // a document's name, or the text drawn
  WString font;     // the text's font
  WPoint at, to;    // the text's point; a line's two ends
  WRect rect;       // the rectangle filled, or the stretch's target
  WRect from;       // the stretch's source rectangle
  WColor color;     // the fill's colour, the line's colour
  int width = 0;    // the line's pen width
};

// A canvas on a printer, in the printer's device pixels from the top-left corner of the
// page's printable area. A document holds pages; each document is a print job of its own.
// Fonts take on the printer the pixel height they have on the screen: a "36.Courier New"
// line is 48 device pixels high whatever the printer's resolution.
class WPrinterCanvas {
 public:
  WPrinterCanvas();
  ~WPrinterCanvas();
  WPrinterCanvas(const WPrinterCanvas&) = delete;
  WPrinterCanvas& operator=(const WPrinterCanvas&) = delete;

  // Binds the canvas to the default printer (the driver's); false when there is none to
  // print on. A document still open is ended first.
  bool bind_default_printer();
  bool bind(const WPrinterTarget& target);
  bool bound() const;
  const WPrinterTarget& target() const;
  // The name the printer goes by: the system printer's, or "PDF file" and the folder.
  WString printer_name() const;

  // The printable area in device pixels, and the resolution in dots per inch.
  WSize page_size() const;
  int resolution() const;

  // False when the printer refused (and nothing was started).
  bool start_document(const WString& name);
  bool start_page();
  bool end_page();
  bool end_document();
  bool in_document() const;
  // The PDF files written by the documents since the canvas was bound.
  int documents_done() const;

  void set_font(const WString& descriptor);
  const WString& font() const;
  void set_pen(const WPen& pen);
  void text(int x, int y, const WString& text);
  void line(WPoint from, WPoint to);
  void fill_rect(const WRect& rect, WColor color);
  // Each target pixel takes the nearest source pixel.
  void stretch(const WRect& to, const WBitmap& from, const WRect& from_rect);

  struct Native;

 private:
  std::unique_ptr<Native> native_;
};
