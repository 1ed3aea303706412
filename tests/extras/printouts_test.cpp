// Printouts > This Screen and Entire Game Board: the appearance form, the pages printed
// into PDF files, and the pictures saved instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "extras/print_screen_attributes.h"
#include "extras/print_state.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_test.h"
#include "ui/prog_bar.h"

namespace {

namespace fs = std::filesystem;
namespace MB = WMessageBox;

// Menu item ids of This Screen and Entire Game Board. The tests click them to start a print or a
// save.
constexpr int screen_item = 1107, board_item = 1108;

// Each test starts from a reset print state at 300 dots per inch with aspects of 10 on both axes.
// TearDown resets it again so these globals do not carry into the next test.
class Printouts : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    reset_print_state();
    // The values are set after the reset, so they are the ones each test starts from.
    print_resolution = 300;
    print_aspect_x = print_aspect_y = 10;
  }
  void TearDown() override {
    reset_print_state();
    MainWindowTest::TearDown();
  }

  // The appearance form confirmed with the slider at the position.
  void appearance(int slider) {
    // The script runs when the form named print_screen_attributes is shown, so it must be
    // registered before the menu item is clicked.
    seam.on_form("print_screen_attributes", [slider](FormDriver& f) {
      f["scale"].move_to(slider);
      f["ok"].click();
    });
  }

  // A resolution and two aspects at which an image of W by H takes `across` by `down`
  // pages at scale 1 (8 by 10.5 printable inches).
  static void settings_for(int w, int h, int across, int down) {
    // A brute-force search that tries every resolution below 5000, then the x and y aspects from 1
    // to 50. The first combination that splits W by H into exactly across by down pages wins, so
    // the lowest resolution is taken first. The figures 8000 and 10500 give the 8 and 10.5
    // printable inches.
    for (int dpi = 1; dpi < 5000; ++dpi)
      for (int ax = 1; ax <= 50; ++ax)
        for (int ay = 1; ay <= 50; ++ay) {
          // p and q are the image pixels one printed page holds across and down at scale 1.0 with
          // the aspect being tried.
          const int p = page_image_pixels(printed_page_dots(8000, dpi), 1.0f, ax);
          const int q = page_image_pixels(printed_page_dots(10500, dpi), 1.0f, ay);
          if (count_pages(w, h, p, q) == page_count{across, down}) {
            print_resolution = dpi;
            print_aspect_x = ax;
            print_aspect_y = ay;
            // The globals change only on a match, so if none is found the fixture's values stay
            // and the test is failed.
            return;
          }
        }
    // FAIL() returns only from this helper, so the calling test goes on running after it.
    FAIL() << "no settings give " << across << " by " << down << " pages";
  }

  // The progress label at the start of each document printed.
  std::vector<std::string> watch_progress_labels() {
    // The progress bar is captured when it opens as a modeless form. Each StartDocument print
    // operation records its first label's text at that moment, and a document started before the
    // bar appears records nothing.
    seam.on_modeless("prog_bar", [this](FormDriver& f) { progress_ = static_cast<prog_bar*>(&f.form()); });
    seam.on_print([this](const WPrintOp& op) {
      if (op.kind == WPrintOp::StartDocument && progress_) labels_.push_back(progress_->label_1->text().to_utf8());
    });
    return {};
  }

  // Null until the progress bar has been shown.
  prog_bar* progress_ = nullptr;
  std::vector<std::string> labels_;
};

