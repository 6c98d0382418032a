/*
 * Drives the page TFrm_4_SelPath by window messages and then looks at its captions, colours,
 * focus, the wizard's globals and the folders on disk. Clicks go through Answering, which runs an
 * action while a timer answers the message boxes it opens, and hands back their texts for
 * comparison. The fixture puts the globals into a known state and remembers what the root of D:
 * held, so that whatever a test adds there is deleted afterwards. Many expected values suppose
 * that ChooseInstallDrive picks D: and that no folder named ZOL5_3110 is there yet.
 */
#include <gtest/gtest.h>

#include "messages/OpenBox.h"

#include <windows.h>

#include <commctrl.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Png.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/DataModule.h"
#include "controls/Lang.h"
#include "controls/ZButton.h"
#include "controls/ZLabel.h"
#include "controls/drivefolder/DriveTexts.h"
#include "messages/TextLang.h"
#include "messages/XMsgForm.h"
#include "os/FileSystem.h"
#include "os/win32/Wide.h"
#include "support/TempDir.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "wizard/DesktopLink.h"
#include "wizard/DestinationPage.h"
#include "wizard/PageFactory.h"
#include "wizard/Pages.h"
#include "wizard/VersionInfo.h"
#include "wizard/WizardGlobals.h"
#include "wizard/destination/InstallDrive.h"

namespace {

// How a message box that the page shows is answered.
enum class Answer { Yes, No, Close };

// The boxes shown while an action runs: their texts, answered from a timer in their modal loops.
struct TBoxes {
    // Used from the front, one for each box in the order they open.
    std::deque<Answer> answers;
    std::vector<std::string> texts;
    // The box dealt with last. The timer can fire again before that box is gone, and must not use
    // up a second answer on it.
    HWND answered = nullptr;
};
// Global because a timer callback gets no pointer of the caller's.
TBoxes Boxes;

void ClickButton(TXMsgForm& box, int Button) {
    for (int i = 0; i < box.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(box.Controls(i));
            b && b->Caption() == MsgButtonCaption(Button)) {
            SendMessageW(b->Handle(), BM_CLICK, 0, 0);
            return;
        }
    // Without the expected button the test fails, but the box is still closed; otherwise its modal
    // loop would never end and the run would hang.
    ADD_FAILURE() << "no button " << MsgButtonCaption(Button);
    SendMessageW(box.Handle(), WM_CLOSE, 0, 0);
}

// The lines of a box as one line: a wrapped line may be split at any blank.
std::string OneLine(std::string Text) {
    for (char& c : Text)
        if (c == '\n') c = ' ';
    return Text;
}

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    TXMsgForm* box = OpenBox();
    if (!box || box->Handle() == Boxes.answered) return;
    // Marked before the box is read or sent anything, since either may let messages through and
    // bring this callback in again.
    Boxes.answered = box->Handle();
    Boxes.texts.push_back(OneLine(driver::Window(box->Handle()).StaticTexts()));
    const Answer a = Boxes.answers.empty() ? Answer::Close : Boxes.answers.front();
    if (!Boxes.answers.empty()) Boxes.answers.pop_front();
    if (a == Answer::Close)
        SendMessageW(box->Handle(), WM_CLOSE, 0, 0);
    else
        ClickButton(*box, a == Answer::Yes ? mbYes : mbNo);
}

// Runs Action (which may show boxes) answering them in turn; a box beyond the answers is closed.
// Returns the texts of the boxes shown.
std::vector<std::string> Answering(std::vector<Answer> Answers, const std::function<void()>& Action) {
    // Drops the texts, the answers and the remembered handle of an earlier call. A new box could
    // have been given that same handle and would then be ignored.
    Boxes = {};
    Boxes.answers.assign(Answers.begin(), Answers.end());
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, AnswerBox);
    Action();
    KillTimer(nullptr, timer);
    // An answer left over means that an expected box never opened. A box too many is caught by the
    // caller, who finds its text in the returned list.
    EXPECT_TRUE(Boxes.answers.empty()) << Boxes.answers.size() << " answer(s) not asked for";
    EXPECT_EQ(nullptr, OpenBox());
    return Boxes.texts;
}

void Type(TEdit* Edit, const std::wstring& Text) {
    // Sent as wide text, so characters outside the system's code page reach the edit too. A
    // single-line edit reports this to its parent as a change, just as it does for typing.
    SendMessageW(Edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str()));
}
void Type(TEdit* Edit, const std::string& Text) {
    Type(Edit, os::Wide(Text));
}

