/*
 * Edits the line-of-sight record of every terrain symbol in a working copy, one terrain at a time,
 * and writes the copy back only on OK. form_created builds the copy and a parallel list of changed
 * flags, then shows the first terrain. Moving to another terrain always stores the five up-down
 * positions of the one being left. A shared ready flag, set by a timer, keeps the form's own
 * filling of the boxes from counting as edits. OK may ask before terrain ground levels take over
 * from the map's elevations.
 */
#include "players/los_terrain_vals_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "board/symbol_previews.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/saved_game_layout.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wcolordialog.h"
#include "platform/wmessagebox.h"
#include "players/los_settings_form.h"

// Shared by every instance: cleared in form_created and set by on_timer, and read by the edit
// handlers before they mark anything changed.
std::uint8_t los_terrain_form_ready = 0;

namespace {

constexpr WColor black(0, 0, 0);                // standard colour 7
constexpr WColor grey(128, 128, 128);           // standard colour 9
constexpr WColor dark_green(0, 128, 0);         // standard colour 5, where the colour chooser starts
constexpr WColor preview_back(76, 181, 232);    // behind the terrain symbol

// The name field need not end in a zero byte: strnlen stops at the field's size, so a full-length
// name is still read whole. The index is not checked here; form_created calls this only for
// indices below terrain_symbol_array.size().
WString terrain_name(int terrain) {
  const symbol_struct& s = terrain_symbol_array[static_cast<std::size_t>(terrain)];
  return WString(std::string(s.name, strnlen(s.name, sizeof s.name)));
}

}  // namespace

// The same routine wires the handlers when connect is true and unwires them when it is false. The
// four plain boxes share value_change, while agl_text has its own handler because it also greys or
// restores the colour group. Stopping the timer on disconnect keeps on_timer from firing after the
// handlers are gone.
void los_terrain_vals_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &los_terrain_vals_form::ok_click);
  wire(connect, *cancel, ClickEvent, &los_terrain_vals_form::cancel_click);
  wire(connect, *last, ClickEvent, &los_terrain_vals_form::last_click);
  wire(connect, *next, ClickEvent, &los_terrain_vals_form::next_click);
  wire(connect, *terrain_box, DropDownEvent, &los_terrain_vals_form::terrain_box_drop_down);
  wire(connect, *terrain_box, SelectEvent, &los_terrain_vals_form::terrain_box_select);
  for (WTextBox* box : {gl_text, blockpts_text, spot_percent_text, tgt_percent_text})
    wire(connect, *box, ChangeEvent, &los_terrain_vals_form::value_change);
  wire(connect, *agl_text, ChangeEvent, &los_terrain_vals_form::agl_text_change);
  for (WUpDown* updown : {gl_ud, agl_ud, blockpts_ud, spot_percent_ud, tgt_percent_ud})
    wire(connect, *updown, DeltaPositionEvent, &los_terrain_vals_form::value_step);
  wire(connect, *agl_ud, PositionChangedEvent, &los_terrain_vals_form::agl_ud_position_changed);
  wire(connect, *change_color, ClickEvent, &los_terrain_vals_form::change_color_click);
  wire(connect, *reset, ClickEvent, &los_terrain_vals_form::reset_click);
  wire(connect, *reset_all, ClickEvent, &los_terrain_vals_form::reset_all_click);
  wire(connect, *edit_los, ClickEvent, &los_terrain_vals_form::edit_los_click);
  wire(connect, *sym_frame, PaintEvent, &los_terrain_vals_form::sym_frame_paint);
  wire(connect, *color_frame, PaintEvent, &los_terrain_vals_form::color_frame_paint);
  wire(connect, timer, TimerEvent, &los_terrain_vals_form::on_timer);
  if (!connect) timer.stop();
}

