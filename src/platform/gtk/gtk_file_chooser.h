// The open-file dialog on GTK: a GtkFileChooserDialog run in a nested main
// loop, with the request's title and its one filter, starting in the folder
// of the last file chosen (the current folder the first time) with the name
// offered selected when such a file is there. A file that is not there, or
// whose path the game cannot hold as it stands on disk, gets a warning and
// the dialog stays open.
#pragma once

#include <string>

#include "platform/file_chooser.h"

namespace platform::gtk {

class GtkOpenFileDialog final : public FileChooserService {
public:
    bool ChooseFileToOpen(const OpenFileName& request, std::string& path) override;

private:
    std::string lastFolder_;  // as the file system names it
};

// A glob pattern that matches without regard to case, as the patterns of the
// system the game was written for do: "*.snr" becomes "*.[sS][nN][rR]".
std::string CaseInsensitivePattern(const std::string& pattern);

// The name a typed file name stands for: one without an extension gets the
// default extension when a file of that name exists, or when the bare name
// does not.
std::string WithDefaultExtension(const std::string& path, const char* extension);

}  // namespace platform::gtk
