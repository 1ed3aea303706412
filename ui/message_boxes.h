#pragma once
// The program's message boxes: its only report of failures and notices to the user.
// Error boxes have the stop icon and no owner; information boxes the information
// icon and the main window as owner (none while it does not exist yet).

#include <cstdint>

#include "platform/files.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

void show_error_box(const WString& caption, const WString& text);
void report_unit_creation_error(const WString& text);  // "Unit Creation Error"
void report_symbol_file_error(const WString& text);    // "Symbol File Error"
void report_map_file_error(const WString& text);       // "Map File Error"
void report_game_file_error(const WString& text);      // "Game File Error"
void report_memory_error(const WString& text);         // "Memory Allocation Error"

void show_message(const WString& text);                // "Execution message:"
// Asks, before unsaved work is replaced, whether to save it: "If you proceed, your current
// game will not be saved..." with Yes, No and Cancel under the caption. The answer as
// dialog_result keeps it: 1 Yes, 2 No, 0 Cancel (the box closed counts as Cancel).
int ask_to_save(const WString& caption);
// An information box with the caption and the text: what every notice is shown in.
void show_info_box(const WString& caption, const WString& text);
// Asks in a warning box without owner, with OK and Cancel: true for OK.
bool confirm_warning(const WString& caption, const WString& text);
void show_info_box_number(const WString& caption, std::int32_t number);
void show_conversion_message(const WString& text);

// A failure to save told in full: the text, then a line with the file's path, then a line
// with the system's reason for the error number (no such line for 0).
WString with_file_and_reason(const WString& text, const WFilePath& file, int error);

// Says in an information box ("File Owner Changed") what of a saved file's owner, group
// and mode its save could not keep; nothing when it kept them all.
void report_save_changes(const WFilePath& file, const wfile::save_changes& changes);
