#pragma once
// Dialog resources: a form's window and controls as a table, positions and sizes in
// dialog units of the resource's font. The layer builds the window from the table.

#include <utility>
#include <vector>

namespace wres {

enum Kind {
  CommandButton, Label, TextBox, ListBox, ProgressBar, PictureBox, Frame,
  CheckBox, OptionButton, GroupBox, PictureButton, ComboBox, UpDown,
  VScrollBar, HScrollBar, VSplitBar, HSplitBar, Grid, RichTextBox, Slider, ListView, Animation,
};

// The kind's name, as messages about a form's table give it; the control class of a kind
// is "W" and this name.
constexpr const char* kind_name(Kind kind) {
  switch (kind) {
    case CommandButton: return "CommandButton";
    case Label: return "Label";
    case TextBox: return "TextBox";
    case ListBox: return "ListBox";
    case ProgressBar: return "ProgressBar";
    case PictureBox: return "PictureBox";
    case Frame: return "Frame";
    case CheckBox: return "CheckBox";
    case OptionButton: return "OptionButton";
    case GroupBox: return "GroupBox";
    case PictureButton: return "PictureButton";
    case ComboBox: return "ComboBox";
    case UpDown: return "UpDown";
    case VScrollBar: return "VScrollBar";
    case HScrollBar: return "HScrollBar";
    case VSplitBar: return "VSplitBar";
    case HSplitBar: return "HSplitBar";
    case Grid: return "Grid";
    case RichTextBox: return "RichTextBox";
    case Slider: return "Slider";
    case ListView: return "ListView";
    case Animation: return "Animation";
  }
  return "unknown kind";
}

enum Style : unsigned {
  TabStop = 1u << 0,
  Default = 1u << 1,      // the default push button (Enter)
  Group = 1u << 2,        // starts a group of option buttons
  Center = 1u << 3,       // centred text
  Right = 1u << 4,        // right-aligned text
  ReadOnly = 1u << 5,
  Border = 1u << 6,
  Sort = 1u << 7,         // list box: kept in case-insensitive order
  AutoHScroll = 1u << 8,
  Disabled = 1u << 9,
  Hidden = 1u << 10,
  Etched = 1u << 11,      // frame decorations
  GreyRect = 1u << 12,
  Sunken = 1u << 13,
  NoSelection = 1u << 14, // list box without a visible selection
  DropList = 1u << 15,    // combo box: a list to pick from, without an edit field
  Wrap = 1u << 16,        // up-down: the arrows go round from one end of the range to the other
  MultiSelect = 1u << 17, // list box: several rows can be selected; a click turns a row on or off
  MultiLine = 1u << 18,   // text box: several lines, wrapped at the box's width; Enter starts a line
  SoftBreaks = 1u << 19,  // multi-line text box: its text reads with "\r\r\n" where the box wrapped a line
  Toolbar = 1u << 20,     // picture button of a toolbar: a click leaves the focus where it is
};

enum FormStyle : unsigned {
  Caption = 1u << 0,
  SysMenu = 1u << 1,
  ModalFrame = 1u << 2,
  SizingFrame = 1u << 3,   // the user can resize the window
  MinimizeBox = 1u << 4,
  MaximizeBox = 1u << 5,
};

// How a control follows a change of its form's size: percentages of the change that
// move its left and top edges and that grow its width and height.
struct ResizeRule {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Control {
  int id = 0;
  Kind kind = Label;
  const char* text = "";
  int x = 0, y = 0, width = 0, height = 0;
  unsigned style = 0;
  ResizeRule resize{};
  const char* tool_tip = nullptr;
};

struct Dialog {
  const char* name = "";     // "ID_edit_text_form"
  const char* caption = "";
  const char* font = "8.MS Sans Serif";
  int x = 0, y = 0, width = 0, height = 0;  // the client area
  unsigned style = Caption | SysMenu | ModalFrame;
  std::vector<Control> controls;

  const Control* control(int id) const {
    for (const auto& c : controls)
      if (c.id == id) return &c;
    return nullptr;
  }
};

}  // namespace wres

// Menu resources: a menu bar or a pop-up menu as a tree of entries, and the accelerator
// keys that run menu items.
namespace wres {

enum MenuStyle : unsigned {
  MenuChecked = 1u << 0,  // the item starts with its check mark
  MenuGrayed = 1u << 1,   // the item or sub-menu starts greyed: shown, but it cannot be chosen
};

struct SeparatorTag {};
// A line between two groups of entries.
inline constexpr SeparatorTag Separator{};

// One entry of a menu: an item with its command id, a separator, or a sub-menu with
// entries of its own. Texts mark the access key with "&"; trailing blanks belong to them.
struct MenuItem {
  int id = 0;                   // the item's command id; 0 for a separator or a sub-menu
  const char* text = nullptr;   // null for a separator
  unsigned style = 0;           // MenuStyle
  const char* hint = nullptr;   // the item's hint, shown in the form's status bar
  bool sub_menu = false;
  std::vector<MenuItem> items;  // a sub-menu's entries

  MenuItem(int id, const char* text, unsigned style = 0, const char* hint = nullptr)
      : id(id), text(text), style(style), hint(hint) {}
  MenuItem(const char* text, std::vector<MenuItem> items, unsigned style = 0)
      : text(text), style(style), sub_menu(true), items(std::move(items)) {}
  MenuItem(SeparatorTag) {}

  bool separator() const { return !sub_menu && !text; }
};

struct Menu {
  const char* name = "";        // "ID_main_form_Mainmenu"
  std::vector<MenuItem> items;  // the bar's entries, or the pop-up menu's
};

// A key that runs a menu item as a click on it does: a virtual key (platform/wkeys.h)
// with the modifier flags that must be held with it (ShiftFlag, ControlFlag and AltFlag
// of platform/wevents.h).
struct Accelerator {
  int key = 0;
  unsigned modifiers = 0;
  int id = 0;
};

struct Accelerators {
  const char* name = "";        // "ID_MAIN_FORM_MAINMENU"
  std::vector<Accelerator> keys;
};

}  // namespace wres
