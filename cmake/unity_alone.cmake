# Sources compiled alone, not in a unity batch: each has a name in its anonymous namespace
# (a helper, a fixture, a constant) that another source of its target also has. A source
# added later that clashes with one of its batch goes on this list, or its name is changed.
set(VEXILLO_UNITY_ALONE
    # The test programs' main: a tool with a main of its own links the test support library,
    # which must not bring this one in with a batch's other objects.
    tests/support/test_main.cpp
    app/popup_menus.cpp
    bench/find_cycle_bench.cpp
    bench/flip_editor_bench.cpp
    bench/game_files_bench.cpp
    bench/info_boxes_bench.cpp
    bench/open_game_bench.cpp
    bench/placing_form_bench.cpp
    board/board_render.cpp
    board/ground_cache.cpp
    board/info_boxes.cpp
    board/interaction_marks.cpp
    board/status_dots_form.cpp
    cards/card_hand_form_base.cpp
    cards/hands_form_base.cpp
    cards/set_card_order_in_deck_form_base.cpp
    cards/set_card_order_in_hand_form.cpp
    demo/demo_game.cpp
    demo/demo_symbols.cpp
    extras/info_page_set.cpp
    extras/new_game_help_form.cpp
    extras/print_pieces_options_form.cpp
    extras/print_screen_attributes.cpp
    files/board_file_writer.cpp
    history/card_replay.cpp
    history/replay_delay_forms_base.cpp
    history/reveal_replay.cpp
    pieces/class_editor_form_base.cpp
    pieces/class_picker.cpp
    pieces/class_picker_lists.cpp
    pieces/class_slots.cpp
    pieces/piece_editor_form_base.cpp
    platform/qt/wcontrols_qt.cpp
    platform/qt/wgrid_qt.cpp
    play/dice_roller_form.cpp
    players/los_cross_section.cpp
)
