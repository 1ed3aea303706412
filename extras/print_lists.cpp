/*
 * Builds the class and piece lists as pairs of lines and lays them out in pages, either on the
 * printer or in a text file. class_list_entries and piece_list_entry turn the records into
 * list_entry values. print_class_list and print_piece_list add the heading lines and file details
 * and pass a list_kind to run_list, which takes the page range from the print-job dialog.
 * list_page_count follows run_list's page-break rule, so the dialog's page count matches what is
 * printed.
 */
#include "extras/print_lists.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/card_pictures.h"
#include "data/current_files.h"
#include "data/facing_sets.h"
#include "data/game_data.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "extras/print_pieces_options_form.h"
#include "extras/print_state.h"
#include "extras/printing.h"
#include "files/file_bytes.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

namespace {

// These are printer-canvas units: the height of one row, and the width counted per character when
// centring or right-aligning text.
constexpr int line_height = 60;
constexpr int char_width = 30;
constexpr int file_lines_per_page = 30000;  // a file has no page breaks
// The owner code that stands for every player, the same value the piece options form uses.
constexpr std::int32_t all_players = 200;
constexpr const char* crlf = "\r\n";
const WString heading_font = "36.Courier New.Bold";
const WString body_font = "36.Courier New";
const WString location_font = "36.Courier New.SemiBold.Italic";

WString number(std::int64_t n) { return WString::format("%lld", static_cast<long long>(n)); }

WString unit_symbol_name(std::int32_t symbol) {
  if (symbol < 0 || static_cast<std::size_t>(symbol) >= unit_symbol_array.size()) return WString();
  return record_text(unit_symbol_array[static_cast<std::size_t>(symbol)].name);
}

bool named_player(int owner) {
  return owner >= 0 && static_cast<std::size_t>(owner) < player_array.size() &&
         player_array[static_cast<std::size_t>(owner)].name[0] != 0;
}

// The current turn and its name, when it has one.
WString turn_line() {
  WString line = "As Of Turn:  " + number(game_turn);
  std::size_t end = 0;
  while (end < turn_name_array.size() && turn_name_array[end][0] != 0) ++end;
  if (game_turn >= 0 && static_cast<std::size_t>(game_turn) < end) {
    const turn_name_slot& slot = turn_name_array[static_cast<std::size_t>(game_turn)];
    if (slot[0] != 1) line += "  (" + WString(std::string(slot.data(), strnlen(slot.data(), slot.size())).c_str()) + ")";
  }
  return line;
}

// A list's heading, its rows and where it goes.
struct list_kind {
  std::vector<WString> heading;
  std::vector<list_entry> entries;
  int first_row = 5;
  // A piece list writes each entry to a file as two lines and a blank one, and prints the location
  // in italics.
  bool piece_entries = false;
  WString document_name, file_name;
  std::vector<std::pair<WString, WString>> filters;
};

// Prints a list, or writes it to a file, as the print-job dialog says.
void run_list(const list_kind& list) {
  if (!get_default_page_geometry()) return;
  int lines = list_lines_per_page(printable_height);
  print_job job;
  if (!run_print_job_dialog(list_page_count(static_cast<int>(list.entries.size()), list.first_row, lines), job))
    return;
  printer_canvas.set_font(heading_font);

  // Positions are a tenth of the margins and three tenths of the printable width. centre_x is half
  // of right_x, so a printable width of 8000 gives 2400 and 1200.
  const int left_x = page_margins[0] / 10, top_y = page_margins[1] / 10;
  const int centre_x = (printable_width / 20) * 3, right_x = (printable_width / 10) * 3;
  const bool to_file = job.to_file;
  WFilePath file;
  std::string text;  // the file's bytes
  // In file mode the lines per page become file_lines_per_page, so the page breaks that still
  // happen write nothing to the file.
  if (to_file) {
    WFileDialog dialog(WFileDialog::Save);
    dialog.set_title("Save File As:");
    dialog.set_start_folder(game_file_path.directory());
    dialog.set_file_name(list.file_name + ".TXT");
    for (const auto& [description, pattern] : list.filters) dialog.add_filter(description, pattern);
    if (!dialog.show(main_window_owner())) return;
    file = WFilePath(dialog.path());
    lines = file_lines_per_page;
  } else if (!printer_canvas.start_document(list.document_name)) {
    show_message("Error, the printer did not accept the print job.  Nothing was printed.");
    return;
  }

  bool failed = false;
  // Draws only on the printer, and only until a page call has failed. After a failure the pages
  // are still counted, so the loop ends where it would have.
  auto printing = [&](auto&& draw) {
    if (!to_file && !failed) draw();
  };
  // A page is active while it lies in the chosen range. Page 1 holds the heading, which is skipped
  // when the range starts later.
  bool active = job.from_page == 1;
  if (active) {
    if (to_file) {
      for (const WString& line : list.heading) text += line.str() + crlf;
      text += std::string(crlf) + crlf;
    } else {
      failed = !printer_canvas.start_page();
      printing([&] {
        int y = top_y;
        for (const WString& line : list.heading) {
          // Each heading line is centred on centre_x at char_width per character, and a thick rule
          // goes under the last one.
          printer_canvas.text(centre_x - static_cast<int>(line.length() / 2) * char_width, y, line);
          y += line_height;
        }
        printer_canvas.set_pen(WPen(WColor(0, 0, 0), 3));
        printer_canvas.line({left_x, y - line_height + 90}, {right_x, y - line_height + 90});
      });
    }
  }

  printer_canvas.set_font(body_font);
  int row = list.first_row, page = 1;
  bool stopped = false;
  for (const list_entry& entry : list.entries) {
    // An entry needs two rows. When row + 2 passes the lines per page, the page ends and the next
    // starts at row 3, under a running header of the game's name and the page number. A page past
    // the range's end stops the list.
    if (lines < row + 2) {
      if (active) printing([&] { failed = !printer_canvas.end_page(); });
      ++page;
      if (page > job.to_page) {
        stopped = true;
        break;
      }
      active = page >= job.from_page;
      if (active)
        printing([&] {
          failed = !printer_canvas.start_page();
          printer_canvas.set_font(body_font);
          printer_canvas.text(left_x, top_y, game_file_path.shown_name());
          const WString label = "Page " + number(page);
          printer_canvas.text(right_x - static_cast<int>(label.length()) * char_width, top_y, label);
          printer_canvas.set_pen(WPen(WColor(0, 0, 0), 1));
          printer_canvas.line({left_x, top_y + 90}, {right_x, top_y + 90});
        });
      row = 3;
    }
    if (active) {
      if (to_file) {
        text += list.piece_entries ? entry.line1.str() + crlf + entry.line2.str() + crlf + crlf
                                   : entry.line1.str() + ";  " + entry.line2.str() + crlf;
      } else {
        // line1 is printed whole, then part_a, its start, is printed over it in bold. For pieces
        // part_b is printed over line2 in italics; line2 is indented and set 10 units above the
        // next row.
        printing([&] {
          printer_canvas.set_font(body_font);
          printer_canvas.text(left_x, row * line_height, entry.line1);
          printer_canvas.set_font(heading_font);
          printer_canvas.text(left_x, row * line_height, entry.part_a);
          printer_canvas.set_font(body_font);
          printer_canvas.text(left_x + 60, (row + 1) * line_height - 10, entry.line2);
          if (list.piece_entries) {
            printer_canvas.set_font(location_font);
            printer_canvas.text(left_x + 60, (row + 1) * line_height - 10, entry.part_b);
            printer_canvas.set_font(body_font);
          }
        });
      }
    }
    row += 2;
  }

  if (to_file) {
    // A file is written only when its list starts at the first page.
    if (job.from_page == 1 && !save_file_safely(file, text)) show_message("Could not open selected file!");
    return;
  }
  // Ends the last page, unless it lay outside the range or was already ended when the range ran
  // out.
  if (active && !stopped) printing([&] { failed = !printer_canvas.end_page(); });
  if (!printer_canvas.end_document() || failed)
    show_message("Error, the printer did not accept the print job.  The printout may be incomplete.");
}

}  // namespace