TEST_F(Printouts, PagesTwoToThreeOfFourPrintTwoDocuments) {
  main_form& form = open_with_game();
  // The chained assignment moves the global view to hex 5 and keeps that value, so the test can
  // check afterwards that printing put the view back.
  const std::int32_t origin = view_origin_hex = 5;
  settings_for(view_width, view_height, 2, 2);
  // Slider position 15 is scale 1, the scale settings_for assumed.
  appearance(15);
  // Pages 2 to 3, one copy, printed rather than saved to a file.
  seam.answer_print({2, 3, 1, false});
  watch_progress_labels();
  FormDriver(form).menu_item(screen_item).click();

  ASSERT_EQ(seam.print_dialogs().size(), 1u);
  EXPECT_EQ(seam.print_dialogs()[0].title, "Print Job Setup");
  // The dialog offers all four pages even though only two are chosen.
  EXPECT_EQ(seam.print_dialogs()[0].max_page, 4);
  EXPECT_EQ(seam.print_dialogs()[0].to_page, 4);
  EXPECT_EQ(labels_, (std::vector<std::string>{"Printing Page 2  of  4 total pages.  Please wait...",
                                               "Printing Page 3  of  4 total pages.  Please wait..."}));
  ASSERT_EQ(seam.printed().size(), 2u);
  // P and Q, the image pixels per page, are globals set while printing.
  const int P = page_image_width, Q = page_image_height;
  // Page 2 is the top right one, page 3 the bottom left one; each fills its page unless
  // the image ends inside it.
  // The share of a page the image's rest fills, as a fraction.
  const auto share = [](int rest, int page) { return static_cast<float>(rest) / page; };
  // Only the last column and row can be partial. For example, with view_width 1500 and P 1000, the
  // rest is 500, fx is 0.5, and page 2 copies 500 pixels starting at x = 1000 onto half the
  // printed page's width.
  const float fx = share(view_width - P, P), fy = share(view_height - Q, Q);
  // WRect is read as left, top, width, height. Page 2 starts one page across (P, 0), page 3 one
  // page down (0, Q).
  const WRect expected_from[] = {{P, 0, static_cast<int>(fx * P), Q}, {0, Q, P, static_cast<int>(fy * Q)}};
  const WRect expected_to[] = {{0, 0, static_cast<int>(fx * printed_page_width), printed_page_height},
                               {0, 0, printed_page_width, static_cast<int>(fy * printed_page_height)}};
  for (int i = 0; i < 2; ++i) {
    const PrintedDocument& doc = seam.printed()[static_cast<std::size_t>(i)];
    EXPECT_TRUE(doc.ended);
    // Each document holds one page, drawn by a single Stretch.
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0].size(), 1u);
    const WPrintOp& op = doc.pages[0][0];
    EXPECT_EQ(op.kind, WPrintOp::Stretch);
    EXPECT_EQ(op.from, expected_from[i]);
    // The part keeps the image's proportions: the page's share of the printed page.
    EXPECT_EQ(op.rect, expected_to[i]);
  }
  EXPECT_EQ(view_origin_hex, origin);
  // Each document went into a PDF file of its own.
  int pdfs = 0;
  // Counts the files in the print folder that end in .pdf and start with the PDF header. Each
  // check adds 0 or 1.
  for (const auto& entry : fs::directory_iterator(seam.print_folder().text().to_utf8()))
    pdfs += entry.path().extension() == ".pdf" && read_bytes(entry.path()).starts_with("%PDF");
  EXPECT_EQ(pdfs, 2);
}

TEST_F(Printouts, ThreeCopiesOfOnePageAreThreeDocuments) {
  main_form& form = open_with_game();
  appearance(1);  // a fifteenth: the whole view fits on one page
  // One page in three copies. Each copy must come out as its own document with its own progress
  // label.
  seam.answer_print({1, 1, 3, false});
  watch_progress_labels();
  FormDriver(form).menu_item(screen_item).click();
  ASSERT_EQ(seam.print_dialogs().size(), 1u);
  EXPECT_EQ(seam.print_dialogs()[0].max_page, 1);
  ASSERT_EQ(seam.printed().size(), 3u);
  for (const PrintedDocument& doc : seam.printed()) EXPECT_EQ(doc.pages.size(), 1u);
  ASSERT_EQ(labels_.size(), 3u);
  // With a single page the label says "page" and drops "total".
  EXPECT_EQ(labels_[0], "Printing Page 1  of  1 page.  Please wait...");
}

