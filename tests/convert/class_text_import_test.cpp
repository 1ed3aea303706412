// Classes from text files: the parser as a table of lines, then the import form on the
// fixture game, with its boxes, its way back, and the quote marks on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "convert/class_text_parser.h"
#include "convert/import_form.h"
#include "data/game_data.h"
#include "data/symbol_data.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"

namespace {

// One delimited class line: the name, symbol 12, eight kind and value pairs (1 with 4, 2 with Inf,
// 3 with 1, then five 0 pairs), then owner 200, hidden symbol 30000 and facing set 0, which the
// first row expects as owner_all_players, no_hidden_symbol and 0 with nothing counted as
// corrected.
constexpr const char* rifle_company = "Rifle Company,12,1,4,2,Inf,3,1,0,0,0,0,0,0,0,0,0,0,200,30000,0";
// Shared by every parse in the table; the room test copies it and overrides only its room member,
// so the other checks there stay as in the table.
const class_text_limits limits{40, 2, 2};

// Nothing is padded here, so the name must already be the full fixed width: tank below is "Tank"
// plus 21 spaces, 25 characters.
std::string fixed_line(const std::string& name25, const std::string& rest) { return name25 + rest; }
// A fixed-width line after its name: symbol 3, number 12, text "Inf", the rest unused, then
// the owner, hidden symbol and facing fields given.
std::string fixed_fields(const char* owner5, const char* hidden5, const char* facing3) {
  // The symbol takes five characters, and each value slot takes six: one kind digit, then five
  // value characters, so "1   12" is kind 1 with number 12.
  std::string s = "    3" "1   12" "2Inf  " "31    ";
  // Slots 3 to 7 get kind 0 with blank values, so every line holds 5 + 8 * 6 = 53 characters
  // before the owner.
  for (int slot = 3; slot < 8; ++slot) s += "0     ";
  // The widths are not checked here, so callers must pass exactly five, five and three characters,
  // as in "  300", "30000", "  1".
  return s + owner5 + hidden5 + facing3;
}

// strnlen stops at 26 bytes, so a name that fills the array with no zero still gives a string of
// at most 26 characters.
std::string name_of(const class_struct& c) { return std::string(c.name, strnlen(c.name, 26)); }

// One table row: what names the SCOPED_TRACE; stop and classes are the expected result; check runs
// only after the class count matched, and may be empty.
struct parse_case {
  const char* what;
  class_text_layout layout;
  std::string text;
  class_text_stop stop;
  std::size_t classes;
  std::function<void(const class_text_read&)> check;
};

}  // namespace

