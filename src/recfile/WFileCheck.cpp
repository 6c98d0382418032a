// The integrity check of a compound file: every logical file followed to its end record as the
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
