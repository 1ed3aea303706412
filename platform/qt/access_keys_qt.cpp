// Access keys: Alt with a character works the form's control whose caption marks that
// character with "&", and otherwise does nothing. It never types: a text box, the edit
// field of a combo box, a grid's cell editor keep their text whatever Alt and a letter
// the user presses, reaching for a menu or not.
#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>

#include "platform/qt/native.h"

QChar marked_character(const QString& caption) {
  for (qsizetype at = caption.indexOf('&'); at >= 0 && at + 1 < caption.size(); at = caption.indexOf('&', at + 2)) {
    const QChar next = caption[at + 1];
    if (next == QChar('&')) continue;
    return next.isSpace() ? QChar() : next;
  }
  return QChar();
}

namespace {

// The caption of a control that can carry an access key, as its widget shows it; empty
// for any other; a label only where its form's table marked one.
QString access_caption(const QWidget* w) {
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  if (auto* label = qobject_cast<const QLabel*>(w); label && label->property(label_marks_access_key).toBool())
    return label->text();
  return QString();
}

}  // namespace

void leave_access_key_to_form(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setShortcut(QKeySequence());
}

bool alt_character(const QKeyEvent* key) {
  // Ctrl with Alt is AltGr on some keyboards, which types "@" or "\u20AC": that is typing.
  const Qt::KeyboardModifiers held = key->modifiers();
  if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier))) return false;
  const QString text = key->text();
  return !text.isEmpty() && text[0].isPrint();
}

QWidget* access_key_control(const WFormWindow& form, QChar typed, const QWidget* focus) {
  const QWidget* window = qt_widget_or_null(&form);
  if (!window || typed.isNull()) return nullptr;
  const std::vector<WControl*> controls = form.controls();
  // The search starts after the control that has the focus and goes round, so that two
  // controls marking one letter are reached in turn.
  std::size_t start = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const QWidget* w = qt_widget_or_null(controls[i]);
    if (w && focus && (w == focus || w->isAncestorOf(focus))) start = i + 1;
  }
  const QString wanted = QString(typed).toCaseFolded();
  for (std::size_t n = 0; n < controls.size(); ++n) {
    QWidget* w = qt_widget_or_null(controls[(start + n) % controls.size()]);
    if (!w || !w->isEnabled() || !w->isVisibleTo(window)) continue;
    const QChar marked = marked_character(access_caption(w));
    if (!marked.isNull() && QString(marked).toCaseFolded() == wanted) return w;
  }
  return nullptr;
}

void press_access_key(QWidget* control) {
  if (!control) return;
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // As a click with the mouse: a button that takes the focus on a click takes it, then
    // it is pressed, a check box turns over, an option button is chosen. Losing the focus
    // may have run handlers that greyed or closed something.
    QPointer<QAbstractButton> alive(button);
    if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::ShortcutFocusReason);
    if (alive && alive->isEnabled() && alive->isVisible()) alive->click();
    return;
  }
  // A label or a group box: the focus goes to the next control of the tab order that
  // takes it (a text box so reached has its text selected, as by Tab).
  QWidget* window = control->window();
  for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain())
    if (w != window && w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
        w->isVisibleTo(window)) {
      w->setFocus(Qt::ShortcutFocusReason);
      return;
    }
}
