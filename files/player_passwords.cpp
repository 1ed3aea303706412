#include "files/player_passwords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

std::string_view stored_password(const player_struct& p) {
  const auto* bytes = reinterpret_cast<const char*>(p.password);
  return {bytes, strnlen(bytes, password_bytes)};
}

namespace {

// The game file keeps passwords scrambled so that they do not read in the clear; this
// deters a casual look at the file and nothing more. One of three keys, chosen by the
// length of the player's name, shifts each of the 20 bytes by its own amount. Every
// character a password can hold (any byte from the blank up) comes back as it was; the
// unused bytes behind the password carry filler below the blank, which ends the password
// when it is read back. The filler is fixed, so a game saved twice gives the same bytes.
constexpr std::uint8_t first_password_character = 0x20;
constexpr std::array<std::array<std::uint8_t, password_bytes>, 3> password_keys{{
    {{0x5B, 0xC4, 0x17, 0x92, 0x3E, 0xE1, 0x08, 0x7D, 0xB6, 0x29, 0xF3, 0x64, 0x9A, 0x0F, 0xD8, 0x47, 0x2C, 0xAD, 0x71, 0xE6}},
    {{0xA7, 0x13, 0x6E, 0xD1, 0x48, 0xB9, 0x25, 0xFC, 0x83, 0x5A, 0x0E, 0xC7, 0x36, 0x9F, 0x61, 0xEA, 0x14, 0x7B, 0xD2, 0x4D}},
    {{0x3C, 0x8B, 0xF5, 0x20, 0x97, 0x6A, 0xC1, 0x1E, 0xE8, 0x53, 0xAE, 0x09, 0x74, 0xDB, 0x42, 0xB0, 0x8D, 0x16, 0x6F, 0xC3}},
}};

const std::array<std::uint8_t, password_bytes>& password_key(int name_length) {
  return password_keys[static_cast<std::size_t>(std::max(name_length, 0) % 3)];
}

player_struct* player_record(int player) {
  if (player < 0 || player >= static_cast<int>(player_array.size())) return nullptr;
  return &player_array[static_cast<std::size_t>(player)];
}

}  // namespace

void scramble_player_password(int player, int name_length) {
  player_struct* p = player_record(player);
  if (!p) return;
  const auto& key = password_key(name_length);
  const std::size_t length = stored_password(*p).size();
  for (std::size_t i = 0; i < password_bytes; ++i) {
    std::uint8_t plain = p->password[i];
    if (i >= length) {
      plain = static_cast<std::uint8_t>(1 + (i * 11 + static_cast<std::size_t>(name_length) * 7) % 31);
      // A zero in the file would show where the password ends.
      if (static_cast<std::uint8_t>(plain + key[i]) == 0) plain = static_cast<std::uint8_t>(plain % 31 + 1);
    }
    p->password[i] = static_cast<std::uint8_t>(plain + key[i]);
  }
}

void unscramble_player_password(int player, int name_length) {
  player_struct* p = player_record(player);
  if (!p) return;
  const auto& key = password_key(name_length);
  bool ended = false;
  for (std::size_t i = 0; i < password_bytes; ++i) {
    const auto plain = static_cast<std::uint8_t>(p->password[i] - key[i]);
    ended = ended || plain < first_password_character;
    p->password[i] = ended ? 0 : plain;
  }
}

