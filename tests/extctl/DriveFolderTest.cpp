#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "Screenshot.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/DataModule.h"
#include "extctl/XDriveComboBox.h"
#include "extctl/XFolderListBox.h"
#include "messages/TextLang.h"
#include "os/Cp1251.h"
#include "ui/Edit.h"
#include "ui/Form.h"

namespace {

const std::vector<std::string> RigDrives = {"C:", "D:", "F: \"FLASH KEY\"", "G:"};

// A drive combo linked to a folder list and its path edit on a shown form.
class DriveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        CreateDM_Misc();
        savedLang_ = TextLangIndex;
        TextLangIndex = 0;
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(20, 20, 400, 330);
        // At the right, so that the wider dropped list opening leftwards stays on the form.
        combo_ = new TXDriveComboBox(form_.get());
        combo_->SetBounds(180, 8, 200, combo_->Height());
        combo_->SetParent(form_.get());
        combo_->OnChange = [this](TObject*) { ++comboChanges_; };
        edit_ = new TEdit(form_.get());
        edit_->SetBounds(8, 40, 200, 21);
        edit_->SetParent(form_.get());
        list_ = new TXFolderListBox(form_.get());
        list_->SetBounds(8, 70, 200, 220);
        list_->SetParent(form_.get());
        list_->OnChange = [this](TObject*) { ++listChanges_; };
        list_->OnSelDirChange = [this](TObject*) { ++dirChanges_; };
        list_->SetDirEdit(edit_);
        combo_->SetDirList(list_);
        form_->Show();
    }
    void TearDown() override {
        form_.reset();
        TextLangIndex = savedLang_;
        ResetApplication();
    }
    std::vector<std::string> Shown() { return ComboItems(combo_->Handle()); }
    int Selected() { return static_cast<int>(SendMessageW(combo_->Handle(), CB_GETCURSEL, 0, 0)); }
    std::vector<std::string> Folders() { return driver::Window(list_->Handle()).Items(); }

    std::unique_ptr<TForm> form_;
    TXDriveComboBox* combo_ = nullptr;
    TXFolderListBox* list_ = nullptr;
    TEdit* edit_ = nullptr;
    int comboChanges_ = 0, listChanges_ = 0, dirChanges_ = 0;
    int savedLang_ = 0;
};

// Its long texts, the drives it leaves out and how it follows the volumes:
// tests/wizard/ui/DriveBoxKindsTest.cpp, over both drive boxes.
TEST_F(DriveFolderTest, TheComboListsTheDrivesWithTheirKindsAndGlyphs) {
    EXPECT_EQ(RigDrives, Shown());
    const uint8_t kinds[] = {0, 0, 1, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kinds[i], combo_->DriveItem(i).Kind) << i;
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(16, combo_->KindBitmap(kind).Width()) << kind;
        EXPECT_EQ(16, combo_->KindBitmap(kind).Height()) << kind;
    }
    // The glyph sets the item height; the dropped list is wider than the box and ends at its right.
    EXPECT_GE(combo_->ItemHeight(), 18);
    EXPECT_GT(combo_->DropDownWidth(), combo_->Width());
}

TEST_F(DriveFolderTest, ChoosingADriveMovesTheFolderListAndTheListSwitchesTheCombo) {
    EXPECT_EQ('C', combo_->Drive());
    EXPECT_EQ("C:", combo_->DriveText());
    comboChanges_ = listChanges_ = 0;
    driver::Window(combo_->Handle()).Select(2);
    ASSERT_TRUE(WaitFor([&] { return list_->Directory() == "F:\\"; }));
    EXPECT_EQ("F: \"FLASH KEY\"", combo_->DriveText());
    EXPECT_EQ(1, combo_->DriveKind());
    EXPECT_EQ(combo_->DriveItem(2).LongText, combo_->DriveLongText());
    EXPECT_EQ("F:\\", edit_->Text());
    EXPECT_EQ(1, comboChanges_);
    EXPECT_EQ(1, listChanges_);
    // The drive already current and selected changes nothing and reports nothing.
    const int reported = comboChanges_;
    combo_->SetDrive('f');
    EXPECT_EQ(reported, comboChanges_);
    // A folder opened on another drive switches the combo first.
    FolderTree tree("D:\\Tree", {"A"});
    list_->ChangeDirectory("d:\\tree\\a");
    EXPECT_EQ("D:\\Tree\\A", list_->Directory());
    EXPECT_EQ(1, Selected());
    EXPECT_EQ("D:", combo_->DriveText());
    // A drive whose root has gone loses its item; the drive stays.
    combo_->SetDrive('Q');
    EXPECT_EQ(RigDrives, Shown());
}

