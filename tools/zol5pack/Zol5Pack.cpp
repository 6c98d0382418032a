#include "Zol5Pack.h"

#include "BoibBuilder.h"
#include "DemoTree.h"
#include "PackageBuilder.h"
#include "messages/core/MessageText.h"
#include "os/FileSystem.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

using Printer = std::function<void(const std::string&)>;

int Usage(const Printer& print) {
    print("usage: zol5pack build TREE PACKAGE     make a package from an installation tree\n"
          "       zol5pack verify PACKAGE         check both checksums and the unpacked package\n"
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
        const std::string temp = os::TempFolder();
        if (!os::NewTempFolder(temp, "zol5pack_", path_))
            RaiseWinError("Не вдалося створити робочу теку в теці " + temp);
        path_ += "\\";
    }
    ~WorkFolder() {
        os::DiscardFile(path_ + "tmp.ins");
        os::DiscardFile(path_ + "InsFl");
        static_cast<void>(os::RemoveFolder(path_)); // a destructor never fails: a folder left stays
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int Verified(PackageInstaller& installer, const Printer& print) {
    if (installer.Verify()) return 0;
    for (const std::string& line : installer.ErrorLines()) print(line);
    return 1;
}

int Run(const std::vector<std::string>& args, const Printer& print) {
    if (args.size() == 3 && args[0] == "build") {
        BuildSummary s = BuildPackage(args[1], args[2]);
        print(args[2] + ": " + std::to_string(s.Files) + " files in " + std::to_string(s.LogFiles0) + " + " +
              std::to_string(s.LogFiles1) + " logical files, " + std::to_string(s.UnpackedBytes) +
              " bytes packed into " + std::to_string(s.PackedBytes));
        return 0;
    }
    if (args.size() == 3 && args[0] == "demo") {
        MakeDemoTree(args[1], args[2]);
        print(args[1] + ": demo installation tree made");
        return 0;
    }
    if (args.size() == 2 && args[0] == "boib") {
        MakeBoibFile(args[1]);
        print(args[1] + ": shared file made");
        return 0;
    }
    SilentProgress quiet;
    WorkFolder work;
    if (args.size() == 2 && args[0] == "verify") {
        PackageInstaller installer(args[1], work.Path(), "", quiet);
        int rc = Verified(installer, print);
        if (rc == 0) print(args[1] + ": both checksums match and the unpacked package is sound");
        return rc;
    }
    if (args.size() == 2 && args[0] == "list") {
        PackageInstaller installer(args[1], work.Path(), "", quiet);
        if (int rc = Verified(installer, print)) return rc;
        for (const auto& [section, e] : installer.ListEntries()) {
            std::string folder = EntryFolder("", section, e.Folder);
            print(std::to_string(e.LogFile) + "\t" + (folder.empty() ? "" : folder.substr(1) + "\\") +
                  e.Name);
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == "extract") {
        PackageInstaller installer(args[1], work.Path(), args[2], quiet);
        if (!installer.Install()) {
            for (const std::string& line : installer.ErrorLines()) print(line);
            return 1;
        }
        print(args[1] + ": installed into " + args[2]);
        return 0;
    }
    return Usage(print);
}

// An error as the setup's message window shows it: the text of its number with the parameters in
// their places, on one line.
void PrintError(const Printer& print, std::string text) {
    for (char& c : text)
        if (c == '#') c = ' '; // the message window's line break
    print("zol5pack: " + text);
}

} // namespace

int Zol5Pack(const std::vector<std::string>& args, const Printer& print) {
    try {
        return Run(args, print);
    } catch (const Exception& e) {
        if (e.HelpContext != kMsgCancelled) {
            std::string text;
            BuildMessageText(e.Message, e.HelpContext, text);
            PrintError(print, text);
        }
        return 1;
    } catch (const std::exception& e) {
        PrintError(print, e.what());
        return 1;
    }
}
