// The protocol viewer opened from the message window's view button: the errors file first, the
// switch to the warnings file, a single file without the switch, long lines wrapped, Esc back to
// the message window, the status window hidden meanwhile, a file that cannot be read, printing
// through the hook.
#include <gtest/gtest.h>

#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "MessageWindow.h"
#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/FrmStatus.h"
#include "controls/Status.h"
#include "messages/MsgIds.h"
#include "messages/ShowByNumber.h"
#include "messages/ViewPrt.h"
#include "os/Cp1251.h"
#include "support/TempDir.h"

namespace {

// The viewer uses this prefix plus the file path twice: as its window caption and as the first
// line of the text.
const std::string kTitle = "ZOL-5 (5-3.11.0)       Перегляд файла ";
const std::vector<std::string> kErrors = {"Помилка 1: не знайдено файл klsstd.zol",
                                          "Помилка 2: розцінка Е1-1 не існує", "   кінець протоколу"};
const std::vector<std::string> kWarnings = {"Неточність: ціна ресурсу 0,00", "Неточність: їжак і ґанок"};

// The ending follows the last line too: {"a", "b"} with "\n" gives "a\nb\n".
std::string Joined(const std::vector<std::string>& lines, const std::string& ending) {
    std::string text;
    for (const std::string& l : lines) text += l + ending;
    return text;
}

// The lines of the text the box holds, as the control itself gives its text back.
std::vector<std::string> ShownLines(TViewPrt& v) {
    HWND box = v.LTxt->Handle();
    // One unit more than the reported length, because GetWindowTextW counts the terminating null
    // in the buffer size. The resize then cuts the string to the units really copied.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, u'\0');
    text.resize(static_cast<size_t>(
        GetWindowTextW(box, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
    std::vector<std::string> lines;
    size_t start = 0;
    // Runs once more when start equals the size, which adds an empty line after a final break.
    // "A\r\nB\r\n" gives A at 0, B at 3 and an empty line at 6; the loop below drops it, leaving
    // {A, B}. Blank lines at the end of a text therefore never show in the result.
    while (start <= text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        lines.push_back(Utf16ToCp1251(text.substr(start, end - start)));
        // Steps over CR LF as one break and over a lone CR or LF as one unit. At the end of the
        // text the compare finds nothing and start moves past the size, which ends the loop.
        start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The rows the box shows its text on.
int ShownRows(TViewPrt& v) {
    // Rows made by wrapping count as well, so this exceeds the number of ShownLines when a long
    // line is broken.
    return static_cast<int>(SendMessageW(v.LTxt->Handle(), EM_GETLINECOUNT, 0, 0));
}

std::vector<std::string> WithTitle(const std::string& file, const std::vector<std::string>& lines) {
    std::vector<std::string> all{kTitle + file};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// IsWindowVisible also needs every parent to be visible, so a button in a hidden viewer counts as
// not shown.
bool Shows(HWND hwnd) {
    return IsWindowVisible(hwnd) != FALSE;
}

// Sent, so the button's handler has finished when this returns and the next line can check its
// effect.
void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
}

// The order matters: ViewPrt is null while there is no viewer, and the handle is only asked for
// once it is allocated.
bool ViewerShows() {
    return ViewPrt && ViewPrt->HandleAllocated() && Shows(ViewPrt->Handle());
}

// Runs action from the message loop once ready() holds, looking again a moment later while it does
// not: never waiting inside a loop that the awaited window needs to return to.
void WhenReady(std::function<bool()> ready, std::function<void()> action, int triesLeft = 5000) {
    // Captures by value, because the queued action runs after this call has returned. Each retry
    // passes one try less, so the default of 5000 allows 5001 looks; after that the action is
    // dropped silently, and callers need a flag to notice it.
    Later([=] {
        if (ready())
            action();
        else if (triesLeft > 0)
            WhenReady(ready, action, triesLeft - 1);
    });
}

class ViewPrtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        // The two files differ in their line endings, so both kinds are read in the tests that
        // show both files.
        WriteBytes(errFile, Joined(kErrors, "\r\n"));
        WriteBytes(warnFile, Joined(kWarnings, "\n"));
    }
    void TearDown() override {
        // The hook and any queued action may refer to locals of the finished test, so both are
        // cleared before the application is reset.
        PrintFileHook = nullptr;
        DropLaterActions();
        ResetApplication();
    }

    // Shows an error message with the files; presses its view button and runs view(viewer) once the
    // viewer shows, then closes the message window when it is back. False when a step found no window.
    bool ViewFromMessage(const std::string& err, const std::string& warn,
                         const std::function<void(TViewPrt&)>& view) {
        // The steps below are nested, each queuing the wait for the next: message window open,
        // viewer shown, viewer gone and message back. The two flags tell how far the chain came.
        bool viewed = false, back = false;
        WhenReady([] { return OpenMessageWindow() != nullptr; },
                  [&] {
                      TDMessages* message = OpenMessageWindow();
                      // message is captured by value, since it is a local of an action that has
                      // returned by the time this one runs. The other captures belong to
                      // ViewFromMessage, which is still inside the call that shows the message.
                      WhenReady(ViewerShows, [&, message] {
                          EXPECT_FALSE(Shows(message->Handle())) << "the message window hides meanwhile";
                          view(*ViewPrt);
                          viewed = true;
                          // Waits for both conditions, as the message window must be visible again
                          // before its exit button is pressed.
                          WhenReady([message] { return ViewPrt == nullptr && Shows(message->Handle()); },
                                    [&, message] {
                                        back = true;
                                        PostMessageW(GetDlgItem(message->Handle(), msg_ids::kWatchExit),
                                                     BM_CLICK, 0, 0);
                                    });
                      });
                      // The caption confirms that the control with the id kNoWatch is the button
                      // that opens the viewer here.
                      EXPECT_EQ(WindowText(GetDlgItem(message->Handle(), msg_ids::kNoWatch)), "&Перегляд");
                      // Posted, so this action ends before the viewer opens.
                      PostMessageW(GetDlgItem(message->Handle(), msg_ids::kNoWatch), BM_CLICK, 0, 0);
                  });
        // Blocks until the message window closes, which is why all steps are queued ahead of it
        // and the flags are read after it.
        ShowErrorByNumberFiles("Протокол записано", 0, err, warn);
        EXPECT_TRUE(back) << "the message window came back after the viewer";
        return viewed;
    }

    // Must stay above the two paths: members are initialised in the order of declaration, and both
    // are built from dir.
    TempDir dir;
    std::string errFile = dir / "errors.prt";
    std::string warnFile = dir / "warnings.prt";
};

} // namespace

TEST_F(ViewPrtTest, OpensOnTheErrorsAndSwitchesToTheWarnings) {
    const bool viewed = ViewFromMessage(errFile, warnFile, [&](TViewPrt& v) {
        EXPECT_EQ(WindowText(v.Handle()), kTitle + errFile);
        EXPECT_EQ(ShownLines(v), WithTitle(errFile, kErrors));
        EXPECT_TRUE(Shows(v.kWar->Handle()));
        EXPECT_TRUE(Shows(v.kErr->Handle()));
        EXPECT_EQ(WindowText(v.kWar->Handle()), "Неточності");
        EXPECT_EQ(WindowText(v.kErr->Handle()), "Помилки");
        EXPECT_EQ(WindowText(v.kExit->Handle()), "Вихід");
        EXPECT_EQ(WindowText(v.Button1->Handle()), "Друк");
        EXPECT_EQ(v.LTxt->SelStart(), 0) << "the caret at the start";

        // Lines ended by LF alone are lines all the same.
        Click(v.kWar->Handle());
        EXPECT_EQ(WindowText(v.Handle()), kTitle + warnFile);
        EXPECT_EQ(ShownLines(v), WithTitle(warnFile, kWarnings));
        EXPECT_EQ(v.CurrentFile, warnFile);
        Click(v.kErr->Handle());
        EXPECT_EQ(ShownLines(v), WithTitle(errFile, kErrors));

        // The key waits in the queue until this function returns, so the viewer is not closed
        // under the running checks.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_TRUE(viewed);
    EXPECT_EQ(ViewPrt, nullptr);
}

// The protocol takes the keyboard when the viewer opens: the page keys scroll it at once.
TEST_F(ViewPrtTest, TheTextHasTheFocusAndThePageKeysScrollIt) {
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.push_back("Помилка " + std::to_string(i));
    // Replaces the short file from SetUp with 200 lines, before the viewer reads it.
    WriteBytes(errFile, Joined(many, "\r\n"));
    bool focused = false;
    int firstShown = 0;
    const bool viewed = ViewFromMessage(errFile, warnFile, [&](TViewPrt& v) {
        // The focus is read only after the viewer has become the active window; before that the
        // answer could be too early.
        WaitFor([&] { return GetActiveWindow() == v.Handle(); });
        focused = v.LTxt->Focused();
        KeyToFocus(VK_NEXT);
        firstShown = static_cast<int>(SendMessageW(v.LTxt->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
        Click(v.kExit->Handle());
    });
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(focused);
    // The first visible line counts from 0, so any greater value means that the text has scrolled.
    EXPECT_GT(firstShown, 0);
}

TEST_F(ViewPrtTest, ASingleFileHidesTheSwitch) {
    struct Case {
        std::string err, warn, shown;
        std::vector<std::string> lines;
    } cases[] = {{"", warnFile, warnFile, kWarnings}, {errFile, "", errFile, kErrors}};
    // Whichever of the two paths is empty, the viewer opens on the other one and hides both switch
    // buttons, not just the useless one.
    for (const Case& c : cases) {
        const bool viewed = ViewFromMessage(c.err, c.warn, [&](TViewPrt& v) {
            EXPECT_EQ(WindowText(v.Handle()), kTitle + c.shown);
            EXPECT_EQ(ShownLines(v), WithTitle(c.shown, c.lines));
            EXPECT_FALSE(Shows(v.kWar->Handle()));
            EXPECT_FALSE(Shows(v.kErr->Handle()));
            Click(v.kExit->Handle());
        });
        EXPECT_TRUE(viewed) << c.shown;
    }
}

TEST_F(ViewPrtTest, LongLinesWrapInTheBox) {
    std::string longLine = "Помилка 3:";
    for (int i = 0; i < 20; ++i) longLine += " розцінка Е1-" + std::to_string(i) + " не існує;";
    WriteBytes(errFile, longLine + "\r\n   кінець протоколу\r\n");
    const bool viewed = ViewFromMessage(errFile, "", [&](TViewPrt& v) {
        EXPECT_EQ(ShownLines(v), WithTitle(errFile, {longLine, "   кінець протоколу"}));
        // The text has three lines, the title, the long one and the end, or four rows with an
        // empty one after a final break. More than 4 needs wrapping.
        EXPECT_GT(ShownRows(v), 4) << "the long line takes several rows";
        Click(v.kExit->Handle());
    });
    EXPECT_TRUE(viewed);
}

TEST_F(ViewPrtTest, AVisibleStatusWindowIsHiddenAndRestored) {
    TWStatus level;
    StatusBegin(level, "Розрахунок кошторису", false);
    ASSERT_TRUE(Shows(FrmStatus->Handle()));
    const bool viewed = ViewFromMessage(errFile, warnFile, [&](TViewPrt& v) {
        EXPECT_TRUE(v.HidStatus);
        EXPECT_FALSE(Shows(FrmStatus->Handle()));
        // Esc arrives here as the character 27 and not as a key press, and closes the viewer as
        // well.
        PostMessageW(GetFocus(), WM_CHAR, 27, 0);
    });
    EXPECT_TRUE(viewed);
    // Fatal, as the pointer is used in the next line.
    ASSERT_NE(FrmStatus, nullptr);
    EXPECT_TRUE(Shows(FrmStatus->Handle()));
    // A status window already hidden stays hidden.
    StatusShow(false);
    EXPECT_TRUE(ViewFromMessage(errFile, warnFile, [&](TViewPrt& v) {
        // HidStatus is true only if the viewer itself hid the window. It found the window hidden
        // this time, so it must not show it on closing.
        EXPECT_FALSE(v.HidStatus);
        Click(v.kExit->Handle());
    }));
    EXPECT_FALSE(Shows(FrmStatus->Handle()));
    StatusEnd(level);
}

TEST_F(ViewPrtTest, AFileThatCannotBeReadIsReportedAndLeavesTheTitle) {
    const std::string missing = dir / "missing.prt";
    std::string reported;
    bool viewed = false;
    // The error shows while the viewer opens on the errors file; the viewer shows after it.
    WhenReady([] { return OpenMessageWindow() != nullptr && ViewPrt != nullptr; },
              [&] {
                  TDMessages* error = OpenMessageWindow();
                  reported = WindowText(GetDlgItem(error->Handle(), msg_ids::kText));
                  // Queued before the error is closed, because the viewer becomes visible only
                  // after that.
                  WhenReady(ViewerShows, [&] {
                      TViewPrt& v = *ViewPrt;
                      // Only the title line is left of the unreadable file, and the switch to the
                      // warnings still works from there.
                      EXPECT_EQ(ShownLines(v), std::vector<std::string>{kTitle + missing});
                      Click(v.kWar->Handle());
                      EXPECT_EQ(ShownLines(v), WithTitle(warnFile, kWarnings));
                      viewed = true;
                      Click(v.kExit->Handle());
                  });
                  PostMessageW(GetDlgItem(error->Handle(), msg_ids::kWatchExit), BM_CLICK, 0, 0);
              });
    TForm owner(nullptr);
    // Called directly, without an outer message, so the message window found above is the one
    // reporting the error. The call returns after the viewer closes.
    ShowProtocolViewer(owner, missing, warnFile);
    EXPECT_TRUE(viewed);
    EXPECT_NE(reported.find(missing), std::string::npos) << reported;
}

TEST_F(ViewPrtTest, PrintingHandsTheShownFileToTheHookWhileTheViewerIsHidden) {
    std::vector<std::string> printed;
    bool hiddenWhilePrinting = false;
    // Takes the place of the printing and records the file name it was given, along with whether
    // the viewer was hidden at that moment.
    PrintFileHook = [&](const std::string& name) {
        printed.push_back(name);
        hiddenWhilePrinting = !Shows(ViewPrt->Handle());
    };
    const bool viewed = ViewFromMessage(errFile, warnFile, [&](TViewPrt& v) {
        Click(v.Button1->Handle());
        // The click is sent, so printing is over by now and the viewer must be visible again.
        EXPECT_TRUE(Shows(v.Handle()));
        Click(v.kWar->Handle());
        Click(v.Button1->Handle());
        Click(v.kExit->Handle());
    });
    EXPECT_TRUE(viewed);
    EXPECT_EQ(printed, (std::vector<std::string>{errFile, warnFile}));
    EXPECT_TRUE(hiddenWhilePrinting);
}

TEST_F(ViewPrtTest, Screenshots) {
    const bool viewed = ViewFromMessage(errFile, warnFile, [&](TViewPrt& v) {
        // Waits for activation, so the caption is painted as that of an active window in the
        // picture.
        WaitFor([&] { return GetActiveWindow() == v.Handle(); });
        SaveShot(v.Handle(), "protocol-viewer.png");
        Click(v.kExit->Handle());
    });
    EXPECT_TRUE(viewed);
}
