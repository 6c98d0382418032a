#include "messages/core/PackageCheck.h"

#include <memory>

#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/LibConstants.h"
#include "recfile/RecordCursor.h"
#include "recfile/SettingsFile.h"
#include "recfile/WFile.h"
#include "rtl/AnsiCompare.h"
#include "rtl/Trim.h"
#include "rtl/UserPrompt.h"

std::string PackageRoot;
std::string CfgFolderPath;

namespace {

constexpr const char* kAliasFile = "alias.zol";
constexpr const char* kStopping = ".\n Робота програми припиняється!";
// The configuration files every program needs, in the order the message lists them.
constexpr const char* kCfgFiles[] = {"cfg.zol", "boib.zol", "boibDU.zol", "klsstd.zol", "klsuse.zol"};

std::string TrimmedUpper(const std::string& text) {
    return AnsiUpperCase(Trim(text));
}

// "@" at the cursor marks a path relative to the package root; the cursor steps over it.
std::string RootPrefix(const char** cursor) {
    if (**cursor != '@') return {};
    ++*cursor;
    return PackageRoot;
}

// The message for the first missing file, or empty when every file is there.
std::string MissingFilesMessage(const std::string& exeFolder) {
    if (!os::FileExists(exeFolder + kAliasFile))
        return "У тецi Exe по маршруту " + exeFolder + " відсутній файл alias.zol" + kStopping;
    std::string missing;
    for (const char* name : kCfgFiles)
        if (!os::FileExists(CfgFolderPath + name)) missing += std::string(" \"") + name + "\",";
    if (missing.empty()) return {};
    missing.pop_back();
    return "У тецi CFG по маршруту " + CfgFolderPath + " відсутні файли " + missing + kStopping;
}

// One record's text split into its alias name and folder text.
struct AliasRecord {
    std::string Name;
    std::string Folder;
};

AliasRecord ParseAliasRecord(const std::string& Data) {
    const char* cursor = Data.c_str();
    std::string token;
    AliasRecord record;
    NextToken(&cursor, '#', '\0', &token, kSkipStop);
    record.Name = TrimmedUpper(token);
    std::string prefix = RootPrefix(&cursor);
    NextToken(&cursor, '#', '\0', &token, kSkipStop);
    const std::string path1 = prefix + TrimmedUpper(token);
    if (*cursor == '\0') {
        record.Folder = path1;
        return record;
    }
    prefix = RootPrefix(&cursor);
    NextToken(&cursor, '\0', '\0', &token, kSkipStop);
    record.Folder = CtlRusPart + path1 + CtlUkrPart + prefix + TrimmedUpper(token);
    return record;
}

} // namespace

bool CheckPackageFiles(bool SkipChecks, bool SkipSettings) {
    const std::string exeFolder = PackageRoot + "\\EXE\\";
    CfgFolderPath = PackageRoot + "\\Cfg\\";
    if (!SkipChecks) {
        const std::string message = MissingFilesMessage(exeFolder);
        if (!message.empty()) {
            CurrentUserPrompt().ShowMessage(message);
            return true;
        }
    }
    if (!SkipSettings) ReadCfgFile(CfgFolderPath, &CfgData);

    // Each folder is added at the end of the table and its name points at that place, so a second
    // check appends without moving what the first one loaded.
    std::unique_ptr<WFile> file = WFile::CreateMode(exeFolder + kAliasFile, 1);
    WRec rec;
    while (file->ReadRec(rec)) {
        const AliasRecord record = ParseAliasRecord(std::string(rec.data.data(), rec.len));
        AddAlias(record.Name, record.Folder);
    }
    file->Close();
    return false;
}
