/*
 * Shows plain text or a parsed RTF document in a Qt text editor and raises ChangeEvent when the
 * user edits it. Text going in and out uses CR LF line breaks, while the editor keeps a single LF,
 * so text() and set_text() convert them and caret positions are counted in the CR LF form. Signals
 * are blocked while the program fills the editor: set_text raises one ChangeEvent itself, and
 * set_document and creation raise none.
 */
#include <algorithm>
#include <fstream>
#include <string>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/files.h"
#include "platform/qt/native.h"
#include "platform/rtf_reader.h"
#include "platform/wrichtext.h"

namespace {

// The tips and comments are a few pages; a larger file is no document of ours.
constexpr std::int64_t largest_document = 4 * 1024 * 1024;

// Returns null when the box has no widget or its widget is not a QTextEdit, and every method below
// then does nothing.
QTextEdit* rich_edit(const WRichTextBox& box) { return qobject_cast<QTextEdit*>(qt_widget(box)); }

}  // namespace

void WRichTextBox::create_native(const wres::Control& res) {
  auto* edit = new QTextEdit(qt_widget_or_null(form()));
  native_->widget = edit;
  // Pasting takes only plain text; formatting comes only through set_document.
  edit->setAcceptRichText(false);
  edit->setReadOnly(res.style & wres::ReadOnly);
  edit->setLineWrapMode(QTextEdit::WidgetWidth);
  edit->setTabChangesFocus(true);
  {
    QSignalBlocker block(edit);
    edit->setPlainText(to_qstring(WString(res.text)));
  }
  QObject::connect(edit, &QTextEdit::textChanged, edit, [this] { raise(ChangeEvent); });
}

WString WRichTextBox::text() const {
  QTextEdit* edit = rich_edit(*this);
  if (!edit) return WString();
  QString plain = edit->toPlainText();
  plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return from_qstring(plain);
}

void WRichTextBox::set_text(const WString& text) {
  QTextEdit* edit = rich_edit(*this);
  if (!edit) return;
  QString plain = to_qstring(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  {
    QSignalBlocker block(edit);
    edit->setPlainText(plain);
  }
  raise(ChangeEvent);
}

void WRichTextBox::set_document(const rtf_document& document) {
  QTextEdit* edit = rich_edit(*this);
  if (!edit) return;
  QSignalBlocker block(edit);
  edit->clear();
  QTextCursor cursor(edit->document());
  const QTextCharFormat plain = cursor.charFormat();
  // The first paragraph reuses the empty block that clear() leaves, so the document does not start
  // with a blank line; every later paragraph opens a new block.
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    const rtf_paragraph& paragraph = document.paragraphs[i];
    QTextBlockFormat block_format;
    block_format.setAlignment(paragraph.align == rtf_paragraph::Center  ? Qt::AlignHCenter
                              : paragraph.align == rtf_paragraph::Right ? Qt::AlignRight
                                                                        : Qt::AlignLeft);
    if (i == 0) cursor.setBlockFormat(block_format);
    else cursor.insertBlock(block_format);
    for (const rtf_run& run : paragraph.runs) {
      // Each run starts from the cursor's default format, so bold, italic and underline are set
      // explicitly rather than carried over from the previous run.
      QTextCharFormat format = plain;
      format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(run.italic);
      format.setFontUnderline(run.underline);
      // The size is stored in half-points, so 24 becomes 12 pt; zero or less keeps the default
      // size.
      if (run.half_points > 0) format.setFontPointSize(run.half_points / 2.0);
      if (run.color) format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
      QString text = to_qstring(run.text);
      // A break inside a run becomes a line separator, so it stays within the same paragraph and
      // keeps that paragraph's alignment.
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, format);
    }
  }
  edit->moveCursor(QTextCursor::Start);
}

bool WRichTextBox::load_rtf_file(const WFilePath& file) {
  // The box is emptied first, so a file that is missing, too large or unreadable leaves it blank.
  set_document(rtf_document{});
  const WFilePath found = wfile::resolve_existing(file);
  const std::int64_t size = wfile::file_size(found);
  if (size < 0 || size > largest_document) return false;
  std::ifstream in(found.native(), std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), size)) return false;
  set_document(read_rtf(bytes));
  return true;
}

void WRichTextBox::set_read_only(bool on) {
  if (QTextEdit* edit = rich_edit(*this)) edit->setReadOnly(on);
}

bool WRichTextBox::read_only() const {
  QTextEdit* edit = rich_edit(*this);
  return edit && edit->isReadOnly();
}

void WRichTextBox::set_word_wrap(bool on) {
  if (QTextEdit* edit = rich_edit(*this)) edit->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

bool WRichTextBox::word_wrap() const {
  QTextEdit* edit = rich_edit(*this);
  return edit && edit->lineWrapMode() != QTextEdit::NoWrap;
}

// The box keeps one character per line break; text() gives two (CR LF), so positions
// are converted by counting the breaks before them.
int WRichTextBox::caret_position() const {
  QTextEdit* edit = rich_edit(*this);
  if (!edit) return 0;
  // For example, with "ab\ncd" and the cursor before 'c' at 3, one break comes before it, so the
  // result is 4, matching "ab\r\ncd".
  const int at = edit->textCursor().position();
  const QString plain = edit->toPlainText();
  return at + static_cast<int>(plain.left(at).count(QLatin1Char('\n')));
}

void WRichTextBox::set_caret_position(int position) {
  QTextEdit* edit = rich_edit(*this);
  if (!edit) return;
  const QString plain = edit->toPlainText();
  // Walks the plain text, spending 2 for each break and 1 for any other character. Position 4 in
  // "ab\r\ncd" lands at 3, before 'c'. Position 3, between CR and LF, overshoots to -1 and also
  // lands after the break; negative positions go to the start.
  int at = 0;
  for (int left = std::max(0, position); at < plain.size() && left > 0; ++at)
    left -= plain[at] == QLatin1Char('\n') ? 2 : 1;
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(at);
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
}
