// Classes and pieces from another game: the reader of the source file, what comes across
// and how its links are set, and the form that asks for the file as it opens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "convert/game_import.h"
#include "convert/import_from_another_game_form.h"
#include "convert/other_game_reader.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/symbol_data.h"
#include "files/saved_game.h"
#include "platform/wmessagebox.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ui_test.h"

namespace {

class_struct source_class(const char* name, int symbol, int hidden = no_hidden_symbol) {
  class_struct c{};
  std::strncpy(c.name, name, 25);
  c.symbol = symbol;
  c.hidden_symbol = hidden;
  c.owner = owner_all_players;
  c.value_kinds[0] = value_kind_number;
  c.values[0][3] = static_cast<std::uint8_t>(symbol);
  return c;
}

piece_struct source_piece(const char* name, int class_index, int location, std::uint8_t flags = 0) {
  piece_struct p{};
  std::strncpy(p.name, name, 25);
  p.class_index = class_index;
  p.location = location;
  p.flags = flags;
  p.hidden = information_hidden;
  p.spare = 9;
  return p;
}

// The bytes of a saved game holding these classes and pieces (end records added).
std::string source_game(std::vector<class_struct> classes, std::vector<piece_struct> pieces) {
  saved_game_contents game;
  class_struct end_class{};
  end_class.symbol = class_end;
  end_class.hidden_symbol = no_hidden_symbol;
  classes.push_back(end_class);
  pieces.push_back(source_piece("", 0, location_end));
  game.classes = std::move(classes);
  game.pieces = std::move(pieces);
  return game_file_bytes(game);
}

std::string name_of(const char (&name)[26]) { return std::string(name, strnlen(name, 26)); }

// The unit symbols of the current game's set.
constexpr int set_symbols = 8;

// The current game: the test board, a set of eight unit symbols, and `count` classes with
// no free slot.
void game_with_classes(int count) {
  make_test_board();
  make_test_game();
  unit_symbol_count = set_symbols;
  class_array.clear();
  for (int i = 0; i < count; ++i) class_array.push_back(source_class(("Own " + std::to_string(i)).c_str(), i % 8));
  class_struct end{};
  end.symbol = class_end;
  end.hidden_symbol = no_hidden_symbol;
  class_array.push_back(end);
  rebuild_hex_piece_counts();
}

}  // namespace

TEST(OtherGameReader, ReadsTheClassesAndPiecesAndNamesTheSectionWhereItStopped) {
  const std::string whole = source_game({source_class("A", 1), source_class("B", 2)}, {source_piece("P", 1, 57)});
  other_game_read read = read_other_game(whole);
  EXPECT_TRUE(read.classes_loaded && read.pieces_loaded);
  EXPECT_TRUE(read.damaged_section.empty());
  ASSERT_EQ(read.classes.size(), 3u);
  EXPECT_EQ(read.classes.back().symbol, class_end);
  ASSERT_EQ(read.pieces.size(), 2u);
  EXPECT_EQ(read.pieces[0].location, 57);

  // Cut in each part before the classes: the sections named, nothing loaded.
  struct cut {
    std::size_t at;
    const char* section;
  };
  const std::size_t head_end = whole.find('\0') + 2;  // the board name's zero, then its 254
  const cut cuts[] = {{3, "MAP NAME"}, {head_end + 1, "GAME TURN"}, {head_end + 4, "TEMP CLASSES"}};
  for (const cut& c : cuts) {
    SCOPED_TRACE(c.section);
    read = read_other_game(std::string_view(whole).substr(0, c.at));
    EXPECT_EQ(read.damaged_section, c.section);
    EXPECT_FALSE(read.classes_loaded);
    EXPECT_FALSE(read.pieces_loaded);
  }
  // A damaged piece section: the classes are read, the pieces are not.
  std::string damaged = whole;
  const std::size_t pieces_at = damaged.find(std::string("P\0", 2));
  ASSERT_NE(pieces_at, std::string::npos);
  damaged[pieces_at + 2 + 2 + 32 + 8 + 1 + 2 + 2 + 1 + 1] = 7;  // where the section's 254 belongs
  read = read_other_game(damaged);
  EXPECT_EQ(read.damaged_section, "PIECES");
  EXPECT_TRUE(read.classes_loaded);
  EXPECT_FALSE(read.pieces_loaded);

  read = read_other_game(std::string("\x05\x01", 2) + "OLD GAME");
  EXPECT_TRUE(read.version_1);
  EXPECT_FALSE(read.classes_loaded);
}

