/*
 * Describes the player editor's layout as a dialog resource and runs it. set_properties then gives
 * the controls their limits: a 25-character name, an auto-reveal range of 0 to 50 shown in its
 * read-only buddy text box, and cb_3 as the cancel button.
 */
#include "players/player_info_form_base.h"

namespace {

// The control ids here are the ones __player_info_form_Base binds by; 111 and 112 are hidden list
// boxes that only hold symbol names, and only 112 has the Sort style.
const wres::Dialog ID_player_info_form{
    "ID_player_info_form", "Player Information", "8.MS Sans Serif", 0, 0, 332, 236,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {123, wres::Label, "Player Name:", 10, 8, 80, 9, 0},
        {101, wres::TextBox, "", 10, 18, 150, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {130, wres::GroupBox, " Password ", 5, 36, 160, 44, 0},
        {102, wres::CheckBox, "Use a Password for this player.", 12, 48, 148, 10, wres::TabStop},
        {103, wres::CommandButton, "Change Password", 12, 61, 75, 14, wres::TabStop},
        {131, wres::GroupBox, " Hidden Pieces ", 5, 84, 160, 118, 0},
        {104, wres::CheckBox, "Use Hidden Pieces for this player.", 12, 96, 148, 10, wres::TabStop},
        {105, wres::CheckBox, "Pieces hidden when placed on board.", 12, 108, 148, 10, wres::TabStop},
        {106, wres::CheckBox, "Pieces in force pools always hidden.", 12, 120, 148, 10, wres::TabStop},
        {107, wres::CheckBox, "Default symbol for hidden pieces:", 12, 134, 148, 10, wres::TabStop},
        {108, wres::ComboBox, "", 12, 148, 96, 100, wres::TabStop | wres::AutoHScroll},
        {109, wres::Frame, "", 114, 146, 44, 38, wres::Sunken},
        {110, wres::CheckBox, "Sort Symbols alphabetically", 12, 188, 148, 10, wres::TabStop},
        {111, wres::ListBox, "", 0, 0, 10, 10, wres::Hidden},
        {112, wres::ListBox, "", 0, 0, 10, 10, wres::Sort | wres::Hidden},
        {132, wres::GroupBox, " Auto-Reveal Range ", 170, 4, 157, 76, 0},
        {115, wres::Label,
         "This is the default distance within which friendly pieces automatically find hidden enemy ones (in hexes). ",
         177, 15, 143, 36, 0},
        {113, wres::TextBox, "3", 177, 57, 24, 13, wres::TabStop | wres::Border | wres::ReadOnly | wres::Center},
        {114, wres::UpDown, "", 201, 57, 10, 13, wres::TabStop},
        {116, wres::Label, "(Maximum 50 hexes)", 216, 59, 100, 9, 0},
        {133, wres::GroupBox, " Player Picture ", 170, 84, 157, 118, 0},
        {117, wres::PictureBox, "", 177, 96, 143, 78, wres::Sunken},
        {118, wres::Label, "   No    Picture Selected", 177, 128, 143, 10, wres::Center},
        {119, wres::CommandButton, "Browse (.BMP) Files", 177, 180, 70, 15, wres::TabStop},
        {120, wres::CommandButton, "Clear Picture", 250, 180, 70, 15, wres::TabStop},
        {121, wres::CommandButton, "Save ", 90, 212, 70, 17, wres::TabStop | wres::Default},
        {122, wres::CommandButton, "Cancel", 172, 212, 70, 17, wres::TabStop},
    }};

// Matches the 25-character limit cb_2_click uses when it writes the name.
constexpr int name_length = 25;
// Matches the label's maximum of 50 hexes; cb_2_click stores the position in a byte.
constexpr int longest_reveal_range = 50;

}  // namespace

bool __player_info_form_Base::create_form(WWindow* owner) { return run_from(ID_player_info_form, owner); }

void __player_info_form_Base::set_properties() {
  name->set_max_length(name_length);
  // The up-down shows its position in rangetext, which is read-only, so the range is changed with
  // the up-down rather than typed.
  updown_1->set_buddy(rangetext);
  updown_1->set_range(0, longest_reveal_range);
  set_cancel_button(cb_3);
}
