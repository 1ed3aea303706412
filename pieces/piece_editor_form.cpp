/*
 * Shows the piece editor, loads one piece into it and writes the user's choices back into
 * piece_array. form_created captures the per-slot controls into slot_set and calls
 * init_piece_editor, which checks dialog_result, may create a new piece, and fills the name, the
 * eight value slots, the class list and the class preview. Clicks on the hidden-state label or
 * frame, the value boxes and the kind buttons go to helpers that work on the shared
 * piece_edit_state. OK checks and stores the slots, then the name, class and on-top flag. Cancel
 * and the close box undo the hidden state and free a piece made by this opening; Delete takes the
 * piece off the board.
 */
#include "pieces/piece_editor_form.h"

#include "board/symbol_previews.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "pieces/class_picker_lists.h"
#include "pieces/editor_colors.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"

namespace {

// Background of the class preview, used both behind the drawn symbol and as the plain fill when
// nothing can be drawn.
constexpr WColor preview_back(76, 181, 232);

}  // namespace

// With connect true this registers the handlers, and with false it removes the same set; every
// value slot adds its value box and each of its kind buttons.
void edit_unit_data_form::connect_control_events(bool connect) {
  wire(connect, *classbox, SelectEvent, &edit_unit_data_form::classbox_select);
  wire(connect, *frame_3, PaintEvent, &edit_unit_data_form::frame_3_paint);
  wire(connect, *ok_button, ClickEvent, &edit_unit_data_form::ok_button_click);
  wire(connect, *cancel_button, ClickEvent, &edit_unit_data_form::cancel_button_click);
  wire(connect, *delete_button, ClickEvent, &edit_unit_data_form::delete_button_click);
  wire(connect, *label_9, LeftButtonDownEvent, &edit_unit_data_form::hidden_click);
  wire(connect, *frame_4, LeftButtonDownEvent, &edit_unit_data_form::hidden_click);
  for (const value_slot_controls& slot : slot_controls_of(*this)) {
    wire(connect, *slot.value, LeftButtonDownEvent, &edit_unit_data_form::value_box_click);
    for (WOptionButton* b : slot.kind) wire(connect, *b, ClickEvent, &edit_unit_data_form::kind_click);
  }
}

void edit_unit_data_form::form_created() {
  // slot_set has to be filled before init_piece_editor, because fill_piece_slots and the later
  // click handlers read it.
  slot_set = slot_controls_of(*this);
  init_piece_editor();
}

// ---- set-up --------------------------------------------------------------------------------

bool edit_unit_data_form::init_piece_editor() {
  // Releases the class row map here, and destroy_controls releases it again when the form goes
  // away.
  free_class_row_map();
  set_back_color(form_back_color);
  // Capped at max_players, so the owner test below only indexes player_array below this bound.
  piece_count_of_players = std::min(count_players(), max_players);
  // Both are reset so that nothing from an earlier opening of the form survives into this one.
  state = piece_edit_state{};
  created_here = false;

  state.piece = dialog_result;
  // An index that is not -1 and not before the piece end closes the form and changes nothing.
  if (state.piece != -1 && !before_piece_end(state.piece)) {
    close_window();
    return false;
  }
  if (state.piece != -1 && piece_array[static_cast<std::size_t>(state.piece)].value_kinds[0] == card_value_kind) {
    // Its first kind byte is the card marker, which no option button can show: OK would
    // make the card an ordinary piece.
    WMessageBox::show(this,
                      "The piece  " + record_text(piece_array[static_cast<std::size_t>(state.piece)].name) +
                          "  is a card.\n\rCards belong to their card set and are not changed in the piece editor.",
                      "Card", WMessageBox::OK | WMessageBox::Information);
    close_window();
    return false;
  }
  // Only an existing piece with a location below location_end that is outside every pool counts as
  // on the board; new, unplaced and pooled pieces take the first branch.
  const bool on_board = state.piece != -1 && piece_array[static_cast<std::size_t>(state.piece)].location < location_end &&
                        !in_a_pool(piece_array[static_cast<std::size_t>(state.piece)]);

  if (!on_board) {
    if (state.piece == -1) {
      // A negative result means no piece could be added.
      state.piece = add_piece();
      if (state.piece < 0) {
        // add_piece has said why; there is no piece to show.
        close_window();
        return false;
      }
      created_here = true;
      // A piece made here takes its class from dialog_arg.
      piece_array[static_cast<std::size_t>(state.piece)].class_index = dialog_arg;
    }
    piece_struct& p = piece_array[static_cast<std::size_t>(state.piece)];
    // Delete removes a piece from the board, which such a piece is not on.
    delete_button->disable();
    set_text(in_a_pool(p) ? "Edit Values for this Piece (currently in a Pool)"
                                      : "Enter Values and Properties for a New Piece");
    // Unplaced and pooled pieces take their owner's default.
    p.hidden = not_hidden;
    // A missing class record or an end record leaves the piece not_hidden, as does an owner index
    // at or beyond piece_count_of_players.
    if (const class_struct* c = class_record(p.class_index); c && !is_end_record(*c)) {
      const int owner = c->owner;
      if (owner < piece_count_of_players && (player_array[static_cast<std::size_t>(owner)].flags & player_place_hidden))
        p.hidden = fully_hidden;
    }
    // The label keeps its resource text when opening_hidden_label returns an empty string.
    if (const WString label = opening_hidden_label(p.hidden); !label.empty()) label_9->set_text(label);
  } else {
    const piece_struct& p = piece_array[static_cast<std::size_t>(state.piece)];
    set_text("Edit Existing Piece Values and Information");
    label_7->set_text("Piece Name:");
    label_8->set_text("Class:");
    label_7->set_fore_color(editor_ink);
    label_8->set_fore_color(editor_ink);
    if (const WString label = opening_hidden_label(p.hidden); !label.empty()) label_9->set_text(label);
    // Only pieces already on the board load the on-top checkbox from their flags.
    on_top->set_checked((p.flags & flag_on_top) != 0);
  }
  const piece_struct& p = piece_array[static_cast<std::size_t>(state.piece)];
  namebox->set_text(record_text(p.name));
  namebox->set_focus();

  fill_piece_slots(slot_set, state);

  WArray<WString> rows;
  class_name_list(rows);
  classbox->clear();
  classbox->add_rows(rows);
  // class_row_in_list turns the class index into a list row, and the preview is then drawn for
  // whatever row that selects.
  classbox->select(class_row_in_list(p.class_index));
  draw_piece_class_preview();

  // Recorded after any reset above, so for an unplaced or pooled piece Cancel restores the owner
  // default rather than the value the piece held before the form opened.
  state.hidden_at_opening = p.hidden;
  return true;
}