TEST(ClassTextParser, LinesOfEveryKind) {
  const auto delimited = class_text_layout::delimited;
  const auto fixed = class_text_layout::fixed_width;
  // The fixed-width row expects this name back with its 21 trailing spaces, so the fixed layout
  // keeps spaces inside the name field.
  const std::string tank = std::string("Tank") + std::string(21, ' ');
  const parse_case table[] = {
      {"the rifle company", delimited, std::string(rifle_company) + "\n", class_text_stop::completed, 1,
       [](const class_text_read& r) {
         const class_struct& c = r.classes[0];
         EXPECT_EQ(name_of(c), "Rifle Company");
         EXPECT_EQ(c.symbol, 12);
         // Each value kind comes from the digit before its value; the unused slots read as kind 0.
         const std::uint8_t kinds[8] = {1, 2, 3, 0, 0, 0, 0, 0};
         EXPECT_EQ(std::memcmp(c.value_kinds, kinds, 8), 0);
         // A number is stored as four bytes, high byte first (4 gives 0,0,0,4); text keeps its
         // bytes with a zero after; the kind 3 value 1 sits in the first byte.
         const std::uint8_t four[4] = {0, 0, 0, 4}, inf[4] = {'I', 'n', 'f', 0}, yes[4] = {1, 0, 0, 0}, none[4] = {};
         EXPECT_EQ(std::memcmp(c.values[0], four, 4), 0);
         EXPECT_EQ(std::memcmp(c.values[1], inf, 4), 0);
         EXPECT_EQ(std::memcmp(c.values[2], yes, 4), 0);
         for (int slot = 3; slot < 8; ++slot) EXPECT_EQ(std::memcmp(c.values[slot], none, 4), 0);
         EXPECT_EQ(c.owner, owner_all_players);
         EXPECT_EQ(c.hidden_symbol, no_hidden_symbol);
         EXPECT_EQ(c.facing_set, 0);
         EXPECT_EQ(r.corrected, 0);
       }},
      {"a long name, a six-digit symbol, type 7, owner 300", delimited,
       "The Thirty-Second Rifle Regiment,123456,7,99,1,-8,0,,0,,0,,0,,0,,0,,300,0,2\r\n", class_text_stop::completed, 1,
       [](const class_text_read& r) {
         const class_struct& c = r.classes[0];
         // Names are cut to 25 characters: "The Thirty-Second Rifle R" counts 3 + 1 + 13 + 1 + 5 +
         // 1 + 1 = 25.
         EXPECT_EQ(name_of(c), "The Thirty-Second Rifle R");
         EXPECT_EQ(c.symbol, 0) << "12345 is past the unit symbols";
         // The unknown type 7 is read as kind 0, while the next pair, kind 1 with -8, is kept.
         EXPECT_EQ(c.value_kinds[0], 0);
         EXPECT_EQ(c.value_kinds[1], 1);
         // -8 in four high-first bytes, two's complement: FF FF FF F8.
         const std::uint8_t minus_eight[4] = {255, 255, 255, 248};
         EXPECT_EQ(std::memcmp(c.values[1], minus_eight, 4), 0);
         EXPECT_EQ(c.owner, 0);
         EXPECT_EQ(c.facing_set, 2);
         EXPECT_EQ(r.corrected, 1);
       }},
      {"values the game cannot hold", delimited,
       "A,30000,0,,0,,0,,0,,0,,0,,0,,0,,5,99,9\nB,30001,0,,0,,0,,0,,0,,0,,0,,0,,1,30001,0\n", class_text_stop::completed, 2,
       [](const class_text_read& r) {
         // Class A has four out-of-limit fields (symbol 30000, hidden 99, owner 5, facing 9) and
         // class B one (symbol 30001), making the five counted below.
         EXPECT_EQ(r.classes[0].symbol, 0);
         EXPECT_EQ(r.classes[0].hidden_symbol, no_hidden_symbol);
         EXPECT_EQ(r.classes[0].owner, owner_all_players);
         EXPECT_EQ(r.classes[0].facing_set, 0);
         EXPECT_EQ(r.classes[1].symbol, 0);
         // B's hidden 30001 becomes class_free rather than no_hidden_symbol, and is not among the
         // five counted.
         EXPECT_EQ(r.classes[1].hidden_symbol, class_free) << "a class may show nothing when hidden";
         EXPECT_EQ(r.classes[1].owner, 1);
         EXPECT_EQ(r.corrected, 5);
       }},
      {"line ends and empty lines between classes", delimited,
       "\r\n" + std::string(rifle_company) + "\r\n\r\n\n" + rifle_company + "\n\n", class_text_stop::completed, 2, {}},
      {"an empty file", delimited, "", class_text_stop::completed, 0, {}},
      {"a Ctrl-Z line after the last", delimited, std::string(rifle_company) + "\n\x1a", class_text_stop::eof_characters, 1,
       {}},
      {"a Ctrl-Z in the last field", delimited, std::string(rifle_company) + "\x1a", class_text_stop::cut_short, 0, {}},
      {"a two-character type", delimited, std::string(rifle_company) + "\nTank,3,11,5,1,1\n",
       class_text_stop::missing_delimiter, 1, {}},
      {"a file cut in a value", delimited, std::string(rifle_company) + "\nTank,3,1,5,1,", class_text_stop::cut_short, 1,
       {}},
      {"fixed width: Tank and 21 spaces, owner 300", fixed,
       fixed_line(tank, fixed_fields("  300", "30000", "  1")) + "\r\n" + fixed_line(tank, fixed_fields("    1", "   39", "  0")),
       class_text_stop::completed, 2,
       [tank](const class_text_read& r) {
         EXPECT_EQ(name_of(r.classes[0]), tank);
         EXPECT_EQ(r.classes[0].symbol, 3);
         // The number 12 lands in the low byte of the first value, the same high-first layout as
         // the delimited rows.
         EXPECT_EQ(r.classes[0].values[0][3], 12);
         // The fixed field "  300" gives owner 0, as 300 does in the delimited row above.
         EXPECT_EQ(r.classes[0].owner, 0);
         EXPECT_EQ(r.classes[0].facing_set, 1);
         EXPECT_EQ(r.classes[1].owner, 1);
         // Hidden symbol 39 is kept.
         EXPECT_EQ(r.classes[1].hidden_symbol, 39);
       }},
      {"fixed width cut short", fixed, fixed_line(tank, fixed_fields("  200", "30000", "  0")) + "\n" + tank,
       class_text_stop::cut_short, 1, {}},
  };
  // The rows also cover the stops: empty lines and mixed line ends are skipped; a Ctrl-Z line
  // after the last class ends with eof_characters; a Ctrl-Z or cut inside a line drops that line
  // (cut_short); a two-character type gives missing_delimiter; in each case the classes before it
  // are kept.
  for (const parse_case& row : table) {
    SCOPED_TRACE(row.what);
    const class_text_read read = parse_class_text(row.text, row.layout, ',', limits);
    EXPECT_EQ(read.stop, row.stop);
    // ASSERT ends the whole test on a count mismatch, so check never indexes classes that were not
    // read.
    ASSERT_EQ(read.classes.size(), row.classes);
    if (row.check) row.check(read);
  }
}

