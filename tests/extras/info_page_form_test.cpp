// The info-page window, opened and driven through the Info-Pages menu.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/main_form.h"
#include "data/current_files.h"
#include "extras/extras_services.h"
#include "extras/info_page_index.h"
#include "extras/info_page_set.h"
#include "platform/qt/native.h"
#include "platform/wbitmap.h"
#include "platform/wframe.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/info_page_menu.h"
#include "tests/support/main_window_test.h"

namespace {

namespace fs = std::filesystem;

class InfoPageFormTest : public MainWindowTest {
 protected:
  // Each test gets a games folder under home to hold BATTLE.OPS's page and index files.
  void SetUp() override {
    MainWindowTest::SetUp();
    reset_extras_state();
    folder = home / "games";
    fs::create_directories(folder);
  }
  void TearDown() override {
    reset_extras_state();
    MainWindowTest::TearDown();
  }

  main_form& open_game() {
    main_form& form = open_with_game();
    // game_file_path is pointed at games/BATTLE.OPS, so the page files the tests read and write
    // are BATTLE.T<n>, BATTLE.B<n> and BATTLE.IPX in that folder.
    game_file_path = path_of(folder / "BATTLE.OPS");
    return form;
  }
  // Binary mode writes the bytes exactly as given, with no newline translation.
  void write(const char* name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; }

  // Opens the Info-Pages menu, reads the item for the slot at first_info_page_item + slot, and
  // closes the menus again before returning.
  WString menu_text(main_form& form, int slot) {
    FormDriver f(form);
    f.open_menu(menu_position(form));
    const WString text = f.menu_item(first_info_page_item + slot).text();
    f.close_menus();
    return text;
  }
  // Finds the menu whose title contains "Info"; if there is none, it records a failure and returns
  // position 0.
  int menu_position(main_form& form) {
    const std::vector<WString> titles = FormDriver(form).menu_titles();
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i].str().find("Info") != std::string::npos) return static_cast<int>(i);
    ADD_FAILURE() << "no Info-Pages menu";
    return 0;
  }

  fs::path folder;
};

TEST_F(InfoPageFormTest, AnEmptySlotOpensAsANewPageInTheEditLayout) {
  main_form& form = open_game();
  info_page& page = choose_info_page(form, 3);
  FormDriver f(page);
  EXPECT_TRUE(page.visible());
  EXPECT_EQ(f.caption(), "(Not Named)");
  EXPECT_EQ(page.status_bar.text(1), "Info-Page  3  (New)");
  // Layout 1 is the edit layout; the later tests show a saved page in layout 2, the view layout.
  EXPECT_EQ(page.layout_mode, 1);
  EXPECT_TRUE(f["text"].checked());
  EXPECT_TRUE(f["pagename"].visible());
  EXPECT_EQ(f["pagename"].text(), "");
  EXPECT_FALSE(f["b1"].visible());
  EXPECT_FALSE(f["del_page"].enabled()) << "nothing to delete yet";
  EXPECT_EQ(f["loadpic"].text(), "Clear All Text");
  // The menu marks the slot being edited, and an untouched slot reads "(Empty)".
  EXPECT_EQ(menu_text(form, 3), "3: * New - Editing *");
  EXPECT_EQ(menu_text(form, 4), "4:  (Empty)");
}