int list_lines_per_page(int printable_height_thousandths) {
  // Example: a height of 10000 gives 3333, which holds 55 rows of 60, and 55 × 52 / 58 gives 49
  // lines.
  return ((printable_height_thousandths / 3) / line_height) * 52 / 58;
}

// Repeats run_list's break rule without drawing. Example: 3 entries from row 5 with 9 lines: rows
// 5 and 7 fit, the third would need row 11, so it opens page 2 at row 3, giving 2 pages. No
// entries gives 1 page.
int list_page_count(int entries, int first_row, int lines_per_page) {
  int pages = 1, row = first_row;
  for (int i = 0; i < entries; ++i) {
    if (lines_per_page < row + 2) {
      ++pages;
      row = 3;
    }
    row += 2;
  }
  return pages;
}

std::vector<list_entry> class_list_entries() {
  std::vector<list_entry> entries;
  // Walks the class slots up to the end record, skipping free ones. part_a, the name followed by
  // "Player:", is the bold start of line1.
  for (int i = 0; in_class_array(i); ++i) {
    const class_struct& c = class_array[static_cast<std::size_t>(i)];
    if (is_end_record(c)) break;
    if (is_free_record(c)) continue;
    list_entry e;
    e.part_a = record_text(c.name) + ";  Player:";
    const WString owner = c.owner == all_players ? WString("All Players")
                          : named_player(c.owner) ? player_name(c.owner)
                                                  : WString("Un-named Player");
    e.line1 = e.part_a + "(" + number(c.owner) + ")" + owner + ";  Values:" + class_values_text(static_cast<std::int32_t>(i));
    WString facing = "No Facing";
    // Facing set 0 means none; set n names record n − 1, and a number past the table gives an
    // empty name.
    if (c.facing_set != 0) {
      const std::size_t set = c.facing_set - 1u;
      facing = set < facing_set_array.size() ? record_text(facing_set_array[set].name) : WString();
    }
    const WString hidden = c.hidden_symbol == class_free         ? WString("Invisible")
                           : c.hidden_symbol == no_hidden_symbol ? WString("Player Default")
                                                                 : unit_symbol_name(c.hidden_symbol);
    e.line2 = "Symbol: (" + number(c.symbol) + ")" + unit_symbol_name(c.symbol) + ";  Face: (" + number(c.facing_set) +
              ")" + facing + ";  Hidden Sym: (" + number(c.hidden_symbol) + ")" + hidden;
    entries.push_back(e);
  }
  return entries;
}

