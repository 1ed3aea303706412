#pragma once
// The game's info-page set on disk: the index file S.IPX and the page files S.T0 to S.T9
// (text) and S.B0 to S.B9 (pictures), S being the set's path without its extension. The
// slot table and the set's path live in extras_services.h.

#include <optional>

#include "extras/extras_services.h"
#include "platform/wevents.h"

// Whether a file of the set (its index, a page, a picture) is named and on disk.
bool page_file_exists(const WFilePath& path);

// Fills the ten slots and info_page_set_path for the game just opened.
void load_info_page_set();

// The lowest slot with neither page file on disk; -1 when all ten have one.
int free_info_page_slot();

// The page file of a slot, 'T' or 'B': named after the set, or after the game while the
// game has no set (or its index is not on disk).
WFilePath info_page_file(int slot, char kind);

// Writes the slot's index record (appended, or in place of the slot's record), creating the
// set named after the game when it has none. The rectangle is the view layout's. False
// after the failure was shown ("Open File action (3a) failed." and so on): the index then
// stays as it was.
bool write_info_page_index(int slot, const WString& name, const WRect& view_rect);

// Removes the slot's record from the index; false after "Could not open IPX file." when
// the index is not on disk, or silently when it could not be rewritten.
bool remove_info_page_record(int slot);

// A text page's text as the page shows it; nothing when the file cannot be read.
std::optional<WString> read_text_page(const WFilePath& file);
// Writes the text as the page file, one byte per character; false when it could not.
bool write_text_page(const WFilePath& file, const WString& text);