// Under a window manager, which frames a window as it shows it and takes the frame away
// as it hides it: a saved page opened again stands where it was saved, its frame's corner at
// the place its record keeps, however often it is opened.
TEST_F(InfoPageFormTest, APageOpenedAgainStandsWhereItsRecordPutsIt) {
  const WFrameMargins frame{1, 20, 1, 5};
  // The test seam makes every shown window get this frame, as a window manager would.
  seam.set_window_frame(frame);
  main_form& form = open_game();
  for (int slot : {2, 6}) {
    SCOPED_TRACE(slot);
    info_page& page = choose_info_page(form, slot);
    const WRect first = page.rect();
    FormDriver f(page);
    f["pagename"].type("Alpha");
    f["textbox"].type("Some text");
    f["ok"].click();
    ASSERT_FALSE(page.visible());
    // After OK the index is read back from disk; the record's left and top must equal the frame
    // corner the page had when first shown.
    const info_page_index index = decode_info_page_index(read_bytes(folder / "BATTLE.IPX"));
    ASSERT_NE(index.find(slot), nullptr);
    const info_page_record& saved = index.find(slot)->record;
    EXPECT_EQ(saved.left, first.left);
    EXPECT_EQ(saved.top, first.top);
    // The page is opened three times because its position must not drift by the frame's size on
    // each new opening.
    for (int opening = 1; opening <= 3; ++opening) {
      choose_info_page(form, slot);
      ASSERT_TRUE(page.visible());
      const WRect at = page.rect();
      EXPECT_EQ(at.left, saved.left) << "opening " << opening;
      EXPECT_EQ(at.top, saved.top) << "opening " << opening;
      EXPECT_EQ(at.width, saved.width) << "opening " << opening;
      EXPECT_EQ(at.height, saved.height) << "opening " << opening;
      // The Qt widget's geometry is the client area, offset from the saved frame corner by the
      // frame's left and top margins: a saved left L puts the client at x L + frame.left.
      const QRect client = qt_widget(page)->geometry();
      EXPECT_EQ(client.x(), saved.left + frame.left) << "opening " << opening << ": the client area inside the frame";
      EXPECT_EQ(client.y(), saved.top + frame.top) << "opening " << opening;
      FormDriver(page)["b2"].click();  // OK, unchanged
      ASSERT_FALSE(page.visible());
    }
  }
}

// Chosen again, a page shows whatever its state: one the user minimised comes back from its
// icon, where it was.
TEST_F(InfoPageFormTest, AMinimisedPageChosenAgainComesBackWhereItWas) {
  seam.set_window_frame({1, 20, 1, 5});
  // The index holds one record, slot 2 "Rules" at 30,40 with size 400×300, and load_info_page_set
  // reads it once the game is open.
  write("BATTLE.IPX", encode_info_page_record({2, WString("Rules"), 30, 40, 400, 300}));
  write("BATTLE.T2", "Rule one.");
  main_form& form = open_game();
  load_info_page_set();
  info_page& page = choose_info_page(form, 2);
  QWidget* window = qt_widget(page);
  // Sets the minimised state directly, as the window's own minimise button would.
  window->setWindowState(window->windowState() | Qt::WindowMinimized);  // the user's minimise button
  ASSERT_TRUE(window->isMinimized());
  // Choosing the slot again returns the same page object and restores it from minimised.
  EXPECT_EQ(&choose_info_page(form, 2), &page);
  EXPECT_FALSE(window->isMinimized());
  EXPECT_TRUE(page.visible());
  EXPECT_EQ(page.rect().left, 30);
  EXPECT_EQ(page.rect().top, 40);
}

TEST_F(InfoPageFormTest, ATextPageSavedInAGameWithoutASetMakesTheGameNamedFilesAndKeepsItsWrappedText) {
  main_form& form = open_game();
  info_page& page = choose_info_page(form, 5);
  FormDriver f(page);
  f["pagename"].type("Orders");
  EXPECT_EQ(f.caption(), "Orders");
  // A line much longer than the box is wide: the box wraps it, the page keeps it one line.
  const std::string long_line =
      "The bridge at Caston must be held until the relief column arrives from the north, whatever it costs.";
  f["textbox"].type(long_line);
  // Return adds a hard line break; the long line's wrapping adds only soft breaks.
  f["textbox"].press_key(VK_RETURN);
  f["textbox"].type("Second line.");
  EXPECT_EQ(page.status_bar.text(2), "Modified");
  // The caret line counts wrapped lines, so after one hard break it is above 2, and status field 0
  // shows that same number.
  EXPECT_GT(page.textbox->caret_line(), 2) << "the long line wraps";
  EXPECT_EQ(page.status_bar.text(0), WString::format("Line %d", page.textbox->caret_line()));
  f["ok"].click();

  // Only the hard break reaches the file, as CR LF.
  const std::string saved = long_line + "\r\nSecond line.";
  EXPECT_EQ(read_bytes(folder / "BATTLE.T5"), saved) << "no soft breaks in the page file";
  // The index record starts with the mark 59 (0x3B), then slot 5, then the name length 6 for
  // "Orders".
  EXPECT_EQ(read_bytes(folder / "BATTLE.IPX").substr(0, 3), std::string("\x3B\x05\x06", 3));
  // With no set loaded, the save makes the game-named index the current set.
  EXPECT_EQ(info_page_set_path, path_of(folder / "BATTLE.IPX"));
  EXPECT_FALSE(page.visible()) << "a save hides the window";
  EXPECT_EQ(menu_text(form, 5), "5: Orders");

  // Shown again, in the view layout with its file's name; saved again unchanged.
  choose_info_page(form, 5);
  EXPECT_TRUE(page.visible());
  EXPECT_EQ(page.layout_mode, 2);
  EXPECT_EQ(page.status_bar.text(1), "BATTLE.T5");
  EXPECT_EQ(page.textbox->text(), saved);
  // Edit More switches to the edit layout, and typing "!" appends to the existing name.
  f["b1"].click();  // Edit More
  f["pagename"].type("!");
  f["ok"].click();
  // The text file is unchanged; only the name in the record is rewritten.
  EXPECT_EQ(read_bytes(folder / "BATTLE.T5"), saved);
  EXPECT_EQ(decode_info_page_index(read_bytes(folder / "BATTLE.IPX")).find(5)->record.name, "Orders!");
}

