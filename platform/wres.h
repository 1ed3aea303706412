#pragma once
// Dialog resources: a form's window and controls as a table, positions and sizes in
// dialog units of the resource's font. The layer builds the window from the table.

#include <vector>

namespace wres {

enum Kind {
  CommandButton, Label, TextBox, ListBox, ProgressBar, PictureBox, Frame,
  CheckBox, OptionButton, GroupBox, PictureButton, ComboBox, UpDown,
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
