// The print-job dialog: the layer's own form, so that its "Print to file" box means what
// the program makes of it (a picture or a text file instead of a printout), and so that it
// can be driven like every other form.
#include <algorithm>
#include <cstdlib>

#include "platform/driver.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"
#include "platform/wprinter.h"
#include "platform/wupdown.h"

namespace {

constexpr int most_copies = 999;

// The form's layout table. Each control's number (101 to 115) is what bind_controls in the
// constructor ties to a member, so a number changed here must change there too. The Group flag on
// 104 starts the option buttons' group, and the one on 107 ends it, so 104 and 105 exclude each
// other.
const wres::Dialog ID_print_job_form{
    "ID_print_job_form", "Print", "8.MS Sans Serif", 0, 0, 224, 136,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "Printer:", 8, 8, 34, 10},
        {102, wres::Label, "", 44, 8, 172, 20},
        {103, wres::GroupBox, " Print Range ", 7, 30, 210, 46},
        {104, wres::OptionButton, "All pages", 16, 42, 80, 12, wres::TabStop | wres::Group},
        {105, wres::OptionButton, "Pages", 16, 58, 36, 12},
        {106, wres::Label, "from:", 56, 60, 22, 10, wres::Right},
        {107, wres::TextBox, "", 80, 58, 30, 12, wres::TabStop | wres::Border | wres::Group},
        {108, wres::Label, "to:", 114, 60, 14, 10, wres::Right},
        {109, wres::TextBox, "", 130, 58, 30, 12, wres::TabStop | wres::Border},
        {110, wres::Label, "Number of copies:", 8, 86, 68, 10},
        {111, wres::TextBox, "", 80, 84, 30, 12, wres::TabStop | wres::Border},
        {112, wres::UpDown, "", 110, 84, 10, 12},
        {113, wres::CheckBox, "Print to file", 8, 100, 120, 12, wres::TabStop},
        {114, wres::CommandButton, "OK", 48, 116, 56, 16, wres::TabStop | wres::Default | wres::Group},
        {115, wres::CommandButton, "Cancel", 120, 116, 56, 16, wres::TabStop},
    }};

// A whole number typed into a box; nothing when the box holds anything else.
std::optional<int> typed_number(const WString& text) {
  // Only plain digits, at most six of them, so atoi cannot overflow an int. For example, "12"
  // gives 12 and "007" gives 7, while "", "-3", "1 2" and "+4" give nothing.
  const std::string& s = text.str();
  if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::atoi(s.c_str());
}

// Exists only for one UiDriver::print_dialog call. It holds the WPrintJobDialog by reference, so
// that dialog must outlive the form.
class print_job_form : public WDialog {
 public:
  explicit print_job_form(const WPrintJobDialog& dialog) : dialog_(dialog) {
    connect_form_events();
    bind_controls({{printer_label, 101, "printer_label"},
                   {printer, 102, "printer"},
                   {range_box, 103, "range_box"},
                   {all_pages, 104, "all_pages"},
                   {pages, 105, "pages"},
                   {from_label, 106, "from_label"},
                   {from_page, 107, "from_page"},
                   {to_label, 108, "to_label"},
                   {to_page, 109, "to_page"},
                   {copies_label, 110, "copies_label"},
                   {copies, 111, "copies"},
                   {copies_updown, 112, "copies_updown"},
                   {to_file, 113, "to_file"},
                   {ok, 114, "ok"},
                   {cancel, 115, "cancel"}});
  }
  ~print_job_form() override { close_window(); }

  bool run(WWindow* owner) { return run_from(ID_print_job_form, owner); }
  const std::optional<WPrintJobChoice>& choice() const { return choice_; }

  WLabel* printer_label = nullptr;
  WLabel* printer = nullptr;
  WGroupBox* range_box = nullptr;
  WOptionButton* all_pages = nullptr;
  WOptionButton* pages = nullptr;
  WLabel* from_label = nullptr;
  WTextBox* from_page = nullptr;
  WLabel* to_label = nullptr;
  WTextBox* to_page = nullptr;
  WLabel* copies_label = nullptr;
  WTextBox* copies = nullptr;
  WUpDown* copies_updown = nullptr;
  WCheckBox* to_file = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  // The length limits follow the ranges: five digits for a page box, and three for copies, up to
  // most_copies. The up-down writes its position into the copies box as its buddy.
  void set_properties() override {
    set_cancel_button(cancel);
    from_page->set_max_length(5);
    to_page->set_max_length(5);
    copies->set_max_length(3);
    copies_updown->set_range(1, most_copies);
    copies_updown->set_buddy(copies);
  }

