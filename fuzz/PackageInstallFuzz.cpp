// Package bytes in, the setup's engine installing them into a fresh root: no crash, and nothing
// written outside the root and the work folder. Inputs: byte 0 chooses the form; with an even byte
// the rest after two counts is the unpacked compound file, wrapped into a package with sound
// checksums (so extraction is reached); with an odd byte the rest is the package as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PackageFixture.h"
#include "os/FileSystem.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

void CheckConfined(const std::string& folder, const std::string& root, const std::string& work) {
    std::vector<os::DirEntry> entries;
    // A folder that cannot be read holds nothing written outside.
    static_cast<void>(os::ListDirectory(folder, entries));
    for (const os::DirEntry& e : entries) {
        std::string full = folder + "\\" + e.Name;
        bool inside = full.rfind(root, 0) == 0 || full.rfind(work, 0) == 0;
        if (!inside) std::abort();
        if (e.IsDirectory) CheckConfined(full, root, work);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::string package = data[0] % 2 == 0 ? fixture::Package(rest, data[1], data[2], 0) : rest;
    TempDir dir;
    std::string work = dir.Path() + "\\work";
    std::string root = dir.Path() + "\\root";
    static_cast<void>(os::MakeFolder(work)); // writing the package into it fails without it
    WriteBytes(work + "\\zol5_3110.ins", package);
    SilentProgress quiet;
    try {
        PackageInstaller installer(work + "\\zol5_3110.ins", work + "\\", root, quiet);
        installer.Install();
    } catch (const Exception&) {
    }
    CheckConfined(dir.Path(), root, work);
    return 0;
}
