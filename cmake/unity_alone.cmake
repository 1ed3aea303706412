# Sources compiled alone, not in a unity batch: each has a name in its anonymous namespace
# (a helper, a fixture, a constant) that another source of its target also has. A source
# added later that clashes with one of its batch goes on this list, or its name is changed.
set(VEXILLO_UNITY_ALONE
    # The test programs' main: a tool with a main of its own links the test support library,
    # which must not bring this one in with a batch's other objects.
    tests/support/test_main.cpp
    tests/board/board_render_test.cpp
    tests/board/stack_defs_test.cpp
    tests/board/status_dots_test.cpp
    tests/files/board_file_test.cpp
    tests/files/byte_cursor_test.cpp
    tests/files/open_game_test.cpp
    tests/files/save_game_test.cpp
    tests/files/saved_game_test.cpp
    tests/fuzz/replay_test.cpp
    tests/journeys/first_use_journey_test.cpp
    tests/pieces/class_slots_test.cpp
    tests/pieces/facing_test.cpp
    tests/pieces/flips_test.cpp
    tests/pieces/piece_editor_test.cpp
    tests/platform/canvas_test.cpp
    tests/platform/events_test.cpp
    tests/play/placing_flow_test.cpp
    tests/play/placing_test.cpp
    tests/play/remove_unit_to_form_test.cpp
    tests/play/reorder_pools_form_test.cpp
    tests/play/set_piece_order_form_test.cpp
    tests/play/unitactions_form_test.cpp
    tests/players/player_editor_test.cpp
    tests/players/player_list_test.cpp
    tests/support/drawn_map_fixture.cpp
)
