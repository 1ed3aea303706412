// Adding comments (text, sound, picture), and the text and picture comment forms, driven
// as the user drives them.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/comment_forms.h"
#include "history/history_services.h"
#include "players/player_info_form.h"
#include "players/players_services.h"
#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/record_reading.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

using namespace record_bytes;
namespace fs = std::filesystem;

// Each test starts from reset game data and a history begun afresh, with the comment-form memory
// cleared, comments not defaulting to text, blank sound and picture folders, and the visitor
// logged on. The default paths are put back in TearDown.
class CommentFormsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The history state is reset before start_history, so history_mark and comments_since see only
    // what the test itself records.
    reset_game_data();
    reset_history_state();
    start_history();
    comment_forms_memory = comment_form_memory{};
    default_comment_to_text = 0;
    // The paths are saved before the two folders are blanked. Tests check that a chosen file fills
    // an empty folder, so the folders must start empty, and TearDown restores the copy for the
    // next test.
    saved_paths_ = default_paths;
    default_paths.sounds_folder = WFilePath();
    default_paths.pictures_folder = WFilePath();
    // Comments written under this logon are expected to carry author 250, and the forms' captions
    // name the Visitor Player.
    current_player = visitor_logged_on;
  }
  void TearDown() override {
    default_paths = saved_paths_;
    UiTest::TearDown();
  }
  // A file in a folder of the test's home, made with its folder; its path.
  WString file_in(const std::string& folder, const std::string& name, const std::string& bytes = "RIFF") {
    // The folder sits under the test's home and is created first. The bytes default to a bare
    // "RIFF" head, which is enough for a sound file here.
    const fs::path dir = home / folder;
    fs::create_directories(dir);
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return WString::from_utf8((dir / name).string());
  }
  // A flat picture of the size, saved as a .BMP; its path.
  WString picture_in(const std::string& folder, const std::string& name, int width, int height) {
    const fs::path dir = home / folder;
    fs::create_directories(dir);
    WBitmap picture;
    EXPECT_TRUE(picture.create(width, height));
    WCanvas c;
    c.bind(picture);
    c.fill_rect({0, 0, width, height}, WColor(200, 0, 0));
    c.unbind();
    const WString path = WString::from_utf8((dir / name).string());
    EXPECT_TRUE(picture.save(WFilePath(path), 24));
    return path;
  }
  // Snapshots are taken only when VEXILLO_SNAPSHOT_DIR is set and non-empty. Otherwise this does
  // nothing, so the tests write no files by default.
  static void shot(FormDriver& f, const char* name) {
    if (const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR"); folder && *folder) {
      WBitmap picture;
      // The form's widget is grabbed and converted to RGB32 before being handed to save_png
      // through the WBitmap.
      qt_image(picture) = qt_widget(f.form())->grab().toImage().convertToFormat(QImage::Format_RGB32);
      save_png(picture, fs::path(folder) / name);
    }
  }
  // The comment records since the mark: (player, kind, text) each.
  struct comment {
    int player, kind;
    std::string text;
    bool operator==(const comment&) const = default;
  };
  // Walks the history records after the mark and keeps only those with code 7, reading author,
  // kind and text through the comment record's fields.
  static std::vector<comment> comments_since(std::size_t mark) {
    namespace text = records::comment;
    std::vector<comment> out;
    for (const record_reading::read_record& r : record_reading::read_history(mark))
      if (r.code == 7)
        out.push_back({r.fields.get(text::author), r.fields.get(text::kind), record_reading::field_text(r.fields, text::text)});
    return out;
  }
  default_path_names_struct saved_paths_;
};

