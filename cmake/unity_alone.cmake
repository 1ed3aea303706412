# Sources compiled alone, not in a unity batch: each has a name in its anonymous namespace
# (a helper, a fixture, a constant) that another source of its target also has. A source
# added later that clashes with one of its batch goes on this list, or its name is changed.
set(VEXILLO_UNITY_ALONE
    # The test programs' main: a tool with a main of its own links the test support library,
    # which must not bring this one in with a batch's other objects.
    tests/support/test_main.cpp
    app/map_commands.cpp
    extras/print_pieces_options_form.cpp
    history/reveal_replay.cpp
    history/undo.cpp
    players/los_terrain_vals_form.cpp
)
