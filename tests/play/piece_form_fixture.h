#pragma once
// The fixture of the tests that open the piece-action form: the form stands on a cell the
// test holds and leaves its interaction state where the test reads it, both linked from
// the set-up to the tear-down.

#include <cstdint>
#include <functional>
#include <utility>

#include "data/interaction_state.h"
#include "play/unitactions_form.h"
#include "tests/support/ui_test.h"

class PieceFormFixture : public UiTest {
 protected:
  explicit PieceFormFixture(std::int32_t cell) : cell_(cell) {}
  void SetUp() override {
    UiTest::SetUp();
    link_piece_form(&cell_);
    link_interaction_state(&state_);
  }
  void TearDown() override {
    link_piece_form(nullptr);
    link_interaction_state(nullptr);
    UiTest::TearDown();
  }

  // Opens the form on the cell with the script as the user.
  void open(std::function<void(FormDriver&)> script) {
    seam.on_form("unitactions", std::move(script));
    unitactions form;
    form.create_form(nullptr);
  }
  // As open, with the form's first half second gone by before the script acts.
  void open_armed(std::function<void(FormDriver&)> script) {
    open([this, script](FormDriver& f) {
      seam.advance_ms(500);
      script(f);
    });
  }

  std::int32_t cell_;
  interaction_state_code state_ = normal;
};
