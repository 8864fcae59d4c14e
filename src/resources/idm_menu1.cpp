// "IDM_MENU1": the main window's menu bar.
#include "platform/cp932_literal.h"
#include "resources/command_ids.h"
#include "resources/resource_table.h"

namespace resources {
namespace {

constexpr MenuItem kFile[] = {
    MenuItem::Item("データを開く(&O)"_sj, IDM_LOAD),
    MenuItem::Item("データの保存(&S)"_sj, IDM_SAVE),
    MenuItem::Separator(),
    MenuItem::Item("終了(&X)"_sj, IDM_EXIT),
};

// Shares its text with an item of the right button's popup, which sends IDM_POPUP_END_PHASE (310)
// instead of 307.
constexpr MenuItem kTurn[] = {
    MenuItem::Item("フェイズ終了"_sj, IDM_END_PHASE),
};

constexpr MenuItem kHelp[] = {
    MenuItem::Item("バージョン情報(&V)"_sj, IDM_VERSION),
};

// A popup holds just a span over its items, so the arrays above must last as long as the bar.
constexpr MenuItem kBar[] = {
    MenuItem::Popup("ファイル(&F)"_sj, kFile),
    MenuItem::Popup("ターン"_sj, kTurn),
    MenuItem::Popup("ヘルプ(&H)"_sj, kHelp),
};

}  // namespace

const MenuTemplate kMenuIdmMenu1{"IDM_MENU1", kBar};

}  // namespace resources