TEST_F(InfoPageFormTest, TheCloseBoxOnlyHidesThePageWithItsChanges) {
  write("BATTLE.IPX", encode_info_page_record({2, WString("Rules"), 30, 30, 400, 300}));
  write("BATTLE.T2", "Rule one.");
  main_form& form = open_game();
  load_info_page_set();
  info_page& page = choose_info_page(form, 2);
  FormDriver f(page);
  EXPECT_EQ(f.caption(), "Rules");
  // small_cancel stays disabled until something on the page changes.
  EXPECT_FALSE(f["small_cancel"].enabled());
  // A caret of -1 puts it at the end, so the typed text is appended after "Rule one.".
  page.textbox->set_caret(-1);
  f["textbox"].type(" Rule two.");
  EXPECT_EQ(page.status_bar.text(2), "Modified");
  EXPECT_TRUE(f["small_cancel"].enabled());
  // The close box hides the page without saving: reopening shows the same object still holding the
  // edit, while the file on disk is unchanged.
  f.close_box();
  EXPECT_FALSE(page.visible());
  EXPECT_EQ(&choose_info_page(form, 2), &page);
  EXPECT_TRUE(page.visible());
  EXPECT_EQ(page.status_bar.text(2), "Modified");
  EXPECT_EQ(page.textbox->text(), "Rule one. Rule two.");
  EXPECT_EQ(read_bytes(folder / "BATTLE.T2"), "Rule one.");

  // Cancel asks; OK discards and reads the page again.
  seam.answer(WMessageBox::IdOK, "Changes Will Be Lost!");
  f["small_cancel"].click();
  EXPECT_EQ(page.textbox->text(), "Rule one.");
  // Status field 2 goes back to a single space once the page is read again.
  EXPECT_EQ(page.status_bar.text(2), " ");
}

TEST_F(InfoPageFormTest, AMovedPagesOkRewritesOnlyItsRecord) {
  const std::string before = encode_info_page_record({1, WString("First"), 5, 5, 200, 150});
  const std::string after = encode_info_page_record({7, WString("Last"), 5, 5, 200, 150});
  // The records before and after slot 2 must come through byte for byte.
  write("BATTLE.IPX", before + encode_info_page_record({2, WString("Rules"), 30, 30, 400, 300}) + after);
  write("BATTLE.T2", "Rule one.");
  main_form& form = open_game();
  load_info_page_set();
  info_page& page = choose_info_page(form, 2);
  EXPECT_EQ(page.rect().left, 30);
  // Only the position changes; OK writes the new corner together with the page's current size.
  page.move_to(80, 90);
  FormDriver(page)["b2"].click();
  EXPECT_FALSE(page.visible());
  const WRect now = page.rect();
  EXPECT_EQ(read_bytes(folder / "BATTLE.IPX"),
            before + encode_info_page_record({2, WString("Rules"), 80, 90, now.width, now.height}) + after);
  EXPECT_EQ(read_bytes(folder / "BATTLE.T2"), "Rule one.");
}

TEST_F(InfoPageFormTest, ASizeChangeOfAViewLayoutPageMarksItModified) {
  write("BATTLE.T0", "Text.");
  main_form& form = open_game();
  load_info_page_set();
  info_page& page = choose_info_page(form, 0);
  // Showing the page causes one resize, and that resize leaves modified at 0.
  EXPECT_EQ(page.resize_count, 1);
  EXPECT_EQ(page.modified, 0);
  page.resize(page.width() + 40, page.height() + 20);
  // The events are delivered so that the resize handler runs before the checks.
  deliver_window_events();
  EXPECT_EQ(page.modified, 1);
  EXPECT_EQ(page.status_bar.text(2), "Modified");
  EXPECT_TRUE(FormDriver(page)["small_cancel"].enabled());
  FormDriver(page)["b2"].click();
  const info_page_index index = decode_info_page_index(read_bytes(folder / "BATTLE.IPX"));
  ASSERT_NE(index.find(0), nullptr);
  // With no index before, OK creates one whose record for slot 0 has the new width.
  EXPECT_EQ(index.find(0)->record.width, page.width());
}