// An import reads no more of the other game than its head and first five blocks can take.
// A game as large as a game can be, its names all 25 characters and its board path long,
// still reads whole from that much of its file; what follows (a saved game may run to a
// gigabyte) is never read.
TEST(OtherGameReader, TheLargestGameReadsWholeFromWhatAnImportReads) {
  saved_game_contents game;
  game.board_path = WString(std::string(4096, 'B'));
  const std::string name(25, 'N');
  game.classes.assign(max_classes, source_class(name.c_str(), 1));
  game.classes.push_back(source_class("", class_end));
  game.pieces.assign(max_pieces, source_piece(name.c_str(), 1, 57));
  game.pieces.push_back(source_piece("", 0, location_end));
  game.history.assign(std::size_t{1} << 20, 0);  // a long history after the blocks an import reads
  game.history.back() = 254;
  const std::string bytes = game_file_bytes(game);
  ASSERT_GT(bytes.size(), other_game_read_limit);
  EXPECT_LT(other_game_read_limit, std::size_t{8} << 20);
  const other_game_read read = read_other_game(std::string_view(bytes).substr(0, other_game_read_limit));
  EXPECT_TRUE(read.damaged_section.empty()) << read.damaged_section.str();
  ASSERT_TRUE(read.classes_loaded && read.pieces_loaded);
  EXPECT_EQ(read.classes.size(), std::size_t{max_classes} + 1);
  EXPECT_EQ(read.pieces.size(), std::size_t{max_pieces} + 1);
  EXPECT_EQ(name_of(read.pieces[max_pieces - 1].name), name);
}

TEST(GameImport, FiveClassesIntoTenTakeTenToFourteenAndPiecesFollowThem) {
  game_with_classes(10);
  const int pieces_before = piece_count;
  const std::int32_t count_57 = hex_piece_counts[57];
  const other_game_read source = read_other_game(source_game(
      {source_class("S0", 0), source_class("S1", 1), source_class("S2", 2), source_class("S3", 3), source_class("S4", 4)},
      {source_piece("On 57", 3, 57), source_piece("On 2", 0, 2)}));
  const game_import_summary summary = import_other_game(source.classes, source.pieces, {});
  EXPECT_EQ(summary.classes, 5);
  EXPECT_EQ(summary.pieces, 2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(10 + i)].name), "S" + std::to_string(i));
  ASSERT_EQ(piece_count, pieces_before + 2);
  const piece_struct& on_57 = piece_array[static_cast<std::size_t>(pieces_before)];
  EXPECT_EQ(name_of(on_57.name), "On 57");
  EXPECT_EQ(on_57.class_index, 13);
  EXPECT_EQ(on_57.location, 57);
  EXPECT_EQ(on_57.hidden, 1);
  EXPECT_EQ(on_57.spare, 9);
  EXPECT_EQ(hex_piece_counts[57], count_57 + 1);
  EXPECT_EQ(game_changed, 1);
}

TEST(GameImport, WithAFreeSlotEachPieceStillLinksToItsOwnClass) {
  game_with_classes(6);
  // The fixture's history names the classes of its pieces; slot 4 held none of them.
  class_array[4].symbol = class_free;
  const other_game_read source = read_other_game(source_game(
      {source_class("First", 0), source_class("", class_free), source_class("Third", 2), source_class("Fourth", 3)},
      {source_piece("a", 0, 1), source_piece("b", 2, 2), source_piece("c", 3, 3), source_piece("gone", 1, 4)}));
  const int first_new = piece_count;
  import_other_game(source.classes, source.pieces, {});
  const char* expected[] = {"First", "Third", "Fourth", nullptr};
  for (int i = 0; i < 4; ++i) {
    const piece_struct& p = piece_array[static_cast<std::size_t>(first_new + i)];
    if (!expected[i]) {
      EXPECT_EQ(p.class_index, 0) << "a piece of a free source slot links to class 0";
      continue;
    }
    EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(p.class_index)].name), expected[i]);
  }
  EXPECT_EQ(name_of(class_array[4].name), "First") << "the free slot was filled first";
}

