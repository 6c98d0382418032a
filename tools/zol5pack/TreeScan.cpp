/*
 * Walks an installation tree, sorts its files into the two package sections and gathers faults in
 * faults_, so that one bad name does not hide the next. Run goes through the root, handing INF to
 * ScanInf and the other known folders to ScanFolder; accepted names end in AddFile, which fills
 * result_ and names_. The check for reference files reads names_, so it must follow the walk. The
 * two functions at the end work on installed paths and also serve the commands that read a
 * finished package.
 */
#include "TreeScan.h"

#include <algorithm>
#include <map>

#include "os/FileSystem.h"
#include "rtl/AnsiCompare.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageInstaller.h"

namespace {

class Scan {
public:
    explicit Scan(std::string tree) : tree_(std::move(tree)) {}

    PackageTree Run() {
        std::map<int, std::string> topFolders, infFolders;
        for (const os::DirEntry& e : List(tree_)) {
            const std::string path = JoinPath(tree_, e.Name);
            if (!NameFits(path, e)) continue;
            if (!e.IsDirectory) {
                AddFile(0, 0, path, e);
                continue;
            }
            // INF is not looked up in the table, so it takes the key -1, which no table index can
            // equal.
            if (AnsiCompareText(e.Name, "INF") == 0) {
                if (Once(topFolders, -1, path)) ScanInf(path, infFolders);
                continue;
            }
            // The search starts at the table's second entry, so i + 1 below restores the table
            // index: a match with TopFolderTable[2] gives i = 1 and folder 2. Folder 0 stands for
            // the root's own files.
            const int i = Index(e.Name, TopFolderTable + 1, kTopFolderCount - 1);
            if (i < 0) {
                faults_.push_back(path +
                                  ": not a folder of a package; the tree holds files and the folders " +
                                  Names(TopFolderTable + 1, kTopFolderCount - 1) + ", INF");
                continue;
            }
            if (Once(topFolders, i, path)) ScanFolder(path, 0, i + 1);
        }
        CheckReferenceFiles();
        if (!faults_.empty()) {
            std::string text;
            for (const std::string& f : faults_) text += (text.empty() ? "" : "\n") + f;
            RaiseErrorByNumber(text, 0);
        }
        // Moves the member out, so a Scan is good for one Run.
        return std::move(result_);
    }

private:
    // A folder that cannot be listed ends the scan at once with the system's error. Sorting makes
    // the order of files and faults independent of the order the disk returns.
    std::vector<os::DirEntry> List(const std::string& folder) {
        std::vector<os::DirEntry> entries;
        if (!os::ListDirectory(folder, entries)) RaiseWinError(folder);
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.Name < b.Name; });
        return entries;
    }

    // The table's names begin with a backslash, so one is put before the name to compare; Names
    // skips it again with table[i] + 1.
    static int Index(const std::string& name, const char* const* table, int count) {
        for (int i = 0; i < count; ++i)
            if (AnsiCompareText("\\" + name, table[i]) == 0) return i;
        return -1;
    }

    static std::string Names(const char* const* table, int count) {
        std::string names;
        for (int i = 0; i < count; ++i) names += std::string(names.empty() ? "" : ", ") + (table[i] + 1);
        return names;
    }

    // The first folder of its kind; another one that differs only by case is a fault.
    bool Once(std::map<int, std::string>& seen, int index, const std::string& path) {
        // emplace leaves an existing entry alone, so at->second is the first path. With "Cfg" and
        // "CFG" side by side, the second is reported and not scanned.
        auto [at, fresh] = seen.emplace(index, path);
        if (!fresh) faults_.push_back(at->second + " and " + path + ": the setup takes them for one folder");
        return fresh;
    }

    bool NameFits(const std::string& path, const os::DirEntry& e) {
        if (!e.Exact) {
            faults_.push_back(path + ": not representable in code page 1251");
            return false;
        }
        // Outside Windows a file name may contain a backslash. Refusing it here also keeps the
        // separator in Key unambiguous.
        if (e.Name.find('\\') != std::string::npos) {
            faults_.push_back(path + ": holds a \\, which the setup reads as a folder");
            return false;
        }
        if (e.Name.back() == '.' || e.Name.back() == ' ') {
            faults_.push_back(path + ": ends in a dot or blank, which the setup drops");
            return false;
        }
        return true;
    }

    void ScanInf(const std::string& inf, std::map<int, std::string>& seen) {
        for (const os::DirEntry& e : List(inf)) {
            const std::string path = JoinPath(inf, e.Name);
            if (!NameFits(path, e)) continue;
            // A plain file gets -1 as well and so shares the fault of an unknown folder. This
            // table is searched from its first entry, so index 0 becomes folder 1.
            const int i = e.IsDirectory ? Index(e.Name, InfFolderTable, kInfFolderCount) : -1;
            if (i < 0)
                faults_.push_back(path + ": not a folder of a package; INF holds only the folders " +
                                  Names(InfFolderTable, kInfFolderCount));
            else if (Once(seen, i, path))
                ScanFolder(path, 1, i + 1);
        }
    }

    // The setup makes only the folders of its tables, so a package folder's files lie in it directly.
    void ScanFolder(const std::string& folder, int section, int index) {
        for (const os::DirEntry& e : List(folder)) {
            const std::string path = JoinPath(folder, e.Name);
            if (!NameFits(path, e)) continue;
            if (e.IsDirectory)
                faults_.push_back(path + ": a folder inside a package folder, which the setup does not make");
            else
                AddFile(section, index, path, e);
        }
    }

    void AddFile(int section, int folder, const std::string& path, const os::DirEntry& e) {
        try {
            // Parsed only to see whether it throws; the result is dropped. The folder is padded to
            // two digits: folder 3 and "a.txt" give "0003a.txt", folder 12 gives "0012a.txt".
            ParsePackageEntry("00" + std::string(folder < 10 ? "0" : "") + std::to_string(folder) + e.Name,
                              section);
        } catch (const Exception& refused) {
            faults_.push_back(path + ": the setup refuses it: " + refused.Message);
            return;
        }
        auto [at, fresh] = names_.emplace(Key(section, folder, e.Name), path);
        if (!fresh) {
            faults_.push_back(at->second + " and " + path + ": the setup takes them for one file");
            return;
        }
        result_.Sections[section].push_back({path, e.Name, folder, e.Size});
        result_.Bytes += e.Size;
    }

    // Upper case makes names that differ only by case collide: section 0, folder 3, "a.txt" gives
    // "0.3\A.TXT".
    static std::string Key(int section, int folder, const std::string& name) {
        return std::to_string(section) + "." + std::to_string(folder) + "\\" + AnsiUpperCase(name);
    }

    // A file refused earlier never reached names_, so it is reported here as missing too.
    void CheckReferenceFiles() {
        const std::string missing = MissingReferenceFiles(
            [this](const ReferenceSource& r) { return names_.count(Key(r.Section, r.Folder, r.Name)) > 0; });
        if (!missing.empty())
            faults_.push_back(tree_ +
                              ": the tree lacks the files the install copies into INF\\ETALON: " + missing);
    }

    std::string tree_;
    PackageTree result_;
    std::map<std::string, std::string> names_; // key of a file's name as the setup compares it -> path
    std::vector<std::string> faults_;
};

} // namespace

PackageTree ScanTree(const std::string& tree) {
    return Scan(tree).Run();
}

std::string InstalledPath(int section, int folder, const std::string& name) {
    // With an empty root the folder path starts with a separator, which substr(1) drops; an empty
    // path leaves the bare name.
    const std::string path = EntryFolder("", section, folder);
    return (path.empty() ? "" : path.substr(1) + "\\") + name;
}

// The caller decides what present means: the scan looks in names_, the package commands compare
// entries.
std::string MissingReferenceFiles(const std::function<bool(const ReferenceSource&)>& present) {
    std::string missing;
    for (const ReferenceSource& r : ReferenceCopySources())
        if (!present(r))
            missing += (missing.empty() ? "" : ", ") + InstalledPath(r.Section, r.Folder, r.Name);
    return missing;
}
