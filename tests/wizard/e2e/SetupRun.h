#pragma once

#include <optional>
#include <string>

#include "Process.h"
#include "support/TempDir.h"

// zol5setup.exe started from a folder of its own, as a user starts it from the distribution's
// folder: a copy of the program (built beside the test program) with or without a package file
// beside it. The folder goes when the run ends; the setup is ended first if it still runs.
class SetupRun {
public:
    // The package's bytes, written as "zol5_3110.ins" beside the program; none: no package. The
    // program lies in a sub-folder of that name when one is given.
    explicit SetupRun(const std::optional<std::string>& Package, const std::string& SubFolder = "");
    // The same in a sub-folder named as the system names it (it may hold characters outside cp1251).
    SetupRun(const std::optional<std::string>& Package, const std::wstring& SubFolder);

    // The folder the program lies in (a character outside cp1251 reads as "?").
    const std::string& Folder() const { return exeFolder_; }
    const std::wstring& WideFolder() const { return wideFolder_; }
    driver::Process& Setup() { return process_; }

    // The visible top-level window of the setup that holds a control with this ID.
    driver::Window WaitForPage(int ControlId) const;
    // Waits for the library's message box with this title, clicks its button of this caption and
    // gives the box's message.
    std::string AnswerBox(const std::string& Title, const std::string& Button) const;
    // Waits for the library's message window with this caption, saves its picture as OutFolder()\Shot
    // when a name is given, presses its button of this control ID and gives the window's message.
    std::string AnswerMessageWindow(const std::string& Caption, int ButtonId,
                                    const std::string& Shot = "") const;

private:
    TempDir folder_;
    std::wstring wideFolder_;
    std::string exeFolder_;
    driver::Process process_;
};

// The standard exception display: a system message box titled with the application's title, which
// the application's window carries too.
inline driver::WindowQuery ExceptionDisplay() {
    driver::WindowQuery query = driver::ByClass("#32770");
    query.Title = "Встановлення ZOL-5 (3.11.0).";
    return query;
}

// The caption of the message window that shows an error.
inline const std::string kErrorWindowCaption = "     П о м и л к а  !";

// The package file's name for the running version.
inline const char* const kPackageName = "zol5_3110.ins";
