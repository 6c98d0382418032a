// The integrity check of a compound file: what the object holds in memory against the disk (the
// header, the directory, the open block), every logical file followed to its end record as the
// readers follow it, its stored size compared with the bytes of its live records, and every record
// passed held by one chain only. It reads the file and changes nothing.
#include <string>
#include <unordered_map>
#include <vector>

#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"

std::vector<std::string> WFile::CheckIntegrity() {
    if (!compound) RaiseNotCompound();
    std::vector<std::string> found;
    CompareWithDisk(found);
    const uint32_t fileSize = static_cast<uint32_t>(file->Size());
    if (hdr.end > fileSize)
        found.push_back("Для файла " + name + " конец данных " + OffsetText(static_cast<int>(hdr.end)) +
                        " лежит за концом файла");
    // The logical file that passed each record first.
    std::unordered_map<uint32_t, int> chainOf;
    for (uint32_t n = 0; n < hdr.count; ++n) {
        const std::string where = "Для файла " + name + " логический файл " + std::to_string(n) + ": ";
        uint32_t pos = dir[n].offset;
        uint64_t bytes = 0;
        std::string fault;
        for (;;) {
            const auto [at, first] = chainOf.emplace(pos, static_cast<int>(n));
            if (!first) {
                fault = at->second == static_cast<int>(n)
                            ? "цикл ссылок на записи " + OffsetText(static_cast<int>(pos))
                            : "запись " + OffsetText(static_cast<int>(pos)) + " входит и в логический файл " +
                                  std::to_string(at->second);
                break;
            }
            uint8_t header[RecHeaderSize];
            if (uint64_t{pos} + RecHeaderSize > hdr.end) {
                fault = "запись " + OffsetText(static_cast<int>(pos)) + " за концом данных";
                break;
            }
            if (ReadBytesAt(static_cast<int>(pos), header, RecHeaderSize) != RecHeaderSize) {
                fault = "запись " + OffsetText(static_cast<int>(pos)) + " за концом файла";
                break;
            }
            WRec rec(1);
            DecodeRecHeader(header, rec);
            const uint32_t size = RecHeaderSize + rec.len;
            if (uint64_t{pos} + size > hdr.end) {
                fault = "запись " + OffsetText(static_cast<int>(pos)) + " выходит за конец данных";
                break;
            }
            const bool live = rec.type >= 0;
            if (live) bytes += size;
            // As the readers do: a record they step over is passed whatever its link, a deleted one
            // followed by its link when it has one.
            const bool steppedOver = rec.len == 0 || rec.len > MaxRecLen;
            if (live && !steppedOver && rec.len == 1 &&
                ReadBytesAt(static_cast<int>(pos) + RecHeaderSize, rec.data.data(), 1) == 1 &&
                IsEndRecord(rec))
                break;
            pos = steppedOver || rec.link == NextFollows ? pos + size : static_cast<uint32_t>(rec.link);
        }
        if (!fault.empty())
            found.push_back(where + fault);
        else if (bytes != dir[n].size)
            found.push_back(where + "размер " + std::to_string(dir[n].size) + ", а записи занимают " +
                            std::to_string(bytes));
    }
    return found;
}

void WFile::CompareWithDisk(std::vector<std::string>& found) {
    const std::string who = "Для файла " + name;
    std::vector<uint8_t> disk(8 + size_t{hdr.count} * 8);
    if (ReadBytesAt(0, disk.data(), static_cast<int>(disk.size())) != static_cast<int>(disk.size())) {
        found.push_back(who + " каталог на диске оборван");
        return;
    }
    const uint32_t end = GetU32(disk.data());
    if (end != hdr.end)
        found.push_back(who + " конец данных в памяти " + OffsetText(static_cast<int>(hdr.end)) +
                        ", на диске " + OffsetText(static_cast<int>(end)));
    if (GetU32(disk.data() + 4) != hdr.count)
        found.push_back(who + " число логических файлов в памяти " + std::to_string(hdr.count) +
                        ", на диске " + std::to_string(GetU32(disk.data() + 4)));
    for (uint32_t n = 0; n < hdr.count; ++n) {
        const uint32_t offset = GetU32(&disk[8 + size_t{n} * 8]);
        const uint32_t size = GetU32(&disk[12 + size_t{n} * 8]);
        if (offset != dir[n].offset || size != dir[n].size)
            found.push_back(who + " логический файл " + std::to_string(n) + ": в памяти начало " +
                            OffsetText(static_cast<int>(dir[n].offset)) + " и размер " +
                            std::to_string(dir[n].size) + ", на диске начало " +
                            OffsetText(static_cast<int>(offset)) + " и размер " + std::to_string(size));
    }
    if (blockLogFile < 0) return;
    const std::string block = who + " блок записей логического файла " + std::to_string(blockLogFile);
    if (blockStart != hdr.end) {
        found.push_back(block + " начат по адресу " + OffsetText(static_cast<int>(blockStart)) +
                        ", а конец данных " + OffsetText(static_cast<int>(hdr.end)));
        return;
    }
    // The block's records follow each other behind the used data, each linking to the next.
    const uint64_t blockEnd = uint64_t{hdr.end} + static_cast<uint32_t>(blockSize);
    uint64_t pos = hdr.end;
    while (pos < blockEnd) {
        uint8_t header[RecHeaderSize];
        WRec rec(0);
        if (ReadBytesAt(static_cast<int>(pos), header, RecHeaderSize) != RecHeaderSize) {
            found.push_back(block + ": запись " + OffsetText(static_cast<int>(pos)) + " за концом файла");
            return;
        }
        DecodeRecHeader(header, rec);
        if (rec.type < 0 || rec.link != NextFollows || rec.len == 0 || rec.len > MaxRecLen) {
            found.push_back(block + ": запись " + OffsetText(static_cast<int>(pos)) + " не из блока");
            return;
        }
        pos += RecHeaderSize + rec.len;
    }
    if (pos != blockEnd || pos > static_cast<uint32_t>(FileSize()))
        found.push_back(block + " занимает " + std::to_string(blockSize) + " байт, а его записи " +
                        std::to_string(pos - hdr.end));
}
