#include "wizard/engine/PackageStream.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <zlib.h>

#include "rtl/ErrorProtocol.h"
#include "util/Checksums.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/QueuedFileWriter.h"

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

// Runs work, which gives writer its bytes, and waits until they are written. The bytes go out in
// the order they were produced, so a write that failed comes before any error the work raised
// after it, as if every write had been made at once: the wait raises first, which no cleanup in a
// destructor could.
template <typename Work>
void WrittenThrough(QueuedFileWriter* writer, Work work) {
    std::exception_ptr workError;
    try {
        work();
    } catch (...) {
        workError = std::current_exception();
    }
    if (writer) writer->Finish();
    if (workError) std::rethrow_exception(workError);
}

// The copy is over however it ends, so that its reader never waits for it in vain.
class EndedAtExit {
public:
    explicit EndedAtExit(CopiedBytes& copied) : copied_(copied) {}
    ~EndedAtExit() { copied_.End(); }
    EndedAtExit(const EndedAtExit&) = delete;
    EndedAtExit& operator=(const EndedAtExit&) = delete;

private:
    CopiedBytes& copied_;
};

} // namespace

void RaiseDamaged(const std::string& name, const std::string& detail) {
    RaiseErrorByNumber("Стиснені дані файлу " + name + " пошкоджено" + detail, 0);
}

PackageBlock::PackageBlock() : bytes_(kPackageBlockSize, 0) {}

void SumPackedStream(os::File& packed, const std::string& name, PackageBlock& block, PackageSums& sums) {
    if (!packed.Seek(0, os::SeekFrom::Begin)) RaiseWinError(name);
    while (ReadSome(packed, name, block.Data(), kPackageBlockSize) > 0)
        KSum64Block(kPackageBlockSize, block.Data(), sums.PackedLo, sums.PackedHi);
}

// The block buffer is filled and written in small pieces, each written while it is still in the
// processor's cache, and summed as a whole block by the rule once it is full or the stream ends.
void CopyPackedStream(os::File& from, const std::string& fromName, int64_t size, os::File& to,
                      const std::string& toName, PackageBlock& block, PackageSums& sums,
                      CopiedBytes& copied) {
    EndedAtExit ending(copied);
    int64_t left = size;
    while (left > 0) {
        uint32_t n = 0;
        while (n < kPackageBlockSize && left > 0) {
            auto want = static_cast<uint32_t>(std::min<int64_t>({left, kInputChunk, kPackageBlockSize - n}));
            uint32_t got = ReadSome(from, fromName, block.Data() + n, want);
            left = got == 0 ? 0 : left - got;
            // Read whole: a change to it from now on changes nothing; a read-only file closes clean.
            if (left == 0) static_cast<void>(from.Close());
            if (got == 0) break;
            if (!to.Write(block.Data() + n, got)) RaiseWinError(toName);
            copied.Add(got);
            n += got;
        }
        if (n == 0) break;
        KSum64Block(kPackageBlockSize, block.Data(), sums.PackedLo, sums.PackedHi);
    }
    static_cast<void>(from.Close()); // read only: nothing of it is lost
}

InflatedStream InflatePackedStream(os::File& packed, const std::string& name, int64_t size,
                                   CopiedBytes* growing, os::File* unpacked, const std::string& unpackedName,
                                   PackageBlock& block, PackageSums& sums, InstallProgress& progress) {
    if (!packed.Seek(0, os::SeekFrom::Begin)) RaiseWinError(name);
    progress.SetStepRange(size);
    progress.SetStepPosition(0);
    progress.SetStatus("");

    std::optional<QueuedFileWriter> writer;
    if (unpacked) writer.emplace(*unpacked, unpackedName);
    QueuedFileWriter* out = writer ? &*writer : nullptr;
    InflatedStream result;
    WrittenThrough(out, [&] {
        Inflater zs;
        std::vector<uint8_t> input(kInputChunk);
        int64_t consumed = 0, there = growing ? 0 : size;
        bool exhausted = false;
        for (;;) {
            uint32_t n = 0;
            while (n < kPackageBlockSize && !result.Complete && !exhausted) {
                if (zs->avail_in == 0) {
                    if (growing && consumed == there) there = std::min(size, growing->WaitBeyond(consumed));
                    auto want = static_cast<uint32_t>(std::min<int64_t>(kInputChunk, there - consumed));
                    uint32_t got = want > 0 ? ReadSome(packed, name, input.data(), want) : 0;
                    consumed += got;
                    if (got == 0) {
                        exhausted = true;
                        break;
                    }
                    zs->next_in = input.data();
                    zs->avail_in = got;
                }
                // Inflated in small pieces, each handed to the writer while it is still in the
                // processor's cache.
                uint32_t room = std::min(kInputChunk, kPackageBlockSize - n);
                zs->next_out = block.Data() + n;
                zs->avail_out = room;
                int rc = inflate(zs.get(), Z_NO_FLUSH);
                uint32_t got = room - zs->avail_out;
                if (out && got > 0) out->Write(block.Data() + n, got);
                n += got;
                if (rc == Z_STREAM_END)
                    result.Complete = true;
                else if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs->avail_in == 0))
                    RaiseDamaged(name, zs->msg ? " (" + std::string(zs->msg) + ")" : "");
            }
            if (n == 0) break;
            result.Size += n;
            KSum64Block(kPackageBlockSize, block.Data(), sums.UnpackedLo, sums.UnpackedHi);
            progress.SetStepPosition(consumed);
            progress.ProcessMessages(); // the bar moves on the screen while the package is unpacked
        }
    });
    return result;
}

PackageStreamResult ReadPackageStream(os::File& packed, const std::string& name, os::File* unpacked,
                                      const std::string& unpackedName, InstallProgress& progress) {
    PackageStreamResult result;
    PackageBlock block;
    int64_t size = 0;
    if (!packed.Size(size)) RaiseWinError(name);
    SumPackedStream(packed, name, block, result.Sums);
    result.Complete =
        InflatePackedStream(packed, name, size, nullptr, unpacked, unpackedName, block, result.Sums, progress)
            .Complete;
    return result;
}
