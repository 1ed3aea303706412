#pragma once
// The several-line text box (WTextBox made with wres::MultiLine), on a QPlainTextEdit.

#include <QPlainTextEdit>

#include "platform/wcontrols.h"

class MultiLineWidget : public QPlainTextEdit {
 public:
  MultiLineWidget(WTextBox* box, QWidget* parent, bool soft_breaks);

  // The box's text: lines separated by CR LF; the wrap points left out, or given as
  // "\r\r\n" in a box with soft breaks.
  WString box_text() const;
  // Sets the text by code: soft breaks "\r\r\n" go (the box wraps anew), CR LF, a lone CR
  // or a lone LF each break a line.
  void set_box_text(const WString& text);
  int caret_line() const;
  void set_limit(int characters) { limit_ = characters; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void typed();
  // The length of the text as box_text() gives it.
  qsizetype read_length() const;
  WTextBox* box_;
  bool soft_breaks_;
  int limit_ = 0;
  QString before_;  // the text before the user's last change, to refuse typing past the limit
  qsizetype before_length_ = 0;
};

MultiLineWidget* multi_line_widget(const WTextBox& box);
