#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "UiHelpers.h"
#include "Window.h"
#include "controls/FontMetrics.h"
#include "extctl/XListBox.h"
#include "ui/Form.h"

namespace {

struct Change {
    int newIdx, oldIdx;
    bool operator==(const Change&) const = default;
};

// A list of twelve items, five of them in view, its reports recorded.
class XListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(20, 20, 300, 260);
        list_ = new TXListBox(form_.get());
        list_->SetParent(form_.get());
        list_->SetBounds(10, 10, 200, 120);
        for (int i = 0; i < 12; ++i) list_->Items().Add("Рядок " + std::to_string(i));
        list_->Items().SetStrings(7, "Рядок 7, найдовший з усіх, ширший за сам список");
        form_->Show();
        // Five lines exactly, with room left for the horizontal bar.
        SendMessageW(list_->Handle(), LB_SETHORIZONTALEXTENT, 1000, 0);
        list_->SetHeight(list_->Height() + 5 * list_->ItemHeight() - list_->ClientHeight());
        list_->OnClick = [this](TObject*) { log_.push_back({-100, -100}); };
    }
    void TearDown() override {
        form_.reset();
        ResetApplication();
    }
    // Fix false keeps the horizontal bar, and with it the five lines in view.
    void Record(bool keepPrevious = false, bool fix = true) {
        list_->SetOnChange([this, keepPrevious, fix](TObject*, int& n, int& o, bool& fixHScroll) {
            log_.push_back({n, o});
            if (keepPrevious) o = n;
            fixHScroll = fix;
        });
    }
    void Scroll(int code, int pos = 0) {
        SendMessageW(list_->Handle(), WM_VSCROLL, MAKEWPARAM(code, pos), 0);
    }
    void Wheel(int delta) {
        SendMessageW(list_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(50, 50));
    }
    void UserSelects(int index) {
        driver::Window(list_->Handle()).Select(index);
        PumpUntilIdle();
    }
    int Extent() { return list_->ScrollWidth(); }
    int ExtentOf(int index) {
        return GetTextWidth(list_->Font(), list_->Items()[index]) + (list_->Width() - list_->ClientWidth()) +
               5;
    }

    std::unique_ptr<TForm> form_;
    TXListBox* list_ = nullptr;
    std::vector<Change> log_;
};

const Change Clicked{-100, -100};

// A double click is one double click: down, up, the double-click message and up raise OnDblClick once.
TEST_F(XListBoxTest, ADoubleClickIsReportedOnce) {
    int doubleClicks = 0;
    list_->OnDblClick = [&doubleClicks](TObject*) { ++doubleClicks; };
    const RECT item = list_->ItemRect(2);
    DoubleClickAt(list_->Handle(), item.left + 20, (item.top + item.bottom) / 2);
    EXPECT_EQ(1, doubleClicks);
    EXPECT_EQ(2, list_->ItemIndex());
}

TEST_F(XListBoxTest, ChangesReportTheNewAndThePreviousIndexAsTheHandlerKeepsIt) {
    Record();
    UserSelects(2);
    UserSelects(4);
    // A handler that never writes OldIdx sees -1 every time; OnClick comes first.
    EXPECT_EQ((std::vector<Change>{Clicked, {2, -1}, Clicked, {4, -1}}), log_);
    log_.clear();
    Record(true);
    UserSelects(1);
    UserSelects(3);
    EXPECT_EQ((std::vector<Change>{Clicked, {1, -1}, Clicked, {3, 1}}), log_);
    // Without a handler the remembered index follows the selection.
    list_->SetOnChange(nullptr);
    UserSelects(6);
    EXPECT_EQ(6, list_->LastIdx());
    // Assigning OnFocus replaces the one handler.
    log_.clear();
    list_->SetOnFocus([this](TObject*, int& n, int& o, bool&) { log_.push_back({n + 1000, o}); });
    UserSelects(5);
    EXPECT_EQ((std::vector<Change>{Clicked, {1005, 6}}), log_);
}

TEST_F(XListBoxTest, AHandlerRedirectsTheSelectionAndTheExtentFitsTheSelectedText) {
    list_->SetOnChange([](TObject*, int& n, int&, bool&) {
        if (n == 7) n = 2;
    });
    UserSelects(7);
    EXPECT_EQ(2, list_->ItemIndex());
    // After a user's change the extent fits what the user chose.
    EXPECT_EQ(ExtentOf(7), Extent());
    // After a change from code it fits the redirected item, and no OnClick fires.
    log_.clear();
    list_->SelectIndex(7, true);
    EXPECT_EQ(2, list_->ItemIndex());
    EXPECT_EQ(ExtentOf(2), Extent());
    EXPECT_TRUE(log_.empty());
    // The extent shrinks with a short item and stays when the handler says so.
    list_->SetOnChange([](TObject*, int&, int&, bool& fix) { fix = false; });
    list_->SelectIndex(7, true);
    EXPECT_EQ(ExtentOf(2), Extent());
    list_->SetOnChange(nullptr);
    list_->SelectIndex(7, true);
    EXPECT_EQ(ExtentOf(7), Extent());
    EXPECT_GT(Extent(), list_->ClientWidth());
    SaveShot(form_->Handle(), "list-box.png");
    list_->SelectIndex(1, true);
    EXPECT_EQ(ExtentOf(1), Extent());
}

