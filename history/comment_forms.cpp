// Adding comments, and the text and picture comment forms.
#include "history/comment_forms.h"

#include <optional>

#include "data/history_records.h"
#include "data/players.h"
#include "data/preferences.h"
#include "files/player_pictures.h"
#include "history/history_services.h"
#include "platform/files.h"
#include "platform/wapp.h"
#include "platform/wbitmap.h"
#include "platform/wfiledialog.h"
#include "platform/wmedia.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"

// Holds the forms for adding a comment to the history, either as typed text or as a chosen sound,
// bitmap or video clip, and for showing such comments again. Adding starts in add_comment_form:
// text goes through comment_text_form, and a media pick goes through add_media_comment, which asks
// the user to confirm by sound replay, comment_pic_form or comment_video_form. Inputs reach a form
// through the shared dialog_result, dialog_text and dialog_arg before create_form is called. The
// answer comes back in dialog_arg: 0 means pick again, 1 means take it, -1 means none.
// comment_forms_memory keeps the text form's wrap choice and position between openings.
comment_form_memory comment_forms_memory;

namespace {

// A picture larger than this (64 MB once decoded) is refused before it is decoded.
constexpr std::uint64_t largest_comment_picture = std::uint64_t{4096} * 4096;

// Leaves the form's own color when no back color has been set.
void apply_back_color(WFormWindow& form) {
  if (form_back_color.valid) form.set_back_color(form_back_color);
}

// The file picker of a media comment: its title, first filter and default folder.
std::optional<WFilePath> pick_media_file(WWindow* owner, const WString& title, const WString& filter,
                                         const WString& pattern, const WFilePath& folder) {
  // An empty folder leaves the dialog's start folder unset. A non-empty one starts the dialog in
  // the folder of that path. "All Files" is added second, so the given kind is the first filter
  // offered.
  WFileDialog dialog(WFileDialog::Open);
  dialog.set_title(title);
  if (!folder.empty()) dialog.set_start_folder(folder.directory());
  dialog.add_filter(filter, pattern);
  dialog.add_filter("All Files (*.*)", "*.*");
  dialog.set_ok_text("Select");
  // Returns no path when the user closes or cancels the dialog.
  if (!dialog.show(owner)) return std::nullopt;
  return WFilePath(dialog.path());
}

// An empty default folder becomes the picked file's folder for the rest of the run.
void fill_default_folder(WFilePath& folder, const WFilePath& picked) {
  // A folder that is already set is never replaced, so only the first picked file sets it.
  if (!folder.empty()) return;
  folder.set_folder(picked.directory());
}

// Plays the preview to its end; tried again while it cannot start, a bounded number of
// times (a sound that can never start would otherwise hold the program for ever).
bool play_preview(const WFilePath& file) {
  // No pause comes before the first try. With three tries, it goes play, wait, play, wait, play.
  // Zero tries give false without playing.
  for (int t = 0; t < sound_start_tries; ++t) {
    if (t > 0) pause_ms(sound_retry_ms);
    if (play_sound_sync(file)) return true;
  }
  return false;
}

// Asks for a media file until the user takes one, recorded as a comment of the kind (its
// folder becomes the default folder when none is set), or cancels. preview(picked) shows
// or plays the file and gives the user's answer: 0 to pick again, 1 to take it, any other
// to take none.
template <class Preview>
void add_media_comment(WWindow* owner, comment_kind kind, const WString& title, const WString& filter,
                       const WString& pattern, WFilePath& folder, Preview preview) {
  for (;;) {
    const std::optional<WFilePath> picked = pick_media_file(owner, title, filter, pattern, folder);
    // A cancelled picker ends the loop, and nothing is recorded.
    if (!picked) return;
    const int answer = preview(*picked);
    if (answer == 0) continue;
    // The folder is filled only when record_comment reports success. An answer other than 0 or 1
    // ends the loop without recording.
    if (answer == 1 && record_comment(kind, comment_file_name(*picked))) fill_default_folder(folder, *picked);
    return;
  }
}

// Shows a picked picture or clip in its form, opened for adding: the user's answer.
template <class Form>
int answer_in_form(WWindow* owner, const WFilePath& picked) {
  // dialog_result of 1 opens the form in adding mode, and dialog_text carries the picked path. The
  // answer is read from dialog_arg as soon as create_form returns, so it is whatever the form last
  // set there.
  dialog_result = 1;
  dialog_text = picked.text();
  Form form;
  form.create_form(owner);
  return dialog_arg;
}

}  // namespace

