/*
 * Turns file contents into the bytes of a package: contents become streams of records, the streams
 * become one compound file with a table of offsets and lengths, and that is deflated and followed
 * by a trailer of sums and counts. Builder gathers streams and directory entries by section and
 * fixes the final numbering only when Compound or Bytes is called. WithLink, WithLength and
 * PackageOver work on finished bytes, so a test can damage one stage and still get a trailer whose
 * sums match.
 */
#include "PackageFixture.h"

#include <algorithm>
#include <cstdio>
#include <zlib.h>

#include "BoibBuilder.h"
#include "support/RawRecordWriter.h"
#include "support/TempDir.h"
#include "util/Checksums.h"

namespace fixture {

// Every content record carries a leading 0x01 byte on top of its chunk: 7000 bytes at chunk 3000
// give records of 3001, 3001 and 1001 bytes. Empty content gives only the first record and the
// closing type-0 one. chunk must not be zero, or the loop would not advance.
Stream FileStream(const std::string& content, size_t chunk) {
    Stream s{{1, "file"}};
    for (size_t at = 0; at < content.size(); at += chunk)
        s.push_back({2, "\x01" + content.substr(at, chunk)});
    s.push_back({0, "eof"});
    return s;
}

Stream DirectoryStream(const std::vector<std::string>& entries) {
    Stream s;
    for (const std::string& e : entries) s.push_back({0, "\x01\x02" + e});
    return s;
}

std::string CompoundBytes(const std::vector<Stream>& logicalFiles) {
    RawRecordWriter w;
    auto count = static_cast<uint32_t>(logicalFiles.size());
    w.CompoundHeader(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The offset is known only once the earlier streams are written, so the table entry is
        // filled in afterwards; its length includes what End appends.
        uint32_t start = w.Size();
        for (const Rec& r : logicalFiles[i]) w.Record(r.Type, -1, r.Data);
        w.End();
        w.SetEntry(i, start, w.Size() - start);
    }
    w.EndHere();
    return w.Bytes();
}

namespace {

uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down to read a little-endian word; the cast keeps bytes above
    // 0x7F from sign-extending over the others.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// Where the second record of logical file logFile lies.
uint32_t SecondRecord(const std::string& compound, int logFile) {
    // The table starts at byte 8 with 8 bytes per logical file, offset first, so file 2's entry is
    // at 24. A record header is 7 bytes: type, four of link, two of length. After a first record
    // holding "file", the second lies at first + 11.
    const uint32_t first = U32At(compound, 8 + 8 * static_cast<size_t>(logFile));
    return first + 7 +
           (static_cast<uint8_t>(compound[first + 5]) | static_cast<uint8_t>(compound[first + 6]) << 8);
}

} // namespace

std::string WithLink(const std::string& compound, int logFile, int32_t link, int32_t* set) {
    std::string patched = compound;
    const uint32_t second = SecondRecord(compound, logFile);
    // The record's own offset as its link makes the loop. Since any negative value means this, -1
    // itself cannot be written here.
    if (link < 0) link = static_cast<int32_t>(second);
    for (int i = 0; i < 4; ++i) patched[second + 1 + i] = static_cast<char>(link >> (8 * i));
    if (set) *set = link;
    return patched;
}

std::string WithLength(const std::string& compound, int logFile, uint16_t length) {
    std::string patched = compound;
    const uint32_t second = SecondRecord(compound, logFile);
    // Only the length field changes and no data moves, so a large value makes the record claim
    // bytes that belong to what follows it or lie past the end.
    patched[second + 5] = static_cast<char>(length & 0xFF);
    patched[second + 6] = static_cast<char>(length >> 8);
    return patched;
}

std::string SharedStreamCompound(int sharing, int records, const std::vector<std::string>& entries) {
    RawRecordWriter w;
    w.CompoundHeader(static_cast<uint32_t>(2 + sharing));
    w.SetEntry(0, w.End(), 8);
    const uint32_t directory = w.Size();
    for (const std::string& e : entries) w.Record(0, -1, "\x01\x02" + e);
    w.End();
    w.SetEntry(1, directory, w.Size() - directory);
    const uint32_t stream = w.Size();
    w.Record(1, -1, "file");
    for (int i = 1; i < records; ++i) w.Record(2, -1, "\x01r");
    w.End();
    // The stream is written once and each entry repeats its offset and length, so more sharing
    // lengthens the table but adds no records.
    for (int i = 0; i < sharing; ++i) w.SetEntry(static_cast<uint32_t>(2 + i), stream, w.Size() - stream);
    w.EndHere();
    return w.Bytes();
}

std::string Deflate(const std::string& data, int level) {
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    // size goes in as the capacity and comes back as the length actually used, hence the resize.
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), level);
    out.resize(size);
    return out;
}