namespace {

// The parser reads no more classes than the game has room for, and says where it stopped.
TEST(ClassTextParser, ReadingStopsAtTheGamesRoom) {
  const std::string line = std::string(rifle_company) + "\r\n";
  // With line length L, the classes start at 0, L, 2L + 1 (after the lone "\n"), 3L + 1 and 4L +
  // 1.
  const std::string five = line + line + "\n" + line + line + line;
  // Room 3 reads the first three classes, so the first unread class starts at 3L + 1; room 0 on a
  // file of only empty lines still completes, and a negative room acts like 0.
  const struct {
    int room;
    const std::string text;
    class_text_stop stop;
    std::size_t classes, unread_from;
  } cases[] = {
      {3, five, class_text_stop::game_full, 3, 3 * line.size() + 1},  // the empty line before the fourth skipped
      {5, five, class_text_stop::completed, 5, 0},
      {5, five + "\r\n\n", class_text_stop::completed, 5, 0},
      {0, five, class_text_stop::game_full, 0, 0},
      {0, "\r\n\n", class_text_stop::completed, 0, 0},
      {-1, five, class_text_stop::game_full, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    class_text_limits room = limits;
    room.room = c.room;
    const class_text_read read = parse_class_text(c.text, class_text_layout::delimited, ',', room);
    EXPECT_EQ(read.stop, c.stop);
    EXPECT_EQ(read.classes.size(), c.classes);
    // unread_from is checked only when the game filled up.
    if (c.stop == class_text_stop::game_full) {
      EXPECT_EQ(read.unread_from, c.unread_from);
    }
  }
}

class ImportForm : public UiTest {
 protected:
  // Each test starts from a fresh fixture game, with the unit symbol count fixed at 40 whatever
  // make_test_game set.
  void SetUp() override {
    UiTest::SetUp();
    make_test_game();
    unit_symbol_count = 40;
    file = home / "classes.txt";
  }

  // Binary mode keeps "\r\n" and "\n" as written, which the quote-mark tests compare byte for byte
  // with read_bytes.
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  // Picks the file, sets the form as asked and clicks OK.
  void run_import(std::function<void(FormDriver&)> set_up = {}) {
    // The answers are queued before the form opens; the form callback then checks that OK stays
    // disabled until new_file has picked the file and shown its path in textb_1.
    seam.answer_file(path_of(file).text());
    // Capturing by reference holds because the form runs to its end inside create_form below,
    // before run_import returns.
    seam.on_form("import_form", [&](FormDriver& f) {
      EXPECT_FALSE(f["ok"].enabled());
      f["new_file"].click();
      EXPECT_EQ(f["textb_1"].text(), path_of(file).text());
      if (set_up) set_up(f);
      f["ok"].click();
    });
    import_form form;
    form.create_form(nullptr);
  }

  // Counts records up to the class_end record, so it relies on the array holding one.
  int classes() const {
    int n = 0;
    while (class_array[static_cast<std::size_t>(n)].symbol != class_end) ++n;
    return n;
  }
  // The classes before the end record that are no free slot: a replacing import keeps the
  // slots past its list that the history names, free.
  int classes_in_use() const {
    const int n = classes();
    return static_cast<int>(std::count_if(class_array.begin(), class_array.begin() + n,
                                          [](const class_struct& c) { return c.symbol != class_free; }));
  }

  std::filesystem::path file;
};

void pick_replace(FormDriver& f) { f["replace"].pick(); }

}  // namespace

// The fixture's slot 4 is free: the first class fills it, the second goes at the old end, so the
// count grows by one for two classes.
TEST_F(ImportForm, AppendFillsTheFreeSlotFirstThenTheEnd) {
  ASSERT_EQ(class_array[4].symbol, class_free);
  const int before = classes();
  write(std::string(rifle_company) + "\n" + "Tank,3,0,,0,,0,,0,,0,,0,,0,,0,,1,30000,1\n");
  // Answers are queued by caption; a box whose caption is not queued would not be answered as the
  // test expects.
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  EXPECT_EQ(name_of(class_array[4]), "Rifle Company");
  EXPECT_EQ(classes(), before + 1);
  EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(before)]), "Tank");
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes().back().caption, "Import Completed.");
  EXPECT_EQ(seam.boxes().back().text, "No apparent errors were encountered.");
  EXPECT_EQ(game_changed, 1);
}

