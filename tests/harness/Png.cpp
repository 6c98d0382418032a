/*
 * Turns an RGB picture into PNG bytes in memory and can store them on disk. The pixels are laid
 * out as filter-prefixed rows, compressed into one zlib stream and wrapped in chunks that each
 * carry their own length and checksum. Saving encodes first, so a picture that is refused leaves
 * no folder or file behind.
 */
#include "Png.h"

#include <zlib.h>

#include "Process.h"
#include "os/File.h"
#include "os/FileSystem.h"

namespace driver {

namespace {

// Most significant byte first, as PNG stores its numbers: 258 becomes 00 00 01 02.
void PutBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Length, type, data and the CRC-32 of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum below also covers the four type bytes.
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                    static_cast<uInt>(body.size()))));
}

} // namespace

std::string EncodePng(const Image& image) {
    // The cast widens the product before it is compared: 3x2 pixels need exactly 18 bytes.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgb.size() != static_cast<size_t>(image.Width) * image.Height * 3)
        Fail("a picture of " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
             " pixels with " + std::to_string(image.Rgb.size()) + " bytes cannot be encoded");
    // Each row starts with its filter type, 0 (none).
    size_t rowBytes = static_cast<size_t>(image.Width) * 3;
    std::string raw;
    raw.reserve((rowBytes + 1) * image.Height);
    for (int y = 0; y < image.Height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&image.Rgb[y * rowBytes]), rowBytes);
    }
    // compressBound gives the worst case; compress2 then overwrites packedSize with the length
    // really used, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        Fail("compressing a picture for PNG failed");
    packed.resize(packedSize);

    std::string header;
    PutBigEndian32(header, static_cast<uint32_t>(image.Width));
    PutBigEndian32(header, static_cast<uint32_t>(image.Height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filters, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", std::string());
    return png;
}

void SavePng(const Image& image, const std::string& path) {
    std::string bytes = EncodePng(image);
    size_t slash = path.rfind('\\');
    // A bare file name has no folder part, so nothing is created for it.
    if (slash != std::string::npos && !os::ForceDirectories(path.substr(0, slash)))
        FailWin("creating the folder of " + path);
    os::File file;
    if (!file.Open(path, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
        !file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) || !file.Close())
        FailWin("writing " + path);
}

std::string OutFolder() {
    return ProgramFolder() + "\\out";
}

} // namespace driver
