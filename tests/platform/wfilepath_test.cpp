#include "platform/wfilepath.h"

#include <gtest/gtest.h>

namespace {

struct PartsCase {
  WString input;
  const char* drive;
  const char* folder;
  const char* name;
  const char* extension;
  const char* text;
};

TEST(WFilePathTest, SplitsIntoDriveFolderNameAndExtension) {
  const PartsCase cases[] = {
      {"/home/u/games/MYGAME.OPS", "/", "home/u/games/", "MYGAME", ".OPS", "/home/u/games/MYGAME.OPS"},
      {"games/MYGAME.OPS", "", "games/", "MYGAME", ".OPS", "games/MYGAME.OPS"},
      {"MYGAME.OPS", "", "", "MYGAME", ".OPS", "MYGAME.OPS"},
      // Names stored in game files were written on Windows.
      {"Saved Games\\MYGAME.OPS", "", "Saved Games/", "MYGAME", ".OPS", "Saved Games/MYGAME.OPS"},
      {"C:\\GAMES\\A.OPS", "/", "GAMES/", "A", ".OPS", "/GAMES/A.OPS"},
      {"c:/x//y\\\\z.map", "/", "x/y/", "z", ".map", "/x/y/z.map"},
      {"C:", "", "", "", "", ""},
      {"a:b", "", "", "a:b", "", "a:b"},  // a colon later in a name is just a character
      {"/a.b/c", "/", "a.b/", "c", "", "/a.b/c"},
      {"/home/u/.profile", "/", "home/u/", ".profile", "", "/home/u/.profile"},
      {"/home/u/..", "/", "home/u/", "..", "", "/home/u/.."},
      {"archive.tar.gz", "", "", "archive.tar", ".gz", "archive.tar.gz"},
      {"/tmp/x/", "/", "tmp/x/", "", "", "/tmp/x/"},
      {"/", "/", "", "", "", "/"},
      {"", "", "", "", "", ""},
      // A stored name ends at its first zero byte.
      {WString("LASTGAME.LST\0junk/x", 19), "", "", "LASTGAME", ".LST", "LASTGAME.LST"},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.input.str());
    WFilePath path(c.input);
    EXPECT_EQ(path.drive().str(), c.drive);
    EXPECT_EQ(path.folder().str(), c.folder);
    EXPECT_EQ(path.name().str(), c.name);
    EXPECT_EQ(path.extension().str(), c.extension);
    EXPECT_EQ(path.text().str(), c.text);
    EXPECT_EQ(path.file_name(), path.name() + path.extension());
    EXPECT_EQ(path.directory(), path.drive() + path.folder());
    EXPECT_EQ(path.has_drive(), *c.drive != '\0');
    EXPECT_EQ(path.empty(), *c.text == '\0');
    EXPECT_EQ(WFilePath(path.text()), path);
  }
}

TEST(WFilePathTest, SettersChangeOnlyTheirPart) {
  WFilePath path("/tmp/x/A.OPS");
  path.set_extension("MAP");
  EXPECT_EQ(path.text(), "/tmp/x/A.MAP");
  path.set_extension(".LST");
  EXPECT_EQ(path.text(), "/tmp/x/A.LST");
  path.set_extension("");
  EXPECT_EQ(path.text(), "/tmp/x/A");
  path.set_name("B");
  EXPECT_EQ(path.text(), "/tmp/x/B");
  path.set_file_name("C.TXT");
  EXPECT_EQ(path.name(), "C");
  EXPECT_EQ(path.extension(), ".TXT");
  path.set_folder("games");
  EXPECT_EQ(path.text(), "games/C.TXT");
  EXPECT_FALSE(path.has_drive());
  path.set_folder("/tmp/y/");
  EXPECT_EQ(path.text(), "/tmp/y/C.TXT");
  path.set_folder("C:\\G\\H");
  EXPECT_EQ(path.text(), "/G/H/C.TXT");
  EXPECT_EQ(path.folder(), "G/H/");
  path.set_folder("");
  EXPECT_EQ(path.text(), "C.TXT");
  path.set_file_name(".hidden");
  EXPECT_EQ(path.name(), ".hidden");
  EXPECT_EQ(path.extension(), "");
}

