#pragma once
// Combo boxes: a drop-down list to pick a row from, or (without the DropList style) an
// edit field with a list beneath it.

#include "platform/wrows.h"

// Events: SelectEvent when the user picks a row (also the row already selected),
// ChangeEvent after each change the user types into the edit field, DropDownEvent just
// before the list drops down at the user's click or key. Code that selects a row, sets
// the text or opens the list raises none of them.
class WComboBox : public WRowsControl {
 public:
  static constexpr wres::Kind table_kind = wres::ComboBox;

  ~WComboBox() override;

  int insert(int position, const WString& row) override;
  void add_rows(const WArray<WString>& rows) override;
  bool remove(int row) override;
  void clear() override;
  int count() const override;
  WString row_text(int row) const override;

  // The selected row; -1 when none, also after the user typed into the edit field.
  int selected() const;
  // Selects a row and shows its text; -1 leaves no row selected and the field empty.
  void select(int row);

  // The edit field's text, or the selected row's text of a drop-down list.
  WString text() const override;
  // An edit field takes the text and no row stays selected; a drop-down list selects
  // the row of that text (case ignored), when there is one.
  void set_text(const WString& text) override;

  // The most characters the user can type; text set by code or picked is not cut (0 = no limit).
  void set_text_limit(int characters);
  int text_limit() const { return text_limit_; }

  void open_drop_down();
  void close_drop_down();
  bool dropped_down() const;

  bool editable() const { return editable_; }

 protected:
  void create_native(const wres::Control& res) override;

 private:
  friend class ComboWidget;
  bool editable_ = true;
  bool typed_ = false;  // the field holds text that was typed or set, not a picked row
  int text_limit_ = 0;
};
