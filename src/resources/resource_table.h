// The program's own resources by name: what the null instance handle means to
// the window system when it loads a menu or a dialog template.
#pragma once

#include "resources/dialog_template.h"
#include "resources/menu_template.h"

namespace resources {

// Null when the program has no resource of that name.
const MenuTemplate* FindMenu(const char* name);
const DialogTemplate* FindDialog(const char* name);

// The resources, one file each.
extern const MenuTemplate kMenuIdmMenu1;
extern const MenuTemplate kMenuMyMenu;
extern const DialogTemplate kDialogIddVersion;
extern const DialogTemplate kDialogIddCoomand;

}  // namespace resources
