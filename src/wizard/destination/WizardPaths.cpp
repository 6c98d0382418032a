/*
 * Prepares folders for plain concatenation; an empty path stays empty, not a root.
 */
#include "wizard/destination/WizardPaths.h"

std::string AddBackslash(const std::string& Path) {
    return Path.empty() || Path.back() == '\\' ? Path : Path + '\\';
}

std::wstring AddBackslashW(const std::wstring& Path) {
    return Path.empty() || Path.back() == L'\\' ? Path : Path + L'\\';
}
