// The real media player behind the animation control, in the video comment form: a small
// uncompressed .AVI clip made here (one second long) opens, plays to its end and tells so; a damaged clip, a
// file that is no clip and a missing file are refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/players.h"
#include "data/preferences.h"
#include "history/comment_forms.h"
#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wanimation.h"
#include "players/players_services.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}
std::string chunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}
std::string list(const char* kind, const std::string& body) { return chunk("LIST", std::string(kind, 4) + body); }

// An .AVI clip of `frames` uncompressed 8 by 8 frames at 10 frames a second, each a
// shade lighter than the last.
std::string tiny_avi(int frames) {
  constexpr int side = 8, frame_bytes = side * side * 3;
  std::string avih;
  for (std::uint32_t v : {100000u, static_cast<std::uint32_t>(frame_bytes * 10), 0u, 0x10u, static_cast<std::uint32_t>(frames), 0u,
                          1u, static_cast<std::uint32_t>(frame_bytes), static_cast<std::uint32_t>(side),
                          static_cast<std::uint32_t>(side), 0u, 0u, 0u, 0u})
    put32(avih, v);
  std::string strh = "vidsDIB ";
  for (std::uint32_t v : {0u, 0u, 0u, 1u, 10u, 0u, static_cast<std::uint32_t>(frames), static_cast<std::uint32_t>(frame_bytes),
                          0xffffffffu, 0u})
    put32(strh, v);
  for (std::uint16_t v : {0, 0, side, side}) put16(strh, v);
  std::string strf;
  put32(strf, 40);
  put32(strf, side);
  put32(strf, side);
  put16(strf, 1);
  put16(strf, 24);
  for (std::uint32_t v : {0u, static_cast<std::uint32_t>(frame_bytes), 0u, 0u, 0u, 0u}) put32(strf, v);
  std::string movi, index;
  for (int f = 0; f < frames; ++f) {
    put32(index, 0x62643030u);  // "00db"
    put32(index, 0x10);         // a key frame
    put32(index, static_cast<std::uint32_t>(4 + movi.size()));
    put32(index, frame_bytes);
    movi += chunk("00db", std::string(frame_bytes, static_cast<char>(40 + 60 * f)));
  }
  const std::string body = std::string("AVI ") +
                           list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
                           list("movi", movi) + chunk("idx1", index);
  return chunk("RIFF", body);
}

class VideoClipTest : public UiTest {
 protected:
  WString write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = home / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return WString(file.string());
  }
  // The driver the program runs with outside the tests.
  UiDriver& real_driver() {
    set_ui_driver(nullptr);
    UiDriver& real = ui_driver();
    set_ui_driver(&seam);
    return real;
  }
};

TEST_F(VideoClipTest, AClipMadeHerePlaysToItsEndAndDamagedOrForeignFilesAreRefused) {
  const WString clip = write("RAID.AVI", tiny_avi(10));
  std::string damaged = tiny_avi(10).substr(0, 12);
  damaged += std::string(400, '\x7f');
  const WString broken = write("BROKEN.AVI", damaged);
  const WString not_a_clip = write("MARCH.AVI", "This is a text, not a clip.");
  default_paths.video_clips_folder.set_folder(WString(home.string() + "/"));
  ASSERT_GE(add_player_record(), 0);
  dialog_result = 0;
  dialog_arg = 0;
  dialog_text = "RAID.AVI";
  UiDriver& real = real_driver();
  seam.on_form("comment_video_form", [&](FormDriver& v) {
    WAnimation& animation = *static_cast<WAnimation*>(v["anim_1"].control());
    ASSERT_TRUE(real.animation_open(animation, clip)) << "a clip the media player cannot open here";
    int ends = 0;
    animation.connect(AnimationStopEvent, {}, [&](WObject&, WEventData&) {
      ++ends;
      return true;  // the form would play it again
    });
    ASSERT_TRUE(real.animation_play(animation));
    // The player runs on its own time: its end is waited for, however long it takes to come.
    QElapsedTimer waited;
    waited.start();
    bool shot = false;
    while (ends == 0 && waited.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      // For a developer looking on a real screen: the clip halfway through.
      const QObject* player = nullptr;
      for (const QObject* child : qt_widget(animation)->children())
        if (std::string_view(child->metaObject()->className()) == "QMediaPlayer") player = child;
      if (!shot && player && player->property("position").toLongLong() >= 500) {
        shot = true;
        if (const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR"); folder && *folder && QGuiApplication::primaryScreen())
          QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(folder) + "/comment_video_form-playing.png");
      }
    }
    EXPECT_EQ(ends, 1) << "the clip's end is told once";
    save_form_picture(v.form(), "comment_video_form-played");
    real.animation_close(animation);

    EXPECT_FALSE(real.animation_open(animation, broken));
    EXPECT_FALSE(real.animation_open(animation, not_a_clip));
    EXPECT_FALSE(real.animation_open(animation, WString(home.string() + "/GONE.AVI")));
    v["ok_button"].click();
  });
  comment_video_form form;
  form.create_form(nullptr);
}

}  // namespace
