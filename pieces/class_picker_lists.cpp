#include "pieces/class_picker_lists.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <optional>

#include "board/info_boxes.h"
#include "board/symbol_previews.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "players/players_services.h"

namespace {

// The row of each class record, and the class of each row, of the list built last.
std::vector<std::int32_t> row_of_class;
std::vector<std::int32_t> class_of_row;

// Starts a new map: one entry per class record, none listed.
void clear_map(std::size_t classes) {
  row_of_class.assign(classes, -1);
  class_of_row.clear();
}

// The listed classes, in the order their rows stand, enter the map.
void map_listed_rows(const std::vector<int>& listed) {
  class_of_row.assign(listed.begin(), listed.end());
  for (std::size_t row = 0; row < listed.size(); ++row)
    row_of_class[static_cast<std::size_t>(listed[row])] = static_cast<std::int32_t>(row);
}

// The listed classes and their texts put in the order given (positions in them).
void put_in_order(std::vector<int>& listed, std::vector<WString>& texts, const std::vector<std::size_t>& order) {
  std::vector<int> sorted_classes(order.size());
  std::vector<WString> sorted_texts(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    sorted_classes[i] = listed[order[i]];
    sorted_texts[i] = std::move(texts[order[i]]);
  }
  listed.swap(sorted_classes);
  texts.swap(sorted_texts);
}

// The listed classes and their texts ordered by the texts; a stable sort keeps equal
// texts in class order, as a list that inserts each text behind its equals does.
template <class Less>
void sort_rows(std::vector<int>& listed, std::vector<WString>& texts, Less less) {
  std::vector<std::size_t> order(listed.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return less(texts[a], texts[b]); });
  put_in_order(listed, texts, order);
}

// A new list: the class records for which `row` gives a text, in class order, then as
// `order` puts them; the map made for them. Their texts, in that order.
template <class Row, class Order>
std::vector<WString> list_class_rows(Row row, Order order) {
  const int classes = class_records();
  clear_map(static_cast<std::size_t>(classes));
  std::vector<int> listed;
  std::vector<WString> texts;
  for (int k = 0; k < classes; ++k) {
    std::optional<WString> text = row(k, class_array[static_cast<std::size_t>(k)]);
    if (!text) continue;
    listed.push_back(k);
    texts.push_back(std::move(*text));
  }
  order(listed, texts);
  map_listed_rows(listed);
  return texts;
}

WString piece_class_row(int k) {
  const class_struct& c = class_array[static_cast<std::size_t>(k)];
  WString row = record_text(c.name);
  if (c.owner == owner_all_players)
    row += "  All Players";
  else if (c.owner < owner_all_players)
    row += "  " + player_name(c.owner);
  return row + "   (" + class_values_text(k) + ")";
}

WString card_class_row(int k) {
  const class_struct& c = class_array[static_cast<std::size_t>(k)];
  WString row = record_text(c.name) + "   (Card)";
  if (c.owner == owner_all_players)
    row += "  Known to All Players";
  else if (c.owner == owner_no_players)
    row += "  Known to No Players";
  else if (c.owner < owner_all_players)
    row += "  " + player_name(c.owner);
  return row;
}

}  // namespace

bool in_use_piece_class(const class_struct& c) { return !is_free_record(c) && c.value_kinds[0] != card_value_kind; }
bool in_use_card_class(const class_struct& c) { return !is_free_record(c) && c.value_kinds[0] == card_value_kind; }

bool class_symbol_valid(int class_index) {
  // Checked on the record alone, not by counting the records up to the end one: the lists
  // ask it of every class.
  if (!class_in_game(class_index)) return false;
  const std::int32_t symbol = class_array[static_cast<std::size_t>(class_index)].symbol;
  return symbol >= 0 && symbol < unit_symbol_count;
}

std::vector<WString> class_picker_rows(const class_picker_filter& filter) {
  return list_class_rows(
      [&](int k, const class_struct& c) -> std::optional<WString> {
        if (filter.pieces && in_use_piece_class(c) && class_symbol_valid(k)) return piece_class_row(k);
        if (filter.cards && in_use_card_class(c) && card_symbol_loaded(k)) return card_class_row(k);
        return std::nullopt;
      },
      [&](std::vector<int>& listed, std::vector<WString>& texts) {
        if (filter.sorted) sort_class_rows(listed, texts);
      });
}

void sort_class_rows(std::vector<int>& classes, std::vector<WString>& texts) {
  put_in_order(classes, texts, order_ignoring_case(texts));
}

WArray<WString>& class_name_list(WArray<WString>& list) {
  list = list_class_rows(
      [](int, const class_struct& c) -> std::optional<WString> {
        if (c.symbol < 0 || c.symbol >= unit_symbol_count) return std::nullopt;
        WString name = record_text(c.name);
        return name.empty() ? WString("Not Named") : std::move(name);
      },
      [](std::vector<int>& listed, std::vector<WString>& texts) {
        // Plain character codes: every upper-case letter before every lower-case one.
        if (sort_classes_alphabetically)
          sort_rows(listed, texts, [](const WString& x, const WString& y) { return x.str() < y.str(); });
      });
  return list;
}

std::int32_t class_row_of(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= class_of_row.size()) return -1;
  return class_of_row[static_cast<std::size_t>(row)];
}

std::int32_t class_row_in_list(int class_index) {
  if (class_index < 0 || static_cast<std::size_t>(class_index) >= row_of_class.size()) return -1;
  return row_of_class[static_cast<std::size_t>(class_index)];
}

const std::vector<std::int32_t>& class_row_map() { return row_of_class; }

void free_class_row_map() {
  row_of_class.clear();
  class_of_row.clear();
}