std::vector<std::string> Click(TButton* Button, std::vector<Answer> Answers = {}) {
    // SendMessage returns only when the click's handler has finished, boxes included, so the page
    // can be checked straight after. Without answers, each box is closed and its text still
    // returned.
    return Answering(std::move(Answers), [&] { SendMessageW(Button->Handle(), BM_CLICK, 0, 0); });
}

// One line of a box: the text pair's Ukrainian text and the detail, as the box shows them.
std::string BoxText(const std::string& Text, const std::string& Detail) {
    // Both sides of a comparison pass through OneLine, so it makes no difference where the box
    // wraps its text.
    return OneLine(Text + "\n" + Detail);
}

const std::string InstallImpossible = "Встановлення неможливе!!!";

class SelPathPage : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        if (!DM_Misc) CreateDM_Misc();
        savedLang = InterfaceLang;
        // The expected texts are Ukrainian, except where a test switches the language itself.
        InterfaceLang = elg_Ukr;
        TextLangIndex = 0;
        ReadVersionInfo();
        WizardTitle = "ZOL-5 3.11.0 - ";
        WizardPage = 4;
        // Cleared so that the values a test finds here were stored by its own page and not by an
        // earlier test.
        InstallParent = ProgramFolderName = LinkName = InstallRoot = "";
        drive = ChooseInstallDrive();
        std::vector<os::DirEntry> entries;
        EXPECT_TRUE(os::ListDirectory("D:\\", entries));
        // TearDown deletes whatever is in the root of D: and not in this set.
        for (const auto& e : entries) before.insert(e.Name);
    }
    void TearDown() override {
        // The page goes first, while the folders it worked with and the application state still
        // exist.
        page.reset();
        std::vector<os::DirEntry> entries;
        EXPECT_TRUE(os::ListDirectory("D:\\", entries));
        for (const auto& e : entries)
            if (!before.count(e.Name)) {
                if (e.IsDirectory)
                    RemoveTree("D:\\" + e.Name);
                else
                    os::DiscardFile("D:\\" + e.Name);
            }
        // The desktop lies outside the D: clean-up, so a test that creates a shortcut there must
        // enter its name in links.
        for (const std::string& link : links) os::DiscardFile(DesktopFolder() + link + ".lnk");
        InterfaceLang = savedLang;
        ResetApplication();
    }

    // Creates and shows the page; returns the boxes its creation showed.
    std::vector<std::string> Open() {
        return Answering({}, [&] {
            // The new page is built before the assignment destroys an old one. Tests that open the
            // page repeatedly call page.reset() first, so that two pages never exist together.
            page = std::make_unique<TFrm_4_SelPath>(nullptr);
            page->Show();
            PumpUntilIdle();
        });
    }
    // The page with its default parent on D:, which the temporary d: drive gives when it has room.
    void OpenOnD() {
        if (drive != "D:\\") GTEST_SKIP() << "d: has no room for an installation here";
        EXPECT_TRUE(Open().empty());
    }

    std::unique_ptr<TFrm_4_SelPath> page;
    std::string drive;
    std::set<std::string> before;
    std::vector<std::string> links;
    ELang savedLang = elg_Rus;
};

TEST_F(SelPathPage, RegisteredAsPageFour) {
    RegisterWizardPages();
    // Which form is created depends on WizardPage, which SetUp has set to 4.
    std::unique_ptr<TCustomForm> form = CreatePageForm();
    ASSERT_NE(nullptr, dynamic_cast<TFrm_4_SelPath*>(form.get()));
    EXPECT_EQ(4, form->Tag);
    // Registrations outlive the test, so those of these pages are cleared again.
    for (int page : {1, 3, 4}) RegisterPageForm(page, nullptr);
}

TEST_F(SelPathPage, TheCaptionFollowsTheInterfaceLanguage) {
    InterfaceLang = elg_Rus;
    // The caption is settled when the page is constructed, so each language needs a new page; the
    // temporary is gone at the end of the statement.
    EXPECT_EQ("ZOL-5 3.11.0 - Выбор места назначения", TFrm_4_SelPath(nullptr).Caption());
    InterfaceLang = elg_Ukr;
    EXPECT_EQ("ZOL-5 3.11.0 - Вибір місця призначення", TFrm_4_SelPath(nullptr).Caption());
}