PackageSums ReferenceSums(const std::string& packed, const std::string& unpacked) {
    // Both sums share this buffer, so packed must be summed before unpacked. A short block
    // overwrites only its first n bytes, yet the whole block is summed: with 100 packed and 40
    // unpacked bytes, the second sum covers the 40, then packed bytes 40 to 99, then zeros.
    std::vector<uint8_t> buffer(kPackageBlockSize, 0);
    PackageSums s;
    auto sum = [&](const std::string& data, uint32_t& lo, uint32_t& hi) {
        for (size_t at = 0; at < data.size(); at += kPackageBlockSize) {
            size_t n = std::min<size_t>(kPackageBlockSize, data.size() - at);
            std::copy(data.begin() + at, data.begin() + at + n, buffer.begin());
            KSum64(buffer.data(), kPackageBlockSize, lo, hi);
        }
    };
    sum(packed, s.PackedLo, s.PackedHi);
    sum(unpacked, s.UnpackedLo, s.UnpackedHi);
    return s;
}

std::string FlushedDeflate(const std::string& data, size_t piece) {
    z_stream zs{};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    // Each flush adds bytes that compressBound does not allow for, so every piece gets 16 more.
    // piece must not be zero.
    std::string out(compressBound(data.size()) + (data.size() / piece + 1) * 16, '\0');
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    for (size_t at = 0;;) {
        size_t n = std::min(piece, data.size() - at);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        zs.avail_in = static_cast<uInt>(n);
        at += n;
        // Data that is an exact multiple of piece finishes with its last full piece, and empty
        // data finishes in a single pass.
        const bool last = at == data.size();
        deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (last) break;
    }
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string Package(const std::string& compound, uint32_t logFiles0, uint32_t logFiles1, uint32_t fileCount) {
    return PackageOver(Deflate(compound), compound, logFiles0, logFiles1, fileCount);
}

std::string PackageOver(const std::string& packed, const std::string& compound, uint32_t logFiles0,
                        uint32_t logFiles1, uint32_t fileCount) {
    PackageSums sums = ReferenceSums(packed, compound);
    TInsTrailer t;
    t.SumUnpackedLo = sums.UnpackedLo;
    t.SumUnpackedHi = sums.UnpackedHi;
    t.SumPackedLo = sums.PackedLo;
    t.SumPackedHi = sums.PackedHi;
    t.LogFiles0 = logFiles0;
    t.LogFiles1 = logFiles1;
    t.FileCount = fileCount;
    uint8_t trailer[kTrailerSize];
    WriteTrailer(t, trailer);
    // The explicit length is needed because the trailer may contain zero bytes.
    return packed + std::string(reinterpret_cast<char*>(trailer), kTrailerSize);
}

Builder& Builder::WithReferenceFiles() {
    AddReferenceFiles("config cfg.zol", "user data");
    return *this;
}

Builder& Builder::WithSettingsFiles(const std::string& cfg, const std::string& userNsi) {
    AddReferenceFiles(cfg, userNsi);
    Add(0, 1, "boib.zol", BoibBytes());
    return *this;
}

void Builder::AddReferenceFiles(const std::string& cfg, const std::string& userNsi) {
    for (const char* name : {"1.bs", "2.bs", "3.bs", "4.bs", "1.br", "2.br", "3.br", "1.bm", "2.bm", "3.bm",
                             "1.bg", "2.bg", "3.bg"})
        Add(1, 8, name, std::string("list ") + name);
    Add(1, 9, "user.nsi", userNsi);
    Add(0, 1, "cfg.zol", cfg);
    for (const char* name : {"klsstd.zol", "klsuse.zol"}) Add(0, 1, name, std::string("config ") + name);
}

Builder& Builder::Add(int section, int folder, const std::string& name, const std::string& content) {
    int n = Raw(section, FileStream(content));
    entries_[section].push_back({name, n, folder});
    // Raw and Entry leave this count alone, so files made through them are not in the trailer's
    // FileCount.
    ++fileCount_;
    return *this;
}

Builder& Builder::Entry(int section, const std::string& text) {
    entries_[section].push_back({text});
    return *this;
}

int Builder::Raw(int section, const Stream& stream) {
    files_[section].push_back(stream);
    // The size after the push is the number, because logical file 0 of a section is its directory.
    return static_cast<int>(files_[section].size());
}

// Section 1's logical files are numbered after all of section 0's.
std::vector<std::string> Builder::Entries(int section) const {
    std::vector<std::string> texts;
    for (const EntrySpec& e : entries_[section]) {
        if (e.LogFile < 0) {
            texts.push_back(e.Text);
            continue;
        }
        // With four files in section 0, LogFiles(0) is 5, so file 2 of section 1 becomes 7.
        // Working this out late lets Add calls for the two sections come in any order.
        int logFile = section == 0 ? e.LogFile : static_cast<int>(LogFiles(0)) + e.LogFile;
        char prefix[16];
        // Logical file 7 in folder 8 gives "0708". The number must stay below 100 to keep the
        // prefix at four digits.
        std::snprintf(prefix, sizeof prefix, "%02d%02d", logFile, e.Folder);
        texts.push_back(prefix + e.Text);
    }
    return texts;
}

std::string Builder::Compound() const {
    std::vector<Stream> all{DirectoryStream(Entries(0))};
    all.insert(all.end(), files_[0].begin(), files_[0].end());
    all.push_back(DirectoryStream(Entries(1)));
    all.insert(all.end(), files_[1].begin(), files_[1].end());
    return CompoundBytes(all);
}

std::string Builder::Bytes() const {
    return Package(Compound(), LogFiles(0), LogFiles(1), fileCount_);
}

std::string CfgBytes(const std::string& block, const std::vector<std::string>& strings) {
    std::string bytes = block;
    // Pads a short block with zeros and cuts a long one.
    bytes.resize(1492, '\0');
    // Ten strings are written whatever is passed: missing ones as a zero length, those past the
    // tenth dropped.
    for (size_t i = 0; i < 10; ++i) {
        const std::string text = i < strings.size() ? strings[i] : std::string();
        bytes += static_cast<char>(text.size() & 0xFF);
        bytes += static_cast<char>(text.size() >> 8);
        bytes += text;
    }
    return bytes;
}

std::string UserNsiRecord(int logicalFile) {
    return logicalFile % 8 == 0 ? "Норма " + std::to_string(logicalFile) : "";
}

std::string UserNsiBytes(int logicalFiles) {
    std::vector<Stream> files(static_cast<size_t>(logicalFiles));
    // Files without a record text keep an empty stream but still take a table entry, so the
    // numbering has no gaps.
    for (int i = 0; i < logicalFiles; ++i)
        if (!UserNsiRecord(i).empty()) files[static_cast<size_t>(i)].push_back({3, UserNsiRecord(i)});
    return CompoundBytes(files);
}

std::string BoibBytes() {
    TempDir dir;
    MakeBoibFile(dir / "boib.zol");
    return ReadBytes(dir / "boib.zol");
}

} // namespace fixture