void edit_unit_data_form::draw_piece_class_preview() {
  WCanvas canvas;
  // With no frame, or a canvas that cannot bind to it, nothing is drawn.
  if (!frame_3 || !canvas.bind(*frame_3)) return;
  const WSize size = canvas.size();
  WBitmap preview;
  // The preview is drawn for the canvas size into a bitmap and then copied; when drawing fails,
  // the whole frame is filled with the background instead.
  if (draw_class_preview_colored(preview, class_row_of(classbox->selected()), size, preview_back))
    canvas.copy({0, 0, preview.width(), preview.height()}, preview, {0, 0});
  else
    canvas.fill_rect({0, 0, size.width, size.height}, preview_back);
}

// ---- the controls --------------------------------------------------------------------------

bool edit_unit_data_form::classbox_select(WWindow&, WObject&, WEventData&) {
  classbox->close_drop_down();
  draw_piece_class_preview();
  return false;
}

bool edit_unit_data_form::frame_3_paint(WWindow&, WObject&, WEventData&) {
  draw_piece_class_preview();
  return true;
}

bool edit_unit_data_form::hidden_click(WWindow&, WObject&, WEventData&) {
  // cycle_hidden_state moves state to the next hidden state and returns that state's label text;
  // an empty text leaves the label unchanged.
  if (const WString label = cycle_hidden_state(state); !label.empty()) label_9->set_text(label);
  return false;
}

bool edit_unit_data_form::value_box_click(WWindow&, WObject& source, WEventData&) {
  value_box_clicked(slot_set, edited_slots(state), source);
  return false;
}

bool edit_unit_data_form::kind_click(WWindow&, WObject& source, WEventData&) {
  kind_button_clicked(slot_set, edited_slots(state), source);
  return false;
}

// ---- OK, Cancel, Delete --------------------------------------------------------------------

void edit_unit_data_form::save_piece_edits() {
  // The three checks run in order, and each one can stop the save with the form left open;
  // commit_piece_slots runs only after all three pass.
  if (!check_piece_value_names(this, slot_set, state)) return;
  if (!apply_piece_value_kinds(this, slot_set, state)) return;
  if (!store_piece_values(this, slot_set, state)) return;
  commit_piece_slots(state);

  piece_struct& p = piece_array[static_cast<std::size_t>(state.piece)];
  // The name is cut to record_name_length, the same limit the name box enforces.
  set_record_text(p.name, namebox->text(), record_name_length);
  // A class the list does not show (no symbol of the loaded set) leaves no row selected:
  // the piece keeps its class.
  if (const std::int32_t chosen = class_row_of(classbox->selected()); chosen >= 0) p.class_index = chosen;
  if (on_top->checked()) {
    p.flags |= flag_on_top;
    // Runs only once the flag is set on the piece.
    check_on_top_conflict(state.piece);
  } else {
    p.flags &= static_cast<std::uint8_t>(~flag_on_top);
  }
  // A piece made here goes back to the caller at location 0 in dialog_result; for an existing
  // piece the value changes are recorded instead.
  if (created_here) {
    // The caller places the piece and records the placing.
    piece_array[static_cast<std::size_t>(state.piece)].location = 0;
    dialog_result = state.piece;
  } else {
    record_piece_value_changes(state);
  }
  close_window();
  game_changed = 1;
}

void edit_unit_data_form::cancel_piece_edits() {
  // A piece made by this opening is freed and -1 is returned; every piece gets back the hidden
  // state noted when the form opened.
  piece_struct& p = piece_array[static_cast<std::size_t>(state.piece)];
  if (created_here) {
    mark_piece_free(p);
    dialog_result = -1;
  }
  p.hidden = static_cast<std::uint8_t>(state.hidden_at_opening);
  close_window();
}

bool edit_unit_data_form::ok_button_click(WWindow&, WObject&, WEventData&) {
  save_piece_edits();
  return false;
}

bool edit_unit_data_form::cancel_button_click(WWindow&, WObject&, WEventData&) {
  cancel_piece_edits();
  return false;
}

bool edit_unit_data_form::close_form(WWindow&, WObject&, WEventData&) {
  cancel_piece_edits();
  return true;
}

bool edit_unit_data_form::delete_button_click(WWindow&, WObject&, WEventData&) {
  // Removes the piece, plays the delete sound, closes the form and marks the game changed, with no
  // confirmation and no check of the slot values.
  remove_piece_from_board(state.piece);
  play_delete_sound();
  close_window();
  game_changed = 1;
  return false;
}

bool edit_unit_data_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  // Frees the class row map before the base class destroys its controls.
  free_class_row_map();
  return __edit_unit_data_form_Base::destroy_controls(form, source, event);
}
