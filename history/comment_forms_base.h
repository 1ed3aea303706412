/*
 * Declares the base classes the comment forms derive from. Each constructor connects the form
 * events and hands bind_controls every control pointer with its layout id and name from
 * comment_forms_base.cpp. Each destructor closes the window. create_form is defined in the .cpp
 * file. The text, picture and video bases override set_properties; the add-comment base does not.
 */
#pragma once
// The comment forms' windows and controls: adding a comment, the text comment, and the
// picture and video comments.

#include "platform/wanimation.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wrichtext.h"

class __add_comment_form_Base : public WDialog {
 public:
  // The numbers in the picture buttons' names do not follow the rows. pictbttn_3 (107) is on the
  // Sound row and pictbttn_2 (106) is on the Picture row.
  __add_comment_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 110, "frame_1"},           {frame_2, 111, "frame_2"},
                   {frame_3, 112, "frame_3"},           {frame_4, 113, "frame_4"},
                   {frame_5, 114, "frame_5"},           {pictbttn_1, 105, "pictbttn_1"},
                   {add_text_button, 101, "add_text_button"}, {pictbttn_3, 107, "pictbttn_3"},
                   {sound_button, 102, "sound_button"}, {pictbttn_2, 106, "pictbttn_2"},
                   {picture_button, 103, "picture_button"}, {pictbttn_4, 108, "pictbttn_4"},
                   {video_button, 104, "video_button"}, {done_button, 1, "done_button"}});
  }
  // Closing in the destructor means a form made on the stack, like those in comment_replay.cpp,
  // calls close_window when it goes out of scope.
  ~__add_comment_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WFrame* frame_4 = nullptr;
  WFrame* frame_5 = nullptr;
  WPictureButton* pictbttn_1 = nullptr;
  WCommandButton* add_text_button = nullptr;
  WPictureButton* pictbttn_3 = nullptr;
  WCommandButton* sound_button = nullptr;
  WPictureButton* pictbttn_2 = nullptr;
  WCommandButton* picture_button = nullptr;
  WPictureButton* pictbttn_4 = nullptr;
  WCommandButton* video_button = nullptr;
  WCommandButton* done_button = nullptr;
};

class __comment_text_form_Base : public WDialog {
 public:
  // label (101) is the prompt and label_1 (107) is the lower label. cb_1 and cb_2 are OK and
  // Cancel. All four rich text boxes are bound to controls that share one place in the layout.
  __comment_text_form_Base() {
    connect_form_events();
    bind_controls({{label, 101, "label"},         {pictb_1, 102, "pictb_1"},
                   {enter_text_box, 103, "enter_text_box"}, {enter_text_box_wr, 104, "enter_text_box_wr"},
                   {rtb_1, 105, "rtb_1"},         {rtb_2, 106, "rtb_2"},
                   {label_1, 107, "label_1"},     {checkbox_1, 108, "checkbox_1"},
                   {cb_1, 1, "cb_1"},             {cb_2, 2, "cb_2"}});
  }
  ~__comment_text_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label = nullptr;
  WPictureBox* pictb_1 = nullptr;
  // enter_text_box and enter_text_box_wr are the two entry boxes (103, 104). rtb_1 and rtb_2 (105,
  // 106) are read-only in the layout.
  WRichTextBox* enter_text_box = nullptr;
  WRichTextBox* enter_text_box_wr = nullptr;
  WRichTextBox* rtb_1 = nullptr;
  WRichTextBox* rtb_2 = nullptr;
  WLabel* label_1 = nullptr;
  WCheckBox* checkbox_1 = nullptr;
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;

 protected:
  void set_properties() override;
};

class __comment_pic_form_Base : public WDialog {
 public:
  __comment_pic_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 104, "frame_1"}, {pictb_1, 101, "pictb_1"}, {ok_button, 1, "ok_button"},
                   {pick_again, 103, "pick_again"}, {cancel, 2, "cancel"}});
  }
  ~__comment_pic_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* pick_again = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};

class __comment_video_form_Base : public WDialog {
 public:
  // anim_1 is bound to the animation control 101, the only control the clip plays in.
  __comment_video_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 104, "frame_1"}, {anim_1, 101, "anim_1"}, {ok_button, 1, "ok_button"},
                   {repick_button, 103, "repick_button"}, {cancel_button, 2, "cancel_button"}});
  }
  ~__comment_video_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WAnimation* anim_1 = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* repick_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
};
