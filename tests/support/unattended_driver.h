#pragma once
// A driver for tools that run the program's code with nobody at the screen: forms close
// at once, dialogs are cancelled, timers never fire, pauses take no time and nothing
// sounds. What becomes of a message box is the tool's own choice.

#include "platform/driver.h"

class unattended_driver : public UiDriver {
 public:
  void run_modal(WFormWindow&) override {}
  std::optional<WString> file_dialog(const WFileDialog&, WWindow*) override { return std::nullopt; }
  void start_timer(WTimer&) override {}
  void stop_timer(WTimer&) override {}
  void pause(int) override {}
  std::int64_t clock_ms() override { return 0; }
  std::tm local_time() override { return {}; }
  WSize screen_size() override { return {1920, 1080}; }
  bool has_sound_output() override { return false; }
  void play_sound(const WString&) override {}
  bool play_sound_sync(const WString&) override { return false; }
  bool animation_open(WAnimation&, const WString&) override { return false; }
  bool animation_play(WAnimation&) override { return false; }
  void animation_stop(WAnimation&) override {}
  void animation_close(WAnimation&) override {}
};
