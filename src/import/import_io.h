// What the import shows and opens: its diagnostic boxes and its files.
#pragma once

#include <cstdint>
#include <cstdio>

namespace import_io {

// A diagnostic box: no owner window, an OK button.
void ShowImportBox(const char* text, const char* caption);

// Opens a file named in the game's text (code page 932), with '\' or '/'
// between its folders, for reading at most maxBytes; null when the path is
// empty or names no regular file that can be opened.
std::FILE* OpenImportFile(const char* path, std::uint64_t maxBytes);

// Opens the scenario file the user chose, by exactly its name: a file whose
// name differs only in case is another file. Otherwise as OpenImportFile.
std::FILE* OpenChosenFile(const char* path, std::uint64_t maxBytes);

}  // namespace import_io
