#pragma once

// The file a fuzz target keeps its input in: one per tag and process, removed at exit. Anything
// that stops it from storing the bytes is a fault of the machine, not a finding: it traps.
#include <cstddef>
#include <cstdint>
#include <string>

#include <unistd.h>

#include "os/File.h"
#include "os/FileSystem.h"

class FuzzFile {
public:
    explicit FuzzFile(const std::string& tag)
        : name_(os::TempFolder() + "fuzz_" + tag + "_" + std::to_string(::getpid()) + ".zol") {}
    ~FuzzFile() { os::DiscardFile(name_); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& Name() const { return name_; }

    const std::string& Store(const uint8_t* data, size_t size) const {
        os::File f;
        if (!f.Open(name_, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
            !f.Write(data, static_cast<uint32_t>(size)))
            __builtin_trap();
        return name_;
    }

    std::string Load() const {
        os::File f;
        int64_t size = 0;
        if (!f.Open(name_, os::Access::Read, os::Share::None, os::Disposition::OpenExisting) || !f.Size(size))
            __builtin_trap();
        std::string bytes(static_cast<size_t>(size), '\0');
        uint32_t done = 0;
        if (!f.Read(bytes.data(), static_cast<uint32_t>(size), done) || done != size) __builtin_trap();
        return bytes;
    }

private:
    std::string name_;
};
