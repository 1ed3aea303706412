// The animation control: a video widget, and a media player (ffmpeg back end) made by
// the real driver when a clip is opened.
#include <QEventLoop>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>
#include <cstdlib>
#include <fstream>

#include "platform/driver.h"
#include "platform/files.h"
#include "platform/qt/native.h"
#include "platform/wanimation.h"

bool avi_clip_header(const WFilePath& file) {
  std::ifstream in(wfile::resolve_existing(file).native(), std::ios::binary);
  char head[12] = {};
  if (!in.read(head, sizeof head)) return false;
  return std::string_view(head, 4) == "RIFF" && std::string_view(head + 8, 4) == "AVI ";
}

WAnimation::~WAnimation() {
  if (open_) close();
}

void WAnimation::create_native(const wres::Control&) {
  // The media back end is chosen once, when the first video widget is made: the ffmpeg one
  // unless the user chose another (the program's start chooses it too).
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  auto* video = new QVideoWidget(qt_widget_or_null(form()));
  video->setAspectRatioMode(Qt::KeepAspectRatio);
  native_->widget = video;
}

bool WAnimation::open(const WFilePath& clip) {
  if (open_) close();
  open_ = ui_driver().animation_open(*this, wfile::resolve_existing(clip).text());
  return open_;
}

bool WAnimation::play() { return open_ && ui_driver().animation_play(*this); }

void WAnimation::stop() {
  if (open_) ui_driver().animation_stop(*this);
}

void WAnimation::close() {
  if (!open_) return;
  ui_driver().animation_stop(*this);
  ui_driver().animation_close(*this);
  open_ = false;
}

// ---- the real driver's side --------------------------------------------------------

namespace {

QMediaPlayer* player_of(WAnimation& animation) {
  QWidget* widget = qt_widget(animation);
  return widget ? widget->findChild<QMediaPlayer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

bool qt_animation_open(WAnimation& animation, const WString& path) {
  auto* video = qobject_cast<QVideoWidget*>(qt_widget(animation));
  if (!video || !wfile::exists(WFilePath(path)) || !avi_clip_header(WFilePath(path))) return false;
  QMediaPlayer* player = player_of(animation);
  if (!player) {
    player = new QMediaPlayer(video);
    player->setVideoOutput(video);
    // The clip's end is told once the player's own signal has returned.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, video, [&animation, video](QMediaPlayer::MediaStatus s) {
      if (s != QMediaPlayer::EndOfMedia) return;
      QPointer<QVideoWidget> alive(video);
      QTimer::singleShot(0, video, [&animation, alive] {
        if (alive) animation.raise(AnimationStopEvent);
      });
    });
  }
  player->setSource(QUrl::fromLocalFile(to_qstring(path)));
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, &QEventLoop::quit);
  guard.start(3000);
  while (player->mediaStatus() == QMediaPlayer::LoadingMedia && guard.isActive()) loop.exec();
  const QMediaPlayer::MediaStatus status = player->mediaStatus();
  // A damaged clip may load with nothing in it to show.
  return (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && player->hasVideo();
}

bool qt_animation_play(WAnimation& animation) {
  QMediaPlayer* player = player_of(animation);
  if (!player) return false;
  player->setPosition(0);
  player->play();
  return player->error() == QMediaPlayer::NoError;
}

void qt_animation_stop(WAnimation& animation) {
  if (QMediaPlayer* player = player_of(animation)) player->stop();
}

void qt_animation_close(WAnimation& animation) {
  if (QMediaPlayer* player = player_of(animation)) {
    player->stop();
    player->setSource(QUrl());
  }
}