// A box that also lists K:, a drive whose root is gone (a key pulled out with no word from the system).
class TBoxWithGoneDrive : public TXDriveComboBox {
public:
    using TXDriveComboBox::TXDriveComboBox;

protected:
    void AddListedDrive(const std::string& Root) override {
        TXDriveComboBox::AddListedDrive(Root);
        if (Root[0] != 'G') return;
        auto gone = std::make_unique<TXDriveItem>();
        gone->ShortText = "K:";
        gone->LongText = "З'ємний диск (K:)";
        gone->Kind = 1;
        InsertEntry(EntryCount(), std::move(gone));
    }
};

// Choosing a drive whose root is gone drops its item; the box goes back to the drive that stays
// current, the one the folder list shows, and choosing that drive again still reports it.
TEST_F(DriveFolderTest, ChoosingAGoneDriveShowsTheCurrentDriveAgain) {
    delete combo_;
    auto* box = new TBoxWithGoneDrive(form_.get());
    box->SetBounds(180, 8, 200, box->Height());
    box->SetParent(form_.get());
    box->SetDirList(list_);
    driver::Window(box->Handle()).Select(1);
    PumpUntilIdle();
    ASSERT_EQ("D:\\", list_->Directory());
    ASSERT_EQ("K:", ComboItems(box->Handle()).back());
    driver::Window(box->Handle()).Select(4);
    PumpUntilIdle();
    EXPECT_EQ(RigDrives, ComboItems(box->Handle()));
    EXPECT_EQ('D', box->Drive());
    EXPECT_EQ(1, static_cast<int>(SendMessageW(box->Handle(), CB_GETCURSEL, 0, 0)));
    EXPECT_EQ("D:", box->DriveText());
    EXPECT_EQ("D:\\", list_->Directory());
    // The current drive chosen again is still the one reported.
    driver::Window(box->Handle()).Select(1);
    PumpUntilIdle();
    EXPECT_EQ("D:", box->DriveText());
}

// A drive chosen in the dropped list reports one change, after the combo and the folder list have
// taken the drive.
TEST_F(DriveFolderTest, ADriveChoiceReportsOneChangeWithTheNewDrive) {
    std::vector<std::string> seen;
    combo_->OnChange = [this, &seen](TObject*) {
        seen.push_back(combo_->DriveText() + "|" + list_->Directory());
    };
    for (int index : {2, 1}) {
        driver::Window(combo_->Handle()).Select(index);
        PumpUntilIdle();
    }
    EXPECT_EQ((std::vector<std::string>{"F: \"FLASH KEY\"|F:\\", "D:|D:\\"}), seen);
}

// The drive already current chosen again, from the dropped list with the mouse or by its letter typed
// into the box, changes nothing and reports nothing; another drive chosen the same way reports one
// change.
TEST_F(DriveFolderTest, TheCurrentDriveChosenAgainReportsNoChange) {
    struct Case {
        bool byLetter;
        int index;
        char letter;
        int changes;
    };
    const Case cases[] = {
        {false, 0, 'c', 0},
        {true, 0, 'c', 0},
        {false, 1, 'd', 1},
        {true, 1, 'd', 1},
    };
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo_->Handle(), &info));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byLetter ? "letter " : "list ") + c.letter);
        combo_->SetDrive('C');
        const std::string current = list_->Directory();
        ASSERT_EQ('C', current[0]);
        comboChanges_ = listChanges_ = 0;
        // A click on the box drops its list and gives the box the keyboard.
        ClickAt(combo_->Handle(), 20, combo_->Height() / 2);
        ASSERT_TRUE(WaitFor([&] { return combo_->DroppedDown(); }));
        if (c.byLetter) {
            KeyToFocus(VK_ESCAPE);
            ASSERT_TRUE(WaitFor([&] { return !combo_->DroppedDown(); }));
            ASSERT_EQ(combo_->Handle(), GetFocus());
            // The message loop makes the key's character, as it does for the keyboard's.
            KeyToFocus(static_cast<WORD>(c.letter - 'a' + 'A'));
        } else {
            RECT item{};
            SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(c.index),
                         reinterpret_cast<LPARAM>(&item));
            ClickAt(info.hwndList, item.left + 30, (item.top + item.bottom) / 2);
            ASSERT_TRUE(WaitFor([&] { return !combo_->DroppedDown(); }));
        }
        PumpUntilIdle();
        EXPECT_EQ(c.index, Selected());
        EXPECT_EQ(c.changes ? "D:\\" : current, list_->Directory());
        EXPECT_EQ(c.changes, comboChanges_);
        EXPECT_EQ(c.changes, listChanges_);
    }
}

