// "IDD_COOMAND": the movie dialog. It has no controls; the video is placed in
// it by the movie player, and its close box is the only way out.
#include "platform/cp932_literal.h"
#include "resources/resource_table.h"

namespace resources {

const DialogTemplate kDialogIddCoomand{
    "IDD_COOMAND", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT, WS_EX_DLGMODALFRAME,
    0, 0, 212, 259, "ムービー"_sj, "ＭＳ 明朝"_sj, 8, {},
};

}  // namespace resources