WString comment_file_name(const WFilePath& file) { return file.file_name(); }

// Any folder part of the stored name is dropped, and only its file name is kept. For example, a
// stored "old/a.bmp" with the default folder set to a pictures path gives that path's directory
// joined with "a.bmp". With no default folder, the result is just "a.bmp".
WFilePath comment_media_path(const WFilePath& default_folder, const WString& stored_name) {
  const WString name = WFilePath(stored_name).file_name();
  if (default_folder.empty()) return WFilePath(name);
  WFilePath path;
  path.set_folder(default_folder.directory());
  path.set_file_name(name);
  return path;
}

void run_text_comment_entry() {
  // An empty comment_in_view makes comment_text_form open for entering rather than viewing.
  comment_in_view = WString();
  comment_text_form form;
  form.create_form(nullptr);
}

// ---- add_comment_form ---------------------------------------------------------------

void add_comment_form::connect_control_events(bool connect) {
  // Each kind can be started from either its button or its picture button, because both are wired
  // to the same handler.
  for (WObject* source : std::initializer_list<WObject*>{add_text_button, pictbttn_1})
    wire(connect, *source, ClickEvent, &add_comment_form::add_text_comment);
  for (WObject* source : std::initializer_list<WObject*>{sound_button, pictbttn_3})
    wire(connect, *source, ClickEvent, &add_comment_form::add_sound_comment);
  for (WObject* source : std::initializer_list<WObject*>{picture_button, pictbttn_2})
    wire(connect, *source, ClickEvent, &add_comment_form::add_picture_comment);
  for (WObject* source : std::initializer_list<WObject*>{video_button, pictbttn_4})
    wire(connect, *source, ClickEvent, &add_comment_form::add_video_comment);
  wire(connect, *done_button, ClickEvent, &add_comment_form::done_click);
}

void add_comment_form::form_created() {
  apply_back_color(*this);
  // When text is the default kind, the text form runs at once and this form closes without being
  // used.
  if (default_comment_to_text) {
    run_text_comment_entry();
    close_window();
  }
}

bool add_comment_form::add_text_comment(WWindow&, WObject&, WEventData&) {
  run_text_comment_entry();
  return true;
}

bool add_comment_form::add_sound_comment(WWindow&, WObject&, WEventData&) {
  add_media_comment(this, comment_sound, "Select Sound File (.WAV) for Comment", "Sound Files (*.WAV)", "*.WAV",
                    default_paths.sounds_folder, [this](const WFilePath& picked) {
                      // A sound that cannot be played is reported, but the user is still asked
                      // whether to take it.
                      if (!play_preview(picked))
                        WMessageBox::show(this, "The sound could not be played: " + picked.shown_file_name(),
                                          "Sound Error", WMessageBox::OK | WMessageBox::Information);
                      const int answer =
                          WMessageBox::show(this, "Is this sound OK? (select NO to pick again)", "Confim Sound",
                                            WMessageBox::YesNoCancel | WMessageBox::Question);
                      // No maps to 0 (pick again), Yes to 1 (take it), and Cancel or any other
                      // reply to -1.
                      return answer == WMessageBox::IdNo ? 0 : answer == WMessageBox::IdYes ? 1 : -1;
                    });
  return true;
}

bool add_comment_form::add_picture_comment(WWindow&, WObject&, WEventData&) {
  add_media_comment(this, comment_picture, "Select Picture (.BMP) for Comment", "Bitmap Pictures (*.BMP)", "*.BMP",
                    default_paths.pictures_folder,
                    [](const WFilePath& picked) { return answer_in_form<comment_pic_form>(nullptr, picked); });
  return true;
}

bool add_comment_form::add_video_comment(WWindow&, WObject&, WEventData&) {
  add_media_comment(this, comment_video, "Select Video Clip (.AVI) for Comment", "Video Clips (*.AVI)", "*.AVI",
                    default_paths.video_clips_folder, [this](const WFilePath& picked) {
                      // The video form reads dialog_arg as the player whose name goes in its
                      // title.
                      dialog_arg = current_player;
                      return answer_in_form<comment_video_form>(this, picked);
                    });
  return true;
}

bool add_comment_form::done_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

// ---- comment_text_form --------------------------------------------------------------