TEST_F(SelPathPage, DefaultsOnTheDataDrive) {
    // The temporary d: is the first fixed drive after the system's; it qualifies when it has room.
    EXPECT_EQ(HasEnoughSpace("D:\\"), drive == "D:\\") << drive;
    // The host disk the drive maps fills and empties while other work runs: the page reads its free
    // space between these two looks.
    const std::string freeBefore = "Доступно: " + FreeSpaceText("D:\\");
    OpenOnD();
    const std::string freeAfter = "Доступно: " + FreeSpaceText("D:\\");
    EXPECT_EQ("ZOL-5 3.11.0 - Вибір місця призначення", page->Caption());
    EXPECT_EQ(4, page->Tag);
    EXPECT_EQ(515, page->ClientWidth());
    EXPECT_EQ(314, page->ClientHeight());
    EXPECT_EQ("D:\\", page->Ed_InsRoot->Text());
    EXPECT_EQ("ZOL5_3110", page->Ed_AF->Text());
    EXPECT_EQ("ZOL5_3110", page->Ed_LN->Text());
    EXPECT_EQ("D:\\ZOL5_3110", page->Lbl_FullPath->Caption());
    EXPECT_EQ("Потрібно: 1024 Мб", page->Lbl_Need->Caption());
    const std::string shownFree = page->Lbl_Free->Caption();
    EXPECT_TRUE(shownFree == freeBefore || shownFree == freeAfter) << shownFree << " " << freeBefore;
    EXPECT_EQ(clGreen, page->Lbl_Free->Font().Color());
    EXPECT_FALSE(page->Btn_Reset->Enabled());
    EXPECT_TRUE(WaitForFocus(page->Ed_InsRoot->Handle()));
    EXPECT_EQ("D:\\", InstallParent);
    EXPECT_EQ("ZOL5_3110", ProgramFolderName);
    EXPECT_EQ("ZOL5_3110", LinkName);
    // Opening the page stores the three parts, but the full path stays blank until Next is
    // clicked.
    EXPECT_EQ("", InstallRoot);
}

TEST_F(SelPathPage, TakenFolderNamesAreNumbered) {
    if (drive != "D:\\") GTEST_SKIP() << "d: has no room for an installation here";
    struct Case {
        int taken; // ZOL5_3110 and this many numbered folders exist; -1: none
        const char* folder;
        const char* link;
    };
    const Case cases[] = {
        {-1, "ZOL5_3110", "ZOL5_3110"},
        {0, "ZOL5_3110_1", "ZOL5_3110_1"},
        {1, "ZOL5_3110_2", "ZOL5_3110_2"},
        {997, "ZOL5_3110_998", "ZOL5_3110_998"},
        {998, "", "ZOL5_3110"},
    };
    int made = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        // The count made carries over from case to case, so only the folders still lacking are
        // created: -1 to 0 makes the plain one, 0 to 1 makes _1, and 1 to 997 makes _2 to _997.
        for (; made < c.taken; ++made)
            ASSERT_TRUE(
                os::MakeFolder(made < 0 ? "D:\\ZOL5_3110" : "D:\\ZOL5_3110_" + std::to_string(made + 1)));
        EXPECT_TRUE(Open().empty());
        EXPECT_EQ(c.folder, page->Ed_AF->Text());
        EXPECT_EQ(c.link, page->Ed_LN->Text());
        EXPECT_EQ(std::string("D:\\") + c.folder, page->Lbl_FullPath->Caption());
        page.reset();
    }
}

TEST_F(SelPathPage, EveryNameTakenLeavesNoFolderAndTheParentItselfIsRefused) {
    if (drive != "D:\\") GTEST_SKIP() << "d: has no room for an installation here";
    ASSERT_TRUE(os::MakeFolder("D:\\ZOL5_3110"));
    for (int i = 1; i <= 998; ++i) ASSERT_TRUE(os::MakeFolder("D:\\ZOL5_3110_" + std::to_string(i)));
    OpenOnD();
    ASSERT_EQ("", page->Ed_AF->Text());
    // A blank folder name is numbered from the blank.
    EXPECT_EQ(std::vector<std::string>{"Неприпустима назва теки програми. Виправити?"},
              Click(page->Btn_Next, {Answer::Yes}));
    EXPECT_EQ("_1", page->Ed_AF->Text());
    Type(page->Ed_AF, "");
    // With these taken too there is no correction left to offer, so Next asks nothing and refuses
    // at once, naming the parent as the path that already exists.
    for (int i = 1; i <= 998; ++i) ASSERT_TRUE(os::MakeFolder("D:\\_" + std::to_string(i)));
    EXPECT_EQ(std::vector<std::string>{BoxText(InstallImpossible + "\nЗаданий маршрут вже існує:", "D:\\")},
              Click(page->Btn_Next));
    EXPECT_EQ(0, page->ModalResult);
    // InstallRoot is filled in although the page refused, so a value there is no sign of success;
    // ModalResult is.
    EXPECT_EQ("D:\\", InstallRoot);
}

