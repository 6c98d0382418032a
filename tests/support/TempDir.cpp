/*
 * Gives tests scratch folders and whole-file reading and writing. Failing to create, read or write
 * throws std::runtime_error, but removal passes over what it cannot delete, which suits the
 * destructor that calls it.
 */
#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "os/File.h"
#include "os/FileSystem.h"

TempDir::TempDir() {
    // The counter is shared by all instances, so two folders made at the same clock reading still
    // get different names.
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // A refused name is followed by one with the next counter value; 100 refusals end in the
    // exception.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate =
            os::TempFolder() + "zoltest_" + std::to_string(stamp) + "_" + std::to_string(counter++);
        if (os::MakeFolder(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    RemoveTree(path_);
}

void RemoveTree(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    if (!os::ListDirectory(folder, entries)) return;
    // Contents go first, because a folder has to be empty before it can be removed.
    for (const os::DirEntry& e : entries) {
        std::string full = folder + "\\" + e.Name;
        if (e.IsDirectory)
            RemoveTree(full);
        else
            os::DiscardFile(full);
    }
    // What cannot be removed stays: the test that still holds it checks for that itself.
    static_cast<void>(os::RemoveFolder(folder));
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    os::File f;
    if (!f.Open(name, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
        !f.Write(bytes.data(), static_cast<uint32_t>(bytes.size())))
        throw std::runtime_error("cannot write " + name);
}

std::string ReadBytes(const std::string& name) {
    os::File f;
    int64_t size = 0;
    if (!f.Open(name, os::Access::Read, os::Share::ReadWrite, os::Disposition::OpenExisting) || !f.Size(size))
        throw std::runtime_error("cannot read " + name);
    std::string bytes(static_cast<size_t>(size), '\0');
    uint32_t got = 0;
    if (size > 0 && !f.Read(bytes.data(), static_cast<uint32_t>(size), got))
        throw std::runtime_error("read " + name);
    // Keeps only the bytes really read; for an empty file got stays 0.
    bytes.resize(got);
    return bytes;
}
