// Printing on QPrinter: the default printer's page, and the canvas. Each document is a
// print job of its own (a QPainter begun and ended on a fresh QPrinter); without a system
// printer the jobs become PDF files.
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

#include "platform/driver.h"
#include "platform/qt/native_gui.h"
#include "platform/wbitmap.h"
#include "platform/wprinter.h"

namespace {

// The resolution every printer is asked to print at: the printouts place their lines and
// pictures in device pixels laid out for it.
constexpr int printer_resolution = 300;

// A page layout in thousandths of an inch.
WPageGeometry geometry_of(const QPageLayout& layout) {
  // Each length is rounded to the nearest thousandth of an inch; for example, 8.5 in of paper
  // becomes 8500 and a 0.25 in margin becomes 250. The margins come from the layout in the same
  // unit, so a caller can tell the printable area apart from the whole sheet.
  const QRectF paper = layout.fullRect(QPageLayout::Inch);
  const QMarginsF margins = layout.margins(QPageLayout::Inch);
  auto thousandths = [](qreal inches) { return static_cast<int>(inches * 1000.0 + 0.5); };
  return {thousandths(paper.width()), thousandths(paper.height()), thousandths(margins.left()),
          thousandths(margins.top()),  thousandths(margins.right()), thousandths(margins.bottom())};
}

// The PDF pages of a printer-less machine: the paper the locale uses, Qt's margins.
QPageLayout pdf_layout() {
  // A throwaway printer is switched to PDF output only to read the layout Qt gives it by default.
  // No painter is begun on it, so it never writes a file.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  return printer.pageLayout();
}

// The resolution is clamped to at least 1 because a target may carry zero or a negative value. The
// page is replaced only when both paper sides are positive; otherwise Qt's default PDF layout
// stays. Lengths go back from thousandths to inches, so 8500 becomes 8.5 in, and ExactMatch keeps
// that size instead of snapping it to a named paper size.
void set_pdf_page(QPrinter& printer, const WPrinterTarget& target) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(std::max(target.resolution, 1));
  const WPageGeometry& g = target.page;
  if (g.paper_width > 0 && g.paper_height > 0) {
    const QPageSize size(QSizeF(g.paper_width / 1000.0, g.paper_height / 1000.0), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    const QMarginsF margins(g.left / 1000.0, g.top / 1000.0, g.right / 1000.0, g.bottom / 1000.0);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Inch));
  }
}

// A file of the folder named after the document that does not exist yet.
QString free_pdf_name(const WFilePath& folder, const WString& document) {
  // A '/' is turned into '-' so that the document name cannot point into a subfolder, and a blank
  // name becomes "Printout". Taken names are skipped in order: "Report.pdf", then "Report
  // (2).pdf", then "Report (3).pdf", and so on.
  QString base = to_qstring(document).trimmed();
  base.replace('/', '-');
  if (base.isEmpty()) base = QStringLiteral("Printout");
  const QDir dir(qt_path(folder));
  QString name = dir.filePath(base + ".pdf");
  for (int n = 2; QFileInfo::exists(name); ++n) name = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
  return name;
}

// Builds the record of one canvas operation that is handed to the driver; the callers fill in any
// further fields themselves.
WPrintOp print_op(WPrintOp::Kind kind, const WString& text = WString(), const WString& font = WString()) {
  WPrintOp op;
  op.kind = kind;
  op.text = text;
  op.font = font;
  return op;
}

}  // namespace

std::optional<WPageGeometry> default_page_geometry() { return ui_driver().page_geometry(); }

// With no default printer, the PDF layout is returned. When a default printer exists but Qt cannot
// open it, the result is nullopt.
std::optional<WPageGeometry> UiDriver::page_geometry() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return geometry_of(pdf_layout());
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return std::nullopt;
  return geometry_of(printer.pageLayout());
}

