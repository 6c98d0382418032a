#include "Zol5Pack.h"

#include "BoibBuilder.h"
#include "DemoTree.h"
#include "PackageBuilder.h"
#include "TreeScan.h"
#include "WorkPaths.h"
#include "messages/core/MessageText.h"
#include "os/FileSystem.h"
#include "recfile/WFile.h"
#include "rtl/AnsiCompare.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "wizard/engine/PackageInstaller.h"

const char* const kZol5PackUsage =
    "usage: zol5pack build TREE PACKAGE     make a package from an installation tree\n"
    "       zol5pack verify PACKAGE         check both checksums and the unpacked package\n"
    "       zol5pack list PACKAGE           print the files the package installs\n"
    "       zol5pack extract PACKAGE ROOT   install the package into ROOT\n"
    "       zol5pack demo TREE ZOL_EXE      lay out the demo installation tree\n"
    "       zol5pack boib FILE              make the shared file boib.zol\n"
    "       zol5pack help                   print this text (also -h, --help)";

namespace {

// A command line the tool cannot take: named on stderr with the usage, exit code 2.
struct UsageError {
    std::string Text;
};

// An error about what the user gave. Built and thrown where it is found: a throw from a helper
// that never returns has been seen to hang the unwinding in the mingw-w64 build.
Exception Refusal(const std::string& path, const std::string& why) {
    return Exception(path + ": " + why);
}

// The folder that path goes into must be there.
void CheckFolderOf(const std::string& path, const char* role) {
    const std::string folder = ExtractFilePath(path);
    if (!folder.empty() && !os::DirectoryExists(folder))
        throw Refusal(path, std::string("the folder of ") + role + " does not exist");
}

// A new file at path: its folder must be there, and path must not be a folder.
void CheckOutput(const std::string& path, const char* role) {
    if (os::DirectoryExists(path)) throw Refusal(path, std::string(role) + " is a folder");
    CheckFolderOf(path, role);
}

void CheckPackage(const std::string& package) {
    if (os::DirectoryExists(package)) throw Refusal(package, "PACKAGE is a folder");
    if (!os::FileExists(package)) throw Refusal(package, "PACKAGE does not exist");
}

// Failures that reading the package's own bytes turns up name the package, never the work files,
// which are gone when the message is read; failures of the system (no room for the work files) stay
// as they are.
Exception Damaged(const std::string& package, const std::string& workFolder, std::string text) {
    for (size_t at; (at = text.find(workFolder)) != std::string::npos;) text.erase(at, workFolder.size());
    return Exception(package + " is damaged: " + text);
}

// Unpacks and checks the package as the setup does before it writes a file, and checks that it holds
// the files the install copies into "INF\ETALON".
void VerifyPackage(PackageInstaller& installer, const std::string& package, const std::string& workFolder) {
    bool sound = false;
    try {
        sound = installer.Verify();
    } catch (const Exception& e) {
        if (e.HelpContext == kMsgOwnText || e.HelpContext == kMsgCancelled) throw;
        std::string text;
        BuildMessageText(e.Message, e.HelpContext, text);
        throw Damaged(package, workFolder, text);
    }
    if (!sound) throw Damaged(package, workFolder, installer.ErrorLines().front());
}

std::vector<std::pair<int, PackageEntry>> CheckedEntries(PackageInstaller& installer,
                                                         const std::string& package) {
    auto entries = installer.ListEntries();
    const std::string missing = MissingReferenceFiles([&entries](const ReferenceSource& r) {
        for (const auto& [section, e] : entries)
            if (section == r.Section && e.Folder == r.Folder && AnsiCompareText(e.Name, r.Name) == 0)
                return true;
        return false;
    });
    if (!missing.empty())
        throw Refusal(package, "the package lacks the files the install copies into INF\\ETALON: " + missing);
    return entries;
}

int Build(const std::vector<std::string>& args, const Console& console) {
    const std::string& tree = args[1];
    const std::string& package = args[2];
    if (!os::DirectoryExists(tree)) throw Refusal(tree, "TREE is not a folder");
    CheckOutput(package, "PACKAGE");
    BuildSummary s;
    {
        ConsoleProgress progress(console, "build");
        s = BuildPackage(tree, package, progress);
    }
    console.Out(package + ": " + std::to_string(s.Files) + " files in " + std::to_string(s.LogFiles0) +
                " + " + std::to_string(s.LogFiles1) + " logical files, " + std::to_string(s.UnpackedBytes) +
                " bytes packed into " + std::to_string(s.PackedBytes));
    return 0;
}

// verify, or list when args[0] is "list".
int Verify(const std::vector<std::string>& args, const Console& console) {
    const std::string& package = args[1];
    CheckPackage(package);
    WorkFolder work;
    std::vector<std::pair<int, PackageEntry>> entries;
    {
        ConsoleProgress progress(console, args[0]);
        PackageInstaller installer(package, work.Path(), "", progress);
        VerifyPackage(installer, package, work.Path());
        entries = CheckedEntries(installer, package);
    }
    if (args[0] != "list") {
        console.Out(package + ": both checksums match and the unpacked package is sound");
        return 0;
    }
    for (const auto& [section, e] : entries)
        console.Out(std::to_string(e.LogFile) + "\t" + InstalledPath(section, e.Folder, e.Name));
    return 0;
}

// The package is opened and checked in full, the reference files among its entries, before ROOT or
// a folder of it is made.
int Extract(const std::vector<std::string>& args, const Console& console) {
    const std::string& package = args[1];
    const std::string& root = args[2];
    CheckPackage(package);
    if (os::FileExists(root)) throw Refusal(root, "ROOT is not a folder");
    WorkFolder work;
    {
        ConsoleProgress progress(console, "extract");
        PackageInstaller installer(package, work.Path(), root, progress);
        VerifyPackage(installer, package, work.Path());
        CheckedEntries(installer, package);
        installer.CreateFolderTree();
        installer.Extract();
        installer.MakeReferenceCopies();
    }
    console.Out(package + ": installed into " + root);
    return 0;
}

// The tree is made in a folder of its own beside TREE and takes TREE's name only when whole.
int Demo(const std::vector<std::string>& args, const Console& console) {
    const std::string& tree = args[1];
    std::vector<os::DirEntry> entries;
    if (os::FileExists(tree) || (os::ListDirectory(tree, entries) && !entries.empty()))
        throw Refusal(tree, "TREE exists and is not an empty folder");
    if (!os::FileExists(args[2])) throw Refusal(args[2], "ZOL_EXE does not exist");
    CheckFolderOf(tree, "TREE");
    std::string made;
    if (!os::NewTempFolder(ExtractFilePath(tree), ExtractFileName(tree) + ".", made)) RaiseWinError(tree);
    WorkPath part(made);
    MakeDemoTree(part.Path(), args[2]);
    if (os::DirectoryExists(tree) && !os::RemoveFolder(tree)) RaiseWinError(tree);
    if (!os::MoveFileTo(part.Path(), tree, false)) RaiseWinError(tree);
    part.Keep();
    console.Out(tree + ": demo installation tree made");
    return 0;
}

int Boib(const std::vector<std::string>& args, const Console& console) {
    const std::string& file = args[1];
    CheckOutput(file, "FILE");
    PartFile part(file);
    // The record file removes its temporary file on an error; a signal needs it registered here.
    WorkPath merging(WFile::TemporaryNameOf(part.Path()));
    MakeBoibFile(part.Path());
    part.Commit();
    console.Out(file + ": shared file made");
    return 0;
}

struct Command {
    const char* Name;
    std::vector<const char*> Args;
    int (*Run)(const std::vector<std::string>& args, const Console& console);
};

const Command kCommands[] = {
    {"build", {"TREE", "PACKAGE"}, Build}, {"verify", {"PACKAGE"}, Verify},
    {"list", {"PACKAGE"}, Verify},         {"extract", {"PACKAGE", "ROOT"}, Extract},
    {"demo", {"TREE", "ZOL_EXE"}, Demo},   {"boib", {"FILE"}, Boib},
};

// The command's arguments, all of them given and none empty (an unset variable in a script).
const Command& Parse(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError{"no command given"};
    for (const Command& c : kCommands) {
        if (args[0] != c.Name) continue;
        bool given = args.size() == c.Args.size() + 1;
        for (size_t i = 1; given && i < args.size(); ++i) given = !args[i].empty();
        if (!given) {
            std::string needs = std::string(c.Name) + " needs ";
            for (size_t i = 0; i < c.Args.size(); ++i)
                needs += std::string(i == 0 ? "" : " and ") + c.Args[i];
            throw UsageError{needs};
        }
        return c;
    }
    throw UsageError{"unknown command " + args[0]};
}

int Run(const std::vector<std::string>& args, const Console& console) {
    if (args.size() == 1 && (args[0] == "help" || args[0] == "-h" || args[0] == "--help")) {
        console.Out(kZol5PackUsage);
        return 0;
    }
    return Parse(args).Run(args, console);
}

// An error as the setup's message window shows it: the text of its number with the parameters in
// their places, on one line; a text of several faults a line each.
void PrintError(const Console& console, const std::string& text) {
    std::string line;
    for (char c : text + "\n") {
        if (c != '\n') {
            line += c == '#' ? ' ' : c; // the message window's line break
            continue;
        }
        console.Err("zol5pack: " + line);
        line.clear();
    }
}

} // namespace

int Zol5Pack(const std::vector<std::string>& args, const Console& console) {
    try {
        return Run(args, console);
    } catch (const UsageError& e) {
        console.Err("zol5pack: " + e.Text);
        console.Err(kZol5PackUsage);
        return 2;
    } catch (const Exception& e) {
        if (e.HelpContext != kMsgCancelled) {
            std::string text;
            BuildMessageText(e.Message, e.HelpContext, text);
            PrintError(console, text);
        }
        return 1;
    } catch (const std::exception& e) {
        PrintError(console, e.what());
        return 1;
    }
}