// One double click opens the item once: one OnDblClick, one change of folder.
TEST_F(DriveFolderTest, ADoubleClickOpensTheFolderOnce) {
    FolderTree tree("D:\\Tree", {"A", "A\\B"});
    list_->ChangeDirectory(tree / "A\\B");
    int doubleClicks = 0;
    list_->OnDblClick = [&doubleClicks](TObject*) { ++doubleClicks; };
    listChanges_ = dirChanges_ = 0;
    const RECT item = list_->ItemRect(2);
    DoubleClickAt(list_->Handle(), item.left + 30, (item.top + item.bottom) / 2);
    EXPECT_EQ("D:\\Tree\\A", list_->Directory());
    EXPECT_EQ(1, doubleClicks);
    EXPECT_EQ(1, listChanges_);
    // The path is shown once after the rebuild and once with the change.
    EXPECT_EQ(2, dirChanges_);
}

TEST_F(DriveFolderTest, TheFolderListShowsTheChainAndTheVisibleSubfoldersAndOpensItems) {
    FolderTree tree("D:\\Tree", {"A", "A\\B", "A\\B\\yellow", "A\\B\\Xmas", "A\\B\\.secret", "A\\B\\beta"});
    const std::u16string hidden = Cp1251ToUtf16(tree / "A\\B\\.secret");
    SetFileAttributesW(reinterpret_cast<const wchar_t*>(hidden.c_str()), FILE_ATTRIBUTE_HIDDEN);
    list_->ChangeDirectory(tree / "A\\B");
    EXPECT_EQ((std::vector<std::string>{"D:\\", "Tree", "A", "B", "beta", "Xmas", "yellow"}), Folders());
    EXPECT_EQ(3, list_->ItemIndex());
    EXPECT_EQ(EFolderEntry::Current, list_->ItemKind(3));
    EXPECT_EQ("D:\\", list_->ItemPath(0));
    EXPECT_EQ("D:\\Tree\\A", list_->ItemPath(2));
    EXPECT_EQ("D:\\Tree\\A\\B", list_->ItemPath(3));
    EXPECT_EQ("D:\\Tree\\A\\B\\Xmas", list_->ItemPath(5));
    EXPECT_EQ("", list_->ItemPath(7));
    EXPECT_EQ("D:\\Tree\\A\\B", edit_->Text());
    SaveShot(form_->Handle(), "folder-list.png");
    // A hidden folder is never opened.
    list_->ChangeDirectory(tree / "A\\B\\.secret");
    EXPECT_EQ("D:\\Tree\\A\\B", list_->Directory());
    // A double click opens the item; opening the current folder again only reports the path.
    list_->SetItemIndex(2);
    const RECT item = list_->ItemRect(2);
    DoubleClickAt(list_->Handle(), item.left + 30, (item.top + item.bottom) / 2);
    EXPECT_EQ("D:\\Tree\\A", list_->Directory());
    listChanges_ = dirChanges_ = 0;
    list_->ChangeDirectory("D:\\Tree\\A\\");
    EXPECT_EQ(0, listChanges_);
    EXPECT_EQ(1, dirChanges_);
    // Keys other than Enter only move the selection; Enter opens.
    list_->SetFocus();
    ASSERT_TRUE(WaitForFocus(list_->Handle()));
    TypeToFocus("b");
    EXPECT_EQ("D:\\Tree\\A", list_->Directory());
    EXPECT_EQ(3, list_->ItemIndex());
    KeyToFocus(VK_RETURN);
    EXPECT_EQ("D:\\Tree\\A\\B", list_->Directory());
}

TEST_F(DriveFolderTest, PicturesOfTheComboClosedAndDroppedDown) {
    list_->ChangeDirectory("F:\\");
    SaveShot(form_->Handle(), "drive-combo.png");
    // The flash key's blue body shows beside the text, and no key colour around it.
    const driver::Image box = Picture(combo_->Handle());
    int blue = 0, key = 0;
    for (int y = 0; y < box.Height; ++y)
        for (int x = 0; x < box.Width; ++x) {
            blue += box.Pixel(x, y) == 0x285AD2;
            key += box.Pixel(x, y) == 0xFF00FF;
        }
    EXPECT_GT(blue, 40);
    EXPECT_EQ(0, key);
    combo_->SetDroppedDown(true);
    SaveShot(form_->Handle(), "drive-combo-dropped.png");
    // The list, wider than the box, opens leftwards and ends at the box's right edge.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo_->Handle(), &info));
    RECT list{}, edge{};
    GetWindowRect(info.hwndList, &list);
    GetWindowRect(combo_->Handle(), &edge);
    EXPECT_EQ(edge.right, list.right);
    EXPECT_EQ(combo_->DropDownWidth(), list.right - list.left);
    combo_->SetDroppedDown(false);
}

