// The modal movie dialog: one clip played in the dialog "IDD_COOMAND" until
// the player closes it.
#pragma once

#include <cstdint>

#include "platform/window_messages.h"

class MoviePlayer;

enum class MovieClip : std::int32_t {
    GameStart = 0,      // "data\hakkan2.wmv"
    CarrierStrike = 1,  // "data\ZTakeOff.wmv"
    GunBattle = 2,      // "data\yamato.wmv"
    BaseStrike = 3,     // "data\hikouzyou1.wmv"
};

// Set by the caller before it opens the dialog, read by the procedure.
extern std::int32_t g_movieIndex;
extern std::int32_t g_movieMessageCount;
extern MoviePlayer* g_moviePlayer;

platform::MessageResult ModalMovieDialogProc(platform::WindowHandle dialog, unsigned message,
                                             platform::WParam wParam, platform::LParam lParam);

// Opens the dialog as every caller does: the clip, a message count of 0 and
// the given player, then the modal dialog owned by the main window. Returns
// when the player has closed it.
void PlayMovieModal(platform::InstanceHandle instance, platform::WindowHandle owner, MoviePlayer& player,
                    MovieClip clip);