// All answers are queued before the button clicks that consume them: the sound's file, the Yes on
// its confirmation, then the picture's file and the picture form's handler. The records keep only
// the bare file names, not the paths.
TEST_F(CommentFormsTest, ASoundAndAPictureGiveTwoCommentsByBareName) {
  const WString sound = file_in("SOUNDS", "ATTACK.WAV");
  const WString picture = picture_in("PICS", "MAP.BMP", 40, 30);
  const std::size_t mark = history_mark();
  seam.on_form("add_comment_form", [&](FormDriver& f) {
    shot(f, "adding-comments.png");
    seam.answer_file(sound);
    seam.answer(WMessageBox::IdYes, "Confim Sound");
    f["sound_button"].click();
    seam.answer_file(picture);
    // This handler is registered before pictbttn_2 is clicked, so it drives the picture form that
    // the click opens.
    seam.on_form("comment_pic_form", [](FormDriver& p) {
      EXPECT_EQ(p.caption(), "Visitor Player Picture Comment");
      EXPECT_TRUE(p["pick_again"].visible());
      EXPECT_TRUE(p["cancel"].visible());
      shot(p, "adding-picture.png");
      p["ok_button"].click();
    });
    f["pictbttn_2"].click();
    f["done_button"].click();
  });
  add_comment_form form;
  form.create_form(nullptr);
  EXPECT_EQ(comments_since(mark), (std::vector<comment>{{250, 3, "ATTACK.WAV"}, {250, 2, "MAP.BMP"}}));
  // The preview is played once, synchronously, and the assertion's message records that game
  // sounds have no bearing on it.
  ASSERT_EQ(seam.sync_sounds().size(), 1u);
  EXPECT_EQ(seam.sync_sounds()[0], sound) << "the preview plays whether or not game sounds are on";
  // The empty default folders were filled for the run.
  EXPECT_EQ(default_paths.sounds_folder.directory(), WFilePath(sound).directory());
  EXPECT_EQ(default_paths.pictures_folder.directory(), WFilePath(picture).directory());
  ASSERT_GE(seam.file_dialogs().size(), 2u);
  // File dialogs are logged in the order they opened, so entry 0 is the sound picker.
  const FileDialogRecord& picker = seam.file_dialogs()[0];
  EXPECT_EQ(picker.title, "Select Sound File (.WAV) for Comment");
  EXPECT_EQ(picker.ok_text, "Select");
  ASSERT_EQ(picker.filters.size(), 2u);
  EXPECT_EQ(picker.filters[0].first, "Sound Files (*.WAV)");
  EXPECT_EQ(picker.filters[1].second, "*.*");
}

// Answering No on the sound confirmation reopens the picker. Answering Cancel on the second file
// ends the sound without a record and leaves the sounds folder unset.
TEST_F(CommentFormsTest, NoOnTheSoundPicksAgainAndCancelRecordsNothing) {
  const WString first = file_in("SOUNDS", "ONE.WAV"), second = file_in("OTHER", "TWO.WAV");
  const std::size_t mark = history_mark();
  seam.on_form("add_comment_form", [&](FormDriver& f) {
    seam.answer_file(first);
    seam.answer(WMessageBox::IdNo, "Confim Sound");
    seam.answer_file(second);
    seam.answer(WMessageBox::IdCancel, "Confim Sound");
    f["sound_button"].click();
    EXPECT_EQ(seam.file_dialogs().size(), 2u) << "No opens the picker again";
    f["done_button"].click();
  });
  add_comment_form form;
  form.create_form(nullptr);
  EXPECT_TRUE(comments_since(mark).empty());
  EXPECT_TRUE(default_paths.sounds_folder.empty()) << "a cancelled sound leaves the folder unset";
}

// fail_sound_starts(100) fails more starts than are ever tried, so every try fails. The form makes
// ten synchronous tries with nine 100 ms pauses between them, then shows Sound Error. The
// confirmation still follows, and Yes records the sound.
TEST_F(CommentFormsTest, ASoundThatNeverStartsIsTriedTenTimesThenTheUserIsTold) {
  const WString sound = file_in("SOUNDS", "BUSY.WAV");
  seam.fail_sound_starts(100);
  seam.on_form("add_comment_form", [&](FormDriver& f) {
    seam.answer_file(sound);
    seam.answer(WMessageBox::IdOK, "Sound Error");
    seam.answer(WMessageBox::IdYes, "Confim Sound");
    f["sound_button"].click();
    f["done_button"].click();
  });
  add_comment_form form;
  form.create_form(nullptr);
  EXPECT_EQ(seam.sync_sounds().size(), 10u);
  EXPECT_EQ(seam.pauses(), std::vector<int>(9, 100));
  EXPECT_EQ(comments_since(0).size(), 1u) << "the user may still take the sound";
}

// Pick Again reopens the file picker, which is why two dialogs are logged. Closing the picture
// form by its close box records nothing.
TEST_F(CommentFormsTest, APictureFormClosedByItsCloseBoxRecordsNothingAndPickAgainAsksAgain) {
  const WString picture = picture_in("PICS", "A.BMP", 10, 10);
  const std::size_t mark = history_mark();
  seam.on_form("add_comment_form", [&](FormDriver& f) {
    seam.answer_file(picture);
    seam.on_form("comment_pic_form", [](FormDriver& p) { p["pick_again"].click(); });
    seam.answer_file(picture);
    seam.on_form("comment_pic_form", [](FormDriver& p) { p.close_box(); });
    current_player = 1;  // a stale answer of 1 would read as OK
    // dialog_arg is primed with 1 as well, so the test passes only if the close box overwrites
    // both globals rather than leaving them reading as OK.
    dialog_arg = 1;
    f["picture_button"].click();
    f["done_button"].click();
  });
  add_comment_form form;
  form.create_form(nullptr);
  EXPECT_TRUE(comments_since(mark).empty());
  EXPECT_EQ(seam.file_dialogs().size(), 2u);
}

