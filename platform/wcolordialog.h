#pragma once
// The platform's standard colour dialog.

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wstring.h"

class WWindow;

class WColorDialog : public WObject {
 public:
  void set_title(const WString& title) { title_ = title; }
  // The colour the dialog starts at; after an OK, the colour chosen.
  void set_color(WColor color) { color_ = color; }
  WColor color() const { return color_.valid ? color_ : WColor(0, 0, 0); }
  // Offers only colours the screen shows without dithering.
  void set_solid_only(bool on) { solid_only_ = on; }
  // Opens with the part for custom colours already shown.
  void set_full_open(bool on) { full_open_ = on; }

  // Runs the dialog modally; true when the user chose a colour with OK.
  bool show(WWindow* owner);

  const WString& title() const { return title_; }
  bool solid_only() const { return solid_only_; }
  bool full_open() const { return full_open_; }

 private:
  WString title_;
  WColor color_;
  bool solid_only_ = false;
  bool full_open_ = false;
};
