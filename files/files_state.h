#pragma once
// The reset of the values the file readers, writers and pickers keep between calls.

// Every value of files/ back to its start value: no file picked, no remembered picker
// place, no board named for a converted game, the pictures under the program's own budget,
// no settings file read yet.
void reset_files_state();