// With default_comment_to_text set, the add-comment form opens only the text form and closes with
// it. OK on the untouched box records a text comment of length zero.
TEST_F(CommentFormsTest, DefaultToTextGoesStraightToTheTextFormAndOkOnAnEmptyBoxRecordsLengthZero) {
  default_comment_to_text = 1;
  const std::size_t mark = history_mark();
  seam.on_form("comment_text_form", [](FormDriver& f) {
    EXPECT_TRUE(f["enter_text_box_wr"].visible());
    EXPECT_FALSE(f["enter_text_box"].visible());
    EXPECT_FALSE(f["rtb_1"].visible());
    EXPECT_TRUE(f["cb_2"].visible());
    f["cb_1"].click();
  });
  add_comment_form form;
  form.create_form(nullptr);
  // The add-comment form closed as the text form closed, without ever waiting for the user.
  EXPECT_EQ(seam.forms_run(), (std::vector<std::string>{"comment_text_form"}));
  EXPECT_FALSE(form.is_open());
  // The expected record holds code 7, author 250, kind 1 (text) and a length of zero with no
  // characters after it.
  EXPECT_EQ(history_since(mark), record(253, 7, 250, 1, num(0)));
}

// Wrap on and wrap off are two separate rich text boxes. The toggle hides one and shows the other,
// carrying over the text and the caret, and the choice is kept in comment_forms_memory for the
// next opening.
TEST_F(CommentFormsTest, TheWrapToggleKeepsTextAndCaretAndOkRecordsTheText) {
  const std::size_t mark = history_mark();
  comment_forms_memory.wrap_text_choice = 0;
  // An empty comment_in_view puts the text form in entry mode; a non-empty one makes it a viewer.
  comment_in_view = WString();
  seam.on_form("comment_text_form", [&](FormDriver& f) {
    EXPECT_FALSE(f["checkbox_1"].checked());
    ASSERT_TRUE(f["enter_text_box"].visible());
    f["enter_text_box"].type("Hold the bridge");
    auto* box = static_cast<WRichTextBox*>(f["enter_text_box"].control());
    box->set_caret_position(4);
    f["checkbox_1"].toggle();
    EXPECT_FALSE(f["enter_text_box"].visible());
    ASSERT_TRUE(f["enter_text_box_wr"].visible());
    auto* wrapping = static_cast<WRichTextBox*>(f["enter_text_box_wr"].control());
    EXPECT_EQ(wrapping->text(), "Hold the bridge");
    EXPECT_EQ(wrapping->caret_position(), 4);
    shot(f, "text-entry-wrap-switched.png");
    f["cb_1"].click();
  });
  comment_text_form form;
  form.create_form(nullptr);
  EXPECT_EQ(comment_forms_memory.wrap_text_choice, 1) << "the choice is kept for the next opening";
  EXPECT_EQ(comments_since(mark), (std::vector<comment>{{250, 1, "Hold the bridge"}}));
}

TEST_F(CommentFormsTest, ViewingShowsTheWriterOrNobodyAndRecordsNothing) {
  const std::size_t mark = history_mark();
  // The first player record added has index 0, so an author of 0 names Blue.
  ASSERT_GE(add_player_record(), 0);
  std::snprintf(player_array[0].name, sizeof player_array[0].name, "Blue");
  struct viewing {
    int author;
    const char* label;
    bool picture;
  };
  for (const viewing& v : {viewing{0, "Comment from Blue player:", true}, viewing{250, "Enter Text and Hit Enter/Click OK:", false}}) {
    SCOPED_TRACE(v.author);
    comment_in_view = "Over the river";
    // dialog_result passes the comment's author to the form. An author of 250 shows the entry
    // label and no picture; Blue's author shows "Comment from Blue player:" with the picture.
    dialog_result = v.author;
    seam.on_form("comment_text_form", [&](FormDriver& f) {
      EXPECT_EQ(f["label"].text(), v.label);
      EXPECT_EQ(f["pictb_1"].visible(), v.picture);
      EXPECT_TRUE(f["rtb_2"].visible());
      EXPECT_EQ(f["rtb_2"].text(), "Over the river");
      EXPECT_FALSE(f["cb_2"].visible());
      if (v.picture) shot(f, "text-viewing.png");
      f["cb_1"].click();
    });
    comment_text_form form;
    form.create_form(nullptr);
  }
  // comment_in_view is global and SetUp does not clear it, so it is emptied here to keep later
  // forms out of view mode.
  comment_in_view = WString();
  EXPECT_TRUE(comments_since(mark).empty());
}

