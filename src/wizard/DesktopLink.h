#pragma once

#include <string>

// Shortcuts on the user's desktop through the shell's link object. Failures come back as false
// or "", never as exceptions. Texts are cp1251.

// Saves a shortcut to Target in LinkFile; it opens the target with SW_SHOW.
bool CreateShellLink(const std::string& Target, const std::string& WorkingFolder,
                     const std::wstring& LinkFile, const std::string& Arguments,
                     const std::string& Description);

// The desktop folder with a trailing backslash; "" and Failed set when it cannot be found.
std::string DesktopFolder(bool& Failed);
std::string DesktopFolder();
// A legacy desktop folder in the Windows folder.
std::string WindowsDesktopFolder(bool& Failed);
// The desktop folder as the shell knows it.
std::string ShellDesktopFolder(bool& Failed);

// Makes (or replaces) the desktop shortcut Name + ".lnk" to Target, described by its name.
bool CreateDesktopLink(const std::string& Target, const std::string& Name, const std::string& WorkingFolder);
// A shortcut Name + ".lnk" lies on the desktop, in any case of letters.
bool LinkExists(const std::string& Name);
// The target of the desktop shortcut Name, upper-cased; "" when there is none.
std::string LinkTarget(const std::string& Name);
