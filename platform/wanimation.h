#pragma once
// The animation control: shows a video clip (.AVI) centred in its rectangle, played once
// from its first frame to its last; AnimationStopEvent follows when the clip has ended.

#include "platform/wfilepath.h"
#include "platform/wwindow.h"

class WAnimation : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::Animation;

  ~WAnimation() override;
  // Opens the clip; false when it is missing or no clip the control can show.
  bool open(const WFilePath& clip);
  // Plays the open clip once; false when there is none or it cannot play.
  bool play();
  void stop();
  void close();
  bool is_open() const { return open_; }

 protected:
  void create_native(const wres::Control& res) override;

 private:
  bool open_ = false;
};

// Whether the file begins as an .AVI clip does ("RIFF", a length, "AVI "): the only clips
// the control takes.
bool avi_clip_header(const WFilePath& file);
