/*
 * Holds the layouts of the four comment forms and the base classes' creation and set-up code. Each
 * create_form runs its form from the matching layout under the given owner and returns what
 * run_from reports. The set_properties overrides add what a layout does not carry: fonts, colors,
 * the text form's starting wrap settings and each form's cancel button. The control ids in each
 * layout are the ones the base constructors in comment_forms_base.h bind their pointers to, so an
 * id changed here must be changed there too.
 */
#include "history/comment_forms_base.h"

namespace {

// Four inner frames (111 to 114) each hold one comment kind's row: a picture button and a command
// button (101 to 104). They sit inside the outer frame 110. Done has id 1 and is the default
// button.
const wres::Dialog ID_add_comment_form{
    "ID_add_comment_form", "Add a Comment to Replay", "12.MS Sans Serif.Bold", 0, 0, 176, 156,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {110, wres::Frame, "", 4, 4, 168, 124, wres::Etched},
        {111, wres::Frame, "", 10, 10, 156, 26, wres::Etched},
        {112, wres::Frame, "", 10, 38, 156, 26, wres::Etched},
        {113, wres::Frame, "", 10, 66, 156, 26, wres::Etched},
        {114, wres::Frame, "", 10, 94, 156, 26, wres::Etched},
        {105, wres::PictureButton, "#129", 16, 14, 22, 18, wres::TabStop},
        {101, wres::CommandButton, "Text", 44, 14, 116, 18, wres::TabStop},
        {107, wres::PictureButton, "#132", 16, 42, 22, 18, wres::TabStop},
        {102, wres::CommandButton, "Sound (.WAV)", 44, 42, 116, 18, wres::TabStop},
        {106, wres::PictureButton, "#130", 16, 70, 22, 18, wres::TabStop},
        {103, wres::CommandButton, "Picture (.BMP)", 44, 70, 116, 18, wres::TabStop},
        {108, wres::PictureButton, "#131", 16, 98, 22, 18, wres::TabStop},
        {104, wres::CommandButton, "Video (.AVI)", 44, 98, 116, 18, wres::TabStop},
        {1, wres::CommandButton, "Done", 58, 134, 60, 18, wres::TabStop | wres::Default},
    }};

// The four text boxes lie on top of one another; the form's set-up places them exactly.
const wres::Dialog ID_comment_text_form{
    "ID_comment_text_form", "Text Comment:", "12.MS Sans Serif.Bold", 0, 0, 300, 164,
    wres::Caption | wres::SysMenu | wres::SizingFrame,
    {
        {101, wres::Label, "Enter Text and Hit Enter/Click OK:", 56, 6, 238, 14, 0, {0, 0, 100, 0}},
        {102, wres::PictureBox, "", 6, 6, 44, 40, 0},
        {103, wres::RichTextBox, "", 6, 52, 288, 96, wres::TabStop | wres::Border | wres::Hidden, {0, 0, 100, 100},
         "Hightlight and use Ctrl-C to Copy.  Ctrl-V to Paste."},
        {104, wres::RichTextBox, "", 6, 52, 288, 96, wres::TabStop | wres::Border | wres::Hidden, {0, 0, 100, 100},
         "Hightlight and use Ctrl-C to Copy.  Ctrl-V to Paste."},
        {105, wres::RichTextBox, "", 6, 52, 288, 96, wres::TabStop | wres::Border | wres::ReadOnly | wres::Hidden,
         {0, 0, 100, 100}, "Hightlight and use Ctrl-C to Copy.  "},
        {106, wres::RichTextBox, "", 6, 52, 288, 96, wres::TabStop | wres::Border | wres::ReadOnly | wres::Hidden,
         {0, 0, 100, 100}, "Hightlight and use Ctrl-C to Copy. ."},
        {107, wres::Label, "", 6, 124, 288, 14, 0, {0, 100, 100, 0}},
        {108, wres::CheckBox, "Wrap Text", 6, 144, 70, 14, wres::TabStop, {0, 100, 0, 0}},
        {1, wres::CommandButton, "OK", 160, 142, 60, 18, wres::TabStop | wres::Default, {0, 100, 0, 0}},
        {2, wres::CommandButton, "Cancel", 228, 142, 60, 18, wres::TabStop, {0, 100, 0, 0}},
    }};