// Both modes run on a fresh game each pass; the two-character type raises the delimiter box, then
// Cancel at the warning must leave the whole game record byte-identical.
TEST_F(ImportForm, CancelAfterAnErrorPutsTheClassesBackExactly) {
  for (bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "replace" : "append");
    make_test_game();
    const std::string before = game_record_dump();
    write(std::string(rifle_company) + "\nTank,3,11,5,1,1\n");
    seam.answer(WMessageBox::IdOK, "Delimiter Error!");
    seam.answer(WMessageBox::IdCancel, "Conversion Error Warning!");
    run_import(replacing ? pick_replace : std::function<void(FormDriver&)>{});
    EXPECT_EQ(game_record_dump(), before);
    EXPECT_EQ(seam.boxes().back().caption, "Conversion Error Warning!");
  }
  // OK keeps the classes read before the damaged line.
  make_test_game();
  // A file cut inside a value: OK at the warning keeps the rifle company, and replacing then asks
  // about pieces without classes.
  write(std::string(rifle_company) + "\nTank,3,1,5,1,");
  seam.answer(WMessageBox::IdOK, "Conversion Error Warning!");
  seam.answer(WMessageBox::IdOK, "Pieces Without Classes");
  run_import(pick_replace);
  // classes_in_use, not classes(): a replace can leave free slots the history names before the end
  // record.
  EXPECT_EQ(classes_in_use(), 1);
  EXPECT_EQ(name_of(class_array[0]), "Rifle Company");
}