TEST_F(SelPathPage, ALiveShortcutIsNotTakenOverAGoneOneIs) {
    if (DesktopFolder().empty()) GTEST_SKIP() << "no desktop folder";
    TempDir dir;
    // The file zol.exe is never written. Its folder is enough for the shortcut to count as live,
    // and removing that folder below is what makes it a gone one.
    EXPECT_TRUE(os::ForceDirectories(dir / "Exe"));
    // Entered before the shortcut is created, so TearDown deletes it even if a later check ends
    // the test.
    links = {"ZOL5_3110"};
    ASSERT_TRUE(CreateDesktopLink(dir / "Exe\\zol.exe", "ZOL5_3110", dir.Path()));
    OpenOnD();
    EXPECT_EQ("ZOL5_3110", page->Ed_AF->Text());
    // Only the shortcut is numbered; the folder name is still free and stays as it is.
    EXPECT_EQ("ZOL5_3110_1", page->Ed_LN->Text());
    page.reset();
    RemoveTree(dir / "Exe");
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ("ZOL5_3110", page->Ed_LN->Text());
}

TEST_F(SelPathPage, FolderNamesAreCorrectedOnlyWhenTheUserAgrees) {
    OpenOnD();
    ASSERT_TRUE(os::MakeFolder("D:\\Taken"));
    struct Case {
        const char* typed;
        Answer answer;
        const char* after; // Ed_AF after the question
    };
    // A correction drops blanks and hyphens but keeps Cyrillic letters, numbers a name that is
    // taken, and replaces a blank one by the default. Answering No empties the edit.
    const Case cases[] = {
        {"My Prog-1", Answer::Yes, "MyProg1"},    {"My Prog-1", Answer::No, ""},
        {"Taken", Answer::Yes, "Taken_1"},        {"  ", Answer::Yes, "ZOL5_3110"},
        {"Кошторис 2", Answer::Yes, "Кошторис2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(page->Ed_AF, c.typed);
        EXPECT_EQ(std::vector<std::string>{"Неприпустима назва теки програми. Виправити?"},
                  Click(page->Btn_Next, {c.answer}));
        EXPECT_EQ(c.after, page->Ed_AF->Text());
        EXPECT_TRUE(WaitForFocus(page->Ed_AF->Handle()));
        EXPECT_EQ(0, page->ModalResult);
        EXPECT_EQ("", InstallRoot);
    }
    // The accepted correction passes the next Next.
    Type(page->Ed_AF, "My Prog-1");
    Click(page->Btn_Next, {Answer::Yes});
    EXPECT_TRUE(Click(page->Btn_Next).empty());
    EXPECT_EQ(mrOk, page->ModalResult);
    EXPECT_EQ("D:\\MyProg1", InstallRoot);
    EXPECT_TRUE(os::DirectoryExists("D:\\MyProg1"));
}

TEST_F(SelPathPage, ShortcutNamesAreCorrectedOnlyWhenTheUserAgrees) {
    OpenOnD();
    struct Case {
        const char* typed;
        Answer answer;
        const char* after;
    };
    // Characters that a file name cannot hold are dropped, so "ZOL:5?" becomes "ZOL5", and a name
    // with nothing left, such as "<>", falls back to ZOL5_3110. Unlike the folder edit, this one
    // keeps the typed text when the user answers No.
    const Case cases[] = {
        {"ZOL:5?", Answer::Yes, "ZOL5"},
        {"ZOL:5?", Answer::No, "ZOL:5?"},
        {" ", Answer::Yes, "ZOL5_3110"},
        {"<>", Answer::Yes, "ZOL5_3110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(page->Ed_LN, c.typed);
        EXPECT_EQ(std::vector<std::string>{"Неприпустима назва ярлика. Виправити?"},
                  Click(page->Btn_Next, {c.answer}));
        EXPECT_EQ(c.after, page->Ed_LN->Text());
        EXPECT_TRUE(WaitForFocus(page->Ed_LN->Handle()));
        EXPECT_EQ(0, page->ModalResult);
    }
    // A blank shortcut name takes the program folder's name when there is one.
    Type(page->Ed_AF, "MyProg");
    Type(page->Ed_LN, "");
    Click(page->Btn_Next, {Answer::Yes});
    EXPECT_EQ("MyProg", page->Ed_LN->Text());
    EXPECT_TRUE(Click(page->Btn_Next).empty());
    EXPECT_EQ("MyProg", LinkName);
}

TEST_F(SelPathPage, AMissingParentIsCorrectedOrRefused) {
    OpenOnD();
    Type(page->Ed_InsRoot, "D:\\Missing");
    const std::string question = "Неіснуючий шлях для інсталяції програми. Спробувати виправити?";
    // Declining brings a second box, the refusal, which has no detail line; the typed path stays
    // for the user to edit.
    EXPECT_EQ((std::vector<std::string>{question, InstallImpossible}), Click(page->Btn_Next, {Answer::No}));
    EXPECT_EQ("D:\\Missing", page->Ed_InsRoot->Text());
    EXPECT_TRUE(WaitForFocus(page->Ed_InsRoot->Handle()));
    // Agreed, the correction is the install drive, shown for another Next.
    Type(page->Ed_InsRoot, "D:\\Missing");
    EXPECT_EQ(std::vector<std::string>{question}, Click(page->Btn_Next, {Answer::Yes}));
    EXPECT_EQ("D:\\", page->Ed_InsRoot->Text());
    EXPECT_TRUE(WaitForFocus(page->Ed_InsRoot->Handle()));
    EXPECT_EQ(0, page->ModalResult);
    EXPECT_FALSE(os::DirectoryExists("D:\\Missing"));
    // The corrected parent is accepted by the next Next.
    EXPECT_TRUE(Click(page->Btn_Next).empty());
    EXPECT_EQ(mrOk, page->ModalResult);
}

TEST_F(SelPathPage, AParentOfAnotherInstallationIsRefused) {
    OpenOnD();
    // A subfolder named EXE is enough to make D:\Other count as another installation.
    ASSERT_TRUE(os::ForceDirectories("D:\\Other\\EXE"));
    Type(page->Ed_InsRoot, " D:\\Other ");
    EXPECT_EQ(std::vector<std::string>{BoxText(InstallImpossible +
                                                   "\nПрограму ZOL-5 не можна встановлювати\nв теку іншої "
                                                   "програми ZOL-5:",
                                               "D:\\Other\\")},
              Click(page->Btn_Next));
    EXPECT_TRUE(WaitForFocus(page->Ed_InsRoot->Handle()));
    EXPECT_EQ(0, page->ModalResult);
    // The parent is stored without the typed blanks and with a closing backslash even though it is
    // refused.
    EXPECT_EQ("D:\\Other\\", InstallParent);
    EXPECT_FALSE(os::DirectoryExists("D:\\Other\\ZOL5_3110"));
}

TEST_F(SelPathPage, PathsTheRecordFilesCannotHoldAreRefused) {
    OpenOnD();
    struct Case {
        std::wstring typed;
        std::string message, named;
    };
    const Case cases[] = {
        {L"D:\\C#", "\nШлях установки не може містити символ \"#\":", "D:\\C#\\"},
        {L"D:\\Ω\u03bc\u03ad\u03b3\u03b1",
         "\nШлях установки містить символи поза кодуванням\nWindows-1251 (на їх місці показано \"?\"):",
         "D:\\?????\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // The folder exists: only its name is at fault.
        ASSERT_TRUE(CreateDirectoryW(c.typed.c_str(), nullptr));
        Type(page->Ed_InsRoot, c.typed);
        EXPECT_EQ(std::vector<std::string>{BoxText(InstallImpossible + c.message, c.named)},
                  Click(page->Btn_Next));
        EXPECT_TRUE(WaitForFocus(page->Ed_InsRoot->Handle()));
        EXPECT_EQ(0, page->ModalResult);
        // This refusal comes before InstallRoot is written, unlike the one for a path that already
        // exists.
        EXPECT_EQ("", InstallRoot);
        EXPECT_FALSE(os::DirectoryExists(std::string("D:\\C#\\ZOL5_3110")));
        RemoveDirectoryW(c.typed.c_str());
    }
    // Typed as a path relative to a current folder that holds one.
    ASSERT_TRUE(os::ForceDirectories("D:\\C#\\Sub"));
    const std::string current = os::CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryW(L"D:\\C#"));
    // The typed text has no "#" of its own, so the check must look at the full path that it stands
    // for.
    Type(page->Ed_InsRoot, "Sub");
    EXPECT_EQ(std::vector<std::string>{BoxText(InstallImpossible + cases[0].message, "D:\\C#\\Sub\\")},
              Click(page->Btn_Next));
    // Put back before TearDown, since Windows does not delete a folder that is a process's current
    // one.
    SetCurrentDirectoryW(os::Wide(current).c_str());
    EXPECT_EQ(0, page->ModalResult);
    EXPECT_FALSE(os::DirectoryExists(std::string("D:\\C#\\Sub\\ZOL5_3110")));
}

TEST_F(SelPathPage, FreeSpaceIsShownInColour) {
    OpenOnD();
    struct Case {
        const char* typed;
        std::string text;
        TColor colour;
    };
    // A missing or blank path gives question marks in red. For a real drive the expected text and
    // colour come from FreeSpaceText and HasEnoughSpace, so the table holds however full the disks
    // are.
    const Case cases[] = {
        {"D:\\Missing", "Доступно: ???", clRed},
        {"", "Доступно: ???", clRed},
        {"  D:\\  ", "Доступно: " + FreeSpaceText("D:\\"), HasEnoughSpace("D:\\") ? clGreen : clRed},
        {"C:\\", "Доступно: " + FreeSpaceText("C:\\"), HasEnoughSpace("C:\\") ? clGreen : clRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(page->Ed_InsRoot, c.typed);
        EXPECT_EQ(c.text, page->Lbl_Free->Caption());
        EXPECT_EQ(c.colour, page->Lbl_Free->Font().Color());
    }
}

TEST_F(SelPathPage, TheFullPathIsThePathNextCreates) {
    OpenOnD();
    ASSERT_TRUE(os::MakeFolder("D:\\Programs"));
    Type(page->Ed_InsRoot, "D:\\Programs");
    EXPECT_EQ("D:\\Programs\\ZOL5_3110", page->Lbl_FullPath->Caption());
    // The shown path leaves out the blanks around the name, as the created folder would.
    Type(page->Ed_AF, " Zol ");
    EXPECT_EQ("D:\\Programs\\Zol", page->Lbl_FullPath->Caption());
    // An ampersand, which labels commonly treat as a shortcut mark, has to stay single in the
    // caption.
    Type(page->Ed_AF, "A&B");
    EXPECT_EQ("D:\\Programs\\A&B", page->Lbl_FullPath->Caption());
    Type(page->Ed_AF, "ZOL5_3110");
    EXPECT_TRUE(Click(page->Btn_Next).empty());
    EXPECT_EQ("D:\\Programs\\ZOL5_3110", InstallRoot);
    EXPECT_TRUE(os::DirectoryExists("D:\\Programs\\ZOL5_3110"));
}

// A parent typed in another spelling of a folder is shown, created and recorded as the folder
// Windows makes of it.
TEST_F(SelPathPage, AParentInAnotherSpellingIsShownAndUsedAsTheFolderItNames) {
    OpenOnD();
    ASSERT_TRUE(os::MakeFolder("D:\\Programs"));
    const std::pair<const char*, std::string> cases[] = {
        {"D:\\Programs.", "D:\\Programs\\ZOL5_3110"}, // Windows drops the dot
        {"D:\\Programs. . ", "D:\\Programs\\ZOL5_3110"},
        {"D:\\Programs.\\", "D:\\Programs\\ZOL5_3110"},
        {"D:/Programs", "D:\\Programs\\ZOL5_3110"},
        {"D:\\Programs\\..\\Programs", "D:\\Programs\\ZOL5_3110"},
        {"D:\\\\Programs", "D:\\Programs\\ZOL5_3110"},
        {"D:\\\\", "D:\\ZOL5_3110"},
        {"D:\\..", "D:\\ZOL5_3110"},
        {"D:", "D:\\ZOL5_3110"},                 // the root: the current folder of d: is its root here
        {"Programs", "D:\\Programs\\ZOL5_3110"}, // relative to the current folder, D:\ here
        {"\\Programs", "D:\\Programs\\ZOL5_3110"},
    };
    const std::string current = os::CurrentFolder();
    // The cases "D:" and "Programs" depend on the current folder, so it is fixed before any page
    // is opened.
    ASSERT_TRUE(SetCurrentDirectoryW(L"D:\\"));
    for (const auto& [typed, root] : cases) {
        SCOPED_TRACE(typed);
        page.reset();
        Open();
        Type(page->Ed_InsRoot, typed);
        EXPECT_EQ(root, page->Lbl_FullPath->Caption());
        EXPECT_TRUE(Click(page->Btn_Next).empty());
        EXPECT_EQ(mrOk, page->ModalResult);
        EXPECT_EQ(root, InstallRoot);
        EXPECT_TRUE(os::DirectoryExists(root));
        // Many cases lead to the same folder, and one left standing would be found as taken by the
        // next.
        RemoveTree(root);
    }
    // A bare drive is its root also while the current folder lies deeper on that drive.
    ASSERT_TRUE(SetCurrentDirectoryW(L"D:\\Programs"));
    page.reset();
    Open();
    Type(page->Ed_InsRoot, "D:");
    EXPECT_EQ("D:\\ZOL5_3110", page->Lbl_FullPath->Caption());
    EXPECT_TRUE(Click(page->Btn_Next).empty());
    EXPECT_EQ("D:\\ZOL5_3110", InstallRoot);
    RemoveTree(InstallRoot);
    // Leaves D:\Programs, which TearDown could not delete while it is the current folder.
    SetCurrentDirectoryW(os::Wide(current).c_str());
}

TEST_F(SelPathPage, ResetIsEnabledExactlyWhileAnEditDiffersFromItsDefault) {
    OpenOnD();
    struct Case {
        TEdit* TFrm_4_SelPath::*edit;
        const char* other;
        const char* fallback;
    };
    // The other values differ from the defaults only in case or by a closing blank, so the
    // comparison must be exact, even where Windows would see the same folder.
    const Case cases[] = {
        {&TFrm_4_SelPath::Ed_InsRoot, "d:\\", "D:\\"},
        {&TFrm_4_SelPath::Ed_AF, "zol5_3110", "ZOL5_3110"},
        {&TFrm_4_SelPath::Ed_LN, "ZOL5_3110 ", "ZOL5_3110"},
    };
    for (const Case& c : cases) {
        TEdit* edit = (*page).*c.edit;
        SCOPED_TRACE(c.other);
        Type(edit, c.other);
        EXPECT_TRUE(page->Btn_Reset->Enabled());
        Type(edit, c.fallback);
        EXPECT_FALSE(page->Btn_Reset->Enabled());
    }
    // Reset and Back put the defaults back and keep the page.
    for (TButton* button : {static_cast<TButton*>(page->Btn_Reset), static_cast<TButton*>(page->Btn_Back)}) {
        Type(page->Ed_InsRoot, "D:\\Missing");
        Type(page->Ed_AF, "Other");
        Type(page->Ed_LN, "Other link");
        ASSERT_TRUE(page->Btn_Reset->Enabled());
        EXPECT_TRUE(Click(button).empty());
        EXPECT_EQ("D:\\", page->Ed_InsRoot->Text());
        EXPECT_EQ("ZOL5_3110", page->Ed_AF->Text());
        EXPECT_EQ("ZOL5_3110", page->Ed_LN->Text());
        EXPECT_EQ("D:\\ZOL5_3110", page->Lbl_FullPath->Caption());
        EXPECT_EQ(clGreen, page->Lbl_Free->Font().Color());
        EXPECT_FALSE(page->Btn_Reset->Enabled());
        EXPECT_EQ(0, page->ModalResult);
        EXPECT_TRUE(page->Visible());
    }
}

// Reset disables itself as it puts the defaults back: the page keeps the keyboard on no control, so
// Enter does not press Back (which would put the defaults back over the next edit).
TEST_F(SelPathPage, ResetClickedLeavesTheKeyboardOnNoOtherControl) {
    OpenOnD();
    Type(page->Ed_AF, "Other");
    ASSERT_TRUE(page->Btn_Reset->Enabled());
    // Clicks at a point in the button instead of using Click, because the test is about where the
    // keyboard focus goes afterwards.
    ClickAt(page->Btn_Reset->Handle(), 20, 10);
    EXPECT_EQ("ZOL5_3110", page->Ed_AF->Text());
    EXPECT_FALSE(page->Btn_Reset->Enabled());
    EXPECT_EQ(nullptr, page->ActiveControl());
    // With no active control, the focus belongs to the form's own window, which is where the Enter
    // below arrives.
    EXPECT_EQ(page->Handle(), GetFocus());
    Type(page->Ed_LN, "Other link");
    KeyToFocus(VK_RETURN);
    EXPECT_EQ("Other link", page->Ed_LN->Text());
    EXPECT_TRUE(page->Visible());
    EXPECT_EQ(0, page->ModalResult);
}

TEST_F(SelPathPage, NextCreatesOnlyTheInstallationFolder) {
    OpenOnD();
    Type(page->Ed_LN, "Кошторис ZOL");
    EXPECT_TRUE(Click(page->Btn_Next).empty());
    EXPECT_EQ(mrOk, page->ModalResult);
    // Next moves the wizard on from page 4, the value set in SetUp.
    EXPECT_EQ(5, WizardPage);
    EXPECT_EQ("D:\\", InstallParent);
    EXPECT_EQ("ZOL5_3110", ProgramFolderName);
    EXPECT_EQ("Кошторис ZOL", LinkName);
    EXPECT_EQ("D:\\ZOL5_3110", InstallRoot);
    std::vector<os::DirEntry> entries;
    ASSERT_TRUE(os::ListDirectory("D:\\", entries));
    std::vector<std::string> made;
    for (const auto& e : entries)
        if (!before.count(e.Name)) made.push_back(e.Name + (e.IsDirectory ? "\\" : ""));
    EXPECT_EQ(std::vector<std::string>{"ZOL5_3110\\"}, made);
    ASSERT_TRUE(os::ListDirectory("D:\\ZOL5_3110", entries));
    EXPECT_TRUE(entries.empty());
    // The shortcut's name is only stored in LinkName; accepting this page puts nothing on the
    // desktop.
    EXPECT_FALSE(LinkExists("Кошторис ZOL"));
}

TEST_F(SelPathPage, AFolderThatCannotBeMadeIsReported) {
    // The default name is not numbered here, because only a folder counts as taking it. The clash
    // therefore shows up when Next tries to create the folder.
    WriteBytes("D:\\ZOL5_3110", "a file where the folder would go");
    OpenOnD();
    ASSERT_EQ("ZOL5_3110", page->Ed_AF->Text());
    EXPECT_EQ(std::vector<std::string>{BoxText(InstallImpossible + "\nНеможливо створити папку призначення:",
                                               "D:\\ZOL5_3110")},
              Click(page->Btn_Next));
    EXPECT_EQ(0, page->ModalResult);
    // A device's name makes no folder, whatever the system answers to the attempt.
    Type(page->Ed_AF, "NUL");
    EXPECT_EQ(std::vector<std::string>{BoxText(InstallImpossible + "\nНеможливо створити папку призначення:",
                                               "D:\\NUL")},
              Click(page->Btn_Next));
    EXPECT_EQ(0, page->ModalResult);
}

BOOL CALLBACK FindVisibleTip(HWND h, LPARAM lp) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    // Tooltips are top-level windows, so listing the thread's windows finds them. The listing goes
    // on after a match, so the last visible one is kept.
    if (IsWindowVisible(h) && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) *reinterpret_cast<HWND*>(lp) = h;
    return TRUE;
}

HWND VisibleTip() {
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindVisibleTip, reinterpret_cast<LPARAM>(&tip));
    return tip;
}

// The mouse comes to rest over the middle of a window, as a user moves it there.
void RestOn(HWND Window) {
    RECT r;
    GetClientRect(Window, &r);
    POINT p{r.right / 2, r.bottom / 2};
    ClientToScreen(Window, &p);
    // The cursor is moved in screen coordinates, so that its real position agrees with the
    // message. The move is also posted, in client coordinates, so the window hears of it even if
    // the cursor was already there.
    SetCursorPos(p.x, p.y);
    PostMessageW(Window, WM_MOUSEMOVE, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
}

TEST_F(SelPathPage, TheFolderButtonsHintShowsAsATooltipInTheLanguageOfTheMoment) {
    OpenOnD();
    EXPECT_TRUE(page->Btn_ChooseFolder->ShowHint());
    for (const auto& [lang, text] :
         {std::pair{elg_Ukr, "Обрати інший шлях"}, {elg_Rus, "Выбрать другой путь"}}) {
        SCOPED_TRACE(text);
        // The hint has a language of its own, so it is switched on the button and InterfaceLang
        // stays as it was.
        page->Btn_ChooseFolder->HintL.SetLang(lang);
        // Resting on an edit without a hint first makes the earlier tooltip go away, so the text
        // checked next belongs to a newly shown one.
        RestOn(page->Ed_InsRoot->Handle());
        EXPECT_TRUE(WaitFor([] { return VisibleTip() == nullptr; }));
        RestOn(page->Btn_ChooseFolder->Handle());
        HWND tip = nullptr;
        // The condition also stores the window it found, so the failure message and the owner
        // check below use the tooltip last seen.
        EXPECT_TRUE(WaitFor([&] { return (tip = VisibleTip()) && WindowText(tip) == text; }))
            << (tip ? WindowText(tip) : "no tooltip");
        // The page's one tooltip shows it, a window of the page's.
        EXPECT_EQ(page->Handle(), GetWindow(tip, GW_OWNER));
    }
    // An edit without a hint shows none.
    RestOn(page->Ed_AF->Handle());
    EXPECT_TRUE(WaitFor([] { return VisibleTip() == nullptr; }));
}

// The page's picture for the documentation (the runner copies the out folder to the host).
TEST_F(SelPathPage, Screenshot) {
    OpenOnD();
    // Taken straight after opening, so the picture shows the default values on D:.
    SaveShot(page->Handle(), "destination.png");
}

} // namespace
