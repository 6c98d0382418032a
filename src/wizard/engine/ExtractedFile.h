#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "os/File.h"

// A file being extracted from the package: created (an existing one deleted first), filled through a
// large buffer, and kept only when Close() succeeds. Destroyed without Close(), as when its data
// turns out damaged, it removes what it wrote, so that no partly written file remains.
class ExtractedFile {
public:
    // Raises the system's error for the file (through SFile) when it cannot be created.
    explicit ExtractedFile(const std::string& path);
    ~ExtractedFile();
    ExtractedFile(const ExtractedFile&) = delete;
    ExtractedFile& operator=(const ExtractedFile&) = delete;

    void Write(const char* data, uint32_t count);
    void Close();

private:
    void Flush();

    std::string name_;
    os::File handle_;
    std::unique_ptr<char[]> buffer_;
    uint32_t used_ = 0;
};