TEST(WFilePathTest, JoinedTakesThePathAsAFolder) {
  struct Case {
    const char* base;
    const char* relative;
    const char* text;
  };
  const Case cases[] = {
      {"/home/u/", "Saved Games\\MYGAME.OPS", "/home/u/Saved Games/MYGAME.OPS"},
      {"/home/u", "x.map", "/home/u/x.map"},
      {"rel", "sub\\", "rel/sub/"},
      {"", "a\\b.c", "a/b.c"},
      {"/base/", "", "/base/"},
      // An absolute name stands on its own.
      {"/base/", "C:\\G\\A.OPS", "/G/A.OPS"},
      {"/base/", "/etc/x", "/etc/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
    EXPECT_EQ(WFilePath(c.base).joined(c.relative).text().str(), c.text);
  }
}

TEST(WFilePathTest, NativeIsUtf8) {
  WFilePath path("/g/caf\xE9.ops");
  EXPECT_EQ(path.native(), "/g/caf\xC3\xA9.ops");
  EXPECT_EQ(WFilePath::from_native(path.native()), path);
}

// Every name the file system may give, as the program holds it (its path text), stores
// it, reads it back and shows it. 1252 spells a name whenever it can, byte for byte as
// before; a name it cannot spell keeps its UTF-8 bytes.
TEST(WFilePathTest, EveryNameOnDiskSurvivesItsPathText) {
  struct Case {
    const char* label;
    std::string native;  // as on disk
    std::string text;    // the path text: what files store
    std::string shown;   // the program's text of it
  };
  const Case cases[] = {
      {"ascii", "/home/u/Games/G3.OPS", "/home/u/Games/G3.OPS", "/home/u/Games/G3.OPS"},
      {"latin accents", "/home/u/caf\xC3\xA9 stra\xC3\x9F" "e/G3.OPS", "/home/u/caf\xE9 stra\xDF" "e/G3.OPS",
       "/home/u/caf\xE9 stra\xDF" "e/G3.OPS"},
      {"cp1252 extras", "/g/\xE2\x82\xAC \xC5\x93uvre/G.OPS", "/g/\x80 \x9Cuvre/G.OPS", "/g/\x80 \x9Cuvre/G.OPS"},
      {"cyrillic", "/home/u/\xD0\x9A\xD0\xB8\xD1\x80/G3.OPS", "/home/u/\xD0\x9A\xD0\xB8\xD1\x80/G3.OPS",
       "/home/u/" + std::string(3, '?') + "/G3.OPS"},
      {"greek", "/home/u/\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1/\xCE\xB1.OPS",
       "/home/u/\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1/\xCE\xB1.OPS", "/home/u/" + std::string(7, '?') + "/?.OPS"},
      {"cjk", "/home/u/\xE6\x96\x87\xE6\xA1\xA3/G3.OPS", "/home/u/\xE6\x96\x87\xE6\xA1\xA3/G3.OPS",
       "/home/u/" + std::string(2, '?') + "/G3.OPS"},
      {"emoji", "/tmp/\xF0\x9F\x8E\xB2 games/G3.OPS", "/tmp/\xF0\x9F\x8E\xB2 games/G3.OPS", "/tmp/? games/G3.OPS"},
      {"accents beside cyrillic", "/d/caf\xC3\xA9 \xD0\xB6/G.OPS", "/d/caf\xC3\xA9 \xD0\xB6/G.OPS",
       "/d/caf\xE9 ?/G.OPS"},
      {"spaces and quotes", "/tmp/it's \"ours\"/a b.OPS", "/tmp/it's \"ours\"/a b.OPS", "/tmp/it's \"ours\"/a b.OPS"},
      // 1252 spells "Ã©", but its 1252 bytes are the UTF-8 of "é": a reader of the stored
      // path would find another folder. Such a name is held in UTF-8.
      {"1252 that reads as utf-8", "/x/\xC3\x83\xC2\xA9/G.OPS", "/x/\xC3\x83\xC2\xA9/G.OPS", "/x/\xC3\xA9/G.OPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const WFilePath path = WFilePath::from_native(c.native);
    EXPECT_EQ(path.native(), c.native);
    EXPECT_EQ(path.text().str(), c.text);
    EXPECT_EQ(path.shown().str(), c.shown);
    EXPECT_EQ(WFilePath(path.text()), path);                     // held by the program
    EXPECT_EQ(WFilePath::from_stored(path.text()), path);        // written to a file, read back
    EXPECT_EQ(WFilePath(path.directory() + path.file_name()), path);  // put together from its parts
    WFilePath renamed = path;
    renamed.set_name(path.name() + "-AUTOSAVE");
    renamed.set_extension(".IPX");
    EXPECT_EQ(renamed.native(), c.native.substr(0, c.native.size() - 4) + "-AUTOSAVE.IPX");
    EXPECT_EQ(WFilePath(path.directory()).joined("B.MAP").native(), c.native.substr(0, c.native.rfind('/') + 1) + "B.MAP");
  }
}

// A name read from a game file is 1252; joined to a folder that only UTF-8 spells, the
// path still names the name's file.
TEST(WFilePathTest, A1252NameBesideAUtf8FolderNamesItsFile) {
  const WFilePath game = WFilePath::from_native("/home/u/\xD0\x9A\xD0\xB8\xD1\x80/G3.OPS");
  const WString stored_name("\xDC" "bung.IPX");  // "Übung" as the game file holds it
  EXPECT_EQ(WFilePath(game.directory() + stored_name).native(), "/home/u/\xD0\x9A\xD0\xB8\xD1\x80/\xC3\x9C" "bung.IPX");
  EXPECT_EQ(WFilePath(game.directory()).joined(stored_name).native(),
            "/home/u/\xD0\x9A\xD0\xB8\xD1\x80/\xC3\x9C" "bung.IPX");
  WFilePath set = game;
  set.set_file_name(stored_name);
  EXPECT_EQ(set.native(), "/home/u/\xD0\x9A\xD0\xB8\xD1\x80/\xC3\x9C" "bung.IPX");
  // Each part is a path text of its own: the name goes back into a game file as 1252.
  EXPECT_EQ(set.file_name(), stored_name);
}

// A stored path is UTF-8 when it is valid UTF-8 beyond ASCII, else 1252 throughout.
TEST(WFilePathTest, AStoredPathIsUtf8OnlyWhenItIsValidUtf8) {
  struct Case {
    WString stored;
    std::string native;
  };
  const Case cases[] = {
      {"C:\\GAMES\\A.OPS", "/GAMES/A.OPS"},
      {"C:\\Spiele\\\xDC" "bung.OPS", "/Spiele/\xC3\x9C" "bung.OPS"},              // 1252
      {"/g/\xD0\x9A\xD0\xB8\xD1\x80.OPS", "/g/\xD0\x9A\xD0\xB8\xD1\x80.OPS"},      // UTF-8
      {"/g/\xC3\xA9.OPS", "/g/\xC3\xA9.OPS"},                                        // UTF-8 wins
      {"/g/\xC3\xA9\xE9.OPS", "/g/\xC3\x83\xC2\xA9\xC3\xA9.OPS"},                  // not UTF-8: all 1252
      {"/g/\xED\xA0\x80.OPS", "/g/\xC3\xAD\xC2\xA0\xE2\x82\xAC.OPS"},              // a surrogate is no UTF-8
      {WString("/g/\xD0\x9A.OPS\0\xE9", 12), "/g/\xD0\x9A.OPS"},                     // judged up to the zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.str());
    EXPECT_EQ(WFilePath::from_stored(c.stored).native(), c.native);
  }
}

}  // namespace
