/*
 * Converts the settings record between memory and its flat byte form. Reading fills a zeroed
 * buffer of kCfgFileLimit bytes, decodes it into a local record and hands that over as the last
 * step, so an error on the way leaves the destination alone. Writing encodes CfgData completely
 * and stores it with a single write, under the same limit that reading uses.
 */
#include "recfile/SettingsFile.h"

#include <cstring>
#include <vector>

#include "recfile/Aliases.h"
#include "recfile/RecordCursor.h"
#include "recfile/SFile.h"
#include "rtl/ErrorProtocol.h"

namespace {

constexpr int kCountSize = 2;

[[noreturn]] void RaiseDamaged(const std::string& fileName) {
    RaiseErrorByNumber("Файл настроек " + fileName + " поврежден", 0);
}

// The record held by the zero-filled buffer a settings file was read into: what a short file lacks
// reads as zeros; a string reaching beyond the buffer is refused.
s_Cfg DecodeCfg(const char* data, int size, const std::string& fileName) {
    s_Cfg cfg;
    std::memcpy(cfg.Block.data(), data, s_Cfg::BlockSize);
    const char* cursor = data + s_Cfg::BlockSize;
    const char* end = data + size;
    for (std::string& s : cfg.Strings) {
        if (end - cursor < kCountSize) RaiseDamaged(fileName);
        const char* count = cursor;
        // The count is fetched through a copy of the cursor, because FetchCountedStr needs the
        // cursor still standing on it. With 10 bytes left, a count of 8 passes and 9 raises.
        if (end - cursor - kCountSize < FetchU16(&count)) RaiseDamaged(fileName);
        FetchCountedStr(&cursor, &s);
    }
    return cfg;
}

std::string EncodeCfg(const s_Cfg& cfg, const std::string& fileName) {
    std::string bytes(reinterpret_cast<const char*>(cfg.Block.data()), s_Cfg::BlockSize);
    for (int i = 0; i < s_Cfg::StringCount; ++i) {
        const std::string& s = cfg.Strings[static_cast<size_t>(i)];
        // Room for this string's count and bytes and for the counts of the strings after it.
        size_t counts = static_cast<size_t>(s_Cfg::StringCount - i) * kCountSize;
        // Earlier strings have left room for the remaining counts, so the unsigned subtraction
        // does not wrap. The limit also keeps each size within 16 bits.
        if (s.size() > static_cast<size_t>(kCfgFileLimit) - bytes.size() - counts)
            RaiseErrorByNumber("Строка " + std::to_string(i) + " настроек (" + std::to_string(s.size()) +
                                   " байт) не помещается в файл " + fileName,
                               0);
        // Low byte first: a size of 300 (0x012C) is stored as 2C 01.
        bytes += static_cast<char>(s.size() & 0xFF);
        bytes += static_cast<char>(s.size() >> 8);
        bytes += s;
    }
    return bytes;
}

} // namespace

void ReadCfgFile(const std::string& folder, s_Cfg* dest, const std::string& name) {
    std::string fileName = !folder.empty() ? folder + "cfg.zol" : !name.empty() ? name : "CFG#cfg.zol";
    SFile f(fileName, 1);
    std::vector<char> buffer(kCfgFileLimit, 0);
    f.Read(buffer.data(), kCfgFileLimit);
    f.Close();
    s_Cfg cfg = DecodeCfg(buffer.data(), kCfgFileLimit, f.Name());
    cfg.SetU8At(CfgOfs::ClearedOnRead, 0);
    cfg.SetMsgLang(0);
    *(dest != nullptr ? dest : &CfgData) = std::move(cfg);
}

void WriteCfgFile(const std::string& fileName) {
    SFile f(fileName, 3);
    // Encoding comes before the write, so a refused string leaves the file's content untouched.
    std::string bytes = EncodeCfg(CfgData, f.Name());
    f.Write(bytes.data(), static_cast<int>(bytes.size()));
    f.Close();
}

void SaveCfgDefault() {
    WriteCfgFile(ResolveAliasPath("CFG#cfg.zol"));
}
