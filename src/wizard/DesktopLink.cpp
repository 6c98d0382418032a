/*
 * Creates, looks for and reads desktop shortcuts through the shell's COM link object. All three
 * start from DesktopFolder, which tries known folder names under the Windows folder first and asks
 * the shell only when none exists. Functions that use COM open it for themselves and declare the
 * TComInit before the TComRefs, so that the interfaces are released before COM is closed.
 */
#include "wizard/DesktopLink.h"

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <vector>

#include "os/FileSystem.h"
#include "os/Volumes.h"
#include "os/win32/Wide.h"
#include "rtl/AnsiCompare.h"
#include "wizard/ComHelpers.h"
#include "wizard/WizardGlobals.h"

namespace {

// The shell allocates item lists with the COM task allocator, so they must go back through
// CoTaskMemFree.
struct IdListDeleter {
    void operator()(ITEMIDLIST* p) const { CoTaskMemFree(p); }
};

// The existing folder the shell gives for Csidl, or "".
std::string ShellFolder(int Csidl) {
    ITEMIDLIST* raw = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, Csidl, &raw))) return {};
    std::unique_ptr<ITEMIDLIST, IdListDeleter> list(raw);
    wchar_t buffer[MAX_PATH + 1] = {};
    if (!SHGetPathFromIDListW(list.get(), buffer)) return {};
    std::string path = os::Narrow(buffer);
    // The shell can name a folder that is not on the disk, hence the check.
    return !path.empty() && os::DirectoryExists(path) ? path : std::string();
}

} // namespace

bool CreateShellLink(const std::string& Target, const std::string& WorkingFolder,
                     const std::wstring& LinkFile, const std::string& Arguments,
                     const std::string& Description) {
    TComInit com;
    // COM already open on this thread in the same mode counts as success; a thread that joined the
    // multithreaded apartment fails here.
    if (!com.Ok()) return false;
    TComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out())))
        return false;
    if (FAILED(link->SetPath(os::Wide(Target).c_str())) ||
        FAILED(link->SetWorkingDirectory(os::Wide(WorkingFolder).c_str())) ||
        FAILED(link->SetDescription(os::Wide(Description).c_str())) ||
        FAILED(link->SetArguments(os::Wide(Arguments).c_str())) || FAILED(link->SetShowCmd(SW_SHOW)))
        return false;
    TComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return false;
    return SUCCEEDED(file->Save(LinkFile.c_str(), TRUE));
}

std::string WindowsDesktopFolder(bool& Failed) {
    // Set first and cleared only on success, so that every early return reports a failure.
    Failed = true;
    const std::string windows = os::WindowsFolder();
    if (windows.empty()) return {};
    for (const char* name : {"\\DESKTOP", "\\Рабочий стол", "\\Робочий стіл"}) {
        const std::string path = windows + name;
        if (os::DirectoryExists(path)) {
            Failed = false;
            return AddBackslash(path);
        }
    }
    return {};
}

std::string ShellDesktopFolder(bool& Failed) {
    Failed = true;
    TComInit com;
    if (!com.Ok()) return {};
    std::string path = ShellFolder(CSIDL_DESKTOPDIRECTORY);
    if (path.empty()) path = ShellFolder(CSIDL_DESKTOP);
    if (path.empty()) return {};
    Failed = false;
    return AddBackslash(path);
}

std::string DesktopFolder(bool& Failed) {
    std::string folder = WindowsDesktopFolder(Failed);
    // ShellDesktopFolder sets Failed anew, so the caller sees the result of the last attempt only.
    return Failed ? ShellDesktopFolder(Failed) : folder;
}

std::string DesktopFolder() {
    bool failed = false;
    return DesktopFolder(failed);
}

bool CreateDesktopLink(const std::string& Target, const std::string& Name, const std::string& WorkingFolder) {
    bool failed = false;
    const std::string folder = DesktopFolder(failed);
    if (failed) return false;
    const std::string path = folder + Name + ".lnk";
    os::DiscardFile(path); // the new link takes its place: whether that is saved is what counts
    const bool ok = CreateShellLink(Target, WorkingFolder, os::Wide(path), "", Name);
    UpdateWindow(GetDesktopWindow());
    return ok;
}

bool LinkExists(const std::string& Name) {
    // Both sides are upper-cased before they are compared, and a folder of that name does not
    // count as a shortcut.
    const std::string wanted = AnsiUpperCase(Name + ".lnk");
    const std::string folder = DesktopFolder();
    std::vector<os::DirEntry> entries;
    if (!os::ListDirectory(folder.empty() ? "." : folder, entries)) return false;
    for (const os::DirEntry& e : entries)
        if (!e.IsDirectory && AnsiUpperCase(e.Name) == wanted) return true;
    return false;
}

std::string LinkTarget(const std::string& Name) {
    bool failed = false;
    const std::string folder = DesktopFolder(failed);
    // Checked first, as an empty folder would turn the name into a path relative to the current
    // folder.
    if (failed) return {};
    TComInit com;
    if (!com.Ok()) return {};
    TComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out())))
        return {};
    TComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return {};
    if (FAILED(file->Load(os::Wide(folder + Name + ".lnk").c_str(), STGM_READ))) return {};
    wchar_t buffer[500] = {};
    WIN32_FIND_DATAW data{};
    // GetPath answers S_FALSE, which FAILED would let through, when the link holds no file path;
    // hence the comparison with S_OK.
    if (link->GetPath(buffer, 500, &data, SLGP_UNCPRIORITY) != S_OK) return {};
    return AnsiUpperCase(os::Narrow(buffer));
}
