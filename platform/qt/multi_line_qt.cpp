#include "platform/qt/multi_line_qt.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/qt/native.h"

namespace {

// The length as the box's text counts it: a line break is CR LF, two characters.
qsizetype counted_length(const QString& plain) { return plain.size() + plain.count(QLatin1Char('\n')); }

}  // namespace

MultiLineWidget::MultiLineWidget(WTextBox* box, QWidget* parent) : QPlainTextEdit(parent), box_(box) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { typed(); });
}

void MultiLineWidget::typed() {
  const QString now = toPlainText();
  if (limit_ > 0 && counted_length(now) > limit_ && counted_length(now) > counted_length(before_)) {
    // Refused as a full box refuses a key: the text and the caret stay as they were.
    const int caret = std::min<int>(textCursor().position(), static_cast<int>(before_.size()));
    QSignalBlocker block(this);
    setPlainText(before_);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::max(0, caret - static_cast<int>(now.size() - before_.size())));
    setTextCursor(cursor);
    return;
  }
  before_ = now;
  std::weak_ptr<void> alive = box_->lifetime();
  box_->raise(UpdateEvent);
  if (!alive.expired()) box_->raise(ChangeEvent);
}

WString MultiLineWidget::box_text() const {
  QString plain = toPlainText();
  plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return from_qstring(plain);
}

void MultiLineWidget::set_box_text(const WString& text) {
  QString plain = to_qstring(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QSignalBlocker block(this);
  setPlainText(plain);
  before_ = plain;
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
