/*
 * Checks a folder list box on real folders of the rig's drives: the entries it shows, how mouse
 * and keyboard open them, and what its path label and change handlers receive. Every test gets a
 * fresh form holding the list and the label, and a tree under D:\Tree that exists before SetUp and
 * goes after TearDown. A test moves the list with SetDirectory or window messages, then compares
 * its folder, entries or label with literal values.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "UiHelpers.h"
#include "controls/DataModule.h"
#include "controls/FontMetrics.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "wizard/FolderListBoxEx.h"

namespace {

class FolderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        CreateDM_Misc();
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(10, 10, 300, 400);
        list_ = new TFolderListBoxEx(form_.get());
        list_->SetBounds(4, 4, 200, 300);
        list_->SetParent(form_.get());
        label_ = new TLabel(form_.get());
        label_->SetTop(310);
        label_->SetParent(form_.get());
        list_->SetPathLabel(label_);
        form_->Show();
        // Windows gives the focus only to a visible window, so this has to follow Show.
        list_->SetFocus();
    }
    void TearDown() override {
        // The form owns the list and the label, so both go here, while the folders of tree_ still
        // exist.
        form_.reset();
        ResetApplication();
    }

    struct Entry {
        std::string text;
        EFolderEntry kind;
        std::string path;
        bool operator==(const Entry&) const = default;
    };
    // Joins the list's three per-index answers into one value, so a single comparison covers text,
    // kind, path and order.
    std::vector<Entry> Entries() {
        std::vector<Entry> all;
        for (int i = 0; i < list_->Items().Count(); ++i)
            all.push_back({list_->Items()[i], list_->EntryKind(i), list_->GetItemPath(i)});
        return all;
    }
    HWND Window() { return list_->Handle(); }
    // In the list's client coordinates, as mouse messages carry them.
    POINT ItemCentre(int index) {
        RECT r = list_->ItemRect(index);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // y is made before x, so the sorted order expected below is not the order of making. The long
    // branch gives the path label something to shorten.
    FolderTree tree_{"D:\\Tree",
                     {"A\\B\\y", "A\\B\\x", "A\\B\\Alpha Beta Gamma\\Delta Epsilon Zeta\\Eta Theta"}};
    std::unique_ptr<TForm> form_;
    TFolderListBoxEx* list_ = nullptr;
    TLabel* label_ = nullptr;
};

TEST_F(FolderListTest, ShowsTheChainOfTheFolderAndItsSubFoldersSorted) {
    using K = EFolderEntry;
    list_->SetDirectory("D:\\Tree\\A\\B");
    const std::vector<Entry> expected = {
        {"D:\\", K::Open, "D:\\"},
        {"Tree", K::Open, "D:\\Tree"},
        {"A", K::Open, "D:\\Tree\\A"},
        {"B", K::Current, "D:\\Tree\\A\\B"},
        {"Alpha Beta Gamma", K::Closed, "D:\\Tree\\A\\B\\Alpha Beta Gamma"},
        {"x", K::Closed, "D:\\Tree\\A\\B\\x"},
        {"y", K::Closed, "D:\\Tree\\A\\B\\y"},
    };
    EXPECT_EQ(expected, Entries());
    // The chain takes indexes 0 to 3, so the selection rests on B, the current folder.
    EXPECT_EQ(3, list_->ItemIndex());
    // The seven entries end at index 6; one past the end gives an empty path.
    EXPECT_EQ("", list_->GetItemPath(7));
    // A root shows itself and its sub-folders.
    list_->SetDirectory("D:\\");
    // A current root is of kind Open, not Current. The exact match also needs D: to have no other
    // visible folder.
    EXPECT_EQ((std::vector<Entry>{{"D:\\", K::Open, "D:\\"}, {"Tree", K::Closed, "D:\\Tree"}}), Entries());
}

TEST_F(FolderListTest, HiddenAndSystemFoldersAreNotListed) {
    FolderTree shown{"D:\\Attrs", {"plain", "hidden", "system", "both"}};
    ASSERT_TRUE(SetFileAttributesW(L"D:\\Attrs\\hidden", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW(L"D:\\Attrs\\system", FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(L"D:\\Attrs\\both", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    list_->SetDirectory("D:\\Attrs");
    EXPECT_EQ((std::vector<Entry>{{"D:\\", EFolderEntry::Open, "D:\\"},
                                  {"Attrs", EFolderEntry::Current, "D:\\Attrs"},
                                  {"plain", EFolderEntry::Closed, "D:\\Attrs\\plain"}}),
              Entries());
}

TEST_F(FolderListTest, DoubleClickEnterAndATypedLetterOpenFoldersDownAndUp) {
    list_->SetDirectory("D:\\Tree\\A\\B");
    // Double click on x.
    POINT x = ItemCentre(5);
    const LPARAM at = MAKELPARAM(x.x, x.y);
    SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(Window(), WM_LBUTTONUP, 0, at);
    SendMessageW(Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(Window(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ("D:\\Tree\\A\\B\\x", list_->Directory());
    // Up to A: select it, then Enter.
    list_->SetItemIndex(2);
    // Posted, so the key goes through the message loop and the result has to be waited for; the
    // WM_CHAR messages below are sent and take effect before the call returns.
    PostMessageW(Window(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Window(), WM_KEYUP, VK_RETURN, 1);
    ASSERT_TRUE(WaitFor([&] { return list_->Directory() == "D:\\Tree\\A"; }));
    // Up to the drive.
    list_->SetItemIndex(0);
    SendMessageW(Window(), WM_CHAR, '\r', 1);
    EXPECT_EQ("D:\\", list_->Directory());
    // Typing a letter selects the next entry starting with it and opens it at once.
    SendMessageW(Window(), WM_CHAR, 't', 1);
    EXPECT_EQ("D:\\Tree", list_->Directory());
}

TEST_F(FolderListTest, ThePathLabelShowsTheFolderShortenedToTheListsWidth) {
    const std::string deep = "D:\\Tree\\A\\B\\Alpha Beta Gamma\\Delta Epsilon Zeta\\Eta Theta";
    list_->SetDirectory("D:\\Tree\\A");
    EXPECT_EQ("D:\\Tree\\A", label_->Caption());
    list_->SetDirectory(deep);
    const std::string shown = label_->Caption();
    // Seven characters are the drive, its separator, the three dots and the separator after them.
    // The last folder's name has to survive whole.
    EXPECT_EQ("D:\\...\\", shown.substr(0, 7));
    EXPECT_EQ("Eta Theta", shown.substr(shown.rfind('\\') + 1));
    EXPECT_LE(GetTextWidth(label_->Font(), shown), list_->Width());
    // The label follows a narrower list at the next change.
    list_->SetWidth(12);
    list_->SetDirectory("D:\\Tree\\A\\B\\x");
    // Twelve pixels leave no room for the drive or the dots, so only the last name remains.
    EXPECT_EQ("x", label_->Caption());
    // A label that goes is no longer updated.
    delete label_;
    EXPECT_EQ(nullptr, list_->PathLabel());
    list_->SetDirectory("D:\\Tree");
    EXPECT_EQ("D:\\Tree", list_->Directory());
}

TEST_F(FolderListTest, AFolderThatDoesNotExistIsNeverMadeCurrent) {
    list_->SetDirectory("D:\\Tree\\A");
    struct Case {
        std::string path, expected;
    };
    const Case cases[] = {
        {"D:\\Tree\\Missing", "D:\\Tree\\A"},
        {"", "D:\\Tree\\A"},
        {"Q:\\Nothing", "D:\\Tree\\A"},       // a drive that is not there
        {"F:\\Missing", "F:\\"},              // another drive: its root
        {"d:\\tree\\a\\b", "d:\\tree\\a\\b"}, // the same volume ignores case
        {"D:\\Tree\\A\\", "D:\\Tree\\A"},     // a closing separator names the same folder
        {"D:\\", "D:\\"},
    };
    for (const Case& c : cases) {
        list_->SetDirectory(c.path);
        EXPECT_EQ(c.expected, list_->Directory()) << c.path;
    }
}

TEST_F(FolderListTest, NamesAreShownUpperCaseOnAVolumeThatKeepsNoCase) {
    list_->SetDirectory("D:\\Tree");
    EXPECT_TRUE(list_->PreserveCase());
    EXPECT_EQ("Tree", list_->DisplayCase("Tree"));
    // The rig's CD-ROM volume neither keeps nor tells apart case.
    list_->SetDirectory("E:\\");
    EXPECT_FALSE(list_->PreserveCase());
    EXPECT_FALSE(list_->CaseSensitive());
    // The answer follows the volume of the current folder, and the upper-casing covers Cyrillic
    // letters too.
    EXPECT_EQ("TREE ЇЖАК", list_->DisplayCase("Tree їжак"));
}

TEST_F(FolderListTest, TheFolderChangeHandlerRunsOnceWhenAssignedThenOnEveryChange) {
    std::vector<std::string> seen;
    int changes = 0;
    // Set before the first move, so it counts D:\Tree and D:\Tree\A, two in all; neither assigning
    // the other handler nor repeating a folder adds to it.
    list_->OnChange = [&](TObject*) { ++changes; };
    list_->SetDirectory("D:\\Tree");
    list_->SetOnFolderChange(
        [&](TObject* Sender) { seen.push_back(dynamic_cast<TFolderListBoxEx&>(*Sender).Directory()); });
    EXPECT_EQ(std::vector<std::string>{"D:\\Tree"}, seen);
    list_->SetDirectory("D:\\Tree\\A");
    // Noted rather than fixed, so the test does not pin how many calls one change makes, only that
    // the repeated folder adds none.
    const size_t afterChange = seen.size();
    list_->SetDirectory("D:\\Tree\\A"); // the same folder: no change
    EXPECT_EQ("D:\\Tree\\A", seen.back());
    EXPECT_EQ(afterChange, seen.size());
    EXPECT_EQ(2, changes);
}

} // namespace
