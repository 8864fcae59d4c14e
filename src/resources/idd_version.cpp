// "IDD_VERSION": the version dialog. No system menu, so no close box; CLOSE
// is the only way out.
#include "platform/cp932_literal.h"
#include "resources/command_ids.h"
#include "resources/resource_table.h"

namespace resources {
namespace {

// WS_GROUP starts a new control group at every label, and without WS_TABSTOP the Tab key passes
// the labels by.
constexpr unsigned kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr unsigned kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Placed in dialog units, which scale with the dialog's font, so a change of font face or size
// moves and resizes the items together.
constexpr DialogItem kItems[] = {
    {-1, DialogItem::Kind::Static, 6, 2, 84, 8, "QuorvaneVer1.00", kLabel},
    {-1, DialogItem::Kind::Static, 4, 30, 105, 8, "ゲームデザイン・プログラム"_sj, kLabel},
    {-1, DialogItem::Kind::Static, 147, 31, 33, 8, "開発部"_sj, kLabel},
    {-1, DialogItem::Kind::Static, 8, 63, 89, 8, "グラフィック・ムービー"_sj, kLabel},
    {-1, DialogItem::Kind::Static, 147, 61, 29, 8, "美術部"_sj, kLabel},
    {-1, DialogItem::Kind::Static, 35, 95, 13, 8, "BGM", kLabel},
    {-1, DialogItem::Kind::Static, 149, 87, 41, 8, "音楽部"_sj, kLabel},
    {IDC_VERSION_CLOSE, DialogItem::Kind::PushButton, 117, 156, 50, 14, "CLOSE", kButton},
    {-1, DialogItem::Kind::Static, 7, 113, 171, 8, "遊んでいただきありがとうございます。"_sj, kLabel},
};

}  // namespace

// The header's extern declaration gives this constant external linkage; without that include it
// would be private to this file and the resource table could not link to it. The item count comes
// from kItems itself.
const DialogTemplate kDialogIddVersion{
    "IDD_VERSION", WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT, WS_EX_DLGMODALFRAME,
    0, 0, 289, 188, "バージョン情報"_sj, "ＭＳ 明朝"_sj, 8, kItems,
};

}  // namespace resources