TEST_F(XListBoxTest, TheWheelMovesTheSelectionOnlyInSelOnScrollMode) {
    Record();
    list_->SetItemIndex(3);
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(3, list_->ItemIndex());
    EXPECT_TRUE(log_.empty());
    list_->SelOnScroll = true;
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(4, list_->ItemIndex());
    EXPECT_EQ((std::vector<Change>{Clicked, {4, -1}}), log_);
    Wheel(3 * WHEEL_DELTA); // one item per message, whatever the delta
    EXPECT_EQ(3, list_->ItemIndex());
    // At the ends nothing moves and nothing is reported.
    log_.clear();
    list_->SetItemIndex(0);
    Wheel(WHEEL_DELTA);
    list_->SetItemIndex(11);
    Wheel(-WHEEL_DELTA);
    EXPECT_TRUE(log_.empty());
    // Without a selection the wheel does nothing at all, not even scroll.
    list_->SetItemIndex(-1);
    list_->SetTopIndex(2);
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(2, list_->TopIndex());
    EXPECT_EQ(-1, list_->ItemIndex());
    EXPECT_TRUE(log_.empty());
}

TEST_F(XListBoxTest, TheScrollBarMovesTheTopIndexAndDragsTheSelectionAlong) {
    Record(false, false);
    list_->SetItemIndex(3);
    Scroll(SB_LINEDOWN);
    EXPECT_EQ(1, list_->TopIndex());
    EXPECT_EQ(4, list_->ItemIndex());
    EXPECT_EQ((std::vector<Change>{Clicked, {4, -1}}), log_);
    log_.clear();
    Scroll(SB_ENDSCROLL);
    EXPECT_TRUE(log_.empty());
    // At the top the up arrow changes nothing but still reports.
    list_->SetTopIndex(0);
    list_->SetItemIndex(0);
    Scroll(SB_LINEUP);
    EXPECT_EQ(0, list_->TopIndex());
    EXPECT_EQ((std::vector<Change>{Clicked, {0, -1}}), log_);
    // The list box's own limit: the last item at the bottom.
    list_->SetTopIndex(99);
    const int lastTop = list_->TopIndex();
    list_->SetTopIndex(0);
    // Pages: five lines in view, twelve items.
    Scroll(SB_PAGEDOWN);
    EXPECT_EQ(4, list_->TopIndex());
    EXPECT_EQ(4, list_->ItemIndex());
    Scroll(SB_PAGEDOWN);
    EXPECT_EQ(10, list_->ItemIndex());
    EXPECT_EQ(lastTop, list_->TopIndex());
    // A page up makes the old top the bottom line and selects the line above it.
    Scroll(SB_PAGEUP);
    EXPECT_EQ(lastTop - 4, list_->TopIndex());
    EXPECT_EQ(lastTop - 1, list_->ItemIndex());
    // Thumb: without HotTrack only the release moves; with it the drag does.
    Scroll(SB_THUMBTRACK, 1);
    EXPECT_EQ(lastTop - 4, list_->TopIndex());
    Scroll(SB_THUMBPOSITION, 1);
    EXPECT_EQ(1, list_->TopIndex());
    EXPECT_EQ(1, list_->ItemIndex());
    list_->HotTrack = true;
    Scroll(SB_THUMBTRACK, 5);
    EXPECT_EQ(5, list_->TopIndex());
    EXPECT_EQ(5, list_->ItemIndex());
    Scroll(SB_THUMBPOSITION, 2);
    EXPECT_EQ(5, list_->TopIndex());
}

TEST_F(XListBoxTest, AListOfOneLosesItsSelectionOnAPageUpAndAnEmptyListStaysAsItIs) {
    list_->Items().Clear();
    list_->Items().Add("Один");
    list_->SetItemIndex(0);
    Scroll(SB_PAGEUP);
    EXPECT_EQ(-1, list_->ItemIndex());
    list_->Items().Clear();
    Scroll(SB_PAGEDOWN);
    Scroll(SB_PAGEUP);
    EXPECT_EQ(-1, list_->ItemIndex());
    EXPECT_EQ(0, list_->TopIndex());
}

TEST_F(XListBoxTest, PagesOfItemsOfTheirOwnHeightsCountEachItem) {
    auto* list = new TXListBox(form_.get());
    list->SetStyle(lbOwnerDrawVariable);
    list->OnMeasureItem = [](TWinControl*, int Index, int& Height) { Height = Index % 2 ? 20 : 10; };
    list->SetParent(form_.get());
    list->SetBounds(10, 150, 200, 80);
    for (int i = 0; i < 10; ++i) list->Items().Add("Рядок " + std::to_string(i));
    list->SetClientSize(list->ClientWidth(), 50);
    list->SetOnChange([](TObject*, int&, int&, bool& fix) { fix = false; });
    list->SetItemIndex(0);
    // 50 pixels from the top: items 1 (20) and 2 (10) fit below item 0, item 3 (20) does not.
    SendMessageW(list->Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(2, list->TopIndex());
    EXPECT_EQ(2, list->ItemIndex());
    // Back up: item 1 (20) fits above, item 0 (10) too: the start; the selection goes to the
    // second-to-last item of the first page.
    SendMessageW(list->Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    EXPECT_EQ(0, list->TopIndex());
    EXPECT_EQ(1, list->ItemIndex());
}

} // namespace
