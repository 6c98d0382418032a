#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Files and folders by name (cp1251, '\' separators). Calls return false on failure with the
// reason in os::LastError().
namespace os {

bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
[[nodiscard]] bool RemoveFile(const std::string& name);
// Removes a file that may be there where a failure has nowhere to go: cleaning up after a failure
// or a temporary file, or before a step that replaces the file anyway.
inline void DiscardFile(const std::string& name) {
    static_cast<void>(RemoveFile(name));
}
[[nodiscard]] bool RemoveFolder(const std::string& name);
[[nodiscard]] bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists);
// Replaces an existing target in one step.
[[nodiscard]] bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting);
[[nodiscard]] bool MakeFolder(const std::string& name);
// Creates every missing folder of the path.
[[nodiscard]] bool ForceDirectories(const std::string& name);

struct DirEntry {
    std::string Name; // without the folder
    bool IsDirectory = false;
    uint64_t Size = 0;
    bool Hidden = false; // marked hidden or system, so a folder browser leaves it out
    bool Exact = true;   // false: the host's name has characters cp1251 lacks, Name shows them as '?'
};
// The entries of a folder, "." and ".." left out, in no particular order.
[[nodiscard]] bool ListDirectory(const std::string& folder, std::vector<DirEntry>& entries);

// The folder for temporary files, with a trailing separator.
std::string TempFolder();
// Creates a new empty file of a unique name in folder, named prefix + a few letters or digits +
// ".tmp"; name := its full name.
[[nodiscard]] bool NewTempFile(const std::string& folder, const std::string& prefix, std::string& name);
// Creates a new empty folder of a unique name in folder (which ends in a separator), named prefix +
// a few letters or digits; name := its full name. Only a name already taken makes it try another:
// a folder that cannot hold it (missing, on a drive that is gone, not writable) fails at once.
[[nodiscard]] bool NewTempFolder(const std::string& folder, const std::string& prefix, std::string& name);

// The process's current folder.
std::string CurrentFolder();

// The full file name of the running program.
std::string ProgramFileName();

} // namespace os
