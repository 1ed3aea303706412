/*
 * Declares the deal dialog's controls and binds each member pointer to its control id, so the deal
 * form can read whether to deal every card or a set number, and which of the twenty hand boxes are
 * ticked. The window closes when the object is destroyed, so a form made on the stack ends with
 * its scope.
 */
#pragma once
// The deal form: its window and controls.

#include <array>

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __deal_cards_form_Base : public WDialog {
 public:
  __deal_cards_form_Base() {
    connect_form_events();
    // Each entry ties a member pointer to its control id and a name. The check box ids do not run
    // in box order (check_2 is 120, check_3 is 111), so hand_boxes, not arithmetic on the ids,
    // gives the boxes in order.
    bind_controls({{frame_1, 110, "frame_1"},
                   {groupb_1, 108, "groupb_1"},
                   {groupb_2, 109, "groupb_2"},
                   {deal_all, 101, "deal_all"},
                   {deal_some, 104, "deal_some"},
                   {num_text, 102, "num_text"},
                   {num_to_deal, 103, "num_to_deal"},
                   {ok, 105, "ok"},
                   {cancel, 106, "cancel"},
                   {check_1, 107, "check_1"},
                   {check_2, 120, "check_2"},
                   {check_3, 111, "check_3"},
                   {check_4, 121, "check_4"},
                   {check_5, 112, "check_5"},
                   {check_6, 122, "check_6"},
                   {check_7, 117, "check_7"},
                   {check_8, 123, "check_8"},
                   {check_9, 119, "check_9"},
                   {check_10, 124, "check_10"},
                   {check_11, 118, "check_11"},
                   {check_12, 125, "check_12"},
                   {check_13, 113, "check_13"},
                   {check_14, 126, "check_14"},
                   {check_15, 114, "check_15"},
                   {check_16, 127, "check_16"},
                   {check_17, 115, "check_17"},
                   {check_18, 128, "check_18"},
                   {check_19, 116, "check_19"},
                   {check_20, 129, "check_20"}});
  }
  ~__deal_cards_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // The hand boxes in box order, check_1 first.
  std::array<WCheckBox*, 20> hand_boxes() const;

  // deal_all and deal_some are the two deal options; the number for deal_some goes with num_text
  // and the up-down num_to_deal.
  WOptionButton* deal_all = nullptr;
  WTextBox* num_text = nullptr;
  WUpDown* num_to_deal = nullptr;
  WOptionButton* deal_some = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WFrame* frame_1 = nullptr;
  // The twenty hand boxes, read through hand_boxes in box order.
  WCheckBox* check_1 = nullptr;
  WCheckBox* check_2 = nullptr;
  WCheckBox* check_3 = nullptr;
  WCheckBox* check_4 = nullptr;
  WCheckBox* check_5 = nullptr;
  WCheckBox* check_6 = nullptr;
  WCheckBox* check_7 = nullptr;
  WCheckBox* check_8 = nullptr;
  WCheckBox* check_9 = nullptr;
  WCheckBox* check_10 = nullptr;
  WCheckBox* check_11 = nullptr;
  WCheckBox* check_12 = nullptr;
  WCheckBox* check_13 = nullptr;
  WCheckBox* check_14 = nullptr;
  WCheckBox* check_15 = nullptr;
  WCheckBox* check_16 = nullptr;
  WCheckBox* check_17 = nullptr;
  WCheckBox* check_18 = nullptr;
  WCheckBox* check_19 = nullptr;
  WCheckBox* check_20 = nullptr;

 protected:
  void set_properties() override;
};