TEST_F(Printouts, TheBoardsChunksCoverEveryCellOnceWithoutGaps) {
  main_form& form = open_with_game();
  const std::int32_t origin = view_origin_hex = 7;
  const std::int32_t background = board_background_color;
  // The size of one cell in pixels at the current zoom.
  const int cw = hex_width_by_zoom[zoom_level], ch = hex_height_by_zoom[zoom_level];
  // The settings are chosen so that an image two cells wider and taller than the map splits into 2
  // by 2 pages.
  settings_for((map_columns + 2) * cw, (map_rows + 2) * ch, 2, 2);
  appearance(15);
  seam.answer_print({1, 4, 1, false});

  // Every chunk as drawn: the cell at its top left (its own first cell) and the cells it
  // copies across and down.
  struct chunk {
    int column, row, columns_copied, rows_copied;
  };
  std::vector<std::vector<chunk>> pages;
  // Each StartPage opens a new page list. Each Stretch is mapped back to cells: its source offset
  // over the cell size, plus the column (origin mod columns) and row (origin div columns) of
  // view_origin_hex as it stands during the print.
  seam.on_print([&](const WPrintOp& op) {
    if (op.kind == WPrintOp::StartPage) pages.emplace_back();
    if (op.kind != WPrintOp::Stretch) return;
    EXPECT_EQ(board_background_color, 14);  // white while the board is printed
    const int mc = op.from.left / cw, mr = op.from.top / ch;
    pages.back().push_back({view_origin_hex % map_columns + mc, view_origin_hex / map_columns + mr,
                            op.from.width / cw, op.from.height / ch});
  });
  FormDriver(form).menu_item(board_item).click();
  ASSERT_EQ(pages.size(), 4u);

  // The whole cells one page holds. The pages run left to right, then down, so page index 2 starts
  // at column 0 and row rpp.
  const int cpp = page_image_width / cw, rpp = page_image_height / ch;
  for (int page = 0; page < 4; ++page) {
    const int c0 = (page % 2) * cpp, r0 = (page / 2) * rpp;
    // The chunks of each chunk row, by the row they start at.
    std::map<int, std::vector<chunk>> rows;
    for (const chunk& c : pages[static_cast<std::size_t>(page)]) rows[c.row].push_back(c);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.begin()->first, r0) << "page " << page + 1;
    int next_row = r0;
    for (const auto& [row, chunks] : rows) {
      EXPECT_EQ(row, next_row) << "page " << page + 1 << ": no gap between chunk rows";
      EXPECT_EQ(chunks.front().column, c0);
      int next_column = c0, previous = c0 - 1;
      // Chunks may overlap in the cells they copy, but each must start past the previous one and
      // no later than where the previous one's copy ended. After a chunk at column 0 copying 3
      // columns, a start at 2 passes and a start at 4 fails.
      for (const chunk& c : chunks) {
        EXPECT_GT(c.column, previous) << "page " << page + 1 << ": each chunk starts at cells of its own";
        EXPECT_LE(c.column, next_column) << "page " << page + 1 << ": no gap between chunks";
        previous = c.column;
        next_column = c.column + c.columns_copied;
      }
      // A row must reach the page's last column or the map's edge, whichever comes first.
      EXPECT_GE(next_column, std::min(map_columns, c0 + cpp)) << "page " << page + 1 << " is filled across";
      // The next chunk row begins where this one's own rows end.
      next_row = row + chunks.front().rows_copied;
    }
    // Likewise, the chunk rows must reach the page's last row or the map's bottom.
    EXPECT_GE(next_row, std::min(map_rows, r0 + rpp)) << "page " << page + 1 << " is filled down";
  }
  EXPECT_EQ(view_origin_hex, origin);
  // The board's background colour must be back to what it was before the print.
  EXPECT_EQ(board_background_color, background);
}

TEST_F(Printouts, SavingTheScreenAddsBmpAndAsksBeforeReplacing) {
  main_form& form = open_with_game();
  // The pictures folder is where the save dialog is expected to start.
  default_paths.pictures_folder = path_of(home / "pics/");
  fs::create_directories(home / "pics");
  // Queues the answers that the next menu click uses: the appearance form at 15, the print dialog
  // set to save to a file, and then either a file name or a cancelled file dialog.
  const auto save_to_file = [this](std::optional<fs::path> file) {
    appearance(15);
    seam.answer_print({1, 1, 1, true});
    if (file) seam.answer_file(path_of(*file).text());
    else seam.cancel_file();
  };

  // A name with no extension gets .BMP added, and that file is what the checks below read.
  save_to_file(home / "pics" / "shot");
  seam.answer(MB::IdOK, WString("File Saved"));
  FormDriver(form).menu_item(screen_item).click();
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Save Screen As:");
  EXPECT_EQ(seam.file_dialogs()[0].start_folder, path_of(home / "pics/").text());
  EXPECT_EQ(seam.file_dialogs()[0].filters.at(0).first, "Bitmap Files (*.BMP)");
  EXPECT_EQ(seam.boxes().back().text, "The screen was saved successfully.");
  const fs::path shot = home / "pics" / "shot.BMP";
  const std::string first = read_bytes(shot);
  ASSERT_TRUE(first.starts_with("BM"));
  EXPECT_TRUE(seam.printed().empty());  // saved, not printed

  // No: nothing is saved. Cancel: the name is asked again.
  fs::resize_file(shot, 2);
  // With a lower-case extension the name still matches the existing file, and the replace question
  // is asked.
  save_to_file(home / "pics" / "shot.bmp");
  seam.answer(MB::IdNo, WString("File Exists!"));
  FormDriver(form).menu_item(screen_item).click();
  EXPECT_EQ(seam.boxes().back().text, "Replace existing file?");
  EXPECT_EQ(read_bytes(shot), "BM");
  // Cancel on the replace question opens the file dialog again, and that dialog is then cancelled.
  // So one click opens two file dialogs.
  save_to_file(home / "pics" / "shot");
  seam.answer(MB::IdCancel, WString("File Exists!"));
  seam.cancel_file();
  const std::size_t dialogs = seam.file_dialogs().size();
  FormDriver(form).menu_item(screen_item).click();
  EXPECT_EQ(seam.file_dialogs().size(), dialogs + 2);
  EXPECT_EQ(read_bytes(shot), "BM");

  // The whole board, saved over it: its message speaks of the screen too.
  appearance(15);
  seam.answer_print({1, 1, 1, true});
  seam.answer_file(path_of(shot).text());
  // Yes replaces the file, so the saved board overwrites the two-byte file.
  seam.answer(MB::IdYes, WString("File Exists!"));
  seam.answer(MB::IdOK, WString("File Saved"));
  FormDriver(form).menu_item(board_item).click();
  EXPECT_EQ(seam.file_dialogs().back().title, "Save Board As:");
  EXPECT_EQ(seam.boxes().back().text, "The screen was saved successfully.");
  WBitmap board;
  ASSERT_TRUE(board.load(path_of(shot)));
  // The saved board is two cells wider than the map, the same size the chunk test prints.
  EXPECT_EQ(board.width(), (map_columns + 2) * hex_width_by_zoom[zoom_level]);
}

