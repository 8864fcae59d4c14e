// What the import shows and opens: its diagnostic boxes and its files.
#pragma once

#include <cstdio>

namespace import_io {

// A diagnostic box: no owner window, an OK button.
void ShowImportBox(const char* text, const char* caption);

// Opens a file named in the game's text (code page 932), with '\' or '/'
// between its folders; null when the path is empty or the file cannot be
// opened.
std::FILE* OpenImportFile(const char* path, const char* mode);

}  // namespace import_io