TEST_F(ImportForm, ReplaceAsksAboutPiecesWhoseClassIsGone) {
  // The fixture's pieces name classes 0 to 5: one class leaves the others' pieces without one.
  write(std::string(rifle_company) + "\n");
  // Cancel at the pieces question must undo the replace, even after the import's own box was
  // answered OK.
  const std::string before = game_record_dump();
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  seam.answer(WMessageBox::IdCancel, "Pieces Without Classes");
  run_import(pick_replace);
  EXPECT_EQ(game_record_dump(), before);

  // Pieces in use whose class is not 0 are the ones the one-class replace leaves without a class;
  // the box must name this count.
  int orphans = 0;
  for (int p = 0; p < piece_count; ++p)
    if (piece_array[p].location != location_free && piece_array[p].class_index != 0) ++orphans;
  ASSERT_GT(orphans, 0);
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  seam.answer(WMessageBox::IdOK, "Pieces Without Classes");
  run_import(pick_replace);
  // The box text is turned into a std::string to use find for "<count> piece(s)".
  EXPECT_NE(std::string(seam.boxes().back().text.c_str()).find(std::to_string(orphans) + " piece(s)"), std::string::npos);
  EXPECT_EQ(classes_in_use(), 1);
  for (int p = 0; p < piece_count; ++p) {
    if (piece_array[p].location == location_free) continue;
    // Each orphaned piece is relinked to class 0, the only class left.
    EXPECT_EQ(piece_array[p].class_index, 0) << "piece " << p;
  }
  EXPECT_EQ(pool_array[0].piece_count, 1) << "the pool's piece of a class gone left it";
}

TEST_F(ImportForm, ValuesTheGameCannotHoldAreCorrectedAndCounted) {
  // Only the symbol 30000 is past the limits; owner 200 and hidden 30000 are the accepted values,
  // so the box counts one correction.
  write("A,30000,0,,0,,0,,0,,0,,0,,0,,0,,200,30000,0\n");
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  EXPECT_EQ(class_array[4].symbol, 0);
  EXPECT_EQ(seam.boxes().back().text,
            "No apparent errors were encountered.  \n\r\n\r1 value(s) the game cannot hold were set to none (symbols to 0, "
            "hidden symbols to none,  \n\rowners to all players, facing sets to none).");
}

// A file of more classes than the game has room for is read no further than that room:
// every class taken fits, and the box says from which line on the file was left out.
TEST_F(ImportForm, AFileOfMoreClassesThanTheGameHoldsIsReadUpToItsRoom) {
  const int before = classes();
  const int free_slots = static_cast<int>(std::count_if(class_array.begin(), class_array.begin() + before,
                                                        [](const class_struct& c) { return c.symbol == class_free; }));
  // The room is the slots past the end up to max_classes plus the free slots inside; with room +
  // 50 one-line classes, line room + 1 is the first left out.
  const int room = max_classes - before + free_slots;
  std::string text;
  for (int line = 0; line < room + 50; ++line) text += "C" + std::to_string(line) + ",1,0,,0,,0,,0,,0,,0,,0,,0,,200,30000,0\n";
  write(text);
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  EXPECT_EQ(classes(), max_classes);
  // No free slot may remain anywhere in the array after the import.
  EXPECT_EQ(std::count_if(class_array.begin(), class_array.end(), [](const class_struct& c) { return c.symbol == class_free; }), 0);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            WString::format("%d class(es) were imported: the game holds at most 30000 classes.  \n\rThe rest of the "
                            "file, from line %d on, was left out.",
                            room, room + 1));
  // The free slots are filled first and appending follows file order, so the last slot holds the
  // last class taken, C(room - 1).
  EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(max_classes - 1)]), "C" + std::to_string(room - 1));
}

