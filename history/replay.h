#pragma once
// Replay: the history played back on the map. The pieces are set back to the history's
// header, the replay's array holding as many records as the game holds (those made since
// the history began free until an action brings them in), the records before the chosen
// start are applied unseen (the fast run), and the rest are shown one per tick of the
// playback window's timer, with a pause after each.
// When the playback ends, the pieces, the classes, the turn and the cell and pool counts
// are put back as they were.
//
// Records are found by walking them (data/history_walk.h): a start point is always a
// record. Every count and index a record holds is checked against the lists' room, the
// arrays' limits and the board before it is used; a record that does not fit ends the
// playback with "Replay Error!", and the game is put back.

#include <cstdint>
#include <string>
#include <vector>

#include "data/history_walk.h"
#include "data/interaction_state.h"
#include "platform/wcolor.h"
#include "platform/wstring.h"

class control_replay_form;

// The main window's interaction state (data/interaction_state.h), which replay sets while
// it marks cells (the board draws the marks of that state). While no main window lends
// it, replay keeps a state of its own.
interaction_state_code& replay_interaction_state();

// Called each time a replay has put the game back (game_set_aside is clear again): what
// waited for the game while the replay held it apart (the auto-save) may go on.
void link_replay_over(void (*after)());

// The combat summary a shown combat runs while its pieces stand in attacker_list and
// defender_list; the play room hands it over with the main window, as combat itself shows
// it. Without one a shown combat only marks its cells.
void link_combat_summary(void (*show_summary)());

// Shows a die roll again in the dice form, its dice and sides with the text it shows (the
// roll and its comment), recording nothing; the play room hands it over with the main
// window. Without one a shown roll only takes its moment of the replay.
void link_roll_display(void (*show_roll)(int count, int sides, const WString& shown));

// In undo_preview, the state of viewing an action before undoing it, the playback window
// stays hidden and no delay form is shown.

// ---- the steps of a replay, open to the benchmarks and the fuzz targets --------------

// Keeps the game as it stands and sets the pieces back to the history's header. False,
// with the message shown, when the game could not be kept (nothing changed), or when the
// header is damaged ("Replay Error!", the game put back).
bool replay_begin();
// Applies the records from replay_position up to replay_start_mark unseen, then gives
// the classes deleted in the rest of the history the symbols they had. False when a
// record did not fit ("Replay Error!" shown).
bool replay_fast_forward();
// Puts back what replay_begin kept, and the cell and pool counts made again.
void replay_end();
// Whether a replay is between replay_begin and replay_end.
bool replay_in_progress();
// The number of players when the playback began.
int replay_player_count();
// The display symbol the slot of a deleted class takes once its deletion (the record
// whose mark this is) has been played: what the slot held next.
std::int32_t replay_symbol_after_deletion(std::size_t mark, int deleted_class);

// The piece information box as the last shown action left it, for the tests: its colours
// and its lines (the title first; the lines at 16, 28 and 43 pixels, empty when unused).
struct replay_box_text {
  WColor background, text;
  std::vector<WString> lines;
  unsigned long long serial = 0;  // counts the boxes written since the program started
};
const replay_box_text& last_replay_box();

// How a renderer's record ended: shown (the renderer armed the next tick itself), to be
// followed at once in the same tick, after 10 ms, or damaged.
enum class replay_step { own, next, ten_ms, corrupt };

// Plays one record through its renderer (form null in the fast run): how it ended, and
// where the next record begins (a group placement takes its piece records with it).
struct replay_played {
  replay_step step;
  std::size_t end;
};
replay_played play_history_record(control_replay_form* form, const history_record& record);

// A comment record (history/comment_replay.cpp): shown in its form, or its sound played,
// when displaying; nothing in the fast run.
replay_step render_comment(bool displaying, const history_record& record);

// The box of a damaged history: "Replay Error!" / "Corruption in replay file.  Playback aborted.".
void report_replay_corruption();

// Arms the playback's next tick after a shown action: the delay, or the pause form.
void rearm_after_shown(control_replay_form* form);
