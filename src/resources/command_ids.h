// The command and control identifiers of the program's menus and dialogs.
#pragma once

namespace resources {

// Main window commands (WM_COMMAND's low word).
inline constexpr int IDM_IMPORT_SCENARIO = 300;  // no menu item
inline constexpr int IDM_LOAD = 301;
inline constexpr int IDM_SAVE = 302;
inline constexpr int IDM_EXIT = 303;
inline constexpr int IDM_END_PHASE = 307;
inline constexpr int IDM_VERSION = 308;
inline constexpr int IDM_POPUP_END_PHASE = 310;
inline constexpr int IDM_CHANGE_VIEW = 311;
inline constexpr int IDM_MOVIE_WINDOW = 312;  // no menu item

// The version dialog.
inline constexpr int IDC_VERSION_TITLE = 101;
inline constexpr int IDC_VERSION_CLOSE = 1003;

}  // namespace resources
