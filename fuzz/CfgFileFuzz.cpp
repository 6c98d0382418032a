// Reads arbitrary bytes as a settings file. The library's Exception is the only allowed failure;
// a record that reads must write and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include <unistd.h>

#include "os/File.h"
#include "os/FileSystem.h"
#include "recfile/SettingsFile.h"
#include "rtl/Exception.h"

namespace {

class TempFile {
public:
    explicit TempFile(const char* tag)
        : name_(os::TempFolder() + "fuzz_cfg_" + tag + "_" + std::to_string(::getpid()) + ".zol") {}
    ~TempFile() { os::RemoveFile(name_); }
    const std::string& Store(const uint8_t* data, size_t size) {
        os::File f;
        if (!f.Open(name_, os::Access::Write, os::Share::None, os::Disposition::CreateAlways) ||
            !f.Write(data, static_cast<uint32_t>(size)))
            __builtin_trap();
        return name_;
    }

private:
    std::string name_;
};

bool Same(const s_Cfg& a, const s_Cfg& b) {
    return a.Block == b.Block && a.Strings == b.Strings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempFile input("in");
    static TempFile output("out");
    s_Cfg read;
    try {
        ReadCfgFile("", &read, input.Store(data, size));
    } catch (const Exception&) {
        return 0;
    }
    if (read.U8At(CfgOfs::ClearedOnRead) != 0 || read.MsgLang() != 0) __builtin_trap();
    CfgData = read;
    s_Cfg back;
    try {
        const std::string& name = output.Store(nullptr, 0);
        WriteCfgFile(name);
        ReadCfgFile("", &back, name);
    } catch (const Exception&) {
        __builtin_trap();
    }
    if (!Same(read, back)) __builtin_trap();
    return 0;
}
