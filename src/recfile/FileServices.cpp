#include "recfile/FileServices.h"

#include "os/Error.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr const char* kFallbackCfgFolder = "E:\\ZOL5\\CFG\\";

// The folder part of a file name, with its closing "\" (or ":"), as the platform takes it.
std::string FolderOf(const std::string& fileName) {
    size_t cut = fileName.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : fileName.substr(0, cut + 1);
}

std::string WithoutClosingBackslash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

// The folder that holds folder. A root (C:\, \\server\share\) has none above it and stands for
// itself: cutting it further would leave a path relative to the current folder.
std::string ParentFolder(const std::string& folder) {
    const std::string inner = WithoutClosingBackslash(folder);
    return inner == ExtractFileDrive(folder) ? folder : FolderOf(inner);
}

} // namespace

void CopyFileAliased(const std::string& source, const std::string& target) {
    std::string from = ResolveAliasPath(source);
    std::string to = ResolveAliasPath(target);
    if (!os::CopyFileTo(from, to, false)) RaiseWinError(from + "=>" + to);
}

std::string CfgFolderForProgram(const std::string& programFile) {
    std::string path = ParentFolder(FolderOf(programFile)) + "CFG\\";
    if (os::DirectoryExists(path)) return path;
    path = kFallbackCfgFolder;
    if (!os::DirectoryExists(path)) CurrentUserPrompt().ShowMessage("Отсутствует папка\r\n\"" + path + "\"");
    return path;
}

std::string GetCfgFolder() {
    return CfgFolderForProgram(os::ProgramFileName());
}

void StringFileToText(const std::string& src, const std::string& dst) {
    std::string target = ResolveAliasPath(dst);
    if (os::FileExists(target)) os::DiscardFile(target);
    // The error names the file that the failing step worked on.
    std::string source = src;
    bool sourceFailed = true;
    try {
        auto in = WFile::CreateMode(src, 1);
        source = in->Name();
        sourceFailed = false;
        SFile out(target, 5);
        WRec rec;
        for (;;) {
            sourceFailed = true;
            if (!in->ReadRec(rec)) break;
            sourceFailed = false;
            // The data of a string record: a uint16 length, then the text.
            std::string line = rec.len > 2 ? std::string(rec.data.data() + 2, rec.len - 2u) : std::string();
            out.WriteLine(line);
        }
        in->Close();
        sourceFailed = false;
        out.Close();
    } catch (const Exception&) {
        uint32_t error = os::LastError();
        os::DiscardFile(target);
        os::SetLastError(error);
        RaiseWinError(sourceFailed ? source : target);
    }
}

std::string FileNameStem(const std::string& path) {
    size_t start = path.find_last_of("\\:");
    std::string name = start == std::string::npos ? path : path.substr(start + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string NormalizeName(const std::string& s) {
    static const std::string kRefused = "\\,:;~@$%^&*=+{}[]<>/.?#\"";
    // cp1251: і І є Є ї Ї and their Latin look-alikes.
    static const char kFrom[] = "\xB3\xB2\xBA\xAA\xBF\xAF";
    static const char kTo[] = "iIeEiI";
    std::string out = s;
    for (char& c : out) {
        if (kRefused.find(c) != std::string::npos) {
            c = '-';
            continue;
        }
        for (int i = 0; kFrom[i]; ++i)
            if (c == kFrom[i]) c = kTo[i];
    }
    return out;
}

std::string MakeFileName(const std::vector<std::string>& parts, unsigned counter) {
    std::string name;
    for (const std::string& part : parts) name += (name.empty() ? "" : "-") + part;
    return NormalizeName(name + "_" + std::to_string(counter));
}
