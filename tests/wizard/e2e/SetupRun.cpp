/*
 * Runs the setup from a folder of its own and deals with the windows it opens. Construction is a
 * fixed chain: the folder is made, the program and package are put in it, then the process starts
 * there. The answering methods find a window, read its text, press a button and return once the
 * window has gone, so the next call meets what follows.
 */
#include "SetupRun.h"

#include <filesystem>
#include <fstream>

#include "Png.h"
#include "Screenshot.h"
#include "messages/MsgIds.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"

namespace {

std::wstring PrepareFolder(const TempDir& Root, const std::wstring& SubFolder) {
    const std::wstring root = os::Wide(Root.Path());
    if (SubFolder.empty()) return root;
    const std::wstring folder = root + L"\\" + SubFolder;
    // CreateDirectoryW makes one level and fails on a folder that exists, so SubFolder must be a
    // single new name.
    if (!CreateDirectoryW(folder.c_str(), nullptr)) driver::FailWin("making a sub-folder of " + Root.Path());
    return folder;
}

std::wstring PrepareProgram(const std::wstring& Folder, const std::optional<std::string>& Package) {
    const std::wstring exe = Folder + L"\\zol5setup.exe";
    if (!CopyFileW(os::Wide(driver::ProgramFolder() + "\\zol5setup.exe").c_str(), exe.c_str(), TRUE))
        driver::FailWin("copying zol5setup.exe");
    // An empty string still makes an empty package file; only nullopt leaves the file out.
    if (Package) {
        std::ofstream out(std::filesystem::path(Folder + L"\\" + os::Wide(kPackageName)), std::ios::binary);
        // The flush brings out a write error that the stream's destructor would swallow.
        if (!out.write(Package->data(), static_cast<std::streamsize>(Package->size())).flush())
            driver::Fail("writing the package");
    }
    return exe;
}

bool HasControl(const driver::Window& Window, int ControlId) {
    for (const driver::Window& w : Window.Descendants())
        if (w.Id() == ControlId) return true;
    return false;
}

} // namespace

SetupRun::SetupRun(const std::optional<std::string>& Package, const std::string& SubFolder)
    : SetupRun(Package, os::Wide(SubFolder)) {}

// Members are initialised in the order the header declares them, each from earlier ones, so that
// order must stay. PrepareProgram has both files in place before Start runs, and on destruction
// process_ goes before folder_.
SetupRun::SetupRun(const std::optional<std::string>& Package, const std::wstring& SubFolder)
    : wideFolder_(PrepareFolder(folder_, SubFolder)),
      exeFolder_(os::Narrow(wideFolder_.data(), wideFolder_.size())),
      process_(driver::Process::Start(PrepareProgram(wideFolder_, Package))) {}

driver::Window SetupRun::WaitForPage(int ControlId) const {
    driver::Window page;
    driver::WaitUntil("the page with control " + std::to_string(ControlId), [&] {
        for (const driver::Window& w : process_.TopWindows())
            if (HasControl(w, ControlId)) {
                page = w;
                return true;
            }
        return false;
    });
    return page;
}

std::string SetupRun::AnswerBox(const std::string& Title, const std::string& Button) const {
    driver::Window box = process_.WaitForWindow(driver::ByTitle(Title));
    // The box is visible a moment before its message label has its window.
    std::string message;
    driver::WaitUntil("the message of " + Title, [&] { return !(message = box.StaticTexts()).empty(); });
    box.ControlByText("ZolBUTTON", Button).Click();
    box.WaitUntilGone();
    return message;
}

std::string SetupRun::AnswerMessageWindow(const std::string& Caption, int ButtonId,
                                          const std::string& Shot) const {
    driver::Window window = process_.WaitForWindow(driver::ByTitle(Caption));
    // The text and the picture are taken before the click, which makes the window go.
    const std::string message = window.Control(msg_ids::kText).Text();
    if (!Shot.empty()) driver::SavePng(driver::CaptureWindow(window), driver::OutFolder() + "\\" + Shot);
    window.Control(ButtonId).Click();
    window.WaitUntilGone();
    return message;
}
