/*
 * Builds the main window from the resource table ID_main_form, where each control has a numeric
 * id. The constructor connects the form's events and binds each id to its member pointer.
 * create_form opens the window from the table, and the set_properties and set_tab_order overrides
 * finish it. set_properties builds what the table cannot hold: the menu bar and three pop-ups, the
 * status bar, two timers and the screenshot's save dialog. destroy_controls lets the base class
 * remove the controls, then stops the timers and releases every menu and owned object.
 */
#include "app/main_form_base.h"

#include "app/main_form_menus.h"

namespace {

// These flags are shared by every toolbar button; the redraw button adds Disabled to them, so it
// starts greyed.
constexpr unsigned toolbar = wres::TabStop | wres::Toolbar;

// Every id here must match its entry in the constructor's bind list, because the members reach
// their controls only by id. The toolbar buttons sit 18 units apart. Wider steps (from 39 to 45,
// from 99 to 105, and from 225 to 297) split them into groups.
const wres::Dialog ID_main_form{
    "ID_main_form", "Vexillo", "8.MS Sans Serif", 0, 0, 417, 230,
    wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox,
    {
        {105, wres::PictureButton, "#120", 3, 2, 18, 17, toolbar, {}, "Load a saved game"},
        {106, wres::PictureButton, "#138", 21, 2, 18, 17, toolbar, {}, "Save this game"},
        {107, wres::PictureButton, "#140", 45, 2, 18, 17, toolbar, {}, "Zoom in"},
        {108, wres::PictureButton, "#139", 63, 2, 18, 17, toolbar, {}, "Zoom out."},
        {109, wres::PictureButton, "#141", 81, 2, 18, 17, toolbar | wres::Disabled, {}, "Redraw the map"},
        {110, wres::PictureButton, "#116", 105, 2, 18, 17, toolbar, {}, "Roll the dice"},
        {111, wres::PictureButton, "#121", 123, 2, 18, 17, toolbar, {}, "Add a comment to replay"},
        {112, wres::PictureButton, "#117", 141, 2, 18, 17, toolbar, {}, "Cycle sequentially through units."},
        {113, wres::PictureButton, "#119", 159, 2, 18, 17, toolbar, {}, "Build Class, Piece, or Pool"},
        {114, wres::PictureButton, "#118", 177, 2, 18, 17, toolbar, {}, "Find a location"},
        {115, wres::PictureButton, "#165", 207, 2, 18, 17, toolbar, {}, "Save Screen as Bitmap"},
        {116, wres::PictureButton, "#135", 297, 2, 18, 17, toolbar, {}, "Cycle back to last piece"},
        {117, wres::PictureButton, "#136", 315, 2, 18, 17, toolbar, {}, "Cycle to next piece"},
        {118, wres::PictureButton, "#137", 333, 2, 18, 17, toolbar, {}, "Stop current operation"},
        {119, wres::PictureButton, "#122", 369, 2, 18, 17, toolbar, {}, "Undo last move or entry"},
        {120, wres::PictureButton, "#142", 390, 2, 18, 17, toolbar, {}, "End this action/selection"},
        {121, wres::VScrollBar, "", 304, 20, 10, 156, wres::TabStop},
        {122, wres::HScrollBar, "", 0, 173, 311, 9, wres::TabStop},
        {123, wres::Frame, "", 257, 183, 56, 29, wres::GreyRect},
        {124, wres::Frame, "", 0, 183, 248, 29, wres::GreyRect},
        {125, wres::Frame, "", 0, 0, 417, 21, wres::Etched},
        {126, wres::Frame, "", 0, 24, 300, 144, wres::GreyRect | wres::TabStop},
        {127, wres::Frame, "", 77, 95, 27, 22, wres::Etched},
        {128, wres::VSplitBar, "", 318, 186, 5, 26, 0},
        {129, wres::HSplitBar, "", 133, 217, 60, 3, 0},
        {132, wres::PictureBox, "", 336, 192, 48, 40, 0, {0, 0, 100, 100}},
    }};

// Split bars stay this far from the edges of the client area while they are dragged.
constexpr int split_margin = 20;

}  // namespace

// Each bind entry pairs a member pointer with its row's id and a name. For example, open_button
// takes 105, the first toolbar button in the table.
__main_form_Base::__main_form_Base() {
  connect_form_events();
  // The frames of the toolbar and the map view's border are made first, so that they
  // lie beneath what they surround.
  bind_controls({
      {button_frame, 125, "button_frame"},     {map_border_frame, 127, "map_border_frame"},
      {open_button, 105, "open_button"},       {save_button, 106, "save_button"},
      {zoom_in_button, 107, "zoom_in_button"}, {zoom_out_button, 108, "zoom_out_button"},
      {redraw_button, 109, "redraw_button"},   {roll_die_button, 110, "roll_die_button"},
      {comment_button, 111, "comment_button"}, {cycle_button, 112, "cycle_button"},
      {new_button, 113, "new_button"},         {goto_button, 114, "goto_button"},
      {ScreenShot, 115, "ScreenShot"},         {gen_1, 116, "gen_1"},
      {gen_2, 117, "gen_2"},                   {gen_3, 118, "gen_3"},
      {undo_button, 119, "undo_button"},       {ok_button, 120, "ok_button"},
      {vscroll_map, 121, "vscroll_map"},       {hscroll_map, 122, "hscroll_map"},
      {hex_info_box, 123, "hex_info_box"},     {unit_info_box, 124, "unit_info_box"},
      {mapscreen_frame, 126, "mapscreen_frame"}, {vsplit_1, 128, "vsplit_1"},
      {hsplit_1, 129, "hsplit_1"},             {splash_screen, 132, "splash_screen"},
  });
}

