#include "SetupRun.h"

#include "Png.h"
#include "Screenshot.h"
#include "messages/MsgIds.h"
#include "os/FileSystem.h"

namespace {

std::string PrepareFolder(const TempDir& Root, const std::string& SubFolder) {
    if (SubFolder.empty()) return Root.Path();
    const std::string folder = Root / SubFolder;
    if (!os::MakeFolder(folder)) driver::FailWin("making " + folder);
    return folder;
}

std::string PrepareProgram(const std::string& Folder, const std::optional<std::string>& Package) {
    const std::string exe = Folder + "\\zol5setup.exe";
    if (!os::CopyFileTo(driver::ProgramFolder() + "\\zol5setup.exe", exe, true))
        driver::FailWin("copying zol5setup.exe to " + Folder);
    if (Package) WriteBytes(Folder + "\\" + kPackageName, *Package);
    return exe;
}

bool HasControl(const driver::Window& Window, int ControlId) {
    for (const driver::Window& w : Window.Descendants())
        if (w.Id() == ControlId) return true;
    return false;
}

} // namespace

SetupRun::SetupRun(const std::optional<std::string>& Package, const std::string& SubFolder)
    : exeFolder_(PrepareFolder(folder_, SubFolder)),
      process_(driver::Process::Start(PrepareProgram(exeFolder_, Package))) {}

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
    const std::string message = window.Control(msg_ids::kText).Text();
    if (!Shot.empty()) driver::SavePng(driver::CaptureWindow(window), driver::OutFolder() + "\\" + Shot);
    window.Control(ButtonId).Click();
    window.WaitUntilGone();
    return message;
}
