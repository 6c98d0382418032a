#include "os/Error.h"
#include "os/FileSystem.h"

namespace os {

bool ForceDirectories(const std::string& name) {
    std::string path = name;
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    if (path.empty() || DirectoryExists(path)) return true;
    size_t cut = path.find_last_of("\\/");
    // A drive root ("C:") or the top of a relative path has no parent to make.
    if (cut != std::string::npos && cut > 0 && path[cut - 1] != ':' && !ForceDirectories(path.substr(0, cut)))
        return false;
    if (MakeFolder(path)) return true;
    return LastError() == kErrorAlreadyExists && DirectoryExists(path);
}

} // namespace os
