# The program's rooms: its top-level source folders, lowest first. A source may include
# the headers of its own room and of the rooms before it, never of a room after it: the
# records and the file formats at the bottom, the board drawing above them, the subsystems
# above that, the main window on top. What a lower room needs of a higher one while the
# program runs reaches it through a hook, filled in app/room_hooks.cpp.
set(VEXILLO_ROOMS
    platform resources data ui files board history players convert extras cards pieces play app)

# Top-level folders with sources that are not the program's: the tests, the benchmarks and
# the demo game's generator stand above every room and may include any of them.
set(VEXILLO_NOT_ROOMS tests bench demo)

# Includes against the order that are allowed, one pair a line, "from -> to: why". Each
# pair is one the Parts lay out both ways; at most three may stand. A pair no include
# needs any more fails the check, so that the table lists only what is true.
set(VEXILLO_UPWARD_INCLUDES
)

# Includes against the order that work under way is removing; the table empties as that
# work lands (the same form, one pair a line).
set(VEXILLO_UPWARD_INCLUDES_BEING_REMOVED
    "data -> players: the piece list texts read the visibility rule and the player names, which move into data/"
    "files -> board: opening and saving a game draw the board and set its view"
    "files -> history: a read game walks its history"
    "files -> players: opening a game reads the visibility rule"
    "files -> convert: opening a version-1 file converts it"
    "files -> extras: a game opened or saved loads or saves its info pages"
    "files -> cards: a game opened or saved loads or saves its card sets"
    "board -> players: the board draws what the visibility rule lets a player see"
    "board -> cards: the board draws the faces and backs of cards"
    "board -> pieces: the board draws the facing marks"
    "board -> play: the board draws the marks of a play under way"
    "history -> players: replay shows what the visibility rule lets a player see"
    "history -> play: replay shows the plays"
)
