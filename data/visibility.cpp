// What the logged-on player may see of a piece: the board drawing, the information boxes,
// the lists and the replay all ask here, so that a piece its owner hid reaches nobody
// else by any of those roads.
//
// The answers rest on the piece's hidden state, the player owning its class, that
// owner's flags and the alliances. The visitor and nobody-logged-on are never an owner,
// never the GAMEMASTER and never anybody's ally. Cards keep rules of their own: on the
// board their face byte decides for everybody; in a deck or hand the container's owner
// decides, and a hand (never a deck) also shows its cards to the owner's allies.
//
// These run for every piece of every drawn cell and listed row: plain reads, no search.
// Indexes read from a game file are checked before use, so a damaged record shows less,
// never reads past an array.
#include "data/visibility.h"

#include <cstddef>

#include "data/board_data.h"
#include "data/game_data.h"
#include "data/pools.h"

namespace {

// The class's owning player; a piece without a class belongs to all players.
int owner_of(const piece_struct& piece) {
  const class_struct* c = class_record(piece.class_index);
  return c ? c->owner : owner_all_players;
}

// A record of the player array with a name: the array ends at the first empty one.
const player_struct* player_record(int player) {
  if (player < 0 || static_cast<std::size_t>(player) >= player_array.size()) return nullptr;
  const player_struct& p = player_array[static_cast<std::size_t>(player)];
  return p.name[0] != 0 ? &p : nullptr;
}

std::uint8_t flags_of(int player) {
  const player_struct* p = player_record(player);
  return p ? p->flags : 0;
}

bool viewer_is_gamemaster() { return logged_on_as_player() && (flags_of(current_player) & player_gamemaster); }

// The logged-on player's row of the alliance matrix holds the owner's flag.
bool viewer_allied_with(int owner) { return logged_on_as_player() && players_allied(current_player, owner); }

int card_visibility(const piece_struct& card) {
  if (on_a_cell(card)) return card.hidden != 0 ? visible_symbol : visible_all;
  if (card.location < 0 || static_cast<std::size_t>(card.location) >= pool_array.size()) return visible_symbol;
  const pool_struct& container = pool_array[static_cast<std::size_t>(card.location)];
  if (container.owner == current_player) return visible_all;
  if (container.owner == owner_no_players) return visible_symbol;
  if (container.owner == owner_all_players) return visible_all;
  if (container.kind == pool_kind_hand && viewer_allied_with(container.owner)) return visible_all;
  return visible_symbol;
}

// A free record is no piece and is seen by nobody: a removed piece, or one whose pool or
// class was deleted (the class slot it names may hold another player's class by now).
bool no_piece(int index) {
  const piece_struct* piece = piece_record(index);
  return !piece || is_free_record(*piece);
}

}  // namespace

int piece_visibility(int index) {
  if (no_piece(index)) return visible_nothing;
  const piece_struct& piece = piece_array[static_cast<std::size_t>(index)];
  if (piece.value_kinds[0] == card_value_kind) return card_visibility(piece);

  // A pool keeps its owner's pieces from everybody else, allies included, whatever the
  // piece's own hidden state: a piece never hidden on the board would otherwise be listed
  // in full from a hidden pool. The pool lists and every other list ask the same rule.
  if (in_a_pool(piece)) return pooled_piece_visibility(index);

  if (piece.hidden == not_hidden) return visible_all;
  if (viewer_is_gamemaster()) return visible_all;
  const int owner = owner_of(piece);
  if (owner >= owner_all_players || owner == current_player) return visible_all;
  const std::uint8_t owner_flags = flags_of(owner);
  if (!(owner_flags & player_uses_hidden)) return visible_all;
  if (viewer_allied_with(owner)) return visible_all;
  if (piece.hidden == information_hidden) return visible_class;
  const class_struct* c = class_record(piece.class_index);
  const std::int32_t hidden_symbol = c ? c->hidden_symbol : no_hidden_symbol;
  if (hidden_symbol > no_hidden_symbol) return visible_nothing;
  if (hidden_symbol < no_hidden_symbol) return visible_symbol;
  // No symbol of the class's own: the owner's default stack symbol stands in, if any.
  const player_struct* p = player_record(owner);
  return p == nullptr || p->default_stack_symbol == no_default_stack_symbol ? visible_nothing : visible_symbol;
}

int pooled_piece_visibility(int index) {
  if (no_piece(index)) return visible_nothing;
  if (viewer_is_gamemaster()) return visible_all;
  const int owner = owner_of(piece_array[static_cast<std::size_t>(index)]);
  // Hidden or not: a pools-hidden owner's pieces are unknown in every other player's list.
  if (owner < owner_all_players && owner != current_player && (flags_of(owner) & player_pieces_hidden))
    return visible_nothing;
  return visible_all;
}

int displayed_symbol(int index) {
  if (!in_piece_array(index)) return no_piece_symbol;
  const piece_struct& piece = piece_array[static_cast<std::size_t>(index)];
  const class_struct* c = class_record(piece.class_index);
  if (c == nullptr) return no_piece_symbol;
  const std::int32_t symbol = c->symbol;
  if (is_free_record(*c)) return 0;
  if (piece.hidden == not_hidden || viewer_is_gamemaster()) return symbol;
  const int owner = c->owner;
  if (owner >= owner_all_players || owner == current_player) return symbol;
  if ((flags_of(owner) & player_uses_hidden) && piece.hidden != information_hidden && !viewer_allied_with(owner)) {
    if (c->hidden_symbol != no_hidden_symbol) return c->hidden_symbol;
    const player_struct* p = player_record(owner);
    return p ? p->default_stack_symbol : no_piece_symbol;
  }
  return symbol;
}
