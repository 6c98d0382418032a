#pragma once

#include <string>
#include <vector>

// What the folder lists (the folder-choice dialog's and the library's) show for their current
// folder, worked out from the path's text: the chain of the drive root, the ancestors and the folder itself,
// indents, the path of an entry, and the drive a new path lies on. Paths are cp1251 with "\" separators.

enum class EFolderEntry {
    Open,    // the drive root or an ancestor of the current folder
    Current, // the current folder
    Closed   // a sub-folder of the current folder
};

struct TFolderEntry {
    std::string Text;
    EFolderEntry Kind;
};

// The chain entries of Directory: C:\A\B gives C:\ and A (Open) and B (Current); a root such as
// C:\ gives only itself (Open).
std::vector<TFolderEntry> FolderChain(const std::string& Directory);

// The full path of the Open entry at Index of Directory's chain: 0 is the drive root; for C:\A\B\C
// entry 1 is C:\A and entry 2 is C:\A\B.
std::string AncestorPath(const std::string& Directory, int Index);

// The number of "\" in Path.
int CountBackslashes(const std::string& Path);

// The pixels an entry is indented by: 4 per level of the chain, sub-folders one level below the
// current folder.
int FolderEntryIndent(const std::string& Directory, int Index, EFolderEntry Kind);

// The drive letter Path lies on: its own; for a path without a drive DirectoryDrive, the drive of
// the folder shown; for "[...]" CurrentDrive, the process's; 0 for a network path.
char PathDriveLetter(const std::string& Path, char CurrentDrive, char DirectoryDrive);

// The subfolders of a folder that a folder list shows: hidden and system ones left out, sorted
// without regard to case, each name once; none when the folder cannot be read.
std::vector<std::string> ReadSubfolders(const std::string& Folder);
