#pragma once

#include <functional>
#include <string>

// Parts of cp1251 paths with "\" separators, by text alone (nothing is looked up on disk).

// "C:" of "C:\A\B", "\\srv\data" of "\\srv\data\A"; "" for a path without a drive.
std::string ExtractFileDrive(const std::string& path);
// The path up to and including its last "\" or ":"; "" when it has none.
std::string ExtractFilePath(const std::string& path);
// What follows the last "\" or ":".
std::string ExtractFileName(const std::string& path);

// The path with its extension (from the last "." of its name on) replaced by ext, which brings its
// own "."; a name without one gets ext appended.
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// dir + name with one "\" between them: C:\ and A give C:\A, C:\A and B give C:\A\B.
std::string JoinPath(const std::string& dir, const std::string& name);

// The path shortened to fit maxWidth as textWidth measures it: leading folders give way to "...\"
// one by one (C:\...\Tools\App), then the drive, then the folders altogether, down to the name.
std::string MinimizeName(const std::string& path, const std::function<int(const std::string&)>& textWidth,
                         int maxWidth);