// Both branches return a target. For a system printer, only the printer's name is filled in.
// Otherwise the PDF folder is the Documents location, or the home folder when that location is
// blank or absent, and the page comes from the PDF layout.
std::optional<WPrinterTarget> UiDriver::default_printer() {
  WPrinterTarget target;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) {
    target.printer = from_qstring(info.printerName());
    return target;
  }
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  target.pdf_folder.set_folder(path_text(folder.toStdString()));
  target.page = geometry_of(pdf_layout());
  return target;
}

// A document is open exactly while printer is non-null. documents counts the documents that ended
// successfully since the last bind.
struct WPrinterCanvas::Native {
  std::optional<WPrinterTarget> target;
  std::unique_ptr<QPrinter> printer;  // the job of the open document
  QPainter painter;
  bool first_page = true;
  int documents = 0;
  WString font = "System";
  WPen pen;

  // A printer set up as the target says, for one job.
  std::unique_ptr<QPrinter> make_printer(const WString& document) const {
    std::unique_ptr<QPrinter> p;
    if (target->printer.empty()) {
      p = std::make_unique<QPrinter>(QPrinter::HighResolution);
      set_pdf_page(*p, *target);
      p->setOutputFileName(free_pdf_name(target->pdf_folder, document));
    } else {
      const QPrinterInfo info = QPrinterInfo::printerInfo(to_qstring(target->printer));
      p = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                        : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      p->setResolution(printer_resolution);
    }
    p->setDocName(to_qstring(document));
    // Without full-page mode, the painter's origin is the top-left of the printable area inside
    // the margins.
    p->setFullPage(false);
    return p;
  }

  // Every canvas operation is passed on to the driver as well, whether or not anything was
  // painted.
  void report(WPrintOp op) const { ui_driver().printed(op); }
};

WPrinterCanvas::WPrinterCanvas() : native_(std::make_unique<Native>()) {}
// Finishes any open job, so its printout or PDF file is completed.
WPrinterCanvas::~WPrinterCanvas() {
  if (in_document()) end_document();
}

// When there is no default printer, the canvas ends up unbound, and any open document is ended
// first.
bool WPrinterCanvas::bind_default_printer() {
  const std::optional<WPrinterTarget> printer = ui_driver().default_printer();
  if (!printer) {
    if (in_document()) end_document();
    native_->target.reset();
    return false;
  }
  return bind(*printer);
}

// Rebinding ends an open document and restarts the documents_done count from zero.
bool WPrinterCanvas::bind(const WPrinterTarget& target) {
  if (in_document()) end_document();
  native_->target = target;
  native_->documents = 0;
  return true;
}

bool WPrinterCanvas::bound() const { return native_->target.has_value(); }

// An unbound canvas returns one shared empty target.
const WPrinterTarget& WPrinterCanvas::target() const {
  static const WPrinterTarget none;
  return native_->target ? *native_->target : none;
}

WString WPrinterCanvas::printer_name() const {
  if (!bound()) return WString();
  if (!native_->target->printer.empty()) return native_->target->printer;
  return "PDF file in " + native_->target->pdf_folder.shown();
}

WSize WPrinterCanvas::page_size() const {
  if (!bound()) return {};
  // With no job open, a probe printer is built only to measure the page. Its size is the printable
  // rectangle in device pixels; for example, 8.5 in paper with 0.25 in side margins at 300 dpi
  // gives 8 × 300 = 2400 pixels.
  const std::unique_ptr<QPrinter> probe = native_->printer ? nullptr : native_->make_printer("Printout");
  QPrinter& p = native_->printer ? *native_->printer : *probe;
  const QRect page = p.pageLayout().paintRectPixels(p.resolution());
  return {page.width(), page.height()};
}

int WPrinterCanvas::resolution() const {
  if (!bound()) return 0;
  if (native_->printer) return native_->printer->resolution();
  return native_->make_printer("Printout")->resolution();
}

// Fails when the canvas is unbound or a document is already open. If the painter cannot begin, the
// printer is dropped so in_document() stays false.
bool WPrinterCanvas::start_document(const WString& name) {
  if (!bound() || in_document()) return false;
  native_->printer = native_->make_printer(name);
  if (!native_->painter.begin(native_->printer.get())) {
    native_->printer.reset();
    return false;
  }
  // Smoothing is turned off so that lines and pictures land on the exact device pixels they were
  // laid out for.
  native_->painter.setRenderHint(QPainter::Antialiasing, false);
  native_->painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  native_->first_page = true;
  native_->report(print_op(WPrintOp::StartDocument, name));
  return true;
}

