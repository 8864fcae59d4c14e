// A menu as data: items in order, each a command, a separator or a popup with
// items of its own. Texts are code page 932, with '&' before the mnemonic.
#pragma once

#include <span>

namespace resources {

struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    const char* text = nullptr;
    int command = 0;
    std::span<const MenuItem> items{};  // a popup's items

    static constexpr MenuItem Item(const char* text, int command) { return {Kind::Command, text, command, {}}; }
    static constexpr MenuItem Separator() { return {Kind::Separator, nullptr, 0, {}}; }
    static constexpr MenuItem Popup(const char* text, std::span<const MenuItem> items) {
        return {Kind::Popup, text, 0, items};
    }
};

struct MenuTemplate {
    const char* name;
    std::span<const MenuItem> items;
};

}  // namespace resources