TEST_F(Printouts, AFailedFileSaveIsReported) {
  main_form& form = open_with_game();
  appearance(15);
  seam.answer_print({1, 1, 1, true});
  // A folder that does not exist makes creating the file fail.
  seam.answer_file(path_of(home / "no such folder" / "shot").text());
  seam.answer(MB::IdOK, WString("File Creation Error!"));
  FormDriver(form).menu_item(screen_item).click();
  EXPECT_EQ(seam.boxes().back().text, "An error occured and the file could not be created.");
}

// ---- the appearance form ------------------------------------------------------------------

class AppearanceForm : public UiTest {
 protected:
  // A fixed printable area of 8000 by 10500 and a 1000 by 700 image make the page counts depend
  // only on resolution, aspect and slider.
  void SetUp() override {
    UiTest::SetUp();
    reset_print_state();
    print_resolution = 300;
    print_aspect_x = print_aspect_y = 10;
    printable_width = 8000;
    printable_height = 10500;
    print_image_width = 1000;
    print_image_height = 700;
  }
  void TearDown() override {
    reset_print_state();
    UiTest::TearDown();
  }
  // The script runs while the form is shown. The checks that follow open see the globals as the
  // form left them.
  void open(const std::function<void(FormDriver&)>& script) {
    seam.on_form("print_screen_attributes", script);
    print_screen_attributes form;
    form.create_form(nullptr);
  }
};

TEST_F(AppearanceForm, TheSliderStartsAtOneAndComesBackAfterOkNotAfterCancel) {
  open([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Print Appearance Options (not used when saving to a file)");
    EXPECT_EQ(f["scale"].position(), 1);
    EXPECT_TRUE(f["b300"].checked());
    EXPECT_EQ(f["xtext"].text(), "10");
    EXPECT_EQ(f["total_pages"].text(), "1 Page");
    f["scale"].move_to(16);  // twice as large: 1200 by 1575 pixels a page
    EXPECT_EQ(f["total_pages"].text(), "1 Page");
    f["b75"].pick();  // 300 by 393
    // The 1000 by 700 image over 300 by 393 pixel pages needs 4 across (3.33 rounded up) and 2
    // down, which is 8 pages.
    EXPECT_EQ(f["total_pages"].text(), "8 Total Pages");
    f["ok"].click();
  });
  // OK stores the slider position and the resolution and writes the preferences file. Its first
  // two bytes are the resolution as base-250 digits.
  EXPECT_EQ(print_scale_position, 16);
  EXPECT_EQ(print_resolution, 75);
  EXPECT_EQ(read_bytes(home / "VXO_DFLT.LST").substr(0, 2), std::string("\0\x4b", 2));  // 75 = 0 * 250 + 75

  open([](FormDriver& f) {
    EXPECT_EQ(f["scale"].position(), 16);
    f["b600"].pick();
    f["x_updown"].step(3);
    f["cancel"].click();
  });
  // After Cancel the scale position is -1, and the resolution and aspect keep their earlier
  // values. The next open starts the slider at 1 again, and closing the box acts the same way.
  EXPECT_EQ(print_scale_position, -1);
  EXPECT_EQ(print_resolution, 75);
  EXPECT_EQ(print_aspect_x, 10);

  open([](FormDriver& f) {
    EXPECT_EQ(f["scale"].position(), 1);
    f["b600"].pick();
    f.close_box();
  });
  EXPECT_EQ(print_scale_position, -1);
  EXPECT_EQ(print_resolution, 75);
}

