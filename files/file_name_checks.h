#pragma once
// Checks on a file name the user enters (the new name of a converted version-1
// file), and whether a file can be opened.

#include "platform/wfilepath.h"
#include "platform/wstring.h"

// True for a character outside the set a file name may hold: the space, the
// round and square brackets, '+', '-', the digits, '=', '@', the letters, '^',
// '_', '`', the curly brackets and '|'.
bool is_prohibited_file_name_char(char c);

// Looks at the first `max` characters of text (fewer when the text is shorter or
// holds a zero byte first). At the first prohibited one it shows the
// "File Name Error" box and returns 1; otherwise 0.
int check_file_name_chars(const WString& text, int max);

// True when path names a file that can be opened for binary reading (it is opened
// and closed again). A folder is not a file.
bool file_exists(const WFilePath& path);

// 1 when the file exists and the user, asked in the "File Name Warning" box,
// wants to enter another name; 0 when it does not exist or the user answers No.
int file_name_taken(const WFilePath& path);
