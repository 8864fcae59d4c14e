// Entries of the real file system that are not plain files, for the tests of
// the program's file edges: FIFOs, folders, links to files, to FIFOs, to
// devices and to nothing. Each kind fails in a way that holds for root too.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fakes {

enum class EntryKind {
    Missing,
    Regular,
    Folder,
    Fifo,
    LinkToRegular,  // to a regular file elsewhere
    LinkToFifo,
    LinkToDevice,   // /dev/zero, which never ends
    DanglingLink,
};

inline const char* KindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::Missing: return "missing";
        case EntryKind::Regular: return "regular file";
        case EntryKind::Folder: return "folder";
        case EntryKind::Fifo: return "FIFO";
        case EntryKind::LinkToRegular: return "link to a regular file";
        case EntryKind::LinkToFifo: return "link to a FIFO";
        case EntryKind::LinkToDevice: return "link to /dev/zero";
        case EntryKind::DanglingLink: return "dangling link";
    }
    return "?";
}

// Whether a reader should take the entry as a file.
inline bool IsReadable(EntryKind kind) { return kind == EntryKind::Regular || kind == EntryKind::LinkToRegular; }

// Makes path an entry of the kind (its folder must exist). A regular file, or
// the one a link names (path + ".target", in a folder of its own beside it),
// holds content; the FIFO a link names is path + ".fifo".
inline void MakeEntry(const std::string& path, EntryKind kind, const std::string& content = "") {
    namespace fs = std::filesystem;
    const auto writeFile = [&](const std::string& file) { std::ofstream(file, std::ios::binary) << content; };
    switch (kind) {
        case EntryKind::Missing: break;
        case EntryKind::Regular: writeFile(path); break;
        case EntryKind::Folder: fs::create_directory(path); break;
        case EntryKind::Fifo: ::mkfifo(path.c_str(), 0600); break;
        case EntryKind::LinkToRegular: {
            const fs::path elsewhere = path + ".elsewhere";
            fs::create_directory(elsewhere);
            writeFile((elsewhere / "target").string());
            fs::create_symlink(fs::absolute(elsewhere / "target"), path);
            break;
        }
        case EntryKind::LinkToFifo:
            ::mkfifo((path + ".fifo").c_str(), 0600);
            fs::create_symlink(fs::absolute(path + ".fifo"), path);
            break;
        case EntryKind::LinkToDevice: fs::create_symlink("/dev/zero", path); break;
        case EntryKind::DanglingLink: fs::create_symlink(fs::absolute(path + ".gone"), path); break;
    }
}

// The kinds that no reader may take as a file.
inline constexpr EntryKind kNotRegular[] = {EntryKind::Folder, EntryKind::Fifo, EntryKind::LinkToFifo,
                                            EntryKind::LinkToDevice, EntryKind::DanglingLink};

// Makes an entry of the kind in the folder, named after the kind and ending
// in the extension; returns its path.
inline std::string MakeEntryIn(const std::filesystem::path& folder, EntryKind kind, const std::string& extension,
                               const std::string& content = "") {
    const std::string path = (folder / ("entry" + std::to_string(static_cast<int>(kind)) + extension)).string();
    MakeEntry(path, kind, content);
    return path;
}

// A fresh folder under the temporary folder, removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Ends the test program when a test blocks (on a FIFO, say) for longer than
// the given seconds, so the fault shows as a failure instead of a hang. A
// block never ends, so the limit is set far above what the slowest test of
// a sanitizer build takes on a loaded machine.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds = 120) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

}  // namespace fakes
