// The replay of a comment record: its text, picture or clip in its form, or its sound.
#include <algorithm>

#include "data/current_files.h"
#include "data/history_records.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/visibility.h"
#include "history/comment_forms.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "platform/files.h"
#include "platform/wfiledialog.h"
#include "platform/wmedia.h"
#include "ui/dialog_values.h"

namespace {

// Plays a recorded sound: from the default sounds folder, or asked for when it is not
// there; nothing when the user cancels the search.
void play_sound_comment(const WString& stored_name) {
  WFilePath file = wfile::resolve_existing(comment_media_path(default_paths.sounds_folder, stored_name));
  while (!wfile::exists(file)) {
    WFileDialog dialog(WFileDialog::Open);
    dialog.set_title("'" + file.shown_file_name() + "' Not Found!  You may search or cancel now.");
    WFilePath start = default_paths.sounds_folder;
    if (start.empty()) start.set_folder(game_file_path.directory());
    dialog.set_start_folder(start.directory());
    dialog.add_filter("Sound Files (*.WAV)", "*.WAV");
    dialog.add_filter("All Files (*.*)", "*.*");
    dialog.set_ok_text("Select");
    if (!dialog.show(nullptr)) return;
    file = wfile::resolve_existing(WFilePath(dialog.path()));
  }
  play_sound_async(file);
}

// Shows a recorded picture or clip in its form, which finds the file's name in dialog_text
// and its author in dialog_arg.
template <class Form>
void show_media_comment(int author, const WString& stored_name) {
  dialog_arg = author;
  dialog_result = 0;
  dialog_text = stored_name;
  Form form;
  form.create_form(nullptr);
}

}  // namespace

replay_step render_comment(bool displaying, const history_record& record) {
  if (!displaying) return replay_step::next;
  namespace comment = records::comment;
  const record_reader in(history_stream(), record);
  const int author_byte = in.get(comment::author), kind = in.get(comment::kind);
  const history_bytes bytes = in.bytes(comment::text);
  const WString text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A player of the game is named; a comment by nobody names no one; any other byte is
  // an unknown writer.
  const int author = author_byte < replay_player_count() ? author_byte
                     : author_byte == comment::by_nobody   ? comment::by_nobody
                                                           : -1;
  switch (kind) {
    case comment_text: {
      // An empty comment has nothing to show; the form would take it for the writing of
      // a new one.
      if (text.empty()) break;
      comment_in_view = text;
      dialog_result = author;
      dialog_arg = author;
      comment_text_form form;
      form.create_form(nullptr);
      comment_in_view = WString();
      break;
    }
    case comment_picture: show_media_comment<comment_pic_form>(author, text); break;
    case comment_video: show_media_comment<comment_video_form>(author, text); break;
    case comment_sound:
      if (sounds_on) play_sound_comment(text);
      break;
    default: break;
  }
  return replay_step::ten_ms;
}