TEST(GameImport, SymbolOptionsNamesAndWhatIsLeftOut) {
  game_with_classes(3);
  class_struct card_class = source_class("Card", 0);
  card_class.value_kinds[0] = card_value_kind;
  class_struct stranger = source_class("Twenty-five characters!!!", 5, 1);
  stranger.owner = 7;          // no such player here
  stranger.facing_set = 200;   // nor such a facing set
  piece_struct card = source_piece("A card", 1, 3);
  card.value_kinds[0] = card_value_kind;
  const other_game_read source = read_other_game(source_game(
      {stranger, card_class, source_class("Hidden none", 5, no_hidden_symbol)},
      {source_piece("pooled", 0, 0, flag_in_pool), card, source_piece("far", 0, 5000), source_piece("here", 0, 119)}));

  // The set holds unit symbols 0 to 7: a symbol that comes out past them is held to the
  // set at once (the display symbol to 0, the hidden one to none) and counted, with the
  // owner and the facing set the game lacks.
  struct option_case {
    class_symbols symbols;
    int start;
    int symbol, hidden, second_symbol;
    int corrected;
  };
  const option_case options[] = {
      {class_symbols::keep, 0, 5, 1, 5, 2},
      {class_symbols::start_at, 2, 7, 3, 7, 2},
      {class_symbols::start_at, 3, 0, 4, 0, 4},  // 8 is one past the last symbol
      {class_symbols::start_at, 100, 0, no_hidden_symbol, 0, 5},
      {class_symbols::reset, 0, 0, no_hidden_symbol, 0, 2},
  };
  for (const option_case& o : options) {
    SCOPED_TRACE(testing::Message() << "start " << o.start << ", symbols option " << static_cast<int>(o.symbols));
    game_with_classes(3);
    const game_import_summary s = import_other_game(source.classes, source.pieces, {o.symbols, o.start, class_links::convert});
    EXPECT_EQ(class_array[3].symbol, o.symbol);
    EXPECT_EQ(class_array[3].hidden_symbol, o.hidden);
    EXPECT_EQ(class_array[4].symbol, o.second_symbol);
    EXPECT_EQ(class_array[4].hidden_symbol, no_hidden_symbol);
    EXPECT_EQ(name_of(class_array[3].name), "Twenty-five characters!!");
    EXPECT_EQ(class_array[3].owner, owner_all_players);
    EXPECT_EQ(class_array[3].facing_set, 0);
    EXPECT_EQ(s.classes, 2);
    EXPECT_EQ(s.card_classes, 1);
    EXPECT_EQ(s.cards, 1);
    EXPECT_EQ(s.pooled, 1);
    EXPECT_EQ(s.beyond_board, 1);
    EXPECT_EQ(s.pieces, 1);
    EXPECT_EQ(s.corrected, o.corrected);
  }
  game_with_classes(3);
  EXPECT_EQ(game_import_notes(import_other_game(source.classes, source.pieces, {class_symbols::start_at, 100, class_links::convert})),
            "Not imported from the source game:\n\r  1 card class(es)\n\r  1 card(s)\n\r  1 piece(s) in force pools, "
            "decks or hands\n\r  1 piece(s) on cells past the edge of this board\n\r5 value(s) the game cannot hold were "
            "set to none (symbols to 0, hidden symbols to none,  \n\rowners to all players, facing sets to none).");

  // No class imported: converting links acts as a reset.
  game_with_classes(3);
  const int first_new = piece_count;
  import_other_game(source.classes, source.pieces, {class_symbols::not_imported, 0, class_links::convert});
  EXPECT_EQ(piece_array[static_cast<std::size_t>(first_new)].class_index, 0);
  EXPECT_EQ(class_array[3].symbol, class_end);
}

namespace {

class ImportFromAnotherGameForm : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game_with_classes(10);
  }
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = home / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

}  // namespace

TEST_F(ImportFromAnotherGameForm, OpensOnTheFileAndImportsAsTheOptionsSay) {
  const auto source = write("SOURCE.OPS", source_game({source_class("S0", 5), source_class("S1", 6)},
                                                      {source_piece("p", 1, 57)}));
  seam.answer_file(path_of(source).text());
  const int first_new = piece_count;
  seam.on_form("import_from_another_game_form", [&](FormDriver& f) {
    EXPECT_EQ(f["label_1"].text(), "   " + path_of(source).text());
    EXPECT_EQ(f["updown_1"].position(), 10);
    EXPECT_FALSE(f["cb_1"].enabled());
    EXPECT_FALSE(f["lb_1"].visible());
    EXPECT_TRUE(f["optb_2"].checked());
    EXPECT_TRUE(f["optb_7"].checked());
    f["optb_3"].pick();
    f["updown_1"].step(-9);  // 1
    f["ok"].click();
  });
  import_from_another_game_form form;
  form.create_form(nullptr);
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Select Source Game File");
  EXPECT_EQ(class_array[10].symbol, 6);
  EXPECT_EQ(class_array[11].symbol, 7);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(first_new)].class_index, 11);
  EXPECT_TRUE(seam.boxes().empty()) << "nothing left out, nothing corrected";
}