// A class deleted in play keeps its slot while the history names it: an import neither
// takes it nor counts it as room, so a file larger than the room is read up to it and
// every class it took is in the game.
TEST_F(ImportForm, ADeletedClassesSlotTheHistoryNamesIsNoRoomForAnImport) {
  constexpr int supply = 3;
  seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
  // Deleting the supply class frees slot 3, but the history names it, so it is no room.
  ASSERT_EQ(delete_class(supply), 1);
  ASSERT_EQ(class_array[4].symbol, class_free) << "the fixture's own free slot, which the history does not name";
  const int before = classes();
  // Only slot 4, the fixture's own free slot, adds to the room.
  const int room = max_classes - before + 1;
  std::string text;
  for (int line = 0; line < room + 50; ++line) text += "C" + std::to_string(line) + ",1,0,,0,,0,,0,,0,,0,,0,,0,,200,30000,0\n";
  write(text);
  // The deletion's own box is already recorded, so the count is taken from here.
  const std::size_t boxes_before = seam.boxes().size();
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  EXPECT_EQ(classes(), max_classes);
  EXPECT_EQ(name_of(class_array[4]), "C0") << "the free slot taken first";
  EXPECT_EQ(class_array[supply].symbol, class_free);
  EXPECT_EQ(name_of(class_array[supply]), "Supply") << "the deleted class's slot kept as it was";
  ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
  EXPECT_EQ(seam.boxes().back().text,
            WString::format("%d class(es) were imported: the game holds at most 30000 classes.  \n\rThe rest of the "
                            "file, from line %d on, was left out.",
                            room, room + 1));
}

// A replacing import puts its list in the place of the classes, and the classes past the
// list that the history names stay in their slots, free, with their owner and name: a
// class made afterwards takes a slot the history does not name.
TEST_F(ImportForm, AReplacingImportKeepsTheSlotsPastItsListThatTheHistoryNames) {
  constexpr int leader = 5;
  seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(leader), 1);
  // Copies taken before the import, to compare the kept slots' name, owner and hidden symbol
  // afterwards.
  const class_struct deleted = class_array[leader];
  const class_struct supply = class_array[3];
  write(std::string(rifle_company) + "\nTank,3,0,,0,,0,,0,,0,,0,,0,,0,,1,30000,1\n");
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  seam.answer(WMessageBox::IdOK, "Pieces Without Classes");
  run_import(pick_replace);
  EXPECT_EQ(classes_in_use(), 2);
  EXPECT_EQ(name_of(class_array[0]), "Rifle Company");
  EXPECT_EQ(name_of(class_array[1]), "Tank");
  // The end record must come just after slot 5, the last slot the history names.
  ASSERT_EQ(classes(), leader + 1) << "the list, then the slots up to the last the history names";
  // The fixture's history names the classes of its pieces (3: the supply train) and the
  // deleted leader; slot 4 held neither.
  for (const auto& [c, former] : {std::pair{3, supply}, std::pair{leader, deleted}}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(class_array[c].symbol, class_free);
    EXPECT_EQ(name_of(class_array[c]), name_of(former));
    EXPECT_EQ(class_array[c].owner, former.owner);
    EXPECT_EQ(class_array[c].hidden_symbol, former.hidden_symbol);
  }
  EXPECT_EQ(class_array[4].symbol, class_free);
  // A new class takes slot 4, which the history does not name.
  EXPECT_EQ(add_class(), 4);
  // Marking slot 4 used makes the next add look elsewhere: it goes past the kept slots to 6.
  class_array[4].symbol = 1;
  EXPECT_EQ(add_class(), leader + 1) << "past the kept slots";
}

