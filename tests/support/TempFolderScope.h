#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Points the process's temporary folder (TMPDIR, or TMP and TEMP on Windows) at folder for its
// lifetime, so that a test sees every temporary file that code makes.
class TempFolderScope {
public:
    explicit TempFolderScope(const std::string& folder);
    ~TempFolderScope();
    TempFolderScope(const TempFolderScope&) = delete;
    TempFolderScope& operator=(const TempFolderScope&) = delete;

private:
    // Each variable with its value before (none when it was not set).
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};
