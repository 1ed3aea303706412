// Sounds through Qt Multimedia.
#include <QAudioDevice>
#include <QCoreApplication>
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
  effect->setSource(QUrl::fromLocalFile(to_qstring(path)));
  effect->play();
}
