#include "movie_dialog.h"

#include "platform/dialog_service.h"

std::int32_t g_movieIndex = 0;
std::int32_t g_movieMessageCount = 0;
MoviePlayer* g_moviePlayer = nullptr;

platform::MessageResult ModalMovieDialogProc(platform::WindowHandle /*dialog*/, unsigned /*message*/,
                                             platform::WParam /*wParam*/, platform::LParam /*lParam*/) {
    return platform::FALSE;
}

void PlayMovieModal(platform::InstanceHandle instance, platform::WindowHandle owner, MoviePlayer& player,
                    MovieClip clip) {
    g_movieIndex = static_cast<std::int32_t>(clip);
    g_movieMessageCount = 0;
    g_moviePlayer = &player;
    platform::DialogBoxParam(instance, "IDD_COOMAND", owner, ModalMovieDialogProc, 0);
}