TEST_F(InfoPageFormTest, PictureLoadedIsCopiedOnlyAtOkAndChangingBackToTextDeletesItAtOnce) {
  // A 40×30 red bitmap saved at 24 bits serves as the picture file.
  WBitmap picture;
  ASSERT_TRUE(picture.create(40, 30));
  picture.fill(WColor(200, 0, 0));
  ASSERT_TRUE(picture.save(path_of(home / "map.bmp"), 24));
  main_form& form = open_game();
  info_page& page = choose_info_page(form, 1);
  FormDriver f(page);
  seam.answer_file(path_of(home / "map.bmp").text());
  // Picking "pic" opens the file dialog, whose answer was queued just before.
  f["pic"].pick();
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Select a Picture File (.BMP) for this Info-Page");
  EXPECT_TRUE(f["picbox"].visible());
  EXPECT_FALSE(f["textbox"].visible());
  EXPECT_FALSE(fs::exists(folder / "BATTLE.B1")) << "not before OK";
  f["pagename"].type("Map");
  f["ok"].click();
  EXPECT_EQ(read_bytes(folder / "BATTLE.B1"), read_bytes(home / "map.bmp"));
  // Kind 'B' marks a picture page.
  EXPECT_EQ(info_page_array[1].kind, 'B');

  choose_info_page(form, 1);
  EXPECT_TRUE(f["picbox"].visible());
  // Edit More on a picture page leaves "pic" selected.
  f["b1"].click();
  EXPECT_TRUE(f["pic"].checked());
  seam.answer(WMessageBox::IdOK, "Picture Will Be Lost!");
  // Going back to text after confirming deletes BATTLE.B1 at once, not at OK.
  f["text"].pick();
  EXPECT_FALSE(fs::exists(folder / "BATTLE.B1")) << "deleted at once";
  EXPECT_TRUE(f["textbox"].visible());
}

TEST_F(InfoPageFormTest, DeleteWithoutAnIndexSaysSoAfterThePageFileIsGone) {
  write("BATTLE.T4", "Old page.");
  main_form& form = open_game();
  // The page file exists, so Delete becomes enabled once the edit layout is shown.
  info_page& page = choose_info_page(form, 4);  // the game's own page, though no set names it
  FormDriver f(page);
  f["b1"].click();
  EXPECT_TRUE(f["del_page"].enabled());
  seam.answer(WMessageBox::IdOK, "Confirm Deletion!");
  // The two answers are used in order: the deletion confirmation first, then the file error box.
  seam.answer(WMessageBox::IdOK, "File Error");
  f["del_page"].click();
  EXPECT_FALSE(fs::exists(folder / "BATTLE.T4"));
  ASSERT_FALSE(seam.boxes().empty());
  // The page file is removed before the missing index is found; the page then stays visible and
  // its kind is cleared to 0.
  EXPECT_EQ(seam.boxes().back().text, "Could not open IPX file. Operation aborted.");
  EXPECT_TRUE(page.visible());
  EXPECT_EQ(info_page_array[4].kind, 0);
}

TEST_F(InfoPageFormTest, DeleteRemovesThePageAndItsRecord) {
  const std::string other = encode_info_page_record({1, WString("Keep"), 5, 5, 200, 150});
  write("BATTLE.IPX", encode_info_page_record({4, WString("Go"), 5, 5, 200, 150}) + other);
  write("BATTLE.T4", "Old page.");
  main_form& form = open_game();
  load_info_page_set();
  info_page& page = choose_info_page(form, 4);
  FormDriver f(page);
  f["b1"].click();
  seam.answer(WMessageBox::IdOK, "Confirm Deletion!");
  f["del_page"].click();
  EXPECT_FALSE(fs::exists(folder / "BATTLE.T4"));
  EXPECT_EQ(read_bytes(folder / "BATTLE.IPX"), other);
  EXPECT_FALSE(page.visible());
  // After the deletion, the slot shows as a new page being edited.
  EXPECT_EQ(menu_text(form, 4), "4: * New - Editing *");
}

}  // namespace
