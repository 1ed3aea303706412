/*
 * Defines the hook tables and game hooks, every pointer starting empty (nullptr).
 */
#include "data/record_hooks.h"

record_boxes record_message_boxes;
record_forms record_editor_forms;
record_history record_history_entries;
record_board record_board_view;
void (*symbol_data_freed)() = nullptr;
void (*game_data_freed)() = nullptr;
void (*game_data_reset)() = nullptr;
