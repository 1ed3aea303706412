/*
 * The dialog's controls as a resource table: each entry gives an id, a kind, a text, a position, a
 * size and style bits. create_form runs the dialog from this table, and set_properties then sets
 * fonts, colors, defaults and the up-down settings. Each id from 101 to 131 is listed again in the
 * header's bind_controls.
 */
#include "convert/adjust_map_size_form_base.h"

namespace {

// One row per edge: its name, Add and Trim, the even amount and "Hexes".
#define EDGE_ROW(first_id, y, name)                                                                   \
  {first_id, wres::Label, name, 8, y + 1, 52, 10, 0},                                                 \
      {first_id + 1, wres::OptionButton, "Add ", 62, y, 34, 12, wres::TabStop | wres::Group},         \
      {first_id + 2, wres::OptionButton, "Trim", 98, y, 34, 12, wres::TabStop},                       \
      {first_id + 3, wres::TextBox, "0", 138, y, 22, 12, wres::Border | wres::Right},                 \
      {first_id + 4, wres::UpDown, "", 160, y, 10, 12, 0}, {first_id + 5, wres::Label, "Hexes", 174, y + 1, 30, 10, 0}

// The edge rows take ids 103–108, 109–114, 115–120 and 121–126 in the order top, left, bottom,
// right. That is also the field order of board_edges, which edges() fills from the optb and updown
// pairs in the same order.
const wres::Dialog ID_adjust_map_size_form{
    "ID_adjust_map_size_form", "Adjust Board/Playing Area Size", "8.MS Sans Serif", 0, 0, 264, 186,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label,
         "Adjust the Playing Area by adding or trimming rows and columns from the edges.  Click OK or Cancel when "
         "finished.",
         8, 6, 248, 20, 0},
        {102, wres::Label, "", 8, 28, 248, 10, 0},
        EDGE_ROW(103, 46, "Top Edge"),
        EDGE_ROW(109, 62, "Left Edge"),
        EDGE_ROW(115, 78, "Bottom Edge"),
        EDGE_ROW(121, 94, "Right Edge"),
        {127, wres::Label,
         "NOTE:  Pieces in areas to be trimmed will be deleted.  Also, clicking OK will clear the replay.", 8, 116, 248,
         20, 0},
        {128, wres::CommandButton, "OK", 62, 146, 60, 16, wres::TabStop | wres::Default},
        {129, wres::CommandButton, "Cancel", 142, 146, 60, 16, wres::TabStop},
        {130, wres::Frame, "", 216, 50, 32, 32, wres::Etched},
        {131, wres::PictureBox, "#162", 222, 56, 20, 20, 0},
    }};

#undef EDGE_ROW

}  // namespace

bool __adjust_map_size_form_Base::create_form(WWindow* owner) { return run_from(ID_adjust_map_size_form, owner); }

void __adjust_map_size_form_Base::set_properties() {
  label_9->set_font("8.MS Sans Serif.Bold");
  label_9->set_fore_color(WColor(0, 0, 255));
  current_size->set_font("8.MS Sans Serif.Bold");
  current_size->set_fore_color(WColor(255, 0, 0));
  // label_2, label_4, label_6 and label_8 hold the edge names, the first id of each row.
  for (WLabel* edge : {label_2, label_4, label_6, label_8}) edge->set_font("8.MS Sans Serif.Bold");
  // The amounts change only by the arrows: two at a time, so each is even.
  const std::pair<WUpDown*, WTextBox*> amounts[] = {{updown_1, textb_1}, {updown_2, textb_2}, {updown_3, textb_3},
                                                    {updown_4, textb_4}};
  for (auto [updown, box] : amounts) {
    box->set_read_only(true);
    updown->set_buddy(box);
    // The top of the range is max_edge_change; with steps of 2 from 0, each position is even.
    updown->set_range(0, 50);
    updown->set_step(2);
    // With wrap on, stepping up from 50 goes back to 0, and stepping down from 0 goes to 50.
    updown->set_wrap(true);
    updown->set_position(0);
  }
  // Each row starts on Add. The Group style on Add makes each row's Add and Trim one exclusive
  // pair, so edges() always finds one of them checked.
  for (WOptionButton* add : {optb_1, optb_3, optb_5, optb_7}) add->set_checked(true);
  ok_button->set_font("10.MS Sans Serif.Bold");
  cb_2->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cb_2);
}
