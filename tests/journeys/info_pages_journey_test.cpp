// The info pages played as a user keeps them: a page written through the Info-Pages menu
// goes with the game when it is saved under a new name in another folder, and is there,
// with its name, when that game is opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/program_state.h"
#include "data/current_files.h"
#include "demo/demo_files.h"
#include "extras/extras_services.h"
#include "extras/info_page_index.h"
#include "platform/files.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/info_page_menu.h"
#include "tests/support/ui_test.h"

namespace {

namespace fs = std::filesystem;

class InfoPagesJourney : public DemoJourney {
 protected:
  void TearDown() override {
    wfile::set_save_refusal(nullptr);
    DemoJourney::TearDown();
  }
};

TEST_F(InfoPagesJourney, APageWrittenFromTheMenuGoesWithTheGameSavedElsewhereAndOpensThere) {
  const fs::path campaign = home / "Campaign";
  fs::create_directories(campaign);
  std::vector<WString> progress_captions;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");

    // A new page in slot 2, written and saved.
    FormDriver page(choose_info_page(form, 2));
    page["pagename"].type("Orders");
    page["textbox"].type("Hold the bridge at Caston until relieved.");
    page["textbox"].press_key(VK_RETURN);
    page["textbox"].type("Then fall back on the ridge.");
    page["ok"].click();
    const std::string text = "Hold the bridge at Caston until relieved.\r\nThen fall back on the ridge.";
    EXPECT_EQ(read_bytes(saved_games / "DEMO.T2"), text);
    ASSERT_TRUE(fs::exists(saved_games / "DEMO.IPX"));

    // Save As into another folder: the set goes along under the new name, each page under
    // a progress window that names it.
    WFormWindow* bar = nullptr;
    std::weak_ptr<void> bar_alive;
    seam.on_modeless("prog_bar", [&](FormDriver& f) {
      bar = &f.form();
      bar_alive = bar->lifetime();
    });
    wfile::set_save_refusal([&](const std::string&) {
      if (!bar_alive.expired()) progress_captions.push_back(bar->text());
      return false;
    });
    seam.answer_file(path_of(campaign / "CAMPAIGN.OPS").text());
    FormDriver(form).menu_item(save_as_item).click();
    wfile::set_save_refusal(nullptr);
    ASSERT_TRUE(fs::exists(campaign / "CAMPAIGN.OPS"));
    EXPECT_EQ(read_bytes(campaign / "CAMPAIGN.T2"), text);
    EXPECT_EQ(read_bytes(campaign / "CAMPAIGN.IPX"), read_bytes(saved_games / "DEMO.IPX"));
    EXPECT_EQ(info_page_set_path, path_of(campaign / "CAMPAIGN.IPX")) << "the game keeps its own copy";
    exit_program(form);
  });
  ASSERT_FALSE(progress_captions.empty());
  EXPECT_EQ(progress_captions.front(), "Copying Text Info Page: CAMPAIGN.OPS");

  // Opened again from its folder: the page is on the menu with its name and its text.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    seam.answer_file(path_of(campaign / "CAMPAIGN.OPS").text());
    seam.on_form("log_on_form", [](FormDriver& f) {
      f["playerbox"].pick_item(0);
      f["log_in"].click();
    });
    FormDriver(form).menu_item(1003).click();  // File > Open
    ASSERT_EQ(game_file_path, path_of(campaign / "CAMPAIGN.OPS"));
    FormDriver f(form);
    const std::vector<WString> titles = f.menu_titles();
    int info_menu = 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i].str().find("Info") != std::string::npos) info_menu = static_cast<int>(i);
    f.open_menu(info_menu);
    EXPECT_EQ(f.menu_item(first_info_page_item + 2).text(), "2: Orders");
    EXPECT_EQ(f.menu_item(first_info_page_item + 3).text(), "3:  (Empty)");
    f.close_menus();
    f.menu_item(first_info_page_item + 2).click();
    info_page& page = info_page_window(2);
    EXPECT_EQ(FormDriver(page).caption(), "Orders");
    EXPECT_EQ(page.textbox->text(), "Hold the bridge at Caston until relieved.\r\nThen fall back on the ridge.");
    EXPECT_EQ(page.status_bar.text(1), "CAMPAIGN.T2");
    exit_program(form);
  });
}

}  // namespace
