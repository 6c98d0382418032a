// zol5pack: builds, verifies, lists and extracts distribution packages with the setup's own engine.
#include <cstdio>
#include <string>
#include <vector>

#include "BoibBuilder.h"
#include "DemoTree.h"
#include "PackageBuilder.h"
#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "rtl/Exception.h"
#include "wizard/engine/PackageInstaller.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

void Print(const std::string& text) {
    std::printf("%s\n", Cp1251ToUtf8(text).c_str());
}

int Usage() {
    Print("usage: zol5pack build TREE PACKAGE     make a package from an installation tree\n"
          "       zol5pack verify PACKAGE         check both checksums\n"
          "       zol5pack list PACKAGE           print the files the package installs\n"
          "       zol5pack extract PACKAGE ROOT   install the package into ROOT\n"
          "       zol5pack demo TREE ZOL_EXE      lay out the demo installation tree\n"
          "       zol5pack boib FILE              make the shared file boib.zol");
    return 2;
}

// A fresh folder for the work files "tmp.ins" and "InsFl", removed with them at the end.
class WorkFolder {
public:
    WorkFolder() {
        for (int i = 0; path_.empty(); ++i) {
            std::string candidate = os::TempFolder() + "zol5pack_" + std::to_string(i);
            if (os::MakeFolder(candidate)) path_ = candidate + "\\";
        }
    }
    ~WorkFolder() {
        os::RemoveFile(path_ + "tmp.ins");
        os::RemoveFile(path_ + "InsFl");
        os::RemoveFolder(path_);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int Verified(PackageInstaller& installer) {
    if (installer.Verify()) return 0;
    for (const std::string& line : installer.ErrorLines()) Print(line);
    return 1;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "build") {
        BuildSummary s = BuildPackage(args[1], args[2]);
        Print(args[2] + ": " + std::to_string(s.Files) + " files in " + std::to_string(s.LogFiles0) + " + " +
              std::to_string(s.LogFiles1) + " logical files, " + std::to_string(s.UnpackedBytes) +
              " bytes packed into " + std::to_string(s.PackedBytes));
        return 0;
    }
    if (args.size() == 3 && args[0] == "demo") {
        MakeDemoTree(args[1], args[2]);
        Print(args[1] + ": demo installation tree made");
        return 0;
    }
    if (args.size() == 2 && args[0] == "boib") {
        MakeBoibFile(args[1]);
        Print(args[1] + ": shared file made");
        return 0;
    }
    SilentProgress quiet;
    WorkFolder work;
    if (args.size() == 2 && args[0] == "verify") {
        PackageInstaller installer(args[1], work.Path(), "", quiet);
        int rc = Verified(installer);
        if (rc == 0) Print(args[1] + ": both checksums match");
        return rc;
    }
    if (args.size() == 2 && args[0] == "list") {
        PackageInstaller installer(args[1], work.Path(), "", quiet);
        if (int rc = Verified(installer)) return rc;
        for (const auto& [section, e] : installer.ListEntries()) {
            std::string folder = EntryFolder("", section, e.Folder);
            Print(std::to_string(e.LogFile) + "\t" + (folder.empty() ? "" : folder.substr(1) + "\\") +
                  e.Name);
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == "extract") {
        PackageInstaller installer(args[1], work.Path(), args[2], quiet);
        if (!installer.Install()) {
            for (const std::string& line : installer.ErrorLines()) Print(line);
            return 1;
        }
        Print(args[1] + ": installed into " + args[2]);
        return 0;
    }
    return Usage();
}

int Main(const std::vector<std::string>& args) {
    try {
        return Run(args);
    } catch (const Exception& e) {
        std::string text = e.Message;
        for (char& c : text)
            if (c == '#') c = ' '; // the message window's line break
        Print("zol5pack: " + text);
        return 1;
    }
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
