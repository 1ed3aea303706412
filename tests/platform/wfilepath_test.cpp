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
  EXPECT_EQ(WFilePath(WString::from_utf8(path.native())), path);
}

}  // namespace
