#pragma once

#include <cstdint>
#include <string>

// A file handle that closes itself. Names are cp1251 with '\' separators. Every call returns
// false on failure and leaves the reason in os::LastError().
namespace os {

enum class Access { Read, Write, ReadWrite };
enum class Share { None, Read, ReadWrite };
enum class Disposition {
    OpenExisting, // fails when missing
    CreateAlways, // creates or truncates
    CreateNew,    // fails when present
    OpenAlways    // opens or creates, keeping the content
};
enum class SeekFrom { Begin, Current, End };

// 100-ns intervals since 1601-01-01 UTC, as Windows keeps file times.
struct FileTimes {
    uint64_t Creation = 0;
    uint64_t LastAccess = 0;
    uint64_t LastWrite = 0;
};

class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    [[nodiscard]] bool Open(const std::string& name, Access access, Share share, Disposition disposition);
    bool IsOpen() const;
    [[nodiscard]] bool Close();

    // Read may return fewer bytes than asked only at the end of the file.
    [[nodiscard]] bool Read(void* buffer, uint32_t size, uint32_t& done);
    // Write fails (kErrorDiskFull) rather than reporting a short write as success.
    [[nodiscard]] bool Write(const void* buffer, uint32_t size);
    [[nodiscard]] bool Seek(int64_t offset, SeekFrom from, int64_t* position = nullptr);
    [[nodiscard]] bool Size(int64_t& size);
    // Cuts the file at the current position.
    [[nodiscard]] bool Truncate();
    [[nodiscard]] bool Flush();
    [[nodiscard]] bool GetTimes(FileTimes& times);
    [[nodiscard]] bool SetTimes(const FileTimes& times);

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace os
