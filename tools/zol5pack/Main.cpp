// zol5pack: builds, verifies, lists and extracts distribution packages with the setup's own engine.
#include <cstdio>
#include <string>
#include <vector>

#include "WorkPaths.h"
#include "Zol5Pack.h"
#include "os/Cp1251.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The tool's names use '\' as the system does; the host's own separator is shown and taken.
#ifdef _WIN32
constexpr char kHostSeparator = '\\';
bool StderrIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}
#else
constexpr char kHostSeparator = '/';
bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}
#endif

// Replaces every backslash in the line, not just those in paths, and does so in cp1251, where each
// character is one byte.
std::string HostText(std::string text) {
    for (char& c : text)
        if (c == '\\') c = kHostSeparator;
    return Cp1251ToUtf8(text);
}

// Changes nothing where the host's separator is already the backslash.
std::string ToolName(std::string arg) {
    for (char& c : arg)
        if (c == kHostSeparator) c = '\\';
    return arg;
}

int Main(const std::vector<std::string>& args) {
    // Comes before the command runs and can make work files.
    InstallInterruptCleanup();
    size_t shown = 0; // characters of the progress line on the terminal
    const auto clearProgress = [&shown] {
        if (shown == 0) return;
        // Blanks out the line and returns to its start: 12 shown characters are overwritten by 12
        // spaces.
        std::fprintf(stderr, "\r%s\r", std::string(shown, ' ').c_str());
        shown = 0;
    };
    Console console;
    console.Out = [&](const std::string& text) {
        // Without this the result would be printed on the end of the progress line.
        clearProgress();
        std::printf("%s\n", HostText(text).c_str());
        std::fflush(stdout);
    };
    console.Err = [&](const std::string& text) {
        clearProgress();
        std::fprintf(stderr, "%s\n", HostText(text).c_str());
    };
    // Otherwise Progress stays empty, which ConsoleProgress takes as a sign to show nothing.
    if (StderrIsTerminal())
        console.Progress = [&](const std::string& text) {
            clearProgress();
            const std::string line = HostText(text);
            std::fprintf(stderr, "%s", line.c_str());
            std::fflush(stderr);
            // Counts UTF-8 bytes, never fewer than the characters on screen. An empty text gives
            // 0, so nothing is left to wipe.
            shown = line.size();
        };
    return Zol5Pack(args, console);
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        args.push_back(
            ToolName(Utf16ToCp1251(std::u16string_view(reinterpret_cast<const char16_t*>(argv[i])))));
    return Main(args);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ToolName(Utf8ToCp1251(argv[i])));
    return Main(args);
}
#endif
