/*
 * The status-dots form's dialog template and the styling of its controls once they exist. The
 * template lays out six identical rows under a line of column headings, then the Done button and a
 * note. create_form runs the template for an owner window. set_properties works on the pointers
 * the header's bind_controls fills from the template's control ids, so both must name the same
 * ids. It makes the row names bold and colours one heading, limits each size box to three
 * characters and each threshold box to five, and pairs every up-down with its text box.
 */
#include "board/status_dots_form_base.h"

namespace {

// Each entry gives a control's id, kind, text, left, top, width, height and style flags. Each row
// sits 16 units below the one before, from a top of 17 to 97. Within row k (0 to 5), the label,
// type, value and position controls, the three size boxes and the swatch have ids that start at
// 101 + 8k. Row 3 (k = 2), for example, uses 117 to 124. The size up-downs are 155 + 3k to 157 +
// 3k (161 to 163 here), the threshold box is 173 + k (175) and its up-down is 179 + k (181).
const wres::Dialog ID_StatusDotsForm{
    "ID_StatusDotsForm", "Edit Status Dots", "8.MS Sans Serif", 0, 0, 423, 150,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {149, wres::Label, "Type", 34, 5, 60, 9, 0},
        {150, wres::Label, "Class/Piece Value", 133, 5, 80, 9, 0},
        {151, wres::Label, "Show (>=)", 214, 5, 38, 9, 0},
        {152, wres::Label, "Color", 251, 5, 24, 9, 0},
        {153, wres::Label, "Position", 274, 5, 60, 9, 0},
        {154, wres::Label, "Size:   Zoom  1 / 2 / 3", 347, 5, 74, 9, 0},
        // Dot #1: name, type, value, threshold, colour, position, sizes
        {101, wres::Label, "Dot #1:", 4, 19, 28, 10, 0},
        {102, wres::ComboBox, "", 34, 17, 96, 90, wres::TabStop | wres::DropList},
        {103, wres::ComboBox, "", 133, 17, 80, 100, wres::TabStop | wres::DropList},
        {173, wres::TextBox, "", 216, 17, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {179, wres::UpDown, "", 240, 17, 9, 12, wres::Wrap},
        {108, wres::PictureBox, "", 252, 17, 18, 12, wres::Sunken},
        {104, wres::ComboBox, "", 274, 17, 70, 120, wres::TabStop | wres::DropList},
        {105, wres::TextBox, "", 347, 17, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {155, wres::UpDown, "", 362, 17, 8, 12, wres::Wrap},
        {106, wres::TextBox, "", 372, 17, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {156, wres::UpDown, "", 387, 17, 8, 12, wres::Wrap},
        {107, wres::TextBox, "", 397, 17, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {157, wres::UpDown, "", 412, 17, 8, 12, wres::Wrap},
        // Dot #2: name, type, value, threshold, colour, position, sizes
        {109, wres::Label, "Dot #2:", 4, 35, 28, 10, 0},
        {110, wres::ComboBox, "", 34, 33, 96, 90, wres::TabStop | wres::DropList},
        {111, wres::ComboBox, "", 133, 33, 80, 100, wres::TabStop | wres::DropList},
        {174, wres::TextBox, "", 216, 33, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {180, wres::UpDown, "", 240, 33, 9, 12, wres::Wrap},
        {116, wres::PictureBox, "", 252, 33, 18, 12, wres::Sunken},
        {112, wres::ComboBox, "", 274, 33, 70, 120, wres::TabStop | wres::DropList},
        {113, wres::TextBox, "", 347, 33, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {158, wres::UpDown, "", 362, 33, 8, 12, wres::Wrap},
        {114, wres::TextBox, "", 372, 33, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {159, wres::UpDown, "", 387, 33, 8, 12, wres::Wrap},
        {115, wres::TextBox, "", 397, 33, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {160, wres::UpDown, "", 412, 33, 8, 12, wres::Wrap},
        // Dot #3: name, type, value, threshold, colour, position, sizes
        {117, wres::Label, "Dot #3:", 4, 51, 28, 10, 0},
        {118, wres::ComboBox, "", 34, 49, 96, 90, wres::TabStop | wres::DropList},
        {119, wres::ComboBox, "", 133, 49, 80, 100, wres::TabStop | wres::DropList},
        {175, wres::TextBox, "", 216, 49, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {181, wres::UpDown, "", 240, 49, 9, 12, wres::Wrap},
        {124, wres::PictureBox, "", 252, 49, 18, 12, wres::Sunken},
        {120, wres::ComboBox, "", 274, 49, 70, 120, wres::TabStop | wres::DropList},
        {121, wres::TextBox, "", 347, 49, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {161, wres::UpDown, "", 362, 49, 8, 12, wres::Wrap},
        {122, wres::TextBox, "", 372, 49, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {162, wres::UpDown, "", 387, 49, 8, 12, wres::Wrap},
        {123, wres::TextBox, "", 397, 49, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {163, wres::UpDown, "", 412, 49, 8, 12, wres::Wrap},
        // Dot #4: name, type, value, threshold, colour, position, sizes
        {125, wres::Label, "Dot #4:", 4, 67, 28, 10, 0},
        {126, wres::ComboBox, "", 34, 65, 96, 90, wres::TabStop | wres::DropList},
        {127, wres::ComboBox, "", 133, 65, 80, 100, wres::TabStop | wres::DropList},
        {176, wres::TextBox, "", 216, 65, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {182, wres::UpDown, "", 240, 65, 9, 12, wres::Wrap},
        {132, wres::PictureBox, "", 252, 65, 18, 12, wres::Sunken},
        {128, wres::ComboBox, "", 274, 65, 70, 120, wres::TabStop | wres::DropList},
        {129, wres::TextBox, "", 347, 65, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {164, wres::UpDown, "", 362, 65, 8, 12, wres::Wrap},
        {130, wres::TextBox, "", 372, 65, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {165, wres::UpDown, "", 387, 65, 8, 12, wres::Wrap},
        {131, wres::TextBox, "", 397, 65, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {166, wres::UpDown, "", 412, 65, 8, 12, wres::Wrap},
        // Dot #5: name, type, value, threshold, colour, position, sizes
        {133, wres::Label, "Dot #5:", 4, 83, 28, 10, 0},
        {134, wres::ComboBox, "", 34, 81, 96, 90, wres::TabStop | wres::DropList},
        {135, wres::ComboBox, "", 133, 81, 80, 100, wres::TabStop | wres::DropList},
        {177, wres::TextBox, "", 216, 81, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {183, wres::UpDown, "", 240, 81, 9, 12, wres::Wrap},
        {140, wres::PictureBox, "", 252, 81, 18, 12, wres::Sunken},
        {136, wres::ComboBox, "", 274, 81, 70, 120, wres::TabStop | wres::DropList},
        {137, wres::TextBox, "", 347, 81, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {167, wres::UpDown, "", 362, 81, 8, 12, wres::Wrap},
        {138, wres::TextBox, "", 372, 81, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {168, wres::UpDown, "", 387, 81, 8, 12, wres::Wrap},
        {139, wres::TextBox, "", 397, 81, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {169, wres::UpDown, "", 412, 81, 8, 12, wres::Wrap},
        // Dot #6: name, type, value, threshold, colour, position, sizes
        {141, wres::Label, "Dot #6:", 4, 99, 28, 10, 0},
        {142, wres::ComboBox, "", 34, 97, 96, 90, wres::TabStop | wres::DropList},
        {143, wres::ComboBox, "", 133, 97, 80, 100, wres::TabStop | wres::DropList},
        {178, wres::TextBox, "", 216, 97, 24, 12, wres::TabStop | wres::Border | wres::Right},
        {184, wres::UpDown, "", 240, 97, 9, 12, wres::Wrap},
        {148, wres::PictureBox, "", 252, 97, 18, 12, wres::Sunken},
        {144, wres::ComboBox, "", 274, 97, 70, 120, wres::TabStop | wres::DropList},
        {145, wres::TextBox, "", 347, 97, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {170, wres::UpDown, "", 362, 97, 8, 12, wres::Wrap},
        {146, wres::TextBox, "", 372, 97, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {171, wres::UpDown, "", 387, 97, 8, 12, wres::Wrap},
        {147, wres::TextBox, "", 397, 97, 15, 12, wres::TabStop | wres::Border | wres::Right},
        {172, wres::UpDown, "", 412, 97, 8, 12, wres::Wrap},
        {185, wres::CommandButton, "Done", 350, 121, 66, 18, wres::TabStop | wres::Default},
        {186, wres::Label,
         "The 'Show' value is the 'limit' above which the dot will be shown.  For Yes/No situations, 0 = No, any "
         "other value = Yes.  Status Dots should not be used for Text Piece or Class values.",
         4, 117, 336, 28, 0},
    }};

}  // namespace

// The form is built from the template above. The result is whatever run_from reports for that
// owner.
bool __StatusDotsForm_Base::create_form(WWindow* owner) { return run_from(ID_StatusDotsForm, owner); }

void __StatusDotsForm_Base::set_properties() {
  // The six "Dot #n:" labels.
  for (WLabel* name : {label_1, label_2, label_3, label_4, label_5, label_6}) name->set_font("8.MS Sans Serif.Bold");
  // label_8 is the "Class/Piece Value" heading (id 150), drawn in blue.
  label_8->set_fore_color(WColor(0, 0, 255));
  // Both lists run row by row, with zoom 1 to 3 within each row. The i-th text box and the i-th
  // up-down must be the same row's size at the same zoom, because the loop below pairs them by
  // index.
  WTextBox* sizes[] = {textb_1, textb_2, textb_3, textb_4, textb_5, textb_6, textb_7, textb_8, textb_9,
                       textb_10, textb_11, textb_12, textb_13, textb_14, textb_15, textb_16, textb_17, textb_18};
  WUpDown* size_updowns[] = {updown_1, updown_2, updown_3, updown_4, updown_5, updown_6, updown_7, updown_8, updown_9,
                             updown_10, updown_11, updown_12, updown_13, updown_14, updown_15, updown_16, updown_17,
                             updown_18};
  for (int i = 0; i < 18; ++i) {
    // A size is at most three characters long.
    sizes[i]->set_max_length(3);
    // The up-down steps the number shown in this text box.
    size_updowns[i]->set_buddy(sizes[i]);
  }
  // The threshold boxes and their up-downs, one pair per row, in row order.
  WTextBox* thresholds[] = {textb_19, textb_20, textb_21, textb_22, textb_23, textb_24};
  WUpDown* threshold_updowns[] = {updown_19, updown_20, updown_21, updown_22, updown_23, updown_24};
  for (int k = 0; k < 6; ++k) {
    // A threshold may be up to five characters long.
    thresholds[k]->set_max_length(5);
    threshold_updowns[k]->set_buddy(thresholds[k]);
  }
}
