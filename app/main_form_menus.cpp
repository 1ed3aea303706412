/*
 * Defines the main window's menus as constant resource tables: a twelve-entry menu bar, three
 * pop-up menus and five Ctrl-key accelerators. The form's set_properties loads them and also finds
 * some sub-menus by position. That ties the bar's layout both to those lookups and to the menu_*
 * position constants. A helper builds the three identical Symbols Per Hex sub-menus, one per zoom
 * level, from a starting id.
 */
#include "app/main_form_menus.h"

#include "platform/wevents.h"
#include "platform/wkeys.h"

using wres::MenuItem;
using wres::Separator;

namespace {

// The three "Symbols Per Hex" menus of one zoom level, from its first item id.
MenuItem zoom_menu(const char* text, int first) {
  // The separator uses up first + 3, so the ids skip it. For Zoom 1, first = 1038 gives 1038, 1039
  // and 1040, then 1042. Its heading took 1037, so Zoom 2's heading is 1043 and its items start at
  // 1044.
  return MenuItem(text, {
                            MenuItem(first, "1 (Inside Hex)"),
                            MenuItem(first + 1, "1 (Centered)"),
                            MenuItem(first + 2, "4 per Hex"),
                            Separator,
                            MenuItem(first + 4, "Overlay Stack on Pieces", 0, "Draw stack symbol on top of pieces"),
                        });
}

}  // namespace

// Ids follow one running count in which every heading, item and separator takes the next number.
// For example, File's items end at 1014, the Edit heading takes 1015, and Edit's items start at
// 1016. Inserting an entry shifts every later id, and code that finds items by id must change with
// them. Top-level positions must match menu_file (0), menu_edit (1), menu_printouts (7),
// menu_cards (9) and menu_preferences (10), and Game must stay at 5 for set_properties.
const wres::Menu ID_main_form_Mainmenu{
    "ID_main_form_Mainmenu",
    {
        MenuItem("&File", {MenuItem(1001, "&New Game..."), Separator, MenuItem(1003, "&Open..."), Separator,
                           MenuItem(1005, "&Save"), MenuItem(1006, "Save &As..."), Separator,
                           MenuItem(1008, "E&xit"), Separator, MenuItem(1010, "file1"), MenuItem(1011, "file2"),
                           MenuItem(1012, "file3"), MenuItem(1013, "file4"), MenuItem(1014, "file5")}),
        MenuItem("&Edit", {MenuItem(1016, "P&layers"), MenuItem(1017, "&Classes"), MenuItem(1018, "&Pools"),
                           MenuItem(1019, "&Flip Definitions"), MenuItem(1020, "&Stack Symbols")}),
        MenuItem("&New", {MenuItem(1022, "P&layer"), MenuItem(1023, "&Class"), MenuItem(1024, "&Pieces"),
                          MenuItem(1025, "&Force Pool")}),
        MenuItem(1026, "F&acing"),
        MenuItem("&Replay", {MenuItem(1028, "Show &All"), Separator, MenuItem(1030, "&Clear Replay")}),
        MenuItem("&Game",
                 {MenuItem(1032, "&Next Turn / Set Turn"), MenuItem(1033, "&Edit Turn Names"), Separator,
                  MenuItem("Map/Board Display Options",
                           {MenuItem("Symbols Per Hex", {zoom_menu("Zoom 1", 1038), zoom_menu("Zoom 2", 1044),
                                                         zoom_menu("Zoom 3", 1050)}),
                            Separator, MenuItem(1056, "&Grid Display", 0, "The grid symbol is set in the Map/Board Editor"),
                            MenuItem(1057, "Show Hexlines"), MenuItem(1058, "Show Hexsides"),
                            MenuItem(1059, "Show Placenames"), MenuItem(1060, "Show Pieces", 0, "Pieces are owned by a player"),
                            MenuItem(1061, "Show Markers", 0, "Markers are owned by either ALL or NO players."),
                            Separator, MenuItem(1063, "Draw Entire Screen on Any Redraw"), Separator,
                            MenuItem(1065, "Put Class on Top in Hexes"), Separator, MenuItem(1067, "Piece Status Dots")}),
                  Separator, MenuItem(1069, "&Sound On"), MenuItem(1070, "S&ound Off"), Separator,
                  MenuItem(1072, "&Fast Draw On"), MenuItem(1073, "Fast &Draw Off"), Separator,
                  MenuItem(1075, "&Auto-Save"), Separator, MenuItem(1077, "Combat: Set Summary &Values "), Separator,
                  MenuItem(1079, "Set Scroll &Jump Size"), Separator, MenuItem(1081, "&Log-In as Another Player"),
                  Separator,
                  MenuItem("Right Mouse Button Options",
                           {MenuItem(1084, "Normal"), Separator, MenuItem(1086, "Move Pieces"),
                            MenuItem(1087, "Place Pieces"), Separator, MenuItem(1089, "Zoom In/Out"),
                            MenuItem(1090, "Redraw Map"), Separator, MenuItem(1092, "Single LOS Check"),
                            MenuItem(1093, "Area LOS Check")})}),
        MenuItem("&Info-Pages",
                 {MenuItem(1095, "&0: Empty"), MenuItem(1096, "&1: Empty"), MenuItem(1097, "&2: Empty"),
                  MenuItem(1098, "&3: Empty"), MenuItem(1099, "&4: Empty"), MenuItem(1100, "&5: Empty"),
                  MenuItem(1101, "&6: Empty"), MenuItem(1102, "&7: Empty"), MenuItem(1103, "&8: Empty"),
                  MenuItem(1104, "&9: Empty"), MenuItem(1105, "Scale Bitmaps to Fit")}),
        MenuItem("Prin&touts", {MenuItem(1107, "This &Screen"), MenuItem(1108, "Entire Game &Board "), Separator,
                                MenuItem(1110, "&Pieces"), MenuItem(1111, "&Classes"), Separator,
                                MenuItem(1113, "&Total Pieces On-Board")}),
        MenuItem("Ad&vanced",
                 {MenuItem(1115, "&Import Class Data (from Database)"), MenuItem(1116, "Import Class/Unit Data (other Game)"),
                  MenuItem(1117, "Resi&ze Board/Playing Area"), Separator,
                  MenuItem(1119, "Run (Range) Auto-&Reveal Now"), MenuItem(1120, "Run (LOS) &Auto-Reveal Now"),
                  MenuItem(1121, "Auto-Reveal When &Moving (Range)"), MenuItem(1122, "Auto-Reveal When Moving (L&OS)"),
                  MenuItem(1123, "Reveal Pieces &During Combat"), MenuItem(1124, "Hide All But Top Pieces (one time only)"),
                  Separator, MenuItem(1126, "Use &Elevations"), MenuItem(1127, "LOS: Set &Terrain Values"),
                  MenuItem(1128, "LOS: Set &Characteristics"), MenuItem(1129, "Check &Line Of Sight (LOS)"), Separator,
                  MenuItem(1131, "Set Player Alliances")}),
        MenuItem("&Cards", {MenuItem(1133, "&Decks"), MenuItem(1134, "&Hand"), Separator,
                            MenuItem(1136, "&Remove Hands and Decks")}),
        MenuItem("&Preferences",
                 {MenuItem(1138, "Auto-Load Most Recent Game File"), Separator, MenuItem(1140, "Ask: Place &From Pools"),
                  MenuItem(1141, "Ask: Remove &To Pool"), MenuItem(1142, "Auto-&Place Pieces From Pool"),
                  MenuItem(1143, "Auto-R&emove Pieces To Pool"), Separator,
                  MenuItem(1145, "Sort &Classes Alphabetically"), Separator,
                  MenuItem(1147, "Combat: &Roll Dice Automatically"), Separator,
                  MenuItem(1149, "Default Comment to Te&xt"), Separator, MenuItem(1151, "&Set Form Background Color"),
                  Separator, MenuItem(1153, "File &Directories/Folders"), Separator, MenuItem(1155, "Resizable Forms")}),
        MenuItem("&Help", {MenuItem(1157, "&Quick VXO Help"), Separator, MenuItem(1159, "Help &Index"),
                           MenuItem(1160, "Complete &Manual"), Separator, MenuItem(1162, "&About")}),
    }};

