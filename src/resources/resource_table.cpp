/*
 * Finds a menu or dialog template by its exact, case-sensitive name, scanning a short table of
 * pointers to the constants.
 */
#include "resources/resource_table.h"

#include <cstring>

namespace resources {
namespace {

// A new menu must be added here before FindMenu can return it.
const MenuTemplate* const kMenus[] = {&kMenuIdmMenu1, &kMenuMyMenu};
const DialogTemplate* const kDialogs[] = {&kDialogIddVersion, &kDialogIddCoomand};

template <typename T, std::size_t N>
const T* FindByName(const T* const (&table)[N], const char* name) {
    // strcmp may not be given a null pointer.
    if (name == nullptr) return nullptr;
    for (const T* entry : table) {
        if (std::strcmp(entry->name, name) == 0) return entry;
    }
    return nullptr;
}

}  // namespace

const MenuTemplate* FindMenu(const char* name) { return FindByName(kMenus, name); }

const DialogTemplate* FindDialog(const char* name) { return FindByName(kDialogs, name); }

}  // namespace resources