// Only the file name of dialog_text is looked up, in the default pictures folder. When it is
// found, the form shows with OK alone and opens no picker.
TEST_F(CommentFormsTest, AViewedPictureIsFoundInTheDefaultFolderOrAskedForAndTheMissingOneCancels) {
  const WString picture = picture_in("PICS", "SEEN.BMP", 40, 10);
  // In the default folder: shown at once, with only OK.
  default_paths.pictures_folder.set_folder(WFilePath(picture).directory());
  dialog_result = 0;
  dialog_arg = 0;
  dialog_text = "C:\\ELSEWHERE\\SEEN.BMP";  // only the name counts
  seam.on_form("comment_pic_form", [](FormDriver& f) {
    EXPECT_FALSE(f["pick_again"].visible());
    EXPECT_FALSE(f["cancel"].visible());
    f["ok_button"].click();
  });
  {
    comment_pic_form form;
    form.create_form(nullptr);
  }
  EXPECT_TRUE(seam.file_dialogs().empty());
  // Gone: its picker; cancelled, the form closes without an answer of OK.
  dialog_text = "GONE.BMP";
  // For a missing picture, the picker's title names the file. Cancelling it closes the form
  // without setting dialog_arg to 1.
  seam.cancel_file();
  {
    comment_pic_form form;
    form.create_form(nullptr);
  }
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "GONE.BMP Not Found.  You may search or Cancel.");
  EXPECT_NE(dialog_arg, 1);
}

TEST_F(CommentFormsTest, APictureFitsItsBoxKeepingItsProportionsAndAnUnreadableOneIsAskedFor) {
  WBitmap wide;
  ASSERT_TRUE(wide.create(400, 100));
  // Scaling uses one factor for both sides: min(200/400, 200/100) = 0.5, so a 400x100 picture
  // becomes 200x50.
  const WBitmap fitted = picture_scaled_to_fit(wide, 200, 200);
  EXPECT_EQ(fitted.width(), 200);
  EXPECT_EQ(fitted.height(), 50);

  const WString picture = picture_in("PICS", "WIDE.BMP", 400, 100);
  const WString damaged = file_in("PICS", "BAD.BMP", "BM not a picture");
  dialog_result = 1;
  // The damaged file exists but cannot be read as a picture. It is handled like a missing one: the
  // picker opens and is answered with the good 400x100 picture.
  dialog_text = damaged;
  seam.answer_file(picture);
  seam.on_form("comment_pic_form", [](FormDriver& f) {
    QWidget* box = qt_widget(*f["pictb_1"].control());
    const QImage shown = box->grab().toImage();
    // The red pixels' bounding box gives the size actually drawn. It is compared with the picture
    // scaled by the box's own factor, truncated to int as the scaling truncates.
    int left = shown.width(), right = -1, top = shown.height(), bottom = -1;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) == QColor(200, 0, 0)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    const int w = box->width(), h = box->height();
    const double factor = std::min(w / 400.0, h / 100.0);
    EXPECT_EQ(right - left + 1, static_cast<int>(400 * factor));
    EXPECT_EQ(bottom - top + 1, static_cast<int>(100 * factor));
    f["ok_button"].click();
  });
  comment_pic_form form;
  form.create_form(nullptr);
  ASSERT_EQ(seam.file_dialogs().size(), 1u) << "the unreadable picture is looked for as a missing one";
  EXPECT_EQ(dialog_arg, 1);
}

// The head of an .AVI clip: enough for the control to take it (the seam decodes nothing).
const std::string avi_head("RIFF\x10\0\0\0AVI LIST", 16);

