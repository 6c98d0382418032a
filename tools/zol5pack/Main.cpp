// zol5pack: builds, verifies, lists and extracts distribution packages with the setup's own engine.
#include <cstdio>
#include <string>
#include <vector>

#include "Zol5Pack.h"
#include "os/Cp1251.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int Main(const std::vector<std::string>& args) {
    return Zol5Pack(args, [](const std::string& text) { std::printf("%s\n", Cp1251ToUtf8(text).c_str()); });
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(argv[i]))));
    return Main(args);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToCp1251(argv[i]));
    return Main(args);
}
#endif
