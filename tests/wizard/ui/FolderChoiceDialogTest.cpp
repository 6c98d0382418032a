#include <gtest/gtest.h>

#include "messages/OpenBox.h"

#include <windows.h>

#include <dbt.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "Png.h"
#include "RealInput.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/DataModule.h"
#include "controls/Lang.h"
#include "controls/ZButton.h"
#include "messages/TextLang.h"
#include "messages/XMsgForm.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "wizard/DestinationPage.h"
#include "wizard/DriveComboBoxEx.h"
#include "wizard/FolderChoiceDialog.h"
#include "wizard/FolderListBoxEx.h"
#include "wizard/VersionInfo.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"

namespace {

// The dialog's controls, found on its form.
struct Dialog {
    TForm* Form = nullptr;
    TDriveComboBoxEx* Combo = nullptr;
    TFolderListBoxEx* List = nullptr;
    TEdit* Edit = nullptr;
    TZButton* Choose = nullptr;
    TZButton* Cancel = nullptr;
    std::vector<std::string> Labels;

    explicit Dialog(TForm* form) : Form(form) {
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* c = form->Components(i);
            if (auto* combo = dynamic_cast<TDriveComboBoxEx*>(c)) Combo = combo;
            if (auto* list = dynamic_cast<TFolderListBoxEx*>(c)) List = list;
            if (auto* edit = dynamic_cast<TEdit*>(c)) Edit = edit;
            if (auto* button = dynamic_cast<TZButton*>(c)) (Choose ? Cancel : Choose) = button;
            if (auto* label = dynamic_cast<TLabel*>(c)) Labels.push_back(label->Caption());
        }
    }
    // Text of the path label: the label that the list keeps.
    std::string PathText() const { return List->PathLabel()->Caption(); }
};

// Answers the box the next click raises, and notes its text.
void AnswerBox(TModalResult Answer, std::string& Text) {
    Later([Answer, &Text] {
        ASSERT_TRUE(WaitFor([] { return OpenBox() != nullptr; }));
        TXMsgForm& box = *OpenBox();
        Text = driver::Window(box.Handle()).StaticTexts();
        box.ModalResult = Answer;
    });
}

class FolderChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        CreateDM_Misc();
        savedLang_ = TextLangIndex;
        TextLangIndex = 0;
    }
    void TearDown() override {
        TextLangIndex = savedLang_;
        ResetApplication();
    }

    // Runs Execute(Path, Name) while act drives the dialog once it is on the screen with the focus;
    // returns Execute's result. Looked for again from the message loop, not waited for: the dialog
    // lets messages through while it opens, and a wait from inside that would hold the opening up.
    std::string Run(const std::string& Path, std::string& Name, const std::function<void(Dialog&)>& act) {
        FolderChoiceDialog dialog;
        TForm& form = *dialog.DialogForm();
        LaterWhen([&] { return form.HandleAllocated() && ShownWithFocus(form.Handle()); },
                  [&] {
                      Dialog d(&form);
                      act(d);
                  });
        return dialog.Execute(Path, Name);
    }

    FolderTree tree_{"D:\\Tree", {"A\\B\\y", "A\\B\\x", "Program Files"}};
    int savedLang_ = 0;
};

TEST_F(FolderChoiceTest, OpensOnAnExistingPathAndReturnsTheListsFolderAndTheTrimmedName) {
    std::string name = "ZOL5_3110";
    std::string seenPath, seenEdit, seenDrive;
    std::vector<std::string> labels;
    const std::string result = Run("D:\\Tree\\A", name, [&](Dialog& d) {
        seenPath = d.PathText();
        seenEdit = d.Edit->Text();
        seenDrive = std::string(1, d.Combo->Drive());
        labels = d.Labels;
        // The user opens a sub-folder and edits the name with blanks around it.
        d.List->SetItemIndex(static_cast<int>(d.List->Items().IndexOf("B")));
        d.List->OpenCurrent();
        driver::Window(d.Edit->Handle()).SetText("  MyZol_1 \t");
        d.Choose->Click();
    });
    EXPECT_EQ("D:\\Tree\\A", seenPath);
    EXPECT_EQ("ZOL5_3110", seenEdit);
    EXPECT_EQ("D", seenDrive);
    EXPECT_EQ((std::vector<std::string>{"Диск", "Тека", "D:\\Tree\\A", "Тека програми:"}), labels);
    EXPECT_EQ("D:\\Tree\\A\\B", result);
    EXPECT_EQ("MyZol_1", name);
}

