/*
 * Derives what a folder list shows from the text of a path: the chain of entries, their indents,
 * the path behind an entry and the drive letter. An entry's position in the FolderChain result is
 * the Index that AncestorPath and FolderEntryIndent expect. Only ReadSubfolders touches the disk.
 */
#include "controls/drivefolder/FolderChain.h"

#include <algorithm>

#include "os/FileSystem.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"

std::vector<TFolderEntry> FolderChain(const std::string& Directory) {
    std::vector<TFolderEntry> entries;
    const std::string root = ExtractFileDrive(Directory) + "\\";
    std::string rest;
    int level = 0;
    if (root.size() >= 2 && root[1] == ':') {
        entries.push_back({root, EFolderEntry::Open});
        // For C:\A\B this leaves A\B; the loop then takes A as an ancestor and the remaining B
        // becomes the current folder.
        rest = Directory.size() > root.size() ? Directory.substr(root.size()) : std::string();
        level = 1;
    } else {
        rest = Directory;
    }
    if (rest.empty()) return entries;
    if (rest.back() != '\\') {
        for (size_t slash = rest.find('\\'); slash != std::string::npos; slash = rest.find('\\')) {
            std::string part = rest.substr(0, slash);
            // A network path's first entry keeps its separator.
            if (level == 0) part += '\\';
            rest.erase(0, slash + 1);
            entries.push_back({part, EFolderEntry::Open});
            ++level;
        }
    }
    entries.push_back({rest, EFolderEntry::Current});
    return entries;
}

std::string AncestorPath(const std::string& Directory, int Index) {
    const std::string drive = ExtractFileDrive(Directory);
    if (Index == 0) return drive + "\\";
    const std::string s = Directory.substr(drive.size());
    int seen = 0;
    // The text after the drive starts with a separator, so entry Index ends before separator
    // number Index + 1. For C:\A\B\C and Index 1 that is the second one, which gives C:\A. An
    // Index past the last separator returns the whole path.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\\' && ++seen == Index + 1) return drive + s.substr(0, i);
    return drive + s;
}

int CountBackslashes(const std::string& Path) {
    return static_cast<int>(std::count(Path.begin(), Path.end(), '\\'));
}

int FolderEntryIndent(const std::string& Directory, int Index, EFolderEntry Kind) {
    // Index is not used for sub-folders. Under C:\A\B they get 6 + 4 * 2 = 14, while B itself,
    // entry 2, gets 10.
    if (Kind == EFolderEntry::Closed) return 6 + 4 * CountBackslashes(Directory);
    return Index * 4 + 2;
}

char PathDriveLetter(const std::string& Path, char CurrentDrive, char DirectoryDrive) {
    if (Path.size() >= 2 && Path.front() == '[' && Path.back() == ']') return CurrentDrive;
    const std::string drive = ExtractFileDrive(Path);
    if (drive.empty()) return DirectoryDrive;
    return drive.size() >= 2 && drive[1] == ':' ? drive[0] : '\0';
}

std::vector<std::string> ReadSubfolders(const std::string& Folder) {
    std::vector<os::DirEntry> entries;
    // A folder that cannot be read (wholly) shows the subfolders read before the failure.
    static_cast<void>(os::ListDirectory(Folder, entries));
    std::vector<std::string> names;
    for (const os::DirEntry& e : entries)
        if (e.IsDirectory && !e.Hidden) names.push_back(e.Name);
    auto less = [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; };
    auto same = [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) == 0; };
    // Sorting has to come first, as std::unique removes only neighbours. Both use the same
    // comparison, so names that differ only in case end up side by side and one of them remains.
    std::sort(names.begin(), names.end(), less);
    names.erase(std::unique(names.begin(), names.end(), same), names.end());
    return names;
}
