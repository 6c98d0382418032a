/*
 * Creates an empty temporary file, renames it to carry the wanted extension, and uses such a file
 * as a probe for asking the system which program opens that extension. A scope guard deletes the
 * file whenever an error cuts the work short.
 */
#include "recfile/TempFiles.h"

#include "os/FileSystem.h"
#include "os/Process.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Paths.h"

namespace {

// Removes a temporary file on every way out of the scope.
class TempFileGuard {
public:
    explicit TempFileGuard(std::string name) : name_(std::move(name)) {}
    ~TempFileGuard() {
        if (!name_.empty()) os::DiscardFile(name_);
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    // An empty name disarms the destructor, leaving the file to the caller.
    void Release() { name_.clear(); }

private:
    std::string name_;
};

} // namespace

void TempFileWithExt(const std::string& ext, std::string* result) {
    const std::string folder = os::TempFolder();
    std::string made;
    if (!os::NewTempFile(folder, "TMP", made))
        RaiseWinError("Не удалось создать временный файл в папке " + folder);
    // Armed before the rename, so that a failed move, which raises, still deletes the file just
    // made.
    TempFileGuard guard(made);
    const std::string named = ChangeFileExt(made, ext);
    if (named != made && !os::MoveFileTo(made, named, false))
        RaiseWinError("Не удалось переименовать временный файл " + made + " в " + named);
    guard.Release();
    *result = named;
}

void FindAssocExe(const std::string& ext, std::string* result) {
    std::string probe;
    TempFileWithExt(ext, &probe);
    // Never released: the probe goes whether or not a program is found.
    TempFileGuard guard(probe);
    std::string program;
    static_cast<void>(os::FindAssociatedProgram(probe, program)); // none leaves program empty
    *result = program;
}