void comment_text_form::connect_control_events(bool connect) {
  wire(connect, *cb_1, ClickEvent, &comment_text_form::accept_text_comment);
  wire(connect, *cb_2, ClickEvent, &comment_text_form::cancel_click);
  wire(connect, *checkbox_1, ClickEvent, &comment_text_form::toggle_wrap_text);
  wire(connect, *this, CloseEvent, &comment_text_form::remember_text_form_position);
}

void comment_text_form::form_created() {
  // A non-empty comment_in_view means an existing comment is being shown, and it is read-only.
  viewing_ = !comment_in_view.empty();
  checkbox_1->set_checked(comment_forms_memory.wrap_text_choice != 0);
  for (WRichTextBox* box : {enter_text_box, enter_text_box_wr, rtb_1, rtb_2}) box->set_text(WString());
  // A left or top of -1000 means no position has been kept, so the form stays where it opens.
  if (comment_forms_memory.left != -1000 && comment_forms_memory.top != -1000)
    move_to(comment_forms_memory.left, comment_forms_memory.top);

  // The picture box is set to 70 high. All four text boxes are stacked 80 below its top and made
  // 150 high, so whichever one is shown sits in the same place.
  const WRect pic = pictb_1->rect();
  pictb_1->move(pic.left, pic.top, pic.width, 70);
  pictb_1->show();
  const WRect box = rtb_1->rect();
  for (WRichTextBox* b : {rtb_1, rtb_2, enter_text_box, enter_text_box_wr}) b->move(box.left, pic.top + 80, box.width, 150);
  const WRect l = label->rect();
  label->move(l.left, l.top, l.width, l.height + 50);
  apply_back_color(*this);
  // Every box starts hidden and disabled. The branches below then show just the one that matches
  // the mode and the wrap choice: rtb_2 or enter_text_box_wr when checked, rtb_1 or enter_text_box
  // otherwise.
  for (WRichTextBox* b : {rtb_1, rtb_2, enter_text_box, enter_text_box_wr}) {
    b->hide();
    b->disable();
  }

  if (viewing_) {
    label_1->set_text("Highlight a text selection and use Ctrl-C to Copy or Ctrl-X to Cut.");
    // When viewing, dialog_result names the comment's writer. by_nobody hides the picture and
    // leaves the label's text as it was.
    if (dialog_result != records::comment::by_nobody) {
      label->set_text("Comment from " + player_name(dialog_result) + " player:");
      show_player_picture(dialog_result);
    } else {
      pictb_1->hide();
    }
    WRichTextBox* shown = checkbox_1->checked() ? rtb_2 : rtb_1;
    for (WRichTextBox* b : {rtb_1, rtb_2}) {
      b->set_read_only(true);
      b->set_back_color(tool_tip_background);
    }
    shown->show();
    shown->enable();
    shown->set_text(comment_in_view);
    // Cancel is removed, so OK is the only way out when viewing, and Enter presses it.
    cb_2->disable();
    cb_2->hide();
    set_default_button(cb_1);
    cb_1->set_focus();
  } else {
    label_1->set_text(
        "Highlight a text selection and use Ctrl-C to Copy or Ctrl-X to Cut.    Use Ctrl-V to Paste.   Use Ctrl-Z to "
        "Undo.");
    WRichTextBox* shown = checkbox_1->checked() ? enter_text_box_wr : enter_text_box;
    shown->show();
    shown->enable();
    shown->set_focus();
    shown->set_caret_position(0);
    // Enter starts a new line in the box.
    set_default_button(nullptr);
    show_player_picture(current_player);
  }
}

void comment_text_form::show_player_picture(int player) {
  // The box stays hidden when the number is outside 0 to 249 or when no bitmap comes back.
  pictb_1->hide();
  // Only a player of the game has a picture; the writer's is shown (the built-in one when
  // he has none).
  if (player < 0 || player > 249) return;
  const WSize fit = pictb_1->client_size();
  const WBitmap picture = player_picture_bitmap(player, fit.width, fit.height);
  if (picture.empty()) return;
  pictb_1->set_picture(picture);
  pictb_1->show();
}

bool comment_text_form::accept_text_comment(WWindow&, WObject&, WEventData&) {
  if (!viewing_) {
    // The text comes from whichever entry box is shown, so the wrap choice does not change what is
    // saved.
    const WString text = enter_text_box->visible() ? enter_text_box->text() : enter_text_box_wr->text();
    if (text.length() > static_cast<std::size_t>(comment_text_limit)) {
      WMessageBox::show(this,
                        WString::format("A comment holds at most %d characters; this one has %d.  Shorten it and click "
                                        "OK again.",
                                        comment_text_limit, static_cast<int>(text.length())),
                        "Comment Too Long", WMessageBox::OK | WMessageBox::Exclamation);
      // A text that is too long keeps the form open with the text in place, so the user can
      // shorten it.
      return true;
    }
    // When viewing, nothing is recorded, and OK only closes the form.
    record_comment(comment_text, text);
  }
  remember_position();
  close_window();
  return true;
}

