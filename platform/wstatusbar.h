#pragma once
// A status bar along the foot of a form: a row of parts with a text each, and a size
// grip at its right end. While the user is in the form's menus, the hint of the item
// under the pointer shows over the whole bar instead; the parts come back when the
// menus close.

#include <vector>

#include "platform/wwindow.h"

class WStatusBar : public WWindow {
 public:
  WStatusBar();
  ~WStatusBar() override;

  // Creates the bar at the foot of the form and makes it the form's status bar: the
  // client area keeps its size and its coordinates, and ends above the bar (the window
  // grows by it). False when the bar or the form's status bar exists already.
  bool create(WFormWindow& form, bool size_grip = true);
  WFormWindow* form() const;

  // The parts by their right edges, in pixels from the bar's left end, left to right;
  // -1 reaches to the bar's right end. No edges: one part over the whole bar. A part
  // that stays keeps its text.
  void set_parts(const std::vector<int>& right_edges);
  int part_count() const { return static_cast<int>(texts_.size()); }
  const std::vector<int>& part_edges() const { return edges_; }
  // Where a part shows, in the bar's pixels.
  WRect part_rect(int part) const;

  // The text of a part; nothing for a part the bar does not have.
  void set_text(int part, const WString& text);
  WString text(int part) const;
  // The first part's.
  WString text() const override { return text(0); }
  void set_text(const WString& text) override { set_text(0, text); }

  // The menu hint showing over the parts, if one does.
  bool showing_hint() const { return showing_hint_; }
  const WString& hint() const { return hint_; }
  // Shows a hint over the parts (an empty one too: the parts hide while a menu is open);
  // end_hint brings the parts back.
  void show_hint(const WString& hint);
  void end_hint();
  // Whether a hint shows whole: its text, in the bar's font, within the width the hint has
  // now (the bar's, but for the size grip and the hint's frame).
  bool hint_fits(const WString& hint) const;

 private:
  void lay_out();

  std::weak_ptr<void> form_alive_;
  WFormWindow* form_ = nullptr;
  std::vector<int> edges_{-1};
  std::vector<WString> texts_{WString()};
  WString hint_;
  bool showing_hint_ = false;
};