TEST_F(FolderChoiceTest, AMissingPathStaysOnTheFolderOfItsDriveOrGoesToTheRootOfAnotherDrive) {
    struct Case {
        std::string path, expected;
    };
    const Case cases[] = {
        // The list starts on the process's folder, on C:.
        {"C:\\run\\missing\\deeper", "C:\\run"},
        {"F:\\missing", "F:\\"},
        {"D:\\Tree\\A\\B\\x", "D:\\Tree\\A\\B\\x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string name = "ZOL5_3110";
        char drive = 0;
        const std::string result = Run(c.path, name, [&](Dialog& d) {
            drive = d.Combo->Drive();
            d.Choose->Click();
        });
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(c.expected[0], drive);
        EXPECT_EQ("ZOL5_3110", name);
    }
}

TEST_F(FolderChoiceTest, CancelAndTheCloseBoxReturnNothingAndLeaveTheName) {
    const std::function<void(Dialog&)> ways[] = {
        [](Dialog& d) { d.Cancel->Click(); },
        [](Dialog& d) { PostMessageW(d.Form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& way : ways) {
        std::string name = "ZOL5_3110";
        EXPECT_EQ("", Run("D:\\Tree", name, [&](Dialog& d) {
                      d.Edit->SetText("Other");
                      way(d);
                  }));
        EXPECT_EQ("ZOL5_3110", name);
    }
}

TEST_F(FolderChoiceTest, ANameOfLettersDigitsAndUnderscoresIsTakenAsItIs) {
    for (const std::string typed : {"Кошторис_2024", "ZOL5_3110", "Їжак"}) {
        std::string name = "ZOL5_3110";
        EXPECT_EQ("D:\\Tree", Run("D:\\Tree", name, [&](Dialog& d) {
                      d.Edit->SetText(typed);
                      d.Choose->Click();
                  }));
        EXPECT_EQ(typed, name);
    }
}

TEST_F(FolderChoiceTest, AnyOtherNameIsQuestionedAndYesCorrectsItWhileTheDialogStaysOpen) {
    struct Case {
        std::string typed;
        TModalResult answer;
        std::string inEdit; // after the answer
    };
    const Case cases[] = {
        {"Program Files", mrYes, "ProgramFiles"},
        {"Program Files", mrNo, "Program Files"},
        {"zol-5.3", mrYes, "zol53"},
        {"", mrYes, "ZOL5_3110"}, // the name given to Execute
        {"   ", mrYes, "ZOL5_3110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string name = "ZOL5_3110";
        std::string question, afterAnswer;
        bool stillOpen = false;
        const std::string result = Run("D:\\Tree", name, [&](Dialog& d) {
            d.Edit->SetText(c.typed);
            AnswerBox(c.answer, question);
            d.Choose->Click();
            afterAnswer = d.Edit->Text();
            stillOpen = d.Form->Visible() && d.Form->ModalResult == mrNone;
            if (c.answer == mrYes) {
                d.Choose->Click(); // the corrected name is confirmed by a second click
            } else {
                d.Cancel->Click();
            }
        });
        EXPECT_EQ("Неприпустимі символи у назві теки програми.\nВиправити?", question);
        EXPECT_EQ(c.inEdit, afterAnswer);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(c.answer == mrYes ? "D:\\Tree" : "", result);
        EXPECT_EQ(c.answer == mrYes ? c.inEdit : "ZOL5_3110", name);
    }
}

// No name given and none typed: the choose button takes the empty name at once (the destination
// page offers its own default for it); the user is not asked to correct characters there are none of.
TEST_F(FolderChoiceTest, AnEmptyNameWhenNoNameWasGivenIsTakenWithoutAQuestion) {
    std::string name;
    bool asked = false;
    EXPECT_EQ("D:\\Tree", Run("D:\\Tree", name, [&](Dialog& d) {
                  ASSERT_EQ("", d.Edit->Text());
                  LaterWhen([] { return OpenBox() != nullptr; },
                            [&] {
                                asked = true;
                                OpenBox()->ModalResult = mrNo;
                            });
                  ClickAt(d.Choose->Handle(), 20, 10);
                  DropLaterActions();
                  if (d.Form->ModalResult != mrOk) d.Cancel->Click();
              }));
    EXPECT_FALSE(asked);
    EXPECT_EQ("", name);
}

// The name edit scrolls: a name typed longer than the box is taken whole.
TEST_F(FolderChoiceTest, ANameTypedLongerThanTheEditIsTakenWhole) {
    const std::string typed = "Estimates_Department_Kyiv_2024_Кошторисний_відділ";
    std::string name;
    std::string inEdit;
    EXPECT_EQ("D:\\Tree", Run("D:\\Tree", name, [&](Dialog& d) {
                  ClickAt(d.Edit->Handle(), 5, 5);
                  ASSERT_EQ(d.Edit->Handle(), GetFocus());
                  TypeToFocus(typed);
                  inEdit = d.Edit->Text();
                  ClickAt(d.Choose->Handle(), 20, 10);
              }));
    EXPECT_EQ(typed, inEdit);
    EXPECT_EQ(typed, name);
}

TEST_F(FolderChoiceTest, AChosenFolderThatIsGoneKeepsTheDialogOpen) {
    std::string name = "ZOL5_3110";
    bool stillOpen = false;
    EXPECT_EQ("", Run(tree_ / "A\\B\\x", name, [&](Dialog& d) {
                  ASSERT_TRUE(RemoveDirectoryW(L"D:\\Tree\\A\\B\\x"));
                  d.Choose->Click();
                  stillOpen = d.Form->ModalResult == mrNone && OpenBox() == nullptr;
                  d.Cancel->Click();
              }));
    EXPECT_TRUE(stillOpen);
}

TEST_F(FolderChoiceTest, RussianTextsWhenTheTextLanguageIsRussian) {
    TextLangIndex = 1;
    std::string name = "ZOL5_3110";
    std::string caption, buttons, question;
    std::vector<std::string> labels;
    Run("D:\\Tree", name, [&](Dialog& d) {
        caption = d.Form->Caption();
        labels = d.Labels;
        buttons = d.Choose->Caption() + "|" + d.Cancel->Caption();
        d.Edit->SetText("a b");
        AnswerBox(mrNo, question);
        d.Choose->Click();
        d.Cancel->Click();
    });
    EXPECT_EQ("Выбор папки назначения", caption);
    EXPECT_EQ((std::vector<std::string>{"Диск", "Папка", "D:\\Tree", "Папка программы:"}), labels);
    EXPECT_EQ("Выбрать|Отказаться", buttons);
    EXPECT_EQ("Недопустимые символы в названии папки программы.\nИсправить?", question);
}

TEST_F(FolderChoiceTest, TheWindowHandsVolumeChangesToTheDriveBox) {
    std::string name = "ZOL5_3110";
    std::vector<std::string> before, gone, back, other;
    Run("D:\\Tree", name, [&](Dialog& d) {
        HWND form = d.Form->Handle();
        before = ComboItems(d.Combo->Handle());
        SendVolumeChange(form, DBT_DEVICEREMOVECOMPLETE, 'F');
        gone = ComboItems(d.Combo->Handle());
        SendVolumeChange(form, DBT_DEVICEARRIVAL, 'F');
        back = ComboItems(d.Combo->Handle());
        // A query before removal is not a change.
        SendVolumeChange(form, DBT_DEVICEQUERYREMOVE, 'F');
        other = ComboItems(d.Combo->Handle());
        d.Cancel->Click();
    });
    EXPECT_EQ((std::vector<std::string>{"C:", "D:", "F: \"FLASH KEY\"", "G:"}), before);
    EXPECT_EQ((std::vector<std::string>{"C:", "D:", "G:"}), gone);
    EXPECT_EQ((std::vector<std::string>{"C:", "D:", "G:", "F: \"FLASH KEY\""}), back);
    EXPECT_EQ(back, other);
}

TEST_F(FolderChoiceTest, TheDialogIsLaidOutTopToBottomInsideItsClientArea) {
    std::string name = "ZOL5_3110";
    std::vector<RECT> rects;
    RECT client{};
    Run("D:\\Tree\\A\\B", name, [&](Dialog& d) {
        client = d.Form->ClientRect();
        for (TControl* c : std::vector<TControl*>{d.Combo, d.List, d.List->PathLabel(), d.Edit, d.Choose})
            rects.push_back(c->BoundsRect());
        rects.push_back(d.Cancel->BoundsRect());
        d.Cancel->Click();
    });
    ASSERT_EQ(6u, rects.size());
    for (size_t i = 1; i + 1 < rects.size(); ++i) EXPECT_GE(rects[i].top, rects[i - 1].bottom) << i;
    EXPECT_EQ(rects[4].top, rects[5].top);
    EXPECT_EQ(client.bottom, rects[5].bottom + 10);
    EXPECT_EQ(client.right, rects[5].right + 8);
    EXPECT_EQ(rects[0].right - rects[0].left, rects[1].right - rects[1].left);
}

// The destination page's folder button opens the dialog on the page's parent folder and takes over
// what the user chose; a cancelled dialog leaves the page as it was.
TEST_F(FolderChoiceTest, TheDestinationPageTakesTheChosenFolderAndName) {
    const ELang savedLang = InterfaceLang;
    InterfaceLang = elg_Ukr;
    ReadVersionInfo();
    InstallParent = ProgramFolderName = LinkName = InstallRoot = "";
    auto page = std::make_unique<TFrm_4_SelPath>(nullptr);
    page->Show();
    page->Ed_InsRoot->SetText("D:\\Tree\\");
    page->Ed_AF->SetText("ZOL5_3110");
    struct Case {
        bool choose;
        std::string parent, folder;
    };
    for (const Case& c :
         {Case{false, "D:\\Tree\\", "ZOL5_3110"}, Case{true, "D:\\Tree\\A\\B\\", "Zol_Test"}}) {
        std::string openedOn;
        // Tried again from the message loop until the dialog shows: the page builds it after the click.
        std::function<void()> act = [&] {
            HWND window = FindWindowW(nullptr, L"Вибір теки призначення");
            if (!window || !IsWindowVisible(window)) {
                Later(act);
                return;
            }
            Dialog d(dynamic_cast<TForm*>(FindControl(window)));
            openedOn = d.List->Directory() + "|" + d.Edit->Text();
            if (!c.choose) {
                d.Cancel->Click();
                return;
            }
            d.List->SetDirectory("D:\\Tree\\A\\B");
            d.Edit->SetText("Zol_Test");
            d.Choose->Click();
        };
        Later(act);
        SendMessageW(page->Btn_ChooseFolder->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ("D:\\Tree|ZOL5_3110", openedOn);
        EXPECT_EQ(c.parent, page->Ed_InsRoot->Text());
        EXPECT_EQ(c.folder, page->Ed_AF->Text());
    }
    page.reset();
    InterfaceLang = savedLang;
}

// The destination page and the folder dialog walked with real input: every edit entered from the
// keyboard (Tab, Shift+Tab, the page or the dialog moving the focus) has its text selected, so what
// the user types replaces it; a click places the caret, so typed text goes in where it lands.
TEST_F(FolderChoiceTest, AWalkWithRealInputReplacesTheTextOfEveryEditEnteredFromTheKeyboard) {
    const ELang savedLang = InterfaceLang;
    InterfaceLang = elg_Ukr;
    ReadVersionInfo();
    InstallParent = ProgramFolderName = LinkName = InstallRoot = "";
    auto page = std::make_unique<TFrm_4_SelPath>(nullptr);
    page->Show();
    page->Ed_InsRoot->SetText("D:\\");
    page->Ed_AF->SetText("ZOL5_3110");
    ASSERT_TRUE(WaitFor([&] { return GetActiveWindow() == page->Handle(); }));
    PumpUntilIdle();
    // Into the folder name by a click at its end, back to the path box by Shift+Tab past the button.
    RealClickAt(page->Ed_AF->Handle(), page->Ed_AF->ClientWidth() - 4, 8);
    ASSERT_TRUE(WaitForFocus(page->Ed_AF->Handle()));
    RealType("X");
    EXPECT_EQ("ZOL5_3110X", page->Ed_AF->Text()) << "typed where the click put the caret";
    RealKey("shift+Tab");
    RealKey("shift+Tab");
    ASSERT_TRUE(WaitForFocus(page->Ed_InsRoot->Handle()));
    RealType("D:\\Tree\\");
    EXPECT_EQ("D:\\Tree\\", page->Ed_InsRoot->Text());
    RealKey("Tab");
    RealKey("Tab");
    ASSERT_TRUE(WaitForFocus(page->Ed_AF->Handle()));
    RealType("Walk");
    EXPECT_EQ("Walk", page->Ed_AF->Text());
    // In the folder dialog Tab leads to the name edit; the name typed there replaces the one given.
    std::string typedInDialog;
    LaterWhen(
        [] {
            HWND window = FindWindowW(nullptr, L"Вибір теки призначення");
            return window && ShownWithFocus(window);
        },
        [&] {
            Dialog d(dynamic_cast<TForm*>(FindControl(FindWindowW(nullptr, L"Вибір теки призначення"))));
            for (int i = 0; i < 4 && GetFocus() != d.Edit->Handle(); ++i) RealKey("Tab");
            RealType("NewZol");
            typedInDialog = d.Edit->Text();
            RealClickAt(d.Choose->Handle(), 10, 10);
        });
    RealClickAt(page->Btn_ChooseFolder->Handle(), 10, 10);
    EXPECT_EQ("NewZol", typedInDialog);
    EXPECT_TRUE(WaitForFocus(page->Ed_AF->Handle())) << "the page gives the name box the focus";
    RealType("Q");
    EXPECT_EQ("Q", page->Ed_AF->Text());
    // A name the page corrects: the corrected name is selected for the user to type over.
    RealType(" -1");
    std::string question;
    LaterWhen([] { return OpenBox() != nullptr; },
              [&] {
                  question = driver::Window(OpenBox()->Handle()).StaticTexts();
                  OpenBox()->ModalResult = mrYes;
              });
    RealClickAt(page->Btn_Next->Handle(), 10, 10);
    EXPECT_NE("", question);
    EXPECT_EQ("Q1", page->Ed_AF->Text());
    ASSERT_TRUE(WaitForFocus(page->Ed_AF->Handle()));
    RealType("Y");
    EXPECT_EQ("Y", page->Ed_AF->Text());
    page.reset();
    InterfaceLang = savedLang;
}

// The wizard scale for as long as it lives, when the screen calls for it.
class WizardScaleOn {
public:
    WizardScaleOn() { SetWizardScaleWanted(GetWizardScale(), true); }
    ~WizardScaleOn() { SetWizardScaleWanted(GetWizardScale(), false); }
    WizardScaleOn(const WizardScaleOn&) = delete;
    WizardScaleOn& operator=(const WizardScaleOn&) = delete;
    bool Active() const { return GetWizardScale().Active; }
};

// The height of the font a window draws with, as the system has it.
LONG WindowFontHeight(HWND Window) {
    LOGFONTW lf{};
    auto font = reinterpret_cast<HFONT>(SendMessageW(Window, WM_GETFONT, 0, 0));
    return font && GetObjectW(font, sizeof lf, &lf) ? lf.lfHeight : 0;
}

// At the wizard scale the dialog's texts grow with its window, to the height of the destination
// page's, from which it opens.
TEST_F(FolderChoiceTest, AtTheWizardScaleTheFontsAreThoseOfTheDestinationPage) {
    WizardScaleOn scale;
    if (!scale.Active()) GTEST_SKIP() << "this screen calls for no scaling";
    InstallParent = ProgramFolderName = LinkName = InstallRoot = "";
    auto page = std::make_unique<TFrm_4_SelPath>(nullptr);
    page->Show();
    const LONG height = WindowFontHeight(page->Ed_InsRoot->Handle());
    ASSERT_LT(height, MulDiv(-11, 120, 96)) << "the page is scaled";
    FolderChoiceDialog dialog;
    TForm& form = *dialog.DialogForm();
    EXPECT_EQ(height, form.Font().Height());
    int windows = 0;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(form.Components(i));
        if (!control) continue;
        EXPECT_EQ(height, control->Font().Height()) << control->Caption();
        if (auto* w = dynamic_cast<TWinControl*>(control)) {
            EXPECT_EQ(height, WindowFontHeight(w->Handle())) << control->Caption();
            ++windows;
        }
    }
    EXPECT_GE(windows, 5);
}

// Pictures of the dialog for the documentation, closed and with the drive list dropped down, at the
// wizard scale the setup shows it with here (the runner copies the out folder to the host).
TEST_F(FolderChoiceTest, Screenshot) {
    WizardScaleOn scale;
    std::string name = "ZOL5_3110";
    Run("D:\\Tree\\A\\B", name, [&](Dialog& d) {
        SaveShot(d.Form->Handle(), "folder-dialog.png");
        d.Combo->SetDroppedDown(true);
        ASSERT_TRUE(WaitFor([&] { return d.Combo->DroppedDown(); }));
        SaveShot(d.Form->Handle(), "folder-dialog-drives.png");
        d.Combo->SetDroppedDown(false);
        d.Cancel->Click();
    });
}

} // namespace