// A file holding "MPEG" is refused with an error box and the picker opens again. The file with
// avi_head is accepted, played once in the video form, and recorded as kind 4 by its bare name,
// which also fills the clips folder.
TEST_F(CommentFormsTest, AClipThatIsNoAviIsRefusedAndTheUserPicksAgainThenTakesAClip) {
  const WString wrong = file_in("CLIPS", "NOT.AVI", "MPEG"), clip = file_in("CLIPS", "RAID.AVI", avi_head);
  const std::size_t mark = history_mark();
  seam.on_form("add_comment_form", [&](FormDriver& f) {
    seam.answer_file(wrong);
    seam.answer(WMessageBox::IdOK, "File Error!  Aborting Operation.");
    seam.answer_file(clip);
    seam.on_form("comment_video_form", [&](FormDriver& v) {
      EXPECT_EQ(v.caption(), "Comment - Video Clip");
      EXPECT_TRUE(v["repick_button"].visible());
      EXPECT_EQ(seam.animations_played(), std::vector<WString>{clip});
      v["ok_button"].click();
    });
    f["video_button"].click();
    f["done_button"].click();
  });
  add_comment_form form;
  form.create_form(nullptr);
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes()[0].text,
            "Could not open the specified file.  The file may be not an .AVI,\n\rthe wrong format, or damaged.");
  EXPECT_EQ(comments_since(mark), (std::vector<comment>{{250, 4, "RAID.AVI"}}));
  EXPECT_EQ(default_paths.video_clips_folder.directory(), WFilePath(clip).directory());
}

// When viewing, the form pauses 150 ms before the first play. After each play ends it pauses 500
// then 200 ms and plays again, until OK, labelled Stop, is clicked; Stop leaves dialog_arg at 1.
TEST_F(CommentFormsTest, AViewedClipRepeatsAfterSevenHundredMillisecondsUntilStop) {
  const WString clip = file_in("CLIPS", "RAID.AVI", avi_head);
  default_paths.video_clips_folder.set_folder(WFilePath(clip).directory());
  ASSERT_GE(add_player_record(), 0);
  std::snprintf(player_array[0].name, sizeof player_array[0].name, "Blue");
  dialog_result = 0;
  dialog_arg = 0;
  dialog_text = "RAID.AVI";
  seam.on_form("comment_video_form", [&](FormDriver& v) {
    EXPECT_EQ(v.caption(), "Blue Player Comment - Video Clip");
    EXPECT_EQ(v["ok_button"].text(), "Stop");
    EXPECT_FALSE(v["repick_button"].visible());
    EXPECT_FALSE(v["cancel_button"].visible());
    EXPECT_EQ(seam.pauses(), std::vector<int>{150});
    // end_animations stands in for the clip finishing, which triggers the form's pause and its
    // next play.
    seam.end_animations();
    EXPECT_EQ(seam.pauses(), (std::vector<int>{150, 500, 200})) << "700 ms between two plays";
    EXPECT_EQ(seam.animations_played().size(), 2u);
    seam.end_animations();
    EXPECT_EQ(seam.animations_played().size(), 3u);
    v["ok_button"].click();
  });
  comment_video_form form;
  form.create_form(nullptr);
  EXPECT_EQ(dialog_arg, 1);
  // A clip that is gone: its picker; cancelled, the form stays open with the answer Cancel.
  dialog_arg = 0;
  dialog_text = "GONE.AVI";
  // A missing clip opens its picker, whose title drops the .AVI that the picture form's title
  // keeps. Cancelling sets dialog_arg to -1 while the form stays open, and the close box leaves it
  // at -1.
  seam.cancel_file();
  seam.on_form("comment_video_form", [&](FormDriver& v) {
    EXPECT_EQ(dialog_arg, -1);
    v.close_box();
  });
  comment_video_form gone;
  gone.create_form(nullptr);
  EXPECT_EQ(seam.file_dialogs().back().title, "GONE Not Found!  You may search or cancel now.");
  EXPECT_EQ(dialog_arg, -1);
}

// Only the last component of a stored name is used, splitting on both backslash and slash, and it
// is joined to the folder. For example, "..\\..\\etc\\passwd" becomes "/games/sounds/passwd", and
// with no folder just "X.WAV" is left.
TEST_F(CommentFormsTest, MediaNamesFromTheFileStayInTheirFolder) {
  WFilePath folder;
  folder.set_folder("/games/sounds/");
  EXPECT_EQ(comment_media_path(folder, "..\\..\\etc\\passwd").text(), "/games/sounds/passwd");
  EXPECT_EQ(comment_media_path(folder, "ATTACK.WAV").text(), "/games/sounds/ATTACK.WAV");
  EXPECT_EQ(comment_media_path(WFilePath(), "/abs/X.WAV").text(), "X.WAV");
}

}  // namespace
