#include <gtest/gtest.h>

#include <windows.h>

#include <dbt.h>

#include <memory>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/DataModule.h"
#include "controls/drivefolder/DriveTexts.h"
#include "messages/TextLang.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "wizard/DriveComboBoxEx.h"
#include "wizard/FolderListBoxEx.h"
#include "wizard/destination/InstallDrive.h"

namespace {

// A drive box linked to a folder list on a shown form, as the dialog places them.
class DriveBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        CreateDM_Misc();
        savedLang_ = TextLangIndex;
        TextLangIndex = 0;
        Make();
    }
    void TearDown() override {
        form_.reset();
        TextLangIndex = savedLang_;
        ResetApplication();
    }
    void Make(int width = 400) {
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(10, 10, width + 40, 400);
        combo_ = new TDriveComboBoxEx(form_.get());
        combo_->SetBounds(4, 4, width, combo_->Height());
        combo_->SetParent(form_.get());
        list_ = new TFolderListBoxEx(form_.get());
        list_->SetBounds(4, 40, width, 300);
        list_->SetParent(form_.get());
        combo_->SetFolderList(list_);
        form_->Show();
    }
    std::vector<std::string> Shown() { return ComboItems(combo_->Handle()); }
    int Selected() { return static_cast<int>(SendMessageW(combo_->Handle(), CB_GETCURSEL, 0, 0)); }

    std::unique_ptr<TForm> form_;
    TDriveComboBoxEx* combo_ = nullptr;
    TFolderListBoxEx* list_ = nullptr;
    int savedLang_ = 0;
};

const std::vector<std::string> RigDrives = {"C:", "D:", "F: \"FLASH KEY\"", "G:"};

// Its long texts, the drives it leaves out and how it follows the volumes: DriveBoxKindsTest.cpp,
// over both drive boxes.
TEST_F(DriveBoxTest, OnlyTheNetworkDriveIsMarkedAsOne) {
    EXPECT_EQ(RigDrives, Shown());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i == 3, combo_->DriveItem(i).IsNetwork) << i;
}

TEST_F(DriveBoxTest, TheSelectedDriveFollowsTheFolderListAndChoosingADriveMovesTheList) {
    // The box starts on the drive of the process's folder.
    EXPECT_EQ('C', combo_->Drive());
    EXPECT_EQ(0, Selected());
    FolderTree tree("D:\\Tree", {"A"});
    list_->SetDirectory("D:\\Tree\\A");
    EXPECT_EQ('D', combo_->Drive());
    EXPECT_EQ(1, Selected());
    // A drive the box does not offer (the CD-ROM) shows no entry rather than the previous one.
    list_->SetDirectory("E:\\");
    EXPECT_EQ("E:\\", list_->Directory());
    EXPECT_EQ('E', combo_->Drive());
    EXPECT_EQ(-1, Selected());
    // The user picks the removable drive.
    driver::Window(combo_->Handle()).Select(2);
    ASSERT_TRUE(WaitFor([&] { return list_->Directory() == "F:\\"; }));
    EXPECT_EQ('F', combo_->Drive());
    // Choosing the drive already selected leaves the list where it is.
    FolderTree flash("F:\\Data", {});
    list_->SetDirectory("F:\\Data");
    driver::Window(combo_->Handle()).Select(2);
    PumpUntilIdle();
    EXPECT_EQ("F:\\Data", list_->Directory());
}

// A folder list and a path label may stand on another form: when they go there, the links to them
// are cleared and the box and the list keep working alone.
TEST_F(DriveBoxTest, AListAndALabelOfAnotherFormThatGoLeaveTheBoxAndTheListWorking) {
    TForm other(nullptr);
    auto* label = new TLabel(&other);
    label->SetParent(&other);
    list_->SetPathLabel(label);
    delete label;
    EXPECT_EQ(nullptr, list_->PathLabel());
    FolderTree tree("D:\\Tree", {"A"});
    list_->SetDirectory("D:\\Tree\\A");
    EXPECT_EQ('D', combo_->Drive());
    auto* list = new TFolderListBoxEx(&other);
    list->SetParent(&other);
    combo_->SetFolderList(list);
    EXPECT_EQ(combo_, list->DriveCombo());
    EXPECT_EQ(nullptr, list_->DriveCombo());
    delete list;
    EXPECT_EQ(nullptr, combo_->FolderList());
    driver::Window(combo_->Handle()).Select(2);
    ASSERT_TRUE(WaitFor([&] { return combo_->Drive() == 'F'; }));
    EXPECT_EQ("D:\\Tree\\A", list_->Directory());
}

