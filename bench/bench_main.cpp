// The benchmarks' main: headless, on Qt's offscreen platform (the opening of a game shows
// its progress windows), with the hooks the program fills at start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <cstdlib>

#include "app/room_hooks.h"

namespace {

QtMessageHandler qt_message_handler = nullptr;

// The offscreen platform says that it cannot raise a window each time a form is raised:
// a line a reader of the table has nothing to do about, some hundreds of them among its
// rows. Every other message of Qt's is printed as before.
void drop_platform_notices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (qt_message_handler) qt_message_handler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qt_message_handler = qInstallMessageHandler(drop_platform_notices);
  QApplication app(argc, argv);
  install_room_hooks();  // what the game's records ask of the rooms above them
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
