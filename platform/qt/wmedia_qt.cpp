// Sounds through Qt Multimedia.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wmedia.h"

bool sound_output_available() { return ui_driver().has_sound_output(); }

void play_sound_async(const WFilePath& wav_file) {
  if (!sound_output_available()) return;
  ui_driver().play_sound(wav_file.text());
}

bool qt_has_sound_output() { return !QMediaDevices::audioOutputs().isEmpty(); }

void qt_play_sound(const WString& path) {
  // One effect for the whole program: a new sound replaces the one playing.
  static QPointer<QSoundEffect> effect;
  if (!effect) {
    if (!QCoreApplication::instance()) return;
    effect = new QSoundEffect(QCoreApplication::instance());
  }
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(qt_path_text(path)));
  effect->play();
}

bool play_sound_sync(const WFilePath& wav_file) {
  if (!sound_output_available()) return false;
  return ui_driver().play_sound_sync(wav_file.text());
}

bool qt_play_sound_sync(const WString& path) {
  if (!QCoreApplication::instance()) return false;
  // A sound of the program still playing keeps the device: the caller may try again.
  static bool playing = false;
  if (playing) return false;
  QSoundEffect effect;
  effect.setSource(QUrl::fromLocalFile(qt_path_text(path)));
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, &QEventLoop::quit);
  // Loading takes a moment; a file that never loads is a sound that cannot start.
  guard.start(2000);
  while (effect.status() == QSoundEffect::Loading && guard.isActive()) loop.exec();
  if (effect.status() != QSoundEffect::Ready) return false;
  playing = true;
  QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, &QEventLoop::quit);
  effect.play();
  // A preview is short; a sound that never ends is cut off after a minute.
  guard.start(60000);
  while ((effect.isPlaying() || effect.status() == QSoundEffect::Loading) && guard.isActive()) loop.exec();
  effect.stop();
  playing = false;
  return true;
}
