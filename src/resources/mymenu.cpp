// "MYMENU": the right button's popup. Its one popup's title is never shown;
// its items are what opens.
#include "platform/cp932_literal.h"
#include "resources/command_ids.h"
#include "resources/resource_table.h"

namespace resources {
namespace {

constexpr MenuItem kPopupItems[] = {
    MenuItem::Item("視点変更"_sj, IDM_CHANGE_VIEW),
    MenuItem::Item("フェイズ終了"_sj, IDM_POPUP_END_PHASE),
};

constexpr MenuItem kTop[] = {
    MenuItem::Popup("ダミーです"_sj, kPopupItems),
};

}  // namespace

const MenuTemplate kMenuMyMenu{"MYMENU", kTop};

}  // namespace resources