TEST_F(ImportForm, QuoteMarksLeaveTheFileWhenTheUserSaysYes) {
  // The quotes wrap both the name and the text value Inf.
  const std::string quoted = "\"Rifle Company\",12,1,4,2,\"Inf\",3,1,0,0,0,0,0,0,0,0,0,0,200,30000,0\n";
  write(quoted);
  seam.answer(WMessageBox::IdNo, "Remove Quote Marks");
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  // No keeps the quotes in the name and leaves the file byte-identical.
  EXPECT_EQ(name_of(class_array[4]), "\"Rifle Company\"");
  EXPECT_EQ(read_bytes(file), quoted);

  make_test_game();
  seam.answer(WMessageBox::IdYes, "Remove Quote Marks");
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  // Yes rewrites the file without any quote marks before the import reads it; the file still held
  // its quotes from the first pass.
  EXPECT_EQ(read_bytes(file), std::string(rifle_company) + "\n");
  EXPECT_EQ(name_of(class_array[4]), "Rifle Company");
}

TEST_F(ImportForm, AQuoteStrippingWhoseWriteFailsLeavesTheFileWhole) {
  file = home / "sealed" / "classes.txt";
  std::filesystem::create_directories(file.parent_path());
  const std::string quoted = std::string("\"Tank\",3,0,,0,,0,,0,,0,,0,,0,,0,,1,30000,1\n");
  write(quoted);
  // The read-only folder makes the rewrite fail: the failure box comes, then the import still runs
  // and completes.
  ReadOnlyFolder sealed(file.parent_path());
  seam.answer(WMessageBox::IdYes, "Remove Quote Marks");
  seam.answer(WMessageBox::IdOK, "Execution message:");
  seam.answer(WMessageBox::IdOK, "Import Completed.");
  run_import();
  EXPECT_EQ(read_bytes(file), quoted);
  bool reported = false;
  // The failure box is searched among all boxes, not taken from a fixed place.
  for (const BoxRecord& box : seam.boxes()) reported |= box.text == "Could not open selected file for quote mark overwrite!";
  EXPECT_TRUE(reported);
}

TEST_F(ImportForm, ADelimiterNotRecommendedAsksFirst) {
  write("Tank;3;0;;0;;0;;0;;0;;0;;0;;0;;1;30000;1\n");
  const std::string before = game_record_dump();
  // The semicolon raises a warning; Cancel returns to the form, which stays open until its own
  // cancel.
  seam.answer(WMessageBox::IdCancel, "Delimiter Warning!");
  seam.answer_file(path_of(file).text());
  seam.on_form("import_form", [](FormDriver& f) {
    f["new_file"].click();
    // The delimiter is set on the text box control directly.
    static_cast<WTextBox*>(f["textb_2"].control())->set_text(";");
    f["ok"].click();  // Cancel in the warning: the form stays
    f["cancel"].click();
  });
  import_form form;
  form.create_form(nullptr);
  EXPECT_EQ(game_record_dump(), before);

  for (const char* accepted : {",", "|"}) {
    std::string line = "Tank;3;0;;0;;0;;0;;0;;0;;0;;0;;1;30000;1\n";
    // Only the first character of the accepted delimiter replaces each semicolon.
    std::replace(line.begin(), line.end(), ';', accepted[0]);
    write(line);
    seam.answer(WMessageBox::IdOK, "Import Completed.");
    run_import([accepted](FormDriver& f) { static_cast<WTextBox*>(f["textb_2"].control())->set_text(accepted); });
  }
  EXPECT_EQ(name_of(class_array[static_cast<std::size_t>(classes() - 1)]), "Tank");
  std::size_t warnings = 0;
  for (const BoxRecord& box : seam.boxes()) warnings += box.caption == "Delimiter Warning!";
  // Comma and bar raise no warning, so only the semicolon's box counts.
  EXPECT_EQ(warnings, 1u);
}

TEST_F(ImportForm, WithoutClassesOnlyAppendingIsLeft) {
  // The cleared array holds no record at all, not even an end record.
  class_array.clear();
  seam.on_form("import_form", [](FormDriver& f) {
    // With no classes, neither the append nor the replace option can be picked.
    EXPECT_FALSE(f["append"].enabled());
    EXPECT_FALSE(f["replace"].enabled());
    f["cancel"].click();
  });
  import_form form;
  form.create_form(nullptr);
}
