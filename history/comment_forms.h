#pragma once
// The comments of the replay: the form that adds them (a text, a sound, a picture or a
// video clip, each recorded as one comment record the moment the user accepts it), the
// text comment form (entry, or viewing a recorded text), and the picture comment form
// (taking a picked picture, or viewing a recorded one), and the video comment form
// (playing a picked or recorded clip over and over).
//
// A media comment records the file's name alone; the replay looks for it in the default
// folder of its kind.

#include <cstdint>

#include "history/comment_forms_base.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

// Comment kinds of the comment record.
enum comment_kind : int { comment_text = 1, comment_picture = 2, comment_sound = 3, comment_video = 4 };

// The longest text a comment takes: its length is kept in two base-250 digits, and the
// forms stop well short of the largest such number.
inline constexpr int comment_text_limit = 32000;

// A sound that cannot start is tried again this many times, this far apart, before the
// user is told.
inline constexpr int sound_start_tries = 10;
inline constexpr int sound_retry_ms = 100;

// The name and extension of a picked file, as a comment records it.
WString comment_file_name(const WFilePath& file);
// The file a recorded comment names, in a default folder (when set): the stored name's own
// name and extension only, so a name from a game file never leads out of that folder.
WFilePath comment_media_path(const WFilePath& default_folder, const WString& stored_name);

// "Wrap Text" as the user left it, and where the text form was left, for the program run.
struct comment_form_memory {
  std::uint8_t wrap_text_choice = 1;
  int left = -1000, top = -1000;
};
extern comment_form_memory comment_forms_memory;

class add_comment_form : public __add_comment_form_Base {
 public:
  bool add_text_comment(WWindow& form, WObject& source, WEventData& event);
  bool add_sound_comment(WWindow& form, WObject& source, WEventData& event);
  bool add_picture_comment(WWindow& form, WObject& source, WEventData& event);
  bool add_video_comment(WWindow& form, WObject& source, WEventData& event);
  bool done_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // The default-to-text step.
  void form_created() override;
};

class comment_text_form : public __comment_text_form_Base {
 public:
  bool accept_text_comment(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool toggle_wrap_text(WWindow& form, WObject& source, WEventData& event);
  bool remember_text_form_position(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // text_comment_open
  void form_created() override;

 private:
  void show_player_picture(int player);
  void remember_position();
  bool viewing_ = false;
};

class comment_pic_form : public __comment_pic_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool pick_again_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // picture_comment_open
  void form_created() override;

 private:
  void fit_comment_picture(const WFilePath& file);
};

class comment_video_form : public __comment_video_form_Base {
 public:
  bool replay_video_clip(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool repick_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // video_comment_open
  void form_created() override;

 private:
  // Opens the clip and plays it; false when the form closed on an error.
  bool open_and_play(const WFilePath& clip);
  void answer(int result);
};

// Runs the text comment form for entry (no parent), as the add-comment form and the
// default-to-text step do.
void run_text_comment_entry();