// The up-down starts at the number of classes, which in a game of ten classes and eight
// symbols is past the set: the imported classes get symbol 0 at once and the box says so,
// so their pieces are drawn before the game is opened again.
TEST_F(ImportFromAnotherGameForm, SymbolsStartingPastTheSetAreHeldToItAtOnce) {
  const auto source = write("SOURCE.OPS", source_game({source_class("S0", 0, 1), source_class("S1", 1)},
                                                      {source_piece("p", 1, 57)}));
  seam.answer_file(path_of(source).text());
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  const int first_new = piece_count;
  seam.on_form("import_from_another_game_form", [](FormDriver& f) {
    f["optb_3"].pick();
    EXPECT_EQ(f["updown_1"].position(), 10);
    f["ok"].click();
  });
  import_from_another_game_form form;
  form.create_form(nullptr);
  EXPECT_EQ(class_array[10].symbol, 0);
  EXPECT_EQ(class_array[10].hidden_symbol, no_hidden_symbol);
  EXPECT_EQ(class_array[11].symbol, 0);
  const piece_struct& imported = piece_array[static_cast<std::size_t>(first_new)];
  EXPECT_LT(class_array[static_cast<std::size_t>(imported.class_index)].symbol, unit_symbol_count);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "3 value(s) the game cannot hold were set to none (symbols to 0, hidden symbols to none,  \n\rowners to all "
            "players, facing sets to none).");
}

TEST_F(ImportFromAnotherGameForm, NoClassesTurnsConvertingOffForGood) {
  const auto source = write("SOURCE.OPS", source_game({source_class("S0", 5)}, {source_piece("p", 0, 57)}));
  seam.answer_file(path_of(source).text());
  const int first_new = piece_count;
  seam.on_form("import_from_another_game_form", [](FormDriver& f) {
    f["optb_1"].pick();
    EXPECT_TRUE(f["optb_8"].checked());
    EXPECT_FALSE(f["optb_7"].enabled());
    f["optb_2"].pick();
    EXPECT_FALSE(f["optb_7"].enabled());
    f["ok"].click();
  });
  import_from_another_game_form form;
  form.create_form(nullptr);
  EXPECT_EQ(class_array[10].symbol, 5) << "the classes kept their symbols";
  EXPECT_EQ(piece_array[static_cast<std::size_t>(first_new)].class_index, 0) << "the links were reset";
}

TEST_F(ImportFromAnotherGameForm, RefusedAndDamagedSourcesAreReportedByName) {
  const auto old = write("OLD.OPS", std::string("\x05\x01OLD", 5));
  std::string damaged = source_game({source_class("Kept", 1)}, {source_piece("P", 0, 3)});
  damaged.resize(damaged.find(std::string("P\0", 2)) + 5);  // into the pieces
  const auto cut = write("CUT.OPS", damaged);

  seam.answer_file(path_of(old).text());
  seam.answer(WMessageBox::IdOK, "Game File Error");
  seam.answer_file(path_of(cut).text());
  seam.answer(WMessageBox::IdOK, "Game File Error");
  seam.cancel_file();
  seam.on_form("import_from_another_game_form", [](FormDriver& f) {
    f["cb_2"].click();  // the damaged game
    f["cb_2"].click();  // cancelled: the damaged game's classes stay loaded
    f["ok"].click();
  });
  import_from_another_game_form form;
  form.create_form(nullptr);
  ASSERT_GE(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Can not import from VXO-1 files!");
  EXPECT_EQ(seam.boxes()[1].text, "Error Code: PIECES");
  EXPECT_EQ(name_of(class_array[10].name), "Kept");
}

TEST_F(ImportFromAnotherGameForm, CancellingTheFirstFileClosesTheForm) {
  seam.cancel_file();
  import_from_another_game_form form;
  form.create_form(nullptr);
  EXPECT_TRUE(seam.forms_run().empty());
  EXPECT_EQ(class_array[10].symbol, class_end);
}
