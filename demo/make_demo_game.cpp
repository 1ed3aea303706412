// make_demo_game GAME_FOLDER [SET_FOLDER]: writes the demo game set, drawn and laid out
// by our own code. The build runs it into the staged program folder: the symbol set
// beside the program (SET_FOLDER), the board and the game in its "Saved Games" folder.
// Without SET_FOLDER everything goes into GAME_FOLDER.
#include <cstdio>
#include <cstdlib>

#include "app/room_hooks.h"
#include "demo/demo_files.h"
#include "platform/wapp.h"

namespace {

class demo_maker : public WExeApplication {
 public:
  demo_maker() { wire_handler(*this, true, *this, StartEvent, &demo_maker::on_start_event); }

  bool on_start_event(WObject&, WObject&, WEventData&) {
    const demo_written written = write_demo_game_set(game_folder, set_folder);
    if (!written.ok) {
      std::fprintf(stderr, "make_demo_game: cannot write %s\n", written.failure.c_str());
      fail_start(1);
      return true;
    }
    std::printf("make_demo_game: wrote %zu files\n", written.files.size());
    fail_start(0);  // nothing more to run: no window, no message loop
    return true;
  }

  std::filesystem::path game_folder, set_folder;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_demo_game GAME_FOLDER [SET_FOLDER]\n");
    return 2;
  }
  // Drawing needs no screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  install_room_hooks();  // what the game's records ask of the rooms above them
  demo_maker maker;
  maker.game_folder = argv[1];
  maker.set_folder = argc == 3 ? argv[2] : argv[1];
  return maker.run(argc, argv);
}
