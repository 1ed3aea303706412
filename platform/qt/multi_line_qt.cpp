/*
 * The several-line text box on a QPlainTextEdit: text set by code comes in with CR LF, lone CR or
 * lone LF and is stored as LF paragraphs; text read back gives CR LF, plus "\r\r\n" at each wrap
 * point when soft breaks are on. typed() keeps before_ and before_length_ as the last accepted
 * text and puts that text back when typing passes the limit, and set_box_text makes a text set by
 * code the new one to fall back to. Focus and left-button events become the box's events.
 */
#include "platform/qt/multi_line_qt.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/qt/native.h"

namespace {

// The text as a box with soft breaks reads it: "\r\n" between its paragraphs, "\r\r\n" where
// a paragraph wraps onto the next line. Each paragraph is laid out at the box's width first
// when it is not yet (the box lays out only what it shows).
QString text_with_soft_breaks(const QPlainTextEdit* edit) {
  QTextDocument* doc = edit->document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  const bool wraps = edit->lineWrapMode() != QPlainTextEdit::NoWrap;
  QString out;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (block != doc->begin()) out += QStringLiteral("\r\n");
    const QString text = block.text();
    // Called only for its side effect: it lays the block out at the box's width, so lineCount()
    // below counts the wrapped lines.
    if (wraps) layout->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (!wraps || !lines || lines->lineCount() <= 1) {
      out += text;
      continue;
    }
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      if (i > 0) out += QStringLiteral("\r\r\n");
      out += text.mid(line.textStart(), line.textLength());
    }
  }
  return out;
}

}  // namespace

MultiLineWidget::MultiLineWidget(WTextBox* box, QWidget* parent, bool soft_breaks)
    : QPlainTextEdit(parent), box_(box), soft_breaks_(soft_breaks) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { typed(); });
}

qsizetype MultiLineWidget::read_length() const {
  if (soft_breaks_) return text_with_soft_breaks(this).size();
  const QString plain = toPlainText();
  // box_text() turns each LF into CR LF, so every line break counts twice: "ab\ncd" is 5
  // characters here and reads as 6.
  return plain.size() + plain.count(QLatin1Char('\n'));
}

void MultiLineWidget::typed() {
  const QString now = toPlainText();
  const qsizetype length = read_length();
  // Only a change that makes the text longer is refused, so deleting still works in a box already
  // over its limit (say, after the limit was lowered).
  if (limit_ > 0 && length > limit_ && length > before_length_) {
    // Refused as a full box refuses a key: the text and the caret stay as they were.
    const int caret = std::min<int>(textCursor().position(), static_cast<int>(before_.size()));
    // Keeps setPlainText from calling typed() again through textChanged.
    QSignalBlocker block(this);
    setPlainText(before_);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::max(0, caret - static_cast<int>(now.size() - before_.size())));
    setTextCursor(cursor);
    return;
  }
  before_ = now;
  before_length_ = length;
  // A handler of UpdateEvent may destroy the box; the weak pointer tells whether ChangeEvent still
  // has a box to go to.
  std::weak_ptr<void> alive = box_->lifetime();
  box_->raise(UpdateEvent);
  if (!alive.expired()) box_->raise(ChangeEvent);
}

WString MultiLineWidget::box_text() const {
  if (soft_breaks_) return from_qstring(text_with_soft_breaks(this));
  QString plain = toPlainText();
  plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return from_qstring(plain);
}

void MultiLineWidget::set_box_text(const WString& text) {
  QString plain = to_qstring(text);
  // Soft breaks go first: otherwise the steps below would turn "\r\r\n" into "\n\n", an empty
  // paragraph instead of a wrap.
  if (soft_breaks_) plain.remove(QStringLiteral("\r\r\n"));
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QSignalBlocker block(this);
  setPlainText(plain);
  before_ = plain;
  // The length of the text set by code becomes the length that later typing is compared against.
  before_length_ = read_length();
}

int MultiLineWidget::caret_line() const {
  const QTextCursor cursor = textCursor();
  const QTextBlock caret_block = cursor.block();
  int line = 0;
  // Lines of a block not laid out yet (a hidden box) count as one.
  auto lines_of = [](const QTextBlock& block) {
    const QTextLayout* layout = block.layout();
    return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
  };
  for (QTextBlock block = document()->firstBlock(); block.isValid() && block != caret_block; block = block.next())
    line += lines_of(block);
  if (const QTextLayout* layout = caret_block.layout(); layout && layout->lineCount() > 0) {
    const QTextLine at = layout->lineForTextPosition(cursor.positionInBlock());
    // When no line holds the position, the caret counts as being on the block's last line; the
    // result counts lines from 1.
    line += at.isValid() ? at.lineNumber() : layout->lineCount() - 1;
  }
  return line + 1;
}

void MultiLineWidget::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  box_->raise(GotFocusEvent);
}

void MultiLineWidget::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  box_->raise(LostFocusEvent);
}

void MultiLineWidget::mousePressEvent(QMouseEvent* event) {
  std::weak_ptr<void> alive = box_->lifetime();
  QPlainTextEdit::mousePressEvent(event);
  // The base handler can give the widget the focus, and the GotFocusEvent that raises may end the
  // box.
  if (alive.expired() || event->button() != Qt::LeftButton) return;
  WEventData data = mouse_data(event);
  data.id = LeftButtonDownEvent;
  box_->raise(LeftButtonDownEvent, data);
}

void MultiLineWidget::mouseReleaseEvent(QMouseEvent* event) {
  std::weak_ptr<void> alive = box_->lifetime();
  QPlainTextEdit::mouseReleaseEvent(event);
  if (alive.expired() || event->button() != Qt::LeftButton) return;
  WEventData data = mouse_data(event);
  data.id = LeftButtonUpEvent;
  box_->raise(LeftButtonUpEvent, data);
}

MultiLineWidget* multi_line_widget(const WTextBox& box) { return dynamic_cast<MultiLineWidget*>(qt_widget(box)); }
