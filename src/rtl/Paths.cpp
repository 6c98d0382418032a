/*
 * Splits, joins and shortens path strings. MinimizeName builds on the others: it takes the path
 * apart into drive, folders and name, then has CutFirstFolder drop one folder at a time and
 * measures the text again after each cut.
 */
#include "rtl/Paths.h"

namespace {

// "\A\B\C\" becomes "\...\B\C\", then "\...\C\", then "\...\"; "\" becomes "".
void CutFirstFolder(std::string& dir) {
    if (dir == "\\") {
        dir.clear();
        return;
    }
    // Traced on "\...\B\C\": the leading "\" comes off, then the 4 characters "...\" left by an
    // earlier cut; of "B\C\" the B goes, giving "...\C\", and the "\" is put back.
    const bool lead = !dir.empty() && dir[0] == '\\';
    if (lead) dir.erase(0, 1);
    if (!dir.empty() && dir[0] == '.') dir.erase(0, 4);
    const size_t slash = dir.find('\\');
    dir = slash == std::string::npos ? std::string() : "...\\" + dir.substr(slash + 1);
    if (lead) dir.insert(0, "\\");
}

} // namespace

std::string ExtractFileDrive(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // \\server\share: up to the separator after the share name.
        const size_t server = path.find('\\', 2);
        // A server name with no share after it counts as the drive as a whole.
        if (server == std::string::npos) return path;
        const size_t share = path.find('\\', server + 1);
        return share == std::string::npos ? path : path.substr(0, share);
    }
    return {};
}

std::string ExtractFilePath(const std::string& path) {
    const size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string ExtractFileName(const std::string& path) {
    const size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    // Separators are part of the search so that a dot in a folder name is not taken for the
    // extension: in "C:\v1.2\App" the last hit is "\", so ext is appended.
    const size_t dot = path.find_last_of(".\\:/");
    const size_t end = dot != std::string::npos && path[dot] == '.' ? dot : path.size();
    return path.substr(0, end) + ext;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    return !dir.empty() && dir.back() == '\\' ? dir + name : dir + "\\" + name;
}

std::string MinimizeName(const std::string& path, const std::function<int(const std::string&)>& textWidth,
                         int maxWidth) {
    std::string result = path;
    std::string dir = ExtractFilePath(path);
    const std::string name = ExtractFileName(path);
    std::string drive;
    if (dir.size() >= 2 && dir[1] == ':') {
        drive = dir.substr(0, 2);
        dir.erase(0, 2);
    }
    // The width is tested before each cut, so a path that fits stays whole. "C:\A\B\App" passes
    // through "C:\...\B\App", "C:\...\App" and "...\App" to "App"; the bare name is returned even
    // when it is too wide.
    while (!dir.empty() || !drive.empty()) {
        if (textWidth(result) <= maxWidth) break;
        if (dir == "\\...\\") {
            drive.clear();
            dir = "...\\";
        } else if (dir.empty()) {
            drive.clear();
        } else {
            CutFirstFolder(dir);
        }
        result = drive + dir + name;
    }
    return result;
}