// One picture box (101) fills frame 104, with OK (1), Pick Again (103) and Cancel (2) below it.
// Unlike the video form, this form has a sizing frame.
const wres::Dialog ID_comment_pic_form{
    "ID_comment_pic_form", "Comment (View Picture)", "12.MS Sans Serif.Bold", 0, 0, 260, 236,
    wres::Caption | wres::SysMenu | wres::SizingFrame,
    {
        {104, wres::Frame, "", 4, 4, 252, 202, wres::Etched, {0, 0, 100, 100}},
        {101, wres::PictureBox, "", 8, 8, 244, 194, 0, {0, 0, 100, 100}},
        {1, wres::CommandButton, "OK", 16, 212, 70, 18, wres::TabStop | wres::Default, {0, 100, 0, 0}},
        {103, wres::CommandButton, "Pick Again", 95, 212, 70, 18, wres::TabStop, {0, 100, 0, 0}},
        {2, wres::CommandButton, "Cancel", 174, 212, 70, 18, wres::TabStop, {0, 100, 0, 0}},
    }};

// Same buttons and ids as the picture form, but 101 is an animation control, and the form has a
// modal frame rather than a sizing one.
const wres::Dialog ID_comment_video_form{
    "ID_comment_video_form", "Comment - Video Clip", "12.MS Sans Serif.Bold", 0, 0, 260, 200,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {104, wres::Frame, "", 4, 4, 252, 166, wres::Etched},
        {101, wres::Animation, "", 8, 8, 244, 158, 0},
        {1, wres::CommandButton, "OK", 16, 176, 70, 18, wres::TabStop | wres::Default},
        {103, wres::CommandButton, "Pick Again", 95, 176, 70, 18, wres::TabStop},
        {2, wres::CommandButton, "Cancel", 174, 176, 70, 18, wres::TabStop},
    }};

}  // namespace

// comment_replay.cpp creates the text, picture and video forms with a nullptr owner.
bool __add_comment_form_Base::create_form(WWindow* owner) { return run_from(ID_add_comment_form, owner); }

bool __comment_text_form_Base::create_form(WWindow* owner) { return run_from(ID_comment_text_form, owner); }

void __comment_text_form_Base::set_properties() {
  // This back color goes only to the two entry boxes; the read-only boxes 105 and 106 keep their
  // own colors.
  const WColor entry_back(254, 255, 238);
  // All four rich text boxes get one font, so text looks the same whichever of the stacked boxes
  // is shown.
  for (WRichTextBox* box : {enter_text_box, enter_text_box_wr, rtb_1, rtb_2}) box->set_font("10.Microsoft Sans Serif");
  for (WRichTextBox* box : {enter_text_box, enter_text_box_wr}) {
    box->set_fore_color(WColor(0, 0, 0));
    box->set_back_color(entry_back);
  }
  // Wrapping is turned off only for enter_text_box and rtb_1; enter_text_box_wr and rtb_2 keep
  // whatever wrap setting the control starts with.
  enter_text_box->set_word_wrap(false);
  rtb_1->set_word_wrap(false);
  label->set_fore_color(WColor(0, 0, 128));
  checkbox_1->set_font("10.MS Sans Serif");
  // "Wrap Text" starts checked here, which matches wrap_text_choice's default of 1 in
  // comment_form_memory.
  checkbox_1->set_checked(true);
  label_1->set_font("8.MS Sans Serif");
  // cb_2 is the layout's Cancel button (id 2).
  set_cancel_button(cb_2);
}

bool __comment_pic_form_Base::create_form(WWindow* owner) { return run_from(ID_comment_pic_form, owner); }

// In each form, the control with id 2 is the one named as the cancel button.
void __comment_pic_form_Base::set_properties() { set_cancel_button(cancel); }

bool __comment_video_form_Base::create_form(WWindow* owner) { return run_from(ID_comment_video_form, owner); }

void __comment_video_form_Base::set_properties() { set_cancel_button(cancel_button); }
