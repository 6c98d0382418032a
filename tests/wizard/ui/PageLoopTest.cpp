/*
 * Drives the wizard's page loop with dummy pages that follow a script. Each page, when shown,
 * records its number in Shown, takes the next action from Script and queues it, and the action
 * then steers the loop through WizardPage, ModalResult or a termination. The script and the
 * records are globals shared by pages, fixture and tests, so SetUp has to clear them before a run.
 * The closing tests cover the control form and the path functions without the loop.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiHelpers.h"
#include "rtl/Exception.h"
#include "ui/Application.h"
#include "wizard/Ctl.h"
#include "wizard/PageFactory.h"
#include "wizard/WizardGlobals.h"

namespace {

using TPageAction = std::function<void(TForm& Page)>;

std::deque<TPageAction> Script;
std::vector<int> Shown;
// Raised by the constructor and lowered by the destructor of the dummy page. SetUp does not reset
// it, so a leaked page would fail the later checks for zero too.
int LivePages = 0;
std::string ShownTexts;
std::string ShownDetail;

void RecordCriticalError(const char* const (&Texts)[2], const std::string& Detail) {
    ShownTexts = std::string(Texts[0]) + "|" + Texts[1];
    ShownDetail = Detail;
}

// A page that records its showing and then does the next step of the script from its modal loop.
class TDummyPage : public TForm {
public:
    explicit TDummyPage(int Number) : TForm(nullptr) {
        Tag = Number;
        ++LivePages;
        OnShow = [this](TObject*) {
            Shown.push_back(static_cast<int>(Tag));
            // The action is copied before pop_front destroys the original. With an empty script
            // the page cancels itself, so a run that shows more pages than expected ends instead
            // of waiting for input.
            TPageAction action =
                Script.empty() ? TPageAction([](TForm& p) { p.ModalResult = mrCancel; }) : Script.front();
            if (!Script.empty()) Script.pop_front();
            // Captures the action by value, because the local one is gone by the time the queue
            // runs it.
            Later([this, action] { action(*this); });
        };
    }
    ~TDummyPage() override { --LivePages; }
};

TPageAction GoTo(int Page) {
    return [Page](TForm& p) {
        WizardPage = Page;
        p.ModalResult = mrOk;
    };
}

TPageAction Fatal(TModalResult Result) {
    return [Result](TForm& p) {
        // Set before FatalError, which throws and would skip anything after it. The exception is
        // swallowed below, so the page still closes with this result and the loop learns of the
        // failure from the wizard's state alone.
        p.ModalResult = Result;
        try {
            FatalError("File not exists \"zol5_3110.ins\"");
        } catch (const Exception&) {
        }
    };
}

class PageLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        WizardPage = 0;
        // Set to true so that the tests expecting false prove that the run changed it.
        PageResultOk = true;
        WizardFatal = false;
        Script.clear();
        Shown.clear();
        ShownTexts.clear();
        ShownDetail.clear();
        // Records the texts instead of showing a box, which would block the run.
        CriticalErrorDisplay = RecordCriticalError;
        // Page 2 gets no factory; the case of a page number without a page relies on that gap.
        for (int page : {1, 3, 4, 5})
            RegisterPageForm(page, [page] { return std::make_unique<TDummyPage>(page); });
    }
    void TearDown() override {
        for (int page : {1, 2, 3, 4, 5}) RegisterPageForm(page, nullptr);
        CriticalErrorDisplay = nullptr;
        ResetApplication();
    }

    int Run(std::deque<TPageAction> script) {
        Script = std::move(script);
        // However the script ends, the application must be terminated and the pages destroyed once
        // this returns; only the exit code differs.
        const int code = RunWizard();
        EXPECT_TRUE(Application.Terminated());
        EXPECT_EQ(0, LivePages);
        return code;
    }
};

} // namespace

TEST_F(PageLoop, WalksThePagesForwardAndBackUntilTheInstallPageTerminates) {
    // One action per shown page: page 1 goes to 3, 3 back to 1, 1 to 3, 3 to 4, 4 to 5, and page 5
    // terminates the application without setting a modal result.
    EXPECT_EQ(0, Run({GoTo(3), GoTo(1), GoTo(3), GoTo(4), GoTo(5), [](TForm&) { Application.Terminate(); }}));
    EXPECT_EQ((std::vector<int>{1, 3, 1, 3, 4, 5}), Shown);
    EXPECT_EQ(5, WizardPage);
    EXPECT_FALSE(PageResultOk);
    EXPECT_FALSE(WizardFatal);
}

TEST_F(PageLoop, EndingsAndTheirExitCodes) {
    struct Case {
        const char* name;
        std::deque<TPageAction> script;
        std::vector<int> shown;
        int code;
    };
    const Case cases[] = {
        {"exit on the welcome page",
         {[](TForm& p) {
             WizardPage = 0;
             p.ModalResult = mrCancel;
         }},
         {1},
         0},
        {"close box of the licence page", {GoTo(3), [](TForm& p) { p.Close(); }}, {1, 3}, 0},
        {"a page number without a page", {GoTo(2)}, {1}, 0},
        {"fatal error, page cancelled", {Fatal(mrCancel)}, {1}, 1},
        {"fatal error, page moved on",
         {[](TForm& p) {
             // The page first asks for page 3 with mrOk and then fails. Page 3 must not appear in
             // the shown list: the fatal state outweighs the move.
             GoTo(3)(p);
             Fatal(mrOk)(p);
         }},
         {1},
         1},
        {"failed install",
         {GoTo(3), GoTo(4), GoTo(5),
          [](TForm&) {
              WizardFatal = true;
              Application.Terminate();
          }},
         {1, 3, 4, 5},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so it is repeated by hand for each case.
        // Otherwise WizardFatal and the shown pages of one case would carry over into the next.
        SetUp();
        EXPECT_EQ(c.code, Run(c.script));
        EXPECT_EQ(c.shown, Shown);
    }
}

TEST_F(PageLoop, FatalErrorShowsTheCriticalBoxAndRaisesTheText) {
    try {
        FatalError("detail");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ("detail", e.Message);
        EXPECT_EQ(0, e.HelpContext);
    }
    EXPECT_TRUE(WizardFatal);
    EXPECT_FALSE(WizardCanContinue());
    EXPECT_EQ("Подальше виконання програми неможливе.\nДані помилки:|"
              "Дальнейшее выполнение программы невозможно.\nДанные ошибки:",
              ShownTexts);
    EXPECT_EQ("detail", ShownDetail);
}

TEST_F(PageLoop, NoPagesEndsTheLoopAtOnce) {
    for (int page : {1, 3, 4, 5}) RegisterPageForm(page, nullptr);
    EXPECT_EQ(0, Run({}));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(1, WizardPage);
    EXPECT_FALSE(PageResultOk);
}

TEST_F(PageLoop, ShowPageFormRefusesNoFormAndFormsOutsideThePageNumbers) {
    EXPECT_EQ(mrCancel, ShowPageForm(nullptr));
    // The numbers just outside 1 to 5, and a negative one. Tag overrides the number given to the
    // constructor. ShowPageForm takes ownership, so the refused forms must be destroyed as well,
    // which the LivePages check below confirms.
    for (int tag : {0, 6, -1}) {
        auto page = std::make_unique<TDummyPage>(1);
        page->Tag = tag;
        EXPECT_EQ(mrCancel, ShowPageForm(std::move(page)));
    }
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(0, LivePages);

    WizardPage = 4;
    Script = {GoTo(5)};
    // Runs a single page: page 4 is shown and its action names page 5, but only 4 appears in the
    // list.
    RunPage();
    EXPECT_TRUE(PageResultOk);
    EXPECT_EQ((std::vector<int>{4}), Shown);
    EXPECT_EQ(0, LivePages);
}

TEST(ControlForm, IsAHiddenBorderlessForm) {
    TFrm_0_Ctl form(nullptr);
    EXPECT_EQ("SaveTo", form.Caption());
    EXPECT_EQ(bsNone, form.BorderStyle());
    EXPECT_EQ(biHelp, form.BorderIcons());
    EXPECT_EQ(287, form.ClientWidth());
    EXPECT_EQ(143, form.ClientHeight());
    EXPECT_EQ(poScreenCenter, form.Position);
    EXPECT_EQ(-11, form.Font().Height());
    EXPECT_TRUE(static_cast<bool>(form.OnCreate));
}

TEST(Paths, AddBackslash) {
    // A backslash is added only where it is missing, and an empty path stays empty, as a lone
    // backslash would mean the root of the drive.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"C:\\Папка", "C:\\Папка\\"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(out, AddBackslash(in)) << in;
    const std::pair<const wchar_t*, const wchar_t*> wide[] = {
        {L"", L""}, {L"C:", L"C:\\"}, {L"C:\\", L"C:\\"}, {L"C:\\Папка", L"C:\\Папка\\"}};
    for (const auto& [in, out] : wide) EXPECT_EQ(out, AddBackslashW(in));
}

TEST(Paths, ExeFolderIsTheProgramsFolder) {
    const std::string folder = ExeFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ('\\', folder.back());
    // ExeFolder keeps its trailing backslash, so the file name is appended directly. The test
    // depends on the executable having this name.
    EXPECT_EQ(folder + "wizard_ui_tests.exe", Application.ExeName());
}
