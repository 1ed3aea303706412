// The status bar: a widget of our own, as its parts stand at right edges the program
// gives in pixels, which Qt's status bar does not place. Each part is a sunken label; a
// hint covers them all while the form's menus are open.
#include <QLabel>
#include <QSizeGrip>

#include "platform/qt/native.h"
#include "platform/wstatusbar.h"

namespace {

class StatusBarWidget : public QWidget {
 public:
  StatusBarWidget(WStatusBar* bar, bool size_grip) : bar_(bar), alive_(bar->lifetime()) {
    setObjectName("status_bar");
    setFont(qt_font("8.MS Sans Serif"));
    hint_ = new QLabel(this);
    hint_->setObjectName("hint");
    hint_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    hint_->hide();
    if (size_grip) {
      grip_ = new QSizeGrip(this);
      grip_->setObjectName("size_grip");
    }
  }

  QSize sizeHint() const override {
    // A line of the bar's font in a sunken frame, with a little room above and below.
    return QSize(100, fontMetrics().height() + 8);
  }

  QLabel* hint() const { return hint_; }
  // The pixels the hint's text has: the label's inside, less the indent the label keeps
  // from its frame (Qt's own when none is set), taken at both ends.
  int hint_room() const {
    int indent = hint_->indent();
    if (indent < 0) indent = hint_->frameWidth() > 0 ? hint_->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return hint_->contentsRect().width() - 2 * (hint_->margin() + indent);
  }
  QSizeGrip* grip() const { return grip_; }
  std::vector<QLabel*>& parts() { return parts_; }

  // The parts as the edges put them. The last part gives way to the size grip.
  void lay_out() {
    if (alive_.expired()) return;
    const int h = height();
    const int grip = grip_ ? std::min(h, grip_->sizeHint().width()) : 0;
    if (grip_) grip_->setGeometry(width() - grip, h - grip, grip, grip);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      WRect r = bar_->part_rect(static_cast<int>(i));
      if (i + 1 == parts_.size() && r.right() > width() - grip) r.width = std::max(0, width() - grip - r.left);
      parts_[i]->setGeometry(r.left, r.top, r.width, r.height);
    }
    hint_->setGeometry(0, 0, std::max(0, width() - grip), h);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    lay_out();
  }

 private:
  WStatusBar* bar_;
  std::weak_ptr<void> alive_;
  QLabel* hint_;
  QSizeGrip* grip_ = nullptr;
  std::vector<QLabel*> parts_;
};

StatusBarWidget* bar_widget(const WStatusBar& bar) { return dynamic_cast<StatusBarWidget*>(qt_widget(bar)); }

}  // namespace

WStatusBar::WStatusBar() = default;

WStatusBar::~WStatusBar() {
  if (WFormWindow* f = form()) {
    if (f->status_bar_ == this) f->status_bar_ = nullptr;
    unhost_form_bar(*f, qt_widget(*this));
  }
}

bool WStatusBar::create(WFormWindow& form, bool size_grip) {
  if (qt_widget(*this) || form.form_status_bar() || !qt_widget(form)) return false;
  auto* widget = new StatusBarWidget(this, size_grip);
  native_->widget = widget;
  form_ = &form;
  form_alive_ = form.lifetime();
  form.status_bar_ = this;
  set_parts({});
  host_form_bar(form, widget, false);
  return true;
}

WFormWindow* WStatusBar::form() const { return form_alive_.expired() ? nullptr : form_; }

void WStatusBar::set_parts(const std::vector<int>& right_edges) {
  edges_ = right_edges.empty() ? std::vector<int>{-1} : right_edges;
  texts_.resize(edges_.size());
  StatusBarWidget* widget = bar_widget(*this);
  if (!widget) return;
  auto& parts = widget->parts();
  while (parts.size() > edges_.size()) {
    delete parts.back();
    parts.pop_back();
  }
  while (parts.size() < edges_.size()) {
    auto* part = new QLabel(widget);
    part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    part->setVisible(!showing_hint_);
    parts.push_back(part);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->setText(display_text(texts_[i]));
  widget->lay_out();
}

WRect WStatusBar::part_rect(int part) const {
  if (part < 0 || part >= part_count()) return {};
  QWidget* w = qt_widget(*this);
  const int width = w ? w->width() : 0, height = w ? w->height() : 0;
  auto edge = [&](int i) { return edges_[i] < 0 ? width : std::min(edges_[i], width); };
  const int left = part == 0 ? 0 : edge(part - 1);
  return WRect{left, 0, std::max(0, edge(part) - left), height};
}

void WStatusBar::set_text(int part, const WString& text) {
  if (part < 0 || part >= part_count()) return;
  texts_[part] = text;
  if (StatusBarWidget* widget = bar_widget(*this)) widget->parts()[part]->setText(display_text(text));
}

WString WStatusBar::text(int part) const {
  return part >= 0 && part < part_count() ? texts_[part] : WString();
}

void WStatusBar::show_hint(const WString& hint) {
  hint_ = hint;
  showing_hint_ = true;
  StatusBarWidget* widget = bar_widget(*this);
  if (!widget) return;
  widget->hint()->setText(display_text(hint));
  for (QLabel* part : widget->parts()) part->hide();
  widget->hint()->show();
}

void WStatusBar::end_hint() {
  hint_ = WString();
  showing_hint_ = false;
  StatusBarWidget* widget = bar_widget(*this);
  if (!widget) return;
  widget->hint()->hide();
  for (QLabel* part : widget->parts()) part->show();
}

bool WStatusBar::hint_fits(const WString& hint) const {
  StatusBarWidget* widget = bar_widget(*this);
  if (!widget) return true;  // no bar on the screen cuts nothing
  return widget->hint()->fontMetrics().horizontalAdvance(display_text(hint)) <= widget->hint_room();
}