// The list without its links still changes folder and drive.
void ExpectTheListWorksAlone(TXFolderListBox* list) {
    FolderTree tree("D:\\Tree", {"A"});
    list->ChangeDirectory("D:\\Tree\\A");
    EXPECT_EQ("D:\\Tree\\A", list->Directory());
    list->ChangeDrive('F');
    EXPECT_EQ("F:\\", list->Directory());
}

TEST_F(DriveFolderTest, ALinkedEditOrComboThatGoesLeavesTheListWorkingAlone) {
    delete edit_;
    EXPECT_EQ(nullptr, list_->DirEdit());
    delete combo_;
    EXPECT_EQ(nullptr, list_->DriveCombo());
    ExpectTheListWorksAlone(list_);
}

// The edit and the combo may stand on another form: deleting them there clears the links both ways,
// and the list and the combo keep working alone.
TEST_F(DriveFolderTest, AnEditAndAComboOfAnotherFormThatGoLeaveTheListWorking) {
    TForm other(nullptr);
    auto* edit = new TEdit(&other);
    edit->SetParent(&other);
    auto* combo = new TXDriveComboBox(&other);
    combo->SetParent(&other);
    list_->SetDirEdit(edit);
    combo->SetDirList(list_);
    EXPECT_EQ(combo, list_->DriveCombo());
    delete edit;
    EXPECT_EQ(nullptr, list_->DirEdit());
    delete combo;
    EXPECT_EQ(nullptr, list_->DriveCombo());
    ExpectTheListWorksAlone(list_);
    // A list of another form that goes leaves the combo alone too.
    auto* list = new TXFolderListBox(&other);
    list->SetParent(&other);
    combo_->SetDirList(list);
    delete list;
    EXPECT_EQ(nullptr, combo_->DirList());
    driver::Window(combo_->Handle()).Select(1);
    PumpUntilIdle();
    EXPECT_EQ("D:", combo_->DriveText());
}

// Made in a window of another program: a plain drop-down of the drives with no drive chosen, whose
// dropped list opens flush with its right edge.
TEST_F(DriveFolderTest, AComboInAWindowOfItsOwnListsTheDrivesAndAlignsItsList) {
    auto combo = std::make_unique<TXDriveComboBox>(form_->Handle());
    combo->SetBounds(300, 200, 60, 200);
    HWND box = combo->Handle();
    EXPECT_EQ(form_->Handle(), GetParent(box));
    EXPECT_EQ(0, combo->Drive());
    EXPECT_EQ("", combo->DriveText());
    EXPECT_EQ("", combo->DriveLongText());
    EXPECT_EQ(RigDrives, ComboItems(box));
    EXPECT_EQ(0, GetWindowLongW(box, GWL_STYLE) & CBS_OWNERDRAWFIXED);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    // The list is made wider and further left than the box, as a long item would make it.
    RECT r;
    GetWindowRect(box, &r);
    MoveWindow(info.hwndList, r.left - 50, r.bottom, (r.right - r.left) + 80, 100, FALSE);
    const LRESULT brush = SendMessageW(box, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(info.hwndList));
    RECT list;
    GetWindowRect(info.hwndList, &list);
    EXPECT_EQ(r.right, list.right);
    EXPECT_EQ(r.right - r.left + 80, list.right - list.left);
    EXPECT_EQ(0, brush) << "the message is not passed on";
}

TEST(FolderPaths, ANetworkPathKeepsItsLeadingBackslashes) {
    EXPECT_EQ("\\\\srv\\data\\", CollapseBackslashes("\\\\srv\\\\data\\"));
    EXPECT_EQ("C:\\A\\B", CollapseBackslashes("C:\\\\A\\\\\\B"));
    EXPECT_EQ("\\\\srv\\data", FixPathCase("\\\\srv\\data\\"));
    EXPECT_EQ("C:\\", FixPathCase("c:\\"));
    EXPECT_EQ("", FixPathCase("C:\\no such folder\\below"));
    EXPECT_EQ(3, CountBackslashes("C:\\A\\B\\"));
}

} // namespace
