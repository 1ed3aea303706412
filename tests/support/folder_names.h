#pragma once
// Folder and file names a user's desktop gives, in every script, for the tests of the
// paths the program stores and opens. A name 1252 spells is stored in 1252 as it always
// was; `in_1252` is then that spelling, else empty (the name is stored in UTF-8).

#include <string>
#include <vector>

struct named_place {
  const char* label;
  std::string folder;   // UTF-8, as on disk
  std::string file;     // a game's name without extension, UTF-8
  std::string folder_1252, file_1252;  // their 1252 spelling; empty when 1252 cannot spell them
  bool in_1252() const { return !folder_1252.empty(); }
  // What a file stores for `prefix` + folder + "/".
  std::string stored_folder(const std::string& prefix) const {
    return prefix + (in_1252() ? folder_1252 : folder) + "/";
  }
  // What a file stores for `prefix` + folder + "/" + file + `extension` (the prefix ASCII).
  std::string stored(const std::string& prefix, const char* extension) const {
    return prefix + (in_1252() ? folder_1252 + "/" + file_1252 : folder + "/" + file) + extension;
  }
};

// `count` Cyrillic letters (Ж), two bytes each.
inline std::string cyrillic_letters(int count) {
  std::string letters;
  for (int i = 0; i < count; ++i) letters += "\xD0\x96";
  return letters;
}

inline const std::vector<named_place>& named_places() {
  static const std::vector<named_place> places = {
      {"ascii", "Games", "G3", "Games", "G3"},
      {"latin accents", "caf\xC3\xA9 stra\xC3\x9F" "e", "\xC3\x9C" "bung", "caf\xE9 stra\xDF" "e", "\xDC" "bung"},
      {"cyrillic", "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0", "G3", "", ""},
      {"greek", "\xCE\x88\xCE\xB3\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xB1",
       "\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9", "", ""},
      {"cjk", "\xE6\x96\x87\xE6\xA1\xA3", "\xE6\xB8\xB8\xE6\x88\x8F", "", ""},
      {"emoji", "\xF0\x9F\x8E\xB2 dice", "G3", "", ""},
      {"spaces and quotes", "my \"old\" games", "it's mine", "my \"old\" games", "it's mine"},
  };
  return places;
}

// Deep in Cyrillic: fewer letters than the limits of the files count (260 for a folder or
// a card set), but more bytes, two to a letter.
inline named_place deep_place() {
  return {"deep cyrillic", cyrillic_letters(60) + "/" + cyrillic_letters(60) + "/" + cyrillic_letters(60),
          cyrillic_letters(60), "", ""};
}

// The places above and the deep one.
inline std::vector<named_place> named_places_and_deep() {
  std::vector<named_place> places = named_places();
  places.push_back(deep_place());
  return places;
}