TEST_F(AppearanceForm, ResolutionsThePreferencesCannotHoldAreRefused) {
  open([this](FormDriver& f) {
    // Each value outside 1 to 62499 is refused by a message box answered OK. The form then falls
    // back to 300 with b300 checked.
    for (const char* typed : {"0", "99999", "-5"}) {
      f["other"].control()->set_text("");
      f["other"].type(typed);
      EXPECT_TRUE(f["b_other"].checked());
      seam.answer(MB::IdOK, WString("Printer Resolution"));
      f["b_other"].pick();
      EXPECT_EQ(print_resolution, 300) << typed;
      EXPECT_TRUE(f["b300"].checked()) << typed;
    }
    f["other"].type("2");  // "2" after the box was emptied by the refusal
    f["b_other"].pick();
    EXPECT_EQ(print_resolution, 2);
    EXPECT_EQ(f["other"].text(), "2");
    f["other"].control()->set_text("");
    f["other"].type("62499");
    f["b_other"].pick();
    EXPECT_EQ(print_resolution, 62499);
    // init_vals puts the resolution back to 300.
    f["init_vals"].click();
    EXPECT_EQ(print_resolution, 300);
    EXPECT_TRUE(f["b300"].checked());
    // Typed but never chosen: OK keeps the resolution.
    f["other"].type("150");
    f["ok"].click();
  });
  EXPECT_EQ(print_resolution, 300);
  // One box for each of the three refused values.
  ASSERT_EQ(seam.boxes().size(), 3u);
  EXPECT_EQ(seam.boxes()[0].text, "The printer resolution must lie between 1 and 62499 dots per inch.");
}

TEST_F(AppearanceForm, TheAspectStretchesThePagesAndThePreviewShowsThem) {
  // Opened at scale 1 on 75 dots per inch, in the forms' usual colour.
  print_scale_position = 15;
  print_resolution = 75;
  const WColor held = form_back_color;
  // The form colour is changed for this test and restored at the end, so later tests see the
  // colour they expect.
  form_back_color = WColor(76, 181, 232);
  open([](FormDriver& f) {
    // At 75 dots per inch a page holds 600 by 787 pixels, so the 1000 by 700 image needs 2 pages
    // across and 1 down.
    EXPECT_EQ(f["total_pages"].text(), "2 Total Pages");
    f["scale"].move_to(15);  // 2400 by 3150 pixels: one page
    f["b75"].pick();         // 600 by 787: two across, one down
    EXPECT_EQ(f["total_pages"].text(), "2 Total Pages");
    f["y_updown"].step(10);  // 20 tenths: 393 down, two down
    EXPECT_EQ(print_aspect_y, 20);
    EXPECT_EQ(f["ytext"].text(), "20");
    EXPECT_EQ(f["total_pages"].text(), "4 Total Pages");
    // The preview: navy image and white page outlines on the face colour.
    const WBitmap shown = surface_copy(*f["picframe"].control());
    // preview_layout works out where the preview draws the image and the 2 by 2 pages in this
    // frame, so pixels can be sampled at known spots.
    const page_preview layout = preview_layout(f["picframe"].control()->client_size(), 1000, 700, page_image_width,
                                               page_image_height, printed_page_width, printed_page_height, {2, 2});
    ASSERT_EQ(layout.pages.size(), 4u);
    // Sampling three pixels inside the image's corner keeps off its outline.
    EXPECT_EQ(shown.pixel(layout.image.left + 3, layout.image.top + 3), WColor(0, 0, 128));
    EXPECT_EQ(shown.pixel(layout.pages[3].left, layout.pages[3].top), WColor(255, 255, 255));
    EXPECT_EQ(shown.pixel(1, 1), WColor(240, 240, 240));
    f["ok"].click();
  });
  form_back_color = held;
}

}  // namespace