TEST_F(DriveBoxTest, DroppedDownTheEntriesShowTheirLongTextsAndTheListIsWideEnough) {
    struct Case {
        int width;
        bool wider;
    };
    for (const Case& c : {Case{400, false}, Case{90, true}}) {
        SCOPED_TRACE(c.width);
        Make(c.width);
        list_->SetDirectory("D:\\");
        if (c.wider)
            EXPECT_GT(combo_->DropWidth(), c.width);
        else
            EXPECT_EQ(0, combo_->DropWidth());
        combo_->SetDroppedDown(true);
        ASSERT_TRUE(WaitFor([&] { return combo_->DroppedDown(); }));
        std::vector<std::string> dropped = Shown();
        const int selected = Selected();
        RECT box{}, list{};
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo_->Handle(), &info);
        GetWindowRect(combo_->Handle(), &box);
        GetWindowRect(info.hwndList, &list);
        combo_->SetDroppedDown(false);
        ASSERT_TRUE(WaitFor([&] { return !combo_->DroppedDown(); }));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(combo_->DriveItem(i).LongText, dropped[static_cast<size_t>(i)]);
        EXPECT_EQ(1, selected);
        EXPECT_EQ(box.right, list.right);
        EXPECT_GE(list.right - list.left, c.wider ? combo_->DropWidth() : c.width);
        EXPECT_EQ(RigDrives, Shown());
        EXPECT_EQ(1, Selected());
    }
}

// While the list is dropped down its entries show their long texts: a drive chosen there with the
// keys, and a volume that goes meanwhile, are still known by their letters.
TEST_F(DriveBoxTest, InTheDroppedListTheKeysChooseADriveAndAVolumeThatGoesIsRemoved) {
    list_->SetDirectory("D:\\");
    ClickAt(combo_->Handle(), 10, 10);
    ASSERT_TRUE(WaitFor([&] { return combo_->DroppedDown(); }));
    KeyToFocus(VK_DOWN);
    EXPECT_EQ('F', combo_->Drive());
    EXPECT_EQ("F:\\", list_->Directory());
    SendVolumeChange(combo_->Handle(), DBT_DEVICEREMOVECOMPLETE, 'G');
    KeyToFocus(VK_RETURN);
    ASSERT_FALSE(combo_->DroppedDown());
    EXPECT_EQ((std::vector<std::string>{"C:", "D:", "F: \"FLASH KEY\""}), Shown());
    EXPECT_EQ(2, Selected());
    EXPECT_EQ("F:\\", list_->Directory());
}

// The folder shown goes, and so does the one the user opens: the list falls back to the process's
// folder on C:, and the box goes there with it.
TEST_F(DriveBoxTest, WhenTheShownFolderHasGoneTheBoxFollowsTheListToTheProcesssFolder) {
    FolderTree tree("D:\\Tree", {"A\\B"});
    list_->SetDirectory("D:\\Tree\\A\\B");
    ASSERT_EQ('D', combo_->Drive());
    ASSERT_TRUE(RemoveDirectoryW(L"D:\\Tree\\A\\B"));
    ASSERT_TRUE(RemoveDirectoryW(L"D:\\Tree\\A"));
    const RECT a = list_->ItemRect(2);
    DoubleClickAt(list_->Handle(), a.left + 40, (a.top + a.bottom) / 2);
    EXPECT_EQ("C:\\run", list_->Directory());
    EXPECT_EQ('C', combo_->Drive());
    EXPECT_EQ(0, Selected());
}

// A box that also lists H:, a drive with no medium in it (its root cannot be read).
class TBoxWithEmptyDrive : public TDriveComboBoxEx {
public:
    using TDriveComboBoxEx::TDriveComboBoxEx;

protected:
    void AddListedDrive(const std::string& Root) override {
        TDriveComboBoxEx::AddListedDrive(Root);
        if (Root[0] != 'G') return;
        auto empty = std::make_unique<TDriveItem>();
        empty->ShortText = "H:";
        empty->LongText = "З'ємний диск (H:)";
        InsertEntry(EntryCount(), std::move(empty));
    }
};

// Choosing a drive with no medium changes nothing: the box shows the drive the folder list is on
// again, not the empty drive above that drive's folders.
TEST_F(DriveBoxTest, ChoosingADriveWithNoMediumLeavesTheBoxOnTheListsDrive) {
    delete combo_;
    combo_ = new TBoxWithEmptyDrive(form_.get());
    combo_->SetBounds(4, 4, 400, combo_->Height());
    combo_->SetParent(form_.get());
    combo_->SetFolderList(list_);
    list_->SetDirectory("D:\\");
    ASSERT_EQ("H:", Shown().back());
    ClickAt(combo_->Handle(), 10, 10);
    ASSERT_TRUE(WaitFor([&] { return combo_->DroppedDown(); }));
    KeyToFocus(VK_END);
    KeyToFocus(VK_RETURN);
    ASSERT_FALSE(combo_->DroppedDown());
    EXPECT_EQ('D', combo_->Drive());
    EXPECT_EQ(1, Selected());
    EXPECT_EQ("D:\\", list_->Directory());
}

TEST_F(DriveBoxTest, TheEntriesLiveWithTheWindow) {
    list_->SetDirectory("D:\\");
    combo_->DestroyHandle();
    EXPECT_EQ(0, combo_->Items().Count());
    combo_->HandleNeeded();
    EXPECT_EQ(RigDrives, Shown());
    EXPECT_EQ(1, Selected());
    // Unlinked both ways when the list goes first.
    delete list_;
    EXPECT_EQ(nullptr, combo_->FolderList());
    driver::Window(combo_->Handle()).Select(2);
    ASSERT_TRUE(WaitFor([&] { return combo_->Drive() == 'F'; }));
}

TEST(InstallDrive, OnTheRigTheFixedDiskBesideTheSystemNotTheCdRomOrTheRemovableDisk) {
    EXPECT_EQ("D:\\", ChooseInstallDrive());
}

} // namespace
