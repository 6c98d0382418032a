// What both drive boxes, the wizard's and the extended controls' one, list on the rig's drives, and
// how each follows the volumes that come and go.
#include <gtest/gtest.h>

#include <windows.h>

#include <dbt.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "UiHelpers.h"
#include "Window.h"
#include "controls/DataModule.h"
#include "controls/drivefolder/DriveTexts.h"
#include "extctl/XDriveComboBox.h"
#include "extctl/XFolderListBox.h"
#include "messages/TextLang.h"
#include "ui/Form.h"
#include "wizard/DriveComboBoxEx.h"
#include "wizard/FolderListBoxEx.h"

namespace {

// The short texts in the order both boxes list them at the start, so an index here is also the
// entry's selection index: F: is 2. E:, the CD-ROM, has no entry.
const std::vector<std::string> RigDrives = {"C:", "D:", "F: \"FLASH KEY\"", "G:"};

// One step of the volumes coming and going, and how the box and its list stand after it.
template <class Box, class List>
struct VolumeStep {
    const char* What;
    std::function<void(Box&, List&)> Act;
    std::vector<std::string> Shown;
    // Index into Shown, or -1 when no entry is selected, as CB_GETCURSEL reports it.
    int Selected;
    // What the box's Drive() returns; 0 stands for no drive. It can name a drive while Selected is
    // -1, as in the last step of the extended box.
    char Drive;
    std::string Directory;
};

// The step that sends the volume event for each of the letters, in turn.
template <class Box, class List>
std::function<void(Box&, List&)> VolumeChange(unsigned Event, std::vector<char> Letters) {
    // The letters are captured by value because the step runs after this call has returned.
    return [Event, Letters](Box& b, List&) {
        for (char c : Letters) SendVolumeChange(b.Handle(), Event, c);
    };
}

// What differs between the two boxes: their folder list, how the free space is worded, and how they
// follow the volumes.
template <class Box>
struct DriveBoxKind;

template <>
struct DriveBoxKind<TDriveComboBoxEx> {
    using List = TFolderListBoxEx;
    // Link and Open give one name to calls that the two kinds name differently, so the fixture and
    // the tests can be written once for both.
    static void Link(TDriveComboBoxEx& Box, List& L) { Box.SetFolderList(&L); }
    static void Open(List& L, const std::string& Path) { L.SetDirectory(Path); }
    // The wizard's box says it in Russian in both languages, as it always has.
    static constexpr const char* Free[2] = {", cвободно ", ", cвободно "};
    // Arrivals are appended; the selected drive going selects the entry before it.
    static std::vector<VolumeStep<TDriveComboBoxEx, List>> Volumes() {
        using Box = TDriveComboBoxEx;
        // The steps build on one another, so their order matters. F: starts at index 2; C: going
        // moves it to 1; F: going selects D: at 0; D: going leaves -1, since index 0 has no entry
        // before it.
        const auto change = VolumeChange<Box, List>;
        return {
            {"a volume listed after the selected one goes: the selection stays",
             change(DBT_DEVICEREMOVECOMPLETE, {'G'}),
             {"C:", "D:", "F: \"FLASH KEY\""},
             2,
             'F',
             "F:\\"},
            {"one listed before it goes: the same drive stays selected",
             change(DBT_DEVICEREMOVECOMPLETE, {'C'}),
             {"D:", "F: \"FLASH KEY\""},
             1,
             'F',
             "F:\\"},
            {"arrivals are appended and keep the selection; a letter without a volume adds nothing",
             change(DBT_DEVICEARRIVAL, {'C', 'Q'}),
             {"D:", "F: \"FLASH KEY\"", "C:"},
             1,
             'F',
             "F:\\"},
            {"other devices and other events change nothing",
             [](Box& b, List&) {
                 // The type says port, so the letter D passed with it must not remove D:.
                 SendVolumeChange(b.Handle(), DBT_DEVICEREMOVECOMPLETE, 'D', DBT_DEVTYP_PORT);
                 // A query asks whether a removal may go ahead; the volume is still there, so D:
                 // stays listed.
                 SendVolumeChange(b.Handle(), DBT_DEVICEQUERYREMOVE, 'D');
                 // No device data comes with this one: lParam is 0, so the box has to check it
                 // before reading the structure.
                 SendMessageW(b.Handle(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
             },
             {"D:", "F: \"FLASH KEY\"", "C:"},
             1,
             'F',
             "F:\\"},
            {"the selected drive goes: the entry before it is selected and the list moves to its root",
             change(DBT_DEVICEREMOVECOMPLETE, {'F'}),
             {"D:", "C:"},
             0,
             'D',
             "D:\\"},
            {"the selected drive is the first entry: nothing is selected, and nothing fails",
             change(DBT_DEVICEREMOVECOMPLETE, {'D'}),
             {"C:"},
             -1,
             0,
             "D:\\"},
            {"a volume arriving then keeps the box without a selection",
             change(DBT_DEVICEARRIVAL, {'D'}),
             {"C:", "D:"},
             -1,
             0,
             "D:\\"},
            {"until the user picks a drive",
             [](Box& b, List&) {
                 // Index 1 is D: here, because the volume that came back was appended after C:.
                 driver::Window(b.Handle()).Select(1);
                 ASSERT_TRUE(WaitFor([&] { return b.Drive() == 'D'; }));
             },
             {"C:", "D:"},
             1,
             'D',
             "D:\\"},
        };
    }
};

template <>
struct DriveBoxKind<TXDriveComboBox> {
    using List = TXFolderListBox;
    static void Link(TXDriveComboBox& Box, List& L) { Box.SetDirList(&L); }
    static void Open(List& L, const std::string& Path) { L.ChangeDirectory(Path); }
    static constexpr const char* Free[2] = {", вільно ", ", cвободно "};
    // A volume comes back in its place; with nothing selected, or the selected first entry going,
    // no drive changes.
    static std::vector<VolumeStep<TXDriveComboBox, List>> Volumes() {
        using Box = TXDriveComboBox;
        // These steps also run on from one another. With C: gone F: drops from index 2 to 1, and
        // C: coming back at index 0 pushes it to 2 again; the wizard's box would have put C: last.
        const auto change = VolumeChange<Box, List>;
        return {
            {"one listed before the selected one goes: the same drive stays selected",
             change(DBT_DEVICEREMOVECOMPLETE, {'C'}),
             {"D:", "F: \"FLASH KEY\"", "G:"},
             1,
             'F',
             "F:\\"},
            {"it comes back in its place, before the selection, which moves along",
             change(DBT_DEVICEARRIVAL, {'C'}), RigDrives, 2, 'F', "F:\\"},
            {"a letter without a volume adds nothing; the CD-ROM is never offered",
             change(DBT_DEVICEARRIVAL, {'Q', 'E'}), RigDrives, 2, 'F', "F:\\"},
            {"with nothing selected a volume change moves nothing",
             [](Box& b, List& l) {
                 // Clearing the selection leaves the drive alone: the step expects -1 together
                 // with F and F:\.
                 b.SetItemIndex(-1);
                 int changes = 0;
                 b.OnChange = [&changes](TObject*) { ++changes; };
                 l.OnChange = [&changes](TObject*) { ++changes; };
                 SendVolumeChange(b.Handle(), DBT_DEVICEREMOVECOMPLETE, 'G');
                 SendVolumeChange(b.Handle(), DBT_DEVICEARRIVAL, 'G');
                 // The handlers refer to the local counter, so they must come off before it goes
                 // out of scope; the next step changes the drive and could otherwise call them.
                 b.OnChange = nullptr;
                 l.OnChange = nullptr;
                 EXPECT_EQ(0, changes);
             },
             RigDrives, -1, 'F', "F:\\"},
            {"removing the selected first item leaves nothing selected and changes no drive",
             [](Box& b, List&) {
                 // C: is index 0, so its removal leaves no entry before it to select. The box
                 // still reports C and the list stays on C:\, where the wizard's box reports 0
                 // after losing its selected first entry.
                 b.SetDrive('C');
                 SendVolumeChange(b.Handle(), DBT_DEVICEREMOVECOMPLETE, 'C');
             },
             {"D:", "F: \"FLASH KEY\"", "G:"},
             -1,
             'C',
             "C:\\"},
        };
    }
};

// A drive box linked to a folder list on a shown form.
template <class Box>
class DriveBoxKinds : public ::testing::Test {
protected:
    using Kind = DriveBoxKind<Box>;

    void SetUp() override {
        ResetApplication();
        CreateDM_Misc();
        savedLang_ = TextLangIndex;
        TextLangIndex = 0;
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(10, 10, 440, 400);
        // The form is passed as the owner of the box and the list, so the raw pointers are not
        // deleted here and are valid just as long as form_ holds that form.
        box_ = new Box(form_.get());
        box_->SetBounds(4, 4, 400, box_->Height());
        box_->SetParent(form_.get());
        list_ = new typename Kind::List(form_.get());
        list_->SetBounds(4, 40, 400, 300);
        list_->SetParent(form_.get());
        Kind::Link(*box_, *list_);
        form_->Show();
    }
    void TearDown() override {
        // The form and its controls go first, while the language and application state they were
        // used under are still in place.
        form_.reset();
        TextLangIndex = savedLang_;
        ResetApplication();
    }
    std::vector<std::string> Shown() const { return ComboItems(box_->Handle()); }
    int Selected() const { return static_cast<int>(SendMessageW(box_->Handle(), CB_GETCURSEL, 0, 0)); }

    std::unique_ptr<TForm> form_;
    Box* box_ = nullptr;
    typename Kind::List* list_ = nullptr;
    int savedLang_ = 0;
};

using DriveBoxes = ::testing::Types<TDriveComboBoxEx, TXDriveComboBox>;
TYPED_TEST_SUITE(DriveBoxKinds, DriveBoxes);

TYPED_TEST(DriveBoxKinds, ListFixedRemovableAndNetworkDrivesWithTheirLabelsButNoCdRomNorSubstitutedDrive) {
    TypeParam& box = *this->box_;
    EXPECT_EQ(RigDrives, this->Shown());
    const char* const names[2][4] = {
        {"Локальний диск (C:)", "Локальний диск (D:)", "З'ємний диск (F:) \"FLASH KEY\"",
         "Мережевий диск (G:)"},
        {"Локальный диск (C:)", "Локальный диск (D:)", "Съемный диск (F:) \"FLASH KEY\"",
         "Сетевой диск (G:)"},
    };
    const char* const roots[3] = {"C:\\", "D:\\", "F:\\"};
    for (int lang : {0, 1}) {
        TextLangIndex = lang;
        // Making the window again rebuilds the entries, which then take their texts in the
        // language just set.
        box.RecreateWnd();
        ASSERT_EQ(4, box.Items().Count());
        for (int i = 0; i < 4; ++i) {
            // The free space is read right after the list is made: the host disk the drives map can
            // change while the test runs. The network drive shows none.
            std::string long_ = names[lang][i];
            // Index 3 is G:, which has no element in roots; the first three add the kind's wording
            // and then the free space of their root.
            if (i < 3) long_ += std::string(TestFixture::Kind::Free[lang]) + FreeSpaceText(roots[i]);
            EXPECT_EQ(long_, box.DriveItem(i).LongText) << lang << " " << i;
            EXPECT_EQ(RigDrives[static_cast<size_t>(i)], box.DriveItem(i).ShortText);
        }
    }
    ASSERT_TRUE(DefineDosDeviceW(0, L"S:", L"C:\\windows"));
    box.RecreateWnd();
    // The list is copied while S: exists and compared after the mapping is removed, so S: is gone
    // again before the result is judged.
    const std::vector<std::string> withSubst = this->Shown();
    DefineDosDeviceW(DDD_REMOVE_DEFINITION, L"S:", nullptr);
    EXPECT_EQ(RigDrives, withSubst);
}

TYPED_TEST(DriveBoxKinds, FollowTheVolumesThatComeAndGoAndNeverFailWhenTheSelectedOneGoes) {
    TestFixture::Kind::Open(*this->list_, "F:\\");
    // The expected indexes in the steps count from F: being at 2, so a different start ends the
    // test.
    ASSERT_EQ(2, this->Selected());
    for (const auto& step : TestFixture::Kind::Volumes()) {
        SCOPED_TRACE(step.What);
        step.Act(*this->box_, *this->list_);
        EXPECT_EQ(step.Shown, this->Shown());
        EXPECT_EQ(step.Selected, this->Selected());
        EXPECT_EQ(step.Drive, this->box_->Drive());
        EXPECT_EQ(step.Directory, this->list_->Directory());
    }
}

} // namespace
