#pragma once
// The several-line text box (WTextBox made with wres::MultiLine), on a QPlainTextEdit.

#include <QPlainTextEdit>

#include "platform/wcontrols.h"

class MultiLineWidget : public QPlainTextEdit {
 public:
  MultiLineWidget(WTextBox* box, QWidget* parent);

  // The box's text: lines separated by CR LF, wrap points left out.
  WString box_text() const;
  // Sets the text by code: CR LF, a lone CR or a lone LF each break a line.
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
  WTextBox* box_;
  int limit_ = 0;
  QString before_;  // the text before the user's last change, to refuse typing past the limit
};

MultiLineWidget* multi_line_widget(const WTextBox& box);