bool comment_text_form::cancel_click(WWindow&, WObject&, WEventData&) {
  remember_position();
  close_window();
  return true;
}

bool comment_text_form::toggle_wrap_text(WWindow&, WObject&, WEventData&) {
  // Moves the text from the shown box to its pair. In the entry boxes the caret is also kept at
  // the same place, so typing goes on where it stopped.
  auto swap = [](WRichTextBox* from, WRichTextBox* to, bool caret) {
    const int at = from->caret_position();
    to->set_text(from->text());
    from->hide();
    from->disable();
    to->show();
    to->enable();
    if (caret) {
      to->set_focus();
      to->set_caret_position(at);
    }
  };
  // The viewing pair is checked first. If neither viewing box is shown, the form is entering, and
  // the entry pair is swapped.
  if (rtb_1->visible()) swap(rtb_1, rtb_2, false);
  else if (rtb_2->visible()) swap(rtb_2, rtb_1, false);
  else if (enter_text_box_wr->visible()) swap(enter_text_box_wr, enter_text_box, true);
  else swap(enter_text_box, enter_text_box_wr, true);
  // The choice is saved at once, so the next form opens with the same wrap setting.
  comment_forms_memory.wrap_text_choice = checkbox_1->checked() ? 1 : 0;
  return true;
}

bool comment_text_form::remember_text_form_position(WWindow&, WObject&, WEventData&) {
  remember_position();
  return false;
}

void comment_text_form::remember_position() {
  const WRect r = rect();
  comment_forms_memory.left = r.left;
  comment_forms_memory.top = r.top;
}

// ---- comment_pic_form ---------------------------------------------------------------

void comment_pic_form::connect_control_events(bool connect) {
  wire(connect, *ok_button, ClickEvent, &comment_pic_form::ok_click);
  wire(connect, *cancel, ClickEvent, &comment_pic_form::cancel_click);
  wire(connect, *pick_again, ClickEvent, &comment_pic_form::pick_again_click);
}

void comment_pic_form::form_created() {
  apply_back_color(*this);
  // Any non-zero dialog_result means adding. dialog_arg is read before it is overwritten, because
  // when viewing it holds the player to name in the title.
  const bool adding = dialog_result != 0;
  const int viewer = dialog_arg;
  // Closed by its close box, the form answers Cancel.
  dialog_arg = -1;
  WFilePath file;
  if (adding) {
    file = WFilePath(dialog_text);
  } else {
    // When viewing, only OK is left, since there is nothing to pick again or cancel.
    for (WCommandButton* b : {pick_again, cancel}) {
      b->disable();
      b->hide();
    }
    file = comment_media_path(default_paths.pictures_folder, dialog_text);
  }
  // A picture that cannot be shown (gone, unreadable, of no size) is looked for as a
  // missing one.
  WBitmap picture;
  // Loops until a usable picture loads or the user cancels the search. Cancelling closes the form
  // with the -1 answer already set. The prompt always names the first file, from dialog_text, even
  // after other picks have failed.
  for (;;) {
    file = wfile::resolve_existing(file);
    if (wfile::exists(file) && picture.load_bounded(file, largest_comment_picture) == WBitmap::Load::loaded &&
        picture.width() > 0 && picture.height() > 0)
      break;
    const std::optional<WFilePath> found =
        pick_media_file(this, WFilePath(dialog_text).shown() + " Not Found.  You may search or Cancel.", "Bitmap Pictures (*.BMP)",
                        "*.BMP", default_paths.pictures_folder);
    if (!found) {
      close_window();
      return;
    }
    file = *found;
    // A picture found by search sets the pictures folder when none is set yet.
    fill_default_folder(default_paths.pictures_folder, file);
  }
  const WSize box = pictb_1->client_size();
  pictb_1->set_picture(picture_scaled_to_fit(picture, box.width, box.height));
  WString who;
  // When adding, the writer is the current player. A visitor, or a number above 249, is titled
  // "Visitor".
  if (adding) who = !logged_on_as_player() || current_player > 249 ? WString("Visitor") : player_name(current_player);
  else who = player_name(viewer);
  set_text(who + " Player Picture Comment");
}