// The ready flag is cleared before the boxes are filled. The working copy takes at most
// terrain_symbol_count records from los_terrain_array and pads any shortfall with defaults; for
// example, 10 saved records and 12 symbols give 10 copies and 2 defaults. A negative count is
// treated as 0. The combo box lists only the symbols present in terrain_symbol_array, so it can
// hold fewer entries than working_.
void los_terrain_vals_form::form_created() {
  los_terrain_form_ready = 0;
  set_back_color(form_back_color);
  const int terrains = std::max<int>(terrain_symbol_count, 0);
  working_.assign(los_terrain_array.begin(),
                  los_terrain_array.begin() + std::min<std::size_t>(los_terrain_array.size(), terrains));
  working_.resize(static_cast<std::size_t>(terrains), saved_game_layout::default_los_terrain());
  changed_.assign(working_.size(), 0);
  terrain_box->clear();
  for (int t = 0; t < terrains && static_cast<std::size_t>(t) < terrain_symbol_array.size(); ++t)
    terrain_box->add(terrain_name(t));
  select_terrain(terrain_box->count() > 0 ? 0 : -1);
  set_labels();
  timer.start(500, 1);
}

bool los_terrain_vals_form::on_timer(WWindow&, WObject&, WEventData&) {
  los_terrain_form_ready = 1;
  return true;
}

// Precondition: selected_ is at least 0 and below working_.size(); every caller checks selected_
// >= 0 first.
los_terrain_struct& los_terrain_vals_form::selected_values() { return working_[static_cast<std::size_t>(selected_)]; }

// The labels are built from the globals, so they must be rebuilt after the settings form changes
// them; for example, a block point setting of 5 gives "Block Points   (5 points block LOS.)".
void los_terrain_vals_form::set_labels() {
  block_label->set_text(WString("Block Points") + "   (" + WString::format("%i", los_points_to_block) +
                        " points block LOS.)");
  label_5->set_text(WString("Note: Each elevation level represents ") + los_elevation_text);
}

// selected_ is set before show_selected runs because everything it shows is read through
// selected_; -1 leaves the boxes as they are and shows no symbol.
void los_terrain_vals_form::select_terrain(int terrain) {
  selected_ = terrain;
  terrain_box->select(terrain);
  show_selected();
}

// filling_ is true while the boxes are set, so the ChangeEvents that set_text raises are not
// counted as edits. Each box's text is written as well as its up-down position. The buttons are
// set before the colour is painted, because paint_colour reads whether "Change" is enabled.
void los_terrain_vals_form::show_selected() {
  filling_ = true;
  if (selected_ >= 0) {
    const los_terrain_struct& t = selected_values();
    const std::pair<WUpDown*, std::int32_t> values[] = {{gl_ud, t.ground_level},
                                                        {agl_ud, t.height_above_ground},
                                                        {blockpts_ud, t.block_points},
                                                        {spot_percent_ud, t.spotting_percent},
                                                        {tgt_percent_ud, t.target_percent}};
    for (const auto& [updown, value] : values) {
      updown->set_position(value);
      updown->buddy()->set_text(WString::format("%i", value));
    }
  }
  filling_ = false;
  set_button_states();
  paint_symbol();
  paint_colour();
}

// "Last" is enabled only past the first terrain and "Next" only before the last one; for example,
// with 3 terrains and terrain 2 selected, only "Last" is enabled. "Reset All" is enabled while any
// flag in changed_ is set.
void los_terrain_vals_form::set_button_states() {
  const int count = static_cast<int>(working_.size());
  last->enable(selected_ > 0);
  next->enable(selected_ >= 0 && selected_ < count - 1);
  show_colour_state(selected_ >= 0 ? selected_values().height_above_ground : 0);
  reset->enable(selected_ >= 0 && changed_[static_cast<std::size_t>(selected_)] != 0);
  reset_all->enable(std::any_of(changed_.begin(), changed_.end(), [](std::uint8_t c) { return c != 0; }));
}

// The enabled state must be set before paint_colour runs, since it paints grey whenever "Change"
// is disabled.
void los_terrain_vals_form::show_colour_state(int height) {
  const bool coloured = height >= 1;
  change_color->enable(coloured);
  groupb_4->set_fore_color(coloured ? black : grey);
  paint_colour();
}

// Only the up-down positions are stored, never the box text, and the colour is not touched;
// nothing is stored when no terrain is selected.
void los_terrain_vals_form::store_boxes() {
  if (selected_ < 0) return;
  los_terrain_struct& t = selected_values();
  t.block_points = blockpts_ud->position();
  t.ground_level = gl_ud->position();
  t.height_above_ground = agl_ud->position();
  t.spotting_percent = spot_percent_ud->position();
  t.target_percent = tgt_percent_ud->position();
}