  void connect_control_events(bool connect) override {
    wire(connect, *ok, ClickEvent, &print_job_form::ok_click);
    wire(connect, *cancel, ClickEvent, &print_job_form::cancel_click);
    wire(connect, *from_page, ChangeEvent, &print_job_form::range_typed);
    wire(connect, *to_page, ChangeEvent, &print_job_form::range_typed);
  }

  // The range starts as All pages only when the dialog's range covers min_page to max_page. For
  // example, with pages 1 to 10, from 1 to 10 checks All pages, while from 3 to 10 checks Pages.
  // Both boxes are filled either way, so choosing Pages later shows the dialog's numbers.
  void form_created() override {
    if (!dialog_.title().empty()) set_text(dialog_.title());
    printer->set_text(dialog_.printer_name());
    const bool whole = dialog_.from_page() <= dialog_.min_page() && dialog_.to_page() >= dialog_.max_page();
    from_page->set_text(WString::format("%d", dialog_.from_page()));
    to_page->set_text(WString::format("%d", dialog_.to_page()));
    (whole ? all_pages : pages)->set_checked(true);
    copies_updown->set_position(1);
  }

 private:
  // Typing a page number chooses the range of pages.
  bool range_typed(WWindow&, WObject&, WEventData&) {
    // The focus test limits this to typing: text set by code, as in form_created, also changes the
    // boxes and must not switch the range.
    if (all_pages->checked() && (from_page->has_focus() || to_page->has_focus())) pages->set_checked(true);
    return false;
  }

  // All pages means min_page to max_page. A typed range must lie within those bounds, with from
  // not after to. For example, with pages 1 to 10, "4" to "2" or "0" to "5" shows the message and
  // returns without closing, so the user can correct it.
  bool ok_click(WWindow&, WObject&, WEventData&) {
    WPrintJobChoice chosen;
    chosen.from_page = dialog_.min_page();
    chosen.to_page = dialog_.max_page();
    if (pages->checked()) {
      const std::optional<int> from = typed_number(from_page->text()), to = typed_number(to_page->text());
      if (!from || !to || *from < dialog_.min_page() || *to > dialog_.max_page() || *from > *to) {
        WMessageBox::show(this,
                          WString::format("Enter pages from %d to %d, the first not after the last.",
                                          dialog_.min_page(), dialog_.max_page()),
                          "Print", WMessageBox::OK | WMessageBox::Exclamation);
        return true;
      }
      chosen.from_page = *from;
      chosen.to_page = *to;
    }
    // Copies come from the up-down's position, not from the box's text, and are clamped to 1 to
    // most_copies.
    chosen.copies = std::clamp(copies_updown->position(), 1, most_copies);
    chosen.to_file = to_file->checked();
    // choice_ is set only here. Cancel, or any other way of closing, leaves it empty, and
    // print_dialog then returns nothing.
    choice_ = chosen;
    close_window();
    return true;
  }

  bool cancel_click(WWindow&, WObject&, WEventData&) {
    close_window();
    return true;
  }

  const WPrintJobDialog& dialog_;
  std::optional<WPrintJobChoice> choice_;
};

}  // namespace

// A cancelled dialog returns false and keeps the choice_ it had before.
bool WPrintJobDialog::show(WWindow* owner) {
  const std::optional<WPrintJobChoice> chosen = ui_driver().print_dialog(*this, owner);
  if (!chosen) return false;
  choice_ = *chosen;
  return true;
}

// The result of run is not used: whether choice() holds a value is what tells OK from a cancel.
std::optional<WPrintJobChoice> UiDriver::print_dialog(const WPrintJobDialog& dialog, WWindow* owner) {
  print_job_form form(dialog);
  form.run(owner);
  return form.choice();
}
