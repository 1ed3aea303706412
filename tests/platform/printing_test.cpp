// Printing in the layer: the print-job form, and the printer canvas writing PDF files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/wbitmap.h"
#include "platform/wmessagebox.h"
#include "platform/wprinter.h"
#include "tests/support/file_contents.h"
#include "tests/support/ui_test.h"

namespace {

namespace fs = std::filesystem;

// Tests here use the fixture's seam to script the print-job form and to read back what the printer
// canvas recorded and wrote.
class Printing : public UiTest {
 protected:
  // The dialog of pages 1 to 4, as a printout offers it.
  static void four_pages(WPrintJobDialog& dialog) {
    // Four pages with the whole range chosen, so the form opens on "all pages" with 1 and 4 in its
    // page boxes.
    dialog.set_title("Print Job Setup");
    dialog.set_page_limits(1, 4);
    dialog.set_range(1, 4);
    dialog.set_printer_name("PDF file");
  }
};

TEST_F(Printing, TheFormGivesTheRangeTheCopiesAndPrintToFile) {
  WPrintJobDialog dialog;
  four_pages(dialog);
  // The dialog is shown through the print-job form, so the script given for "print_job_form"
  // drives it.
  seam.use_print_form();
  seam.on_form("print_job_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Print Job Setup");
    EXPECT_EQ(f["printer"].text(), "PDF file");
    EXPECT_TRUE(f["all_pages"].checked());
    EXPECT_EQ(f["from_page"].text(), "1");
    EXPECT_EQ(f["to_page"].text(), "4");
    EXPECT_EQ(f["copies"].text(), "1");
    // Cleared first so that the typed digit replaces the 1 rather than joining it.
    f["from_page"].control()->set_text("");
    f["from_page"].type("2");
    EXPECT_TRUE(f["pages"].checked());  // typing a page chooses the range
    f["to_page"].control()->set_text("");
    f["to_page"].type("3");
    // Copies start at 1, and two steps up make 3.
    f["copies_updown"].step(2);
    f["to_file"].toggle();
    f["ok"].click();
  });
  ASSERT_TRUE(dialog.show(nullptr));
  // From page 2 to page 3, 3 copies, to a file: each value set by the script above.
  EXPECT_EQ(dialog.choice(), (WPrintJobChoice{2, 3, 3, true}));
}

TEST_F(Printing, AWrongRangeIsRefusedAndCancelChoosesNothing) {
  WPrintJobDialog dialog;
  four_pages(dialog);
  seam.use_print_form();
  seam.on_form("print_job_form", [this](FormDriver& f) {
    f["pages"].pick();
    // 5 is past the last page, 0 is before the first, and x is no number; each is refused with a
    // box captioned "Print", answered before the click that shows it.
    for (const char* bad : {"5", "0", "x"}) {
      f["from_page"].control()->set_text(bad);
      seam.answer(WMessageBox::IdOK, WString("Print"));
      f["ok"].click();
      EXPECT_TRUE(f.form().is_open()) << bad;
    }
    // Cancel ends the form with no choice, so show() returns false.
    f["cancel"].click();
  });
  EXPECT_FALSE(dialog.show(nullptr));
  // One refusal box for each bad value.
  ASSERT_EQ(seam.boxes().size(), 3u);
  EXPECT_EQ(seam.boxes()[0].text, "Enter pages from 1 to 4, the first not after the last.");

  // All pages: the whole range, whatever the boxes hold.
  seam.answer_print({1, 4, 1, false});
  ASSERT_TRUE(dialog.show(nullptr));
  EXPECT_EQ(dialog.choice(), (WPrintJobChoice{1, 4, 1, false}));
}

TEST_F(Printing, EachDocumentIsAPdfFileOfItsOwn) {
  WPrinterCanvas printer;
  ASSERT_TRUE(printer.bind_default_printer());
  // At 300 dots per inch, the page size below is in printer dots.
  EXPECT_EQ(printer.resolution(), 300);
  // 8.5 by 11 inches less quarter-inch margins, at 300 dots per inch.
  EXPECT_EQ(printer.page_size(), (WSize{2400, 3150}));

  WBitmap picture;
  // 20 by 10; the source rectangle below takes the whole picture and stretches it tenfold onto 200
  // by 100.
  ASSERT_TRUE(picture.create(20, 10));
  for (int document = 0; document < 2; ++document) {
    ASSERT_TRUE(printer.start_document("List"));
    for (int page = 0; page < 2; ++page) {
      ASSERT_TRUE(printer.start_page());
      printer.set_font("36.Courier New");
      printer.text(25, 60, "Page text");
      printer.set_pen(WPen(WColor(0, 0, 0), 3));
      // The line runs to x 2400, the page's full width.
      printer.line({25, 115}, {2400, 115});
      printer.fill_rect({0, 200, 100, 100}, WColor(255, 255, 255));
      printer.stretch({0, 300, 200, 100}, picture, {0, 0, 20, 10});
      ASSERT_TRUE(printer.end_page());
    }
    ASSERT_TRUE(printer.end_document());
  }
  EXPECT_EQ(printer.documents_done(), 2);

  // Nothing replaced: the second document has a name of its own.
  const fs::path folder = fs::path(seam.print_folder().text().to_utf8());
  // The second document's name is made its own by " (2)", so the first file is kept.
  for (const char* name : {"List.pdf", "List (2).pdf"}) {
    const std::string bytes = read_bytes(folder / name);
    EXPECT_TRUE(bytes.starts_with("%PDF")) << name;
  }
  // Each page records four operations in order: text, line, fill and stretch. The font and pen are
  // not operations of their own; they show up as the text's font and the line's width.
  ASSERT_EQ(seam.printed().size(), 2u);
  const PrintedDocument& first = seam.printed()[0];
  EXPECT_EQ(first.name, "List");
  EXPECT_TRUE(first.ended);
  ASSERT_EQ(first.pages.size(), 2u);
  ASSERT_EQ(first.pages[0].size(), 4u);
  EXPECT_EQ(first.pages[0][0].kind, WPrintOp::Text);
  EXPECT_EQ(first.pages[0][0].text, "Page text");
  EXPECT_EQ(first.pages[0][0].font, "36.Courier New");
  EXPECT_EQ(first.pages[0][0].at, (WPoint{25, 60}));
  EXPECT_EQ(first.pages[0][1].width, 3);
  EXPECT_EQ(first.pages[0][3].from, (WRect{0, 0, 20, 10}));
}

TEST_F(Printing, WithoutAPrinterNothingBindsAndNothingPrints) {
  seam.set_no_printer(true);
  WPrinterCanvas printer;
  EXPECT_FALSE(printer.bind_default_printer());
  EXPECT_FALSE(printer.start_document("List"));
  EXPECT_TRUE(seam.printed().empty());
  // With no page geometry, the default geometry is empty as well.
  seam.set_page_geometry(std::nullopt);
  EXPECT_FALSE(default_page_geometry().has_value());
}

}  // namespace
