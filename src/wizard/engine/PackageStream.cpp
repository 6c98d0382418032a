#include "wizard/engine/PackageStream.h"

#include <zlib.h>

#include "recfile/Checksums.h"
#include "rtl/ErrorProtocol.h"
#include "wizard/engine/PackageFormat.h"

namespace {

constexpr uint32_t kInputChunk = 65536;

class Inflater {
public:
    Inflater() {
        if (inflateInit(&stream_) != Z_OK) RaiseErrorByNumber("Недостатньо пам'яті для розпакування", 0);
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream* operator->() { return &stream_; }
    z_stream* get() { return &stream_; }

private:
    z_stream stream_{};
};

uint32_t ReadSome(os::File& file, const std::string& name, uint8_t* buffer, uint32_t size) {
    uint32_t got = 0;
    if (!file.Read(buffer, size, got)) RaiseWinError(name);
    return got;
}

} // namespace

void RaiseDamaged(const std::string& name, const std::string& detail) {
    RaiseErrorByNumber("Стиснені дані файлу " + name + " пошкоджено" + detail, 0);
}

PackageStreamResult ReadPackageStream(os::File& packed, const std::string& name, os::File* unpacked,
                                      const std::string& unpackedName, InstallProgress& progress) {
    PackageStreamResult result;
    int64_t size = 0;
    if (!packed.Size(size) || !packed.Seek(0, os::SeekFrom::Begin)) RaiseWinError(name);
    std::vector<uint8_t> block(kPackageBlockSize, 0);
    progress.SetStepRange(size);
    progress.SetStepPosition(0);
    progress.SetStatus("");

    // Pass 1: the compressed stream as stored.
    while (ReadSome(packed, name, block.data(), kPackageBlockSize) > 0)
        KSum64Block(kPackageBlockSize, block.data(), result.Sums.PackedLo, result.Sums.PackedHi);
    if (!packed.Seek(0, os::SeekFrom::Begin)) RaiseWinError(name);

    // Pass 2: the inflated data, a full block per read unless the data ends.
    Inflater zs;
    std::vector<uint8_t> input(kInputChunk);
    int64_t consumed = 0;
    bool ended = false, exhausted = false;
    for (;;) {
        uint32_t n = 0;
        while (n < kPackageBlockSize && !ended && !exhausted) {
            if (zs->avail_in == 0) {
                uint32_t got = ReadSome(packed, name, input.data(), kInputChunk);
                consumed += got;
                if (got == 0) {
                    exhausted = true;
                    break;
                }
                zs->next_in = input.data();
                zs->avail_in = got;
            }
            zs->next_out = block.data() + n;
            zs->avail_out = kPackageBlockSize - n;
            int rc = inflate(zs.get(), Z_NO_FLUSH);
            n = kPackageBlockSize - zs->avail_out;
            if (rc == Z_STREAM_END)
                ended = true;
            else if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs->avail_in == 0))
                RaiseDamaged(name, zs->msg ? " (" + std::string(zs->msg) + ")" : "");
        }
        if (n == 0) break;
        KSum64Block(kPackageBlockSize, block.data(), result.Sums.UnpackedLo, result.Sums.UnpackedHi);
        if (unpacked && !unpacked->Write(block.data(), n)) RaiseWinError(unpackedName);
        progress.SetStepPosition(consumed);
    }
    result.Complete = ended;
    return result;
}