std::optional<list_entry> piece_list_entry(int piece, int visibility) {
  if (!in_piece_array(piece) || visibility < visible_symbol) return std::nullopt;
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  const bool pooled = in_a_pool(p);
  const class_struct* c = class_record(p.class_index);
  int owner = c ? c->owner : -1;
  list_entry e;
  if (visibility == visible_symbol && is_card(p)) {
    // A card known by its back alone is listed as the board shows it: the back of its
    // set, whose class also gives the owner. Its own class, name and symbol would tell
    // the face, to the GAMEMASTER as much as to anyone; without a back it is anybody's,
    // as every card class is, whatever class it was flipped to.
    if (pooled) return std::nullopt;
    c = face_down_back_class(p.class_index);
    e.part_a = "Generic " + (c ? record_text(c->name) : WString("Card (Face Down)"));
    owner = face_down_card_owner(p.class_index);
  } else if (visibility == visible_symbol) {
    const int symbol = displayed_symbol(piece);
    if (pooled || symbol == class_free) return std::nullopt;
    e.part_a = "Generic " + unit_symbol_name(symbol);
  } else {
    // A piece known only by its class keeps its name hidden, as on the map.
    e.part_a = (visibility == visible_all ? record_text(p.name) : WString("Unknown Piece")) + "  " +
               (c ? record_text(c->name) : WString());
  }
  // Owner 200 reads All Players. An owner outside the player table, or one with an empty name,
  // reads Un-named Player.
  e.line1 = e.part_a + (owner == all_players    ? WString("  (All Players)")
                        : named_player(owner) ? "  (" + player_name(owner) + ")"
                                              : WString("  Un-named Player"));
  e.part_b = "Location: ";
  if (pooled) {
    const std::size_t pool = static_cast<std::size_t>(p.location);
    e.part_b += "Pool (" + (p.location >= 0 && pool < pool_array.size() ? record_text(pool_array[pool].name) : WString()) + ")";
  } else {
    e.part_b += location_label(p.location);
    // On a hex flagged with a placename, the first placename record for that cell is added; the
    // scan stops at cell_list_end.
    if (has_hex_record(p.location) &&
        (hex_array[static_cast<std::size_t>(p.location)].flags & hex_has_placename))
      for (const placename_struct& place : placename_array) {
        if (place.cell == cell_list_end) break;
        if (place.cell == p.location) {
          e.part_b += "  '" + record_text(place.name) + "'";
          break;
        }
      }
  }
  e.line2 = e.part_b + (visibility == visible_all ? "   Piece Values:" + piece_values_text(piece) : WString("   Piece Values Unknown"));
  return e;
}