bool WPrinterCanvas::start_page() {
  if (!in_document()) return false;
  // The job begins on its first page; every later one is a new sheet.
  if (!native_->first_page && !native_->printer->newPage()) return false;
  native_->first_page = false;
  native_->report(print_op(WPrintOp::StartPage));
  return true;
}

// Only reported: the sheet is finished by the next newPage() or by ending the document.
bool WPrinterCanvas::end_page() {
  if (!in_document()) return false;
  native_->report(print_op(WPrintOp::EndPage));
  return true;
}

bool WPrinterCanvas::end_document() {
  if (!in_document()) return false;
  // The printer is released even when ending fails, so the document is always closed. Only a
  // successful end is counted, but EndDocument is reported either way.
  const bool ended = native_->painter.end();
  native_->printer.reset();
  if (ended) ++native_->documents;
  native_->report(print_op(WPrintOp::EndDocument));
  return ended;
}

bool WPrinterCanvas::in_document() const { return native_->printer != nullptr; }
int WPrinterCanvas::documents_done() const { return native_->documents; }

void WPrinterCanvas::set_font(const WString& descriptor) { native_->font = descriptor; }
const WString& WPrinterCanvas::font() const { return native_->font; }
void WPrinterCanvas::set_pen(const WPen& pen) { native_->pen = pen; }

// Text is always black and ignores the pen. The huge rectangle has its top-left corner at (x, y),
// so single-line text is neither wrapped nor clipped.
void WPrinterCanvas::text(int x, int y, const WString& text) {
  if (!in_document()) return;
  QPainter& p = native_->painter;
  QFont font = qt_font(native_->font);
  p.setFont(font);
  p.setPen(Qt::black);
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(QRect(x, y, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, to_qstring(text));
  WPrintOp op = print_op(WPrintOp::Text, text, native_->font);
  op.at = {x, y};
  native_->report(op);
}

void WPrinterCanvas::line(WPoint from, WPoint to) {
  if (!in_document()) return;
  const WPen& pen = native_->pen;
  if (pen.draws()) {
    QPen qpen(qt_color(pen.color));
    // A zero-width pen still paints 1 pixel wide, and flat caps keep the line from reaching past
    // its end points.
    qpen.setWidth(std::max(pen.width, 1));
    qpen.setCapStyle(Qt::FlatCap);
    native_->painter.setPen(qpen);
    native_->painter.drawLine(from.x, from.y, to.x, to.y);
  }
  // The op is reported even when the pen draws nothing, and it carries the pen's own width rather
  // than the painted one.
  WPrintOp op = print_op(WPrintOp::Line);
  op.at = from;
  op.to = to;
  op.color = pen.color;
  op.width = pen.width;
  native_->report(op);
}

void WPrinterCanvas::fill_rect(const WRect& rect, WColor color) {
  if (!in_document()) return;
  native_->painter.fillRect(QRect(rect.left, rect.top, rect.width, rect.height), qt_color(color));
  WPrintOp op = print_op(WPrintOp::Fill);
  op.rect = rect;
  op.color = color;
  native_->report(op);
}

void WPrinterCanvas::stretch(const WRect& to, const WBitmap& from, const WRect& from_rect) {
  if (!in_document()) return;
  // Nothing is painted for an empty bitmap or a rectangle with no area, but the Stretch op is
  // still reported.
  if (!from.empty() && to.width > 0 && to.height > 0 && from_rect.width > 0 && from_rect.height > 0)
    native_->painter.drawImage(QRect(to.left, to.top, to.width, to.height), qt_image(from),
                               QRect(from_rect.left, from_rect.top, from_rect.width, from_rect.height));
  WPrintOp op = print_op(WPrintOp::Stretch);
  op.rect = to;
  op.from = from_rect;
  native_->report(op);
}
