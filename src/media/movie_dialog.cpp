/*
 * Plays one clip in a modal dialog. PlayMovieModal hands over the clip number, a fresh message
 * count and the player in three globals, and the dialog procedure reads them while DialogBoxParam
 * runs. WM_INITDIALOG starts the clip; WM_CLOSE stops it and ends the dialog.
 */
#include "movie_dialog.h"

#include "media/media_statics.h"
#include "media/movie_player.h"
#include "platform/dialog_service.h"
#include "platform/start_values.h"

std::int32_t g_movieIndex = 0;
std::int32_t g_movieMessageCount = 0;
MoviePlayer* g_moviePlayer = nullptr;

namespace {

platform::StartValues s_movieDialogAtStart{g_movieIndex, g_movieMessageCount, g_moviePlayer};

// Past this many messages the count starts again from 0.
constexpr std::int32_t kMessageCountWrap = 3000;
// From this many messages on, every message but WM_PAINT repaints the dialog.
constexpr std::int32_t kRepaintFrom = 30;

}  // namespace

void ResetMovieDialogStatics() { s_movieDialogAtStart.Restore(); }

platform::MessageResult ModalMovieDialogProc(platform::WindowHandle dialog, unsigned message,
                                             platform::WParam /*wParam*/, platform::LParam /*lParam*/) {
    ++g_movieMessageCount;
    // Messages 1 to 29 ask for no repaint, 30 to 3000 do, and the 3001st sets the count to 0
    // without one. WM_PAINT is left out because invalidating there would bring on another
    // WM_PAINT.
    if (g_movieMessageCount > kMessageCountWrap) {
        g_movieMessageCount = 0;
    } else if (g_movieMessageCount >= kRepaintFrom && message != platform::WM_PAINT) {
        platform::InvalidateRect(dialog, false);
    }

    switch (message) {
        case platform::WM_INITDIALOG:
            if (g_moviePlayer != nullptr) {
                // The index picks the file, not the name: 3 plays data\hikouzyou1.wmv.
                g_moviePlayer->Open("hakkan2.wmv", dialog, g_movieIndex);
                g_moviePlayer->Play();
            }
            return platform::TRUE;
        case platform::WM_CLOSE:
            if (g_moviePlayer != nullptr) g_moviePlayer->Stop();
            platform::EndDialog(dialog, 1);
            return platform::TRUE;
        default:
            return platform::FALSE;
    }
}

void PlayMovieModal(platform::InstanceHandle instance, platform::WindowHandle owner, MoviePlayer& player,
                    MovieClip clip) {
    // Set before the dialog opens, since WM_INITDIALOG arrives inside DialogBoxParam.
    g_movieIndex = static_cast<std::int32_t>(clip);
    g_movieMessageCount = 0;
    g_moviePlayer = &player;
    platform::DialogBoxParam(instance, "IDD_COOMAND", owner, ModalMovieDialogProc, 0);
}