void print_class_list() {
  list_kind list;
  // Three heading lines, so page 1's entries start at row 5; the piece list has four and starts at
  // row 6.
  list.heading = {"Game: " + game_file_path.shown_name(), "Currently Defined Piece Classes", turn_line()};
  list.entries = class_list_entries();
  list.first_row = 5;
  list.document_name = "Defined Class List";
  list.file_name = "Class List";
  list.filters = {{"Text Files (*.TXT)", "*.TXT"}, {"All Files (*.*)", "*.*"}};
  run_list(list);
}

void print_piece_list() {
  list_kind list;
  // The options form closes when its block ends, and player_filter -1 means cancelled. A piece is
  // kept only when the include flags for its pool state, its moved flag and its combat flags are
  // all set. With a player chosen, its class must also exist and be owned by that player. An empty
  // result asks whether to change the criteria: Yes opens the form again, any other answer ends.
  for (;;) {
    {
      print_pieces_options_form form;
      form.create_form(nullptr);
    }
    if (player_filter == -1) return;
    list.entries.clear();
    for_each_piece_in_game([&list](int i) {
      const piece_struct& p = piece_array[static_cast<std::size_t>(i)];
      const int v = piece_visibility(i);
      if (v < visible_symbol) return;
      const bool pooled = in_a_pool(p), moved = p.flags & flag_moved;
      const bool fought = p.flags & (flag_attacked | flag_defended);
      if (!(pooled ? include_pooled : include_on_board)) return;
      if (!(moved ? include_moved : include_unmoved)) return;
      if (!(fought ? include_in_combat : include_not_in_combat)) return;
      if (player_filter != all_players) {
        const class_struct* c = class_record(p.class_index);
        if (!c || c->owner != player_filter) return;
      }
      if (std::optional<list_entry> entry = piece_list_entry(i, v)) list.entries.push_back(*entry);
    });
    if (!list.entries.empty()) break;
    if (WMessageBox::show(main_window_owner(),
                          "No pieces meet the print selection options.  Would \n\ryou like to adjust the criteria?",
                          "No Pieces Meet Criteria", WMessageBox::YesNo | WMessageBox::Question) != WMessageBox::IdYes)
      return;
  }
  list.heading = {game_file_path.shown_name(), "Current Piece Positions and Information",
                  "Known to " + (current_player == visitor_logged_on ? WString("All Players") : player_name(current_player)),
                  turn_line()};
  list.first_row = 6;
  list.piece_entries = true;
  list.document_name = "Piece List";
  list.file_name = "Piece List";
  list.filters = {{"All Files (*.*)", "*.*"}};
  run_list(list);
}