// The three pop-ups all number their entries from 10000, with separators taking an id here too. An
// id therefore tells items apart only within one menu, and never clashes with the bar's ids from
// 1001 to 1162.
const wres::Menu ID_main_form_hammer_menu{
    "ID_main_form_hammer_menu",
    {MenuItem(10000, "Edit &Class"), MenuItem(10001, "Edit &Force Pool"), MenuItem(10002, "Edit &Player Info"),
     Separator, MenuItem(10004, "Add C&lass"), MenuItem(10005, "Add F&orce Pool"), MenuItem(10006, "Add Pl&ayer"),
     MenuItem(10007, "Add P&ieces")}};

// on_map_right_click shows this menu in the default mode. It also shows it in move mode when the
// cell has no visible piece, and in either LOS mode while elevations are off.
const wres::Menu ID_main_form_rmb_options{
    "ID_main_form_rmb_options",
    {MenuItem(10000, "Move All Pieces"), MenuItem(10001, "Remove All Pieces"), MenuItem(10002, "Add Pieces"),
     MenuItem(10003, "Flip All Pieces"), Separator, MenuItem(10005, "Zoom In"), MenuItem(10006, "Zoom Out"),
     MenuItem(10007, "Redraw Map/Board"), Separator, MenuItem(10009, "Single LOS "), MenuItem(10010, "Area LOS Check")}};

// cell_clicked shows this menu after count_cards_at has found at least one card on the clicked
// cell.
const wres::Menu ID_main_form_card_menu{
    "ID_main_form_card_menu",
    {MenuItem(10000, "&Flip"), Separator, MenuItem(10002, "Return To &Deck"), MenuItem(10003, "Put in &Hand"),
     Separator, MenuItem(10005, "&Move on Board"), Separator, MenuItem(10007, "&Remove From Game"), Separator,
     MenuItem(10009, "&Standard Piece Form")}};

// Each entry is a key, a modifier and a File item id. Ctrl+N gives 1001 (New Game), Ctrl+O gives
// 1003 (Open), Ctrl+S gives 1005 (Save), Ctrl+A gives 1006 (Save As) and Ctrl+Q gives 1008 (Exit).
// A renumbered File menu must be followed here.
const wres::Accelerators ID_MAIN_FORM_MAINMENU{
    "ID_MAIN_FORM_MAINMENU",
    {{'N', ControlFlag, 1001}, {'O', ControlFlag, 1003}, {'S', ControlFlag, 1005}, {'A', ControlFlag, 1006},
     {'Q', ControlFlag, 1008}}};
