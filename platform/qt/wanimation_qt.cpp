// The animation control: a view that draws the clip's frames, and a media player (ffmpeg
// back end) made by the real driver when a clip is opened. The frames come through a video
// sink and are drawn as pictures, so the control needs no native video window (which,
// without a graphics card, paints through a store Qt Multimedia never frees) and shows in
// a grab of its form.
#include <QEventLoop>
#include <QImage>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>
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

namespace {

// The clip's current frame, centred on black with its proportions kept.
class clip_view : public QWidget {
 public:
  explicit clip_view(QWidget* parent) : QWidget(parent) {}
  void show_frame(const QVideoFrame& frame) {
    frame_ = frame.toImage();
    update();
  }
  void clear() {
    frame_ = QImage();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull()) return;
    const QSize size = frame_.size().scaled(this->size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), frame_);
  }

 private:
  QImage frame_;
};

}  // namespace

void WAnimation::create_native(const wres::Control&) {
  // The media back end is chosen once, when the first media object is made: the ffmpeg one
  // unless the user chose another (the program's start chooses it too).
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  native_->widget = new clip_view(qt_widget_or_null(form()));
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
  auto* video = dynamic_cast<clip_view*>(qt_widget(animation));
  if (!video || !wfile::exists(WFilePath(path)) || !avi_clip_header(WFilePath(path))) return false;
  QMediaPlayer* player = player_of(animation);
  if (!player) {
    player = new QMediaPlayer(video);
    auto* sink = new QVideoSink(video);
    player->setVideoSink(sink);
    QObject::connect(sink, &QVideoSink::videoFrameChanged, video, [video](const QVideoFrame& frame) { video->show_frame(frame); });
    // The clip's end is told once the player's own signal has returned.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, video, [&animation, video](QMediaPlayer::MediaStatus s) {
      if (s != QMediaPlayer::EndOfMedia) return;
      QPointer<clip_view> alive(video);
      QTimer::singleShot(0, video, [&animation, alive] {
        if (alive) animation.raise(AnimationStopEvent);
      });
    });
  }
  player->setSource(QUrl::fromLocalFile(qt_path_text(path)));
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
  if (auto* video = dynamic_cast<clip_view*>(qt_widget(animation))) video->clear();
}
