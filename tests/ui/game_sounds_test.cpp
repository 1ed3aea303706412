/*
 * Checks that each sound effect is looked up in the home "game-sounds" folder, matched whatever
 * its case, and handed to the seam's player, which records the paths it plays. The fixture turns
 * sounds on and sets game_sound_path to a marker, so a test can tell whether a lookup happened at
 * all.
 */
#include "ui/game_sounds.h"

#include <fstream>
#include <functional>

#include "data/preferences.h"
#include "tests/support/ui_test.h"

namespace {

class GameSoundsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    sounds_on = 1;
    game_sound_path = WFilePath("/untouched");
  }
  void make_sound_file(const std::string& name) {
    std::filesystem::create_directories(home / "game-sounds");
    std::ofstream(home / "game-sounds" / name) << "RIFF";
  }
};

}  // namespace

TEST_F(GameSoundsTest, EachSoundPlaysItsFile) {
  const struct {
    std::function<void()> play;
    const char* file;
  } cases[] = {
      {play_card_sound, "play-card.WAV"}, {play_shuffle_sound, "shuffle.WAV"}, {play_move_done_sound, "movedone.WAV"},
      {play_move_sound, "move.WAV"},      {play_dice_sound, "dice.WAV"},       {play_delete_sound, "delete.WAV"},
      {play_flip_sound, "flip.WAV"},
  };
  // Every file is made before any sound plays. The play calls pass lower-case ".wav" names, while
  // these files end in ".WAV".
  for (const auto& c : cases) make_sound_file(c.file);
  for (const auto& c : cases) c.play();
  ASSERT_EQ(seam.sounds().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(seam.sounds()[i], WString((home / "game-sounds" / cases[i].file).string()));
}

TEST_F(GameSoundsTest, SoundsOffLooksNothingUp) {
  make_sound_file("dice.WAV");
  sounds_on = 0;
  play_dice_sound();
  EXPECT_TRUE(seam.sounds().empty());
  EXPECT_EQ(game_sound_path, WFilePath("/untouched"));
}

TEST_F(GameSoundsTest, MissingFolderOrFileOrDeviceIsSilent) {
  play_move_sound();  // no game-sounds folder at all
  EXPECT_FALSE(find_game_sound("move.wav"));
  // The path is set before the existence check, so a failed lookup still leaves the path it tried.
  EXPECT_EQ(game_sound_path, WFilePath((home / "game-sounds" / "move.WAV").string()));

  make_sound_file("flip.WAV");
  play_move_sound();  // the folder exists, this file does not
  seam.set_sound_output(false);
  play_flip_sound();  // the file exists, there is no output device
  EXPECT_TRUE(seam.sounds().empty());
}

TEST_F(GameSoundsTest, NameMapsToItsFileInAnyCase) {
  make_sound_file("Dice.wav");
  // The extension is replaced by ".WAV" and the name is then matched whatever its case, so this
  // finds Dice.wav.
  EXPECT_TRUE(find_game_sound("DICE.txt"));
  EXPECT_EQ(game_sound_path, WFilePath((home / "game-sounds" / "Dice.wav").string()));
  play_dice_sound();
  ASSERT_EQ(seam.sounds().size(), 1u);
  EXPECT_EQ(seam.sounds()[0], WString((home / "game-sounds" / "Dice.wav").string()));
}