// Closing runs in the destructor body, so it comes before the owned menus, timers and dialog
// members are destroyed.
__main_form_Base::~__main_form_Base() { close_window(); }

// Opens the window from ID_main_form under owner and passes back open_from's result.
bool __main_form_Base::create_form(WWindow* owner) { return open_from(ID_main_form, owner); }

void __main_form_Base::set_properties() {
  // The main window is the program, not a dialog: Escape does not start the exit.
  set_escape_closes(false);
  // The keys belong to the map view: a button greyed or hidden under the focus hands it there.
  set_focus_rest(mapscreen_frame);
  // The status bar is created on this window and owned here. destroy_controls releases it.
  status_bar = std::make_unique<WStatusBar>();
  status_bar->create(*this, true);
  set_back_color(WColor(193, 193, 200));

  // The accelerators loaded with the bar map Ctrl keys to File item ids, so they must follow any
  // change to those ids.
  main_menu = std::make_unique<WMenu>();
  main_menu->load(ID_main_form_Mainmenu);
  main_menu->load_accelerators(ID_MAIN_FORM_MAINMENU);
  // Sub-menus are found by position, not by id. Game is top-level entry 5. Inside Game, entry 3 is
  // Map/Board Display Options, because the separator at 2 counts as an entry, and its entry 0 is
  // Symbols Per Hex. Right Mouse Button Options is Game's last entry. Reordering the table moves
  // these pointers to other menus. If Game is missing, both pointers stay null.
  if (WMenu* game = main_menu->sub_menu(5)) {
    if (WMenu* display = game->sub_menu(3)) symbols_per_hex_menu = display->sub_menu(0);
    right_button_options_menu = game->sub_menu(game->count() - 1);
  }
  // The nine slots map to bar positions menu_edit + i: i = 0 takes position 1 (Edit), i = 2 takes
  // position 3 (the Facing item), and i = 8 takes position 9 (Cards).
  for (std::size_t i = 0; i < game_menus.size(); ++i) game_menus[i] = main_menu->sub_menu(menu_edit + static_cast<int>(i));
  // The bar is attached only after the sub-menu pointers have been taken from it.
  main_menu->attach(*this);
  // The pop-ups are only loaded, not attached. The map's click handlers show them when needed.
  hammer_menu = std::make_unique<WPopupMenu>();
  hammer_menu->load(ID_main_form_hammer_menu);
  right_button_menu = std::make_unique<WPopupMenu>();
  right_button_menu->load(ID_main_form_rmb_options);
  card_menu = std::make_unique<WPopupMenu>();
  card_menu->load(ID_main_form_card_menu);

  vscroll_map->set_range(0, 2);
  hscroll_map->set_range(0, 2);
  vsplit_1->set_drag_limits(split_margin, split_margin);
  hsplit_1->set_drag_limits(split_margin, split_margin);

  // Both timers are only created here. arm_autosave starts the autosave timer at autosave_minutes
  // times 60,000 ms, so 5 minutes gives 300,000.
  autosave_timer = std::make_unique<WTimer>();
  startup_timer = std::make_unique<WTimer>();
  screen_save_dialog = std::make_unique<WFileDialog>(WFileDialog::Save);
  screen_save_dialog->set_options(WFileDialog::OverwritePrompt | WFileDialog::HideReadOnly);
  screen_save_dialog->set_ok_text("Save");
  screen_save_dialog->set_start_folder("C:\\");
  screen_save_dialog->set_title("Save Current Screen As");
  screen_save_dialog->add_filter("Windows Bitmap Files (*.BMP)", "*.BMP");
  screen_save_dialog->add_filter("All Files (*.*)", "*.*");
}

void __main_form_Base::set_tab_order() {
  tab_order({open_button, save_button, zoom_in_button, zoom_out_button, redraw_button, roll_die_button,
             comment_button, cycle_button, new_button, goto_button, ScreenShot, gen_1, gen_2, gen_3, undo_button,
             ok_button, vscroll_map, hscroll_map, hex_info_box, unit_info_box, button_frame, mapscreen_frame,
             map_border_frame, vsplit_1, hsplit_1, splash_screen});
}

// The base class removes the controls first, and its result is passed back. The raw sub-menu
// pointers and game_menus point into main_menu, so they are cleared before main_menu is released.
// The timers are stopped before they are released.
bool __main_form_Base::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  const bool handled = WModelessDialog::destroy_controls(form, source, event);
  if (autosave_timer) autosave_timer->stop();
  if (startup_timer) startup_timer->stop();
  symbols_per_hex_menu = right_button_options_menu = nullptr;
  game_menus.fill(nullptr);
  card_menu.reset();
  right_button_menu.reset();
  hammer_menu.reset();
  main_menu.reset();
  status_bar.reset();
  autosave_timer.reset();
  startup_timer.reset();
  screen_save_dialog.reset();
  return handled;
}
