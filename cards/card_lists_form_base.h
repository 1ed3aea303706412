#pragma once
// The deck list and the hand list: one window with the same controls, told apart by their
// caption, picture, texts and the list's name.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

// Which of the two lists a window shows.
enum class card_list_kind { decks, hands };

class __card_lists_form_Base : public WDialog {
 public:
  explicit __card_lists_form_Base(card_list_kind kind) : kind_(kind) {
    connect_form_events();
    bind_controls({{frame_1, 106, "frame_1"}, {frame_2, 108, "frame_2"}, {frame_3, 109, "frame_3"},
                   {pictb_1, 105, "pictb_1"}, {label_1, 107, "label_1"},
                   {list_box, 101, kind == card_list_kind::decks ? "decklist" : "handlist"},
                   {cb_1, 102, "cb_1"}, {cb_2, 103, "cb_2"}, {cb_3, 104, "cb_3"}});
  }
  ~__card_lists_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* list_box = nullptr;  // the decks or the hands
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;
  WCommandButton* cb_3 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;

 protected:
  void set_properties() override;

 private:
  card_list_kind kind_;
};
