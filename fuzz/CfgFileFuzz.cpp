// Reads arbitrary bytes as a settings file. The library's Exception is the only allowed failure;
// a record that reads must write and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "recfile/SettingsFile.h"
#include "rtl/Exception.h"

namespace {

bool Same(const s_Cfg& a, const s_Cfg& b) {
    return a.Block == b.Block && a.Strings == b.Strings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile input("cfg_in");
    static FuzzFile output("cfg_out");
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