// The reset buttons are enabled directly here, without going back through set_button_states.
void los_terrain_vals_form::mark_changed() {
  if (selected_ < 0) return;
  changed_[static_cast<std::size_t>(selected_)] = 1;
  reset->enable();
  reset_all->enable();
}

// ---- edits ------------------------------------------------------------------------------

bool los_terrain_vals_form::value_change(WWindow&, WObject&, WEventData&) {
  // Changes are ignored while the form is filling the boxes itself or before the timer has set the
  // ready flag.
  if (!filling_ && los_terrain_form_ready) mark_changed();
  return true;
}

// There is no filling_ test, because only the user steps an up-down.
bool los_terrain_vals_form::value_step(WWindow&, WObject&, WEventData&) {
  if (los_terrain_form_ready) mark_changed();
  return false;  // the up-down still moves
}

bool los_terrain_vals_form::agl_text_change(WWindow&, WObject&, WEventData&) {
  if (filling_ || !los_terrain_form_ready) return true;
  mark_changed();
  // The typed height is reduced to 1 or 0 for show_colour_state; for example, " 12" gives 12,
  // which enables the colour, while an empty box or one starting with a letter gives 0, which
  // greys it.
  show_colour_state(leading_number(agl_text->text()) > 0 ? 1 : 0);
  return true;
}

bool los_terrain_vals_form::agl_ud_position_changed(WWindow&, WObject&, WEventData&) {
  if (los_terrain_form_ready) show_colour_state(agl_ud->position());
  return true;
}

// ---- choosing a terrain -----------------------------------------------------------------

bool los_terrain_vals_form::terrain_box_drop_down(WWindow&, WObject&, WEventData&) {
  // The values of the terrain being left are stored before the list opens, because the select
  // handler only loads the new terrain and does not store.
  store_boxes();
  return true;
}

bool los_terrain_vals_form::terrain_box_select(WWindow&, WObject&, WEventData&) {
  // A selection of -1, meaning nothing is chosen, is ignored.
  if (terrain_box->selected() >= 0) select_terrain(terrain_box->selected());
  return true;
}

bool los_terrain_vals_form::last_click(WWindow&, WObject&, WEventData&) {
  // Stored before moving; without this, the last edits to the current terrain would be lost.
  store_boxes();
  if (selected_ > 0) select_terrain(selected_ - 1);
  return true;
}

bool los_terrain_vals_form::next_click(WWindow&, WObject&, WEventData&) {
  store_boxes();
  if (selected_ + 1 < static_cast<int>(working_.size())) select_terrain(selected_ + 1);
  return true;
}

// ---- colour and resets ------------------------------------------------------------------

bool los_terrain_vals_form::change_color_click(WWindow&, WObject&, WEventData&) {
  // The terrain is marked changed before the chooser opens, so it stays marked even if the chooser
  // is cancelled. The chooser always starts at dark green rather than at the terrain's colour.
  if (selected_ < 0) return true;
  mark_changed();
  WColorDialog chooser;
  chooser.set_title("Select Color For LOS Display");
  chooser.set_color(dark_green);
  if (chooser.show(this)) {
    const WColor c = chooser.color();
    los_terrain_struct& t = selected_values();
    t.color[0] = c.red;
    t.color[1] = c.green;
    t.color[2] = c.blue;
  }
  paint_colour();
  return true;
}

bool los_terrain_vals_form::reset_click(WWindow&, WObject&, WEventData&) {
  if (selected_ < 0) return true;
  const auto t = static_cast<std::size_t>(selected_);
  // A terrain with no saved record gets the default record, and clearing its flag lets
  // set_button_states, run from show_selected, disable "Reset This Terrain".
  working_[t] = t < los_terrain_array.size() ? los_terrain_array[t] : saved_game_layout::default_los_terrain();
  changed_[t] = 0;
  show_selected();
  return true;
}

