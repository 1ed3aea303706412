#pragma once
// Version-1 files name their companions: a board names its symbol set (after its title's
// end, up to ':'), a game names its board (after its name's 254, up to 254). After a
// conversion those links are rewritten to name the converted file.

#include <optional>
#include <string>
#include <string_view>

#include "platform/wstring.h"

enum class v1_link_kind { board, game };  // a board's link to its set ("M"), a game's to its board ("O")

// Whether the bytes are a version-1 file whose link names `old_name` (its characters up
// to the first '.', compared as they are). False for a current file (first byte 253).
bool names_old_v1_link(std::string_view bytes, const WString& old_name);

// The file's bytes with its link naming `new_name`: what stands before the link and
// after it is kept. Nothing for a current file or one whose link is cut short.
std::optional<std::string> rewritten_v1_link(std::string_view bytes, const WString& new_name, v1_link_kind kind);

// Whether a file's name (without its extension) marks a version-1 original kept by a
// conversion: at least 8 characters ending in "(Conv)".
bool is_conv_original(const WString& name);
