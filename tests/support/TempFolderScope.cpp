/*
 * Saves the process's temporary-folder variables, overwrites them and puts them back on
 * destruction. Nested scopes must end in reverse order, or an older value is lost.
 */
#include "support/TempFolderScope.h"

#include <cstdlib>

namespace {

#ifdef _WIN32
const char* const kVars[] = {"TMP", "TEMP"};
void Put(const char* name, const std::optional<std::string>& value) {
    // On Windows an empty value removes the variable, which restores an unset one.
    _putenv_s(name, value ? value->c_str() : "");
}
#else
const char* const kVars[] = {"TMPDIR"};
void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}
#endif

} // namespace

TempFolderScope::TempFolderScope(const std::string& folder) {
    for (const char* name : kVars) {
        const char* v = std::getenv(name);
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        Put(name, folder);
    }
}

TempFolderScope::~TempFolderScope() {
    for (const auto& [name, value] : saved_) Put(name, value);
}