bool los_terrain_vals_form::reset_all_click(WWindow&, WObject&, WEventData&) {
  // Only an answer of OK goes on to reset every terrain; any other answer leaves the working copy
  // as it is.
  if (WMessageBox::show(this, "Are you sure you want to reset all the terrain \n\rLOS values to those last saved?",
                        "Action Verification", WMessageBox::OKCancel | WMessageBox::Exclamation) != WMessageBox::IdOK)
    return true;
  for (std::size_t t = 0; t < working_.size(); ++t)
    working_[t] = t < los_terrain_array.size() ? los_terrain_array[t] : saved_game_layout::default_los_terrain();
  std::fill(changed_.begin(), changed_.end(), 0);
  show_selected();
  return true;
}

// create_form runs the settings dialog for this form; once it returns, the labels are rebuilt from
// the globals it may have changed.
bool los_terrain_vals_form::edit_los_click(WWindow&, WObject&, WEventData&) {
  los_settings_form settings;
  settings.create_form(this);
  set_labels();
  return true;
}

// ---- OK and Cancel ----------------------------------------------------------------------

bool los_terrain_vals_form::ok_click(WWindow&, WObject&, WEventData&) {
  // The boxes are stored first so that edits to the selected terrain reach the copy before it is
  // checked and written back.
  store_boxes();
  const bool raised = std::any_of(working_.begin(), working_.end(), [](const los_terrain_struct& t) { return t.ground_level > 0; });
  // The question is asked only the first time a terrain ground level above 0 appears. Cancelling
  // leaves this form open with the working copy untouched.
  if (!use_terrain_elevations && raised) {
    if (WMessageBox::show(this,
                          "One or more terrain types was given a base elevation greater then zero.  \n\rIf you click "
                          "OK to continue, terrain elevations will replace any elevations \n\rentered as part of the "
                          "map. \n\r\n\rContinue?",
                          "Replace Map Elevations with Terrain?",
                          WMessageBox::OKCancel | WMessageBox::Question) != WMessageBox::IdOK)
      return true;
    use_terrain_elevations = 1;
  }
  // Clearing after the move leaves working_ empty rather than in an unspecified moved-from state.
  // Use Elevations is turned on whether or not anything was raised.
  los_terrain_array = std::move(working_);
  working_.clear();
  game_changed = 1;
  use_elevations = 1;
  close_window();
  return true;
}

bool los_terrain_vals_form::cancel_click(WWindow&, WObject&, WEventData&) {
  // Nothing is written back, so the globals keep the values they had before the form opened.
  working_.clear();
  close_window();
  return true;
}

// ---- pictures ---------------------------------------------------------------------------

void los_terrain_vals_form::paint_symbol() {
  WCanvas canvas;
  // Painting is skipped when the frame is missing or the canvas cannot bind to it. Otherwise the
  // background is filled first, so the frame is plain when no terrain is selected or no preview is
  // drawn.
  if (!sym_frame || !canvas.bind(*sym_frame)) return;
  const WSize size = canvas.size();
  canvas.fill_rect({0, 0, size.width, size.height}, preview_back);
  if (selected_ < 0) return;
  WBitmap preview;
  if (draw_terrain_preview(preview, selected_, size, preview_back))
    canvas.copy({0, 0, preview.width(), preview.height()}, preview, {0, 0});
}

void los_terrain_vals_form::paint_colour() {
  WCanvas canvas;
  if (!color_frame || !canvas.bind(*color_frame)) return;
  const WSize size = canvas.size();
  WColor fill = grey;
  // The terrain's own colour is shown only while "Change" is enabled, which means only for a
  // height of at least 1; otherwise the box is grey.
  if (selected_ >= 0 && change_color->enabled()) {
    const los_terrain_struct& t = selected_values();
    fill = WColor(t.color[0], t.color[1], t.color[2]);
  }
  canvas.fill_rect({0, 0, size.width, size.height}, fill);
}

bool los_terrain_vals_form::sym_frame_paint(WWindow&, WObject&, WEventData&) {
  paint_symbol();
  return true;
}

bool los_terrain_vals_form::color_frame_paint(WWindow&, WObject&, WEventData&) {
  paint_colour();
  return true;
}
