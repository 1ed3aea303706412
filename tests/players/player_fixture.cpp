/*
 * Builds player records and one-colour picture files, reads back what picture boxes and list boxes
 * show, and scripts or collects the dialogs a headless run shows; the helpers keep no state of
 * their own and work only on the records and drivers passed in.
 */
#include "tests/players/player_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/image_checks.h"

player_struct test_player(const char* name, const char* password, const char* picture) {
  player_struct p{};
  std::strncpy(p.name, name, 25);
  // No terminating zero is copied and at most the field's size is taken; the value-initialised
  // record supplies the zero that password_of stops at.
  std::memcpy(p.password, password, std::min<std::size_t>(std::strlen(password), sizeof p.password));
  std::strncpy(p.picture_file, picture, 50);
  p.zoom_level = 1;
  p.default_stack_symbol = 30001;
  p.reveal_range = 3;
  return p;
}

void write_picture(const std::filesystem::path& file, WColor color, int width, int height) {
  std::filesystem::create_directories(file.parent_path());
  WBitmap picture;
  // ASSERT_TRUE in a helper returns only from the helper, so a failed create or save leaves no
  // file but lets the calling test run on.
  ASSERT_TRUE(picture.create(width, height));
  picture.fill(color);
  ASSERT_TRUE(picture.save(path_of(file), 24));
}

WColor centre_of(ControlDriver box) {
  const WBitmap shown = surface_copy(*box.control());
  // Integer halves: a 30 by 30 surface is sampled at (15, 15).
  return pixel(shown, shown.width() / 2, shown.height() / 2);
}

std::vector<std::string> rows_of(const ControlDriver& list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list.rows(); ++r) rows.push_back(list.row(r).str());
  return rows;
}

void answer_verification(HeadlessDriver& seam, const char* typed) {
  seam.on_form("password_form", [typed](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Password Verification");
    EXPECT_EQ(f["label_1"].text(), "Enter your password for verification:");
    if (typed) {
      f["textbox"].type(typed);
      f["ok_button"].click();
    } else {
      f["cancel_button"].click();
    }
  });
}

std::vector<std::string> box_texts(const HeadlessDriver& seam, std::size_t from) {
  std::vector<std::string> texts;
  // Starting at `from` skips boxes shown earlier; a `from` at or past the count gives an empty
  // list.
  for (std::size_t b = from; b < seam.boxes().size(); ++b)
    texts.push_back(seam.boxes()[b].caption.str() + ": " + seam.boxes()[b].text.str());
  return texts;
}