bool comment_pic_form::ok_click(WWindow&, WObject&, WEventData&) {
  dialog_arg = 1;
  close_window();
  return true;
}

bool comment_pic_form::cancel_click(WWindow&, WObject&, WEventData&) {
  dialog_arg = -1;
  close_window();
  return true;
}

bool comment_pic_form::pick_again_click(WWindow&, WObject&, WEventData&) {
  dialog_arg = 0;
  close_window();
  return true;
}

// ---- comment_video_form -------------------------------------------------------------

void comment_video_form::connect_control_events(bool connect) {
  wire(connect, *anim_1, AnimationStopEvent, &comment_video_form::replay_video_clip);
  wire(connect, *ok_button, ClickEvent, &comment_video_form::ok_click);
  wire(connect, *cancel_button, ClickEvent, &comment_video_form::cancel_click);
  wire(connect, *repick_button, ClickEvent, &comment_video_form::repick_click);
}

void comment_video_form::form_created() {
  apply_back_color(*this);
  const int player = dialog_arg;
  // Only numbers from 0 to 249 put a player's name in the title.
  set_text(player >= 0 && player <= 249 ? player_name(player) + " Player Comment - Video Clip"
                                        : WString("Comment - Video Clip"));
  // Closed by its close box, the form answers Cancel.
  dialog_arg = -1;
  WFilePath clip;
  // Only a dialog_result of exactly 1 means adding. When viewing, Cancel and Pick Again are
  // removed, and OK, renamed Stop, ends the showing.
  if (dialog_result == 1) {
    clip = WFilePath(dialog_text);
  } else {
    for (WCommandButton* b : {repick_button, cancel_button}) {
      b->disable();
      b->hide();
    }
    ok_button->set_text("Stop");
    clip = comment_media_path(default_paths.video_clips_folder, dialog_text);
  }
  for (;;) {
    clip = wfile::resolve_existing(clip);
    // Once the clip exists, the form stops searching, whether or not it opens and plays.
    if (wfile::exists(clip)) {
      open_and_play(clip);
      return;
    }
    const std::optional<WFilePath> found =
        pick_media_file(this, clip.shown_name() + " Not Found!  You may search or cancel now.", "Video Clip Files (*.AVI)",
                        "*.AVI", default_paths.video_clips_folder);
    if (!found) {
      // The form stays open without a clip until a button or its close box ends it.
      dialog_arg = -1;
      return;
    }
    // A clip found by search is tried again through the same existence check.
    clip = *found;
  }
}

bool comment_video_form::open_and_play(const WFilePath& clip) {
  // A failure here answers 0, which in add_media_comment means pick again, not cancel.
  if (!anim_1->open(clip)) {
    WMessageBox::show(this,
                      "Could not open the specified file.  The file may be not an .AVI,\n\rthe wrong format, or damaged.",
                      "File Error!  Aborting Operation.", WMessageBox::OK | WMessageBox::Stop);
    dialog_arg = 0;
    close_window();
    return false;
  }
  pause_ms(150);
  if (!anim_1->play()) {
    WMessageBox::show(this, "Could not play the specified file.  The file may be the wrong format, or damaged.",
                      "Play Error!  Aborting Operation.", WMessageBox::OK | WMessageBox::Stop);
    anim_1->close();
    dialog_arg = 0;
    close_window();
    return false;
  }
  return true;
}

bool comment_video_form::replay_video_clip(WWindow&, WObject&, WEventData&) {
  // A short rest between two plays, the clip hidden for the last part of it; the clip
  // repeats until a button is pressed.
  pause_ms(500);
  anim_1->hide();
  pause_ms(200);
  anim_1->show();
  // A clip that has been closed, as answer and a failed play leave it, is not started again.
  if (anim_1->is_open()) anim_1->play();
  return true;
}

void comment_video_form::answer(int result) {
  // Stops and closes the clip before closing the form. The answer is then left in dialog_arg: 1 to
  // take the clip, 0 to pick again, -1 for none.
  anim_1->stop();
  anim_1->close();
  dialog_arg = result;
  close_window();
}

bool comment_video_form::ok_click(WWindow&, WObject&, WEventData&) {
  answer(1);
  return true;
}

bool comment_video_form::cancel_click(WWindow&, WObject&, WEventData&) {
  answer(-1);
  return true;
}

bool comment_video_form::repick_click(WWindow&, WObject&, WEventData&) {
  answer(0);
  return true;
}
