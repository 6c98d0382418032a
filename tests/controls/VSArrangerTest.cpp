/*
 * Checks how a bar spreads its child controls over its client width and centres them in its
 * height. The fixture gives the form one TVSArranger, Button places children straight on it, and a
 * test then sizes and shows the form before it reads positions and Constraints.MinWidth. Some
 * tests call Loaded themselves to have the bar arranged again after its children changed.
 */
#include <gtest/gtest.h>

#include "LangTestHelpers.h"
#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "ui/Panel.h"

namespace {

class VSArrangerTest : public FormTest {
protected:
    TVSArranger* bar = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        bar = new TVSArranger(form.get());
        bar->SetParent(form.get());
    }
    TZButton* Button(int left, int width = 110) { return Place<TZButton>(bar, left, 0, width, 25); }
};

TEST_F(VSArrangerTest, Defaults) {
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 43);
    EXPECT_EQ(bar->Constraints.MinHeight, 43);
    EXPECT_EQ(bar->BevelInner(), bvRaised);
    EXPECT_EQ(bar->BevelOuter(), bvLowered);
    EXPECT_EQ(bar->BevelWidth(), 1);
    EXPECT_FALSE(bar->VAlignSubCtls());
    EXPECT_EQ(bar->ArrangeMargin(), 8);
}

// Two buttons of 110 spread over the bar at two widths, keeping their order; the bar's client
// height is 43.
TEST_F(VSArrangerTest, TwoButtonsAtTwoWidths) {
    TZButton* back = Button(8);
    TZButton* next = Button(256);
    struct Case {
        int width, left1, left2;
    };
    // The last button ends at the right margin: 374 - 8 - 110 = 256 and 600 - 8 - 110 = 482. The
    // first width comes back as the third case, so a position must not depend on the width before
    // it.
    for (Case c : {Case{374, 8, 256}, Case{600, 8, 482}, Case{374, 8, 256}}) {
        SCOPED_TRACE(c.width);
        form->SetClientSize(c.width, 200);
        ShowForm();
        ASSERT_EQ(bar->ClientWidth(), c.width);
        EXPECT_EQ(back->Left(), c.left1);
        EXPECT_EQ(next->Left(), c.left2);
        EXPECT_EQ(back->Top(), (43 - 25) / 2);
        EXPECT_EQ(next->Top(), (43 - 25) / 2);
        // The minimum counts the two buttons and both margins but no gap between them, so it stays
        // 236 at both widths.
        EXPECT_EQ(bar->Constraints.MinWidth, 220 + 16);
    }
}

TEST_F(VSArrangerTest, ThreeButtonsSortedByLeftWithEqualGaps) {
    TZButton* c = Button(300, 90);
    TZButton* a = Button(0, 100);
    TZButton* b = Button(150, 80);
    form->SetClientSize(400, 200);
    ShowForm();
    bar->Loaded();
    // The gap is 114 / 2 = 57, which puts the buttons at 8, 165 and 302. They were created in the
    // order c, a, b, so it is Left that decides the sequence.
    int gap = (400 - 270 - 16) / 2;
    EXPECT_EQ(a->Left(), 8);
    EXPECT_EQ(b->Left(), 8 + 100 + gap);
    EXPECT_EQ(c->Left(), 8 + 100 + gap + 80 + gap);
}

TEST_F(VSArrangerTest, OneButtonIsCentredAndAnAlignedChildNeedsNoWidth) {
    TZButton* only = Button(0, 100);
    form->SetClientSize(300, 200);
    ShowForm();
    EXPECT_EQ(only->Left(), 100);
    EXPECT_EQ(only->Top(), 9);
    EXPECT_EQ(bar->Constraints.MinWidth, 116);

    // An aligned child drops out of the arrangement. The minimum then falls to 0, not to the 16 of
    // a bar without children.
    only->SetAlign(alLeft);
    bar->Loaded();
    EXPECT_EQ(bar->Constraints.MinWidth, 0);
}

TEST_F(VSArrangerTest, AnEmptyBarNeedsItsMargins) {
    bar->Loaded();
    EXPECT_EQ(bar->Constraints.MinWidth, 16);
}

TEST_F(VSArrangerTest, VAlignSubCtlsCentresTheChildrenOfChildPanels) {
    auto* left = Place<TPanel>(bar, 0, 2, 150, 39);
    auto* inLeft = Place<TZButton>(left, 4, 0, 60, 21);
    auto* right = Place<TPanel>(bar, 200, 2, 150, 39);
    auto* inRight = Place<TZButton>(right, 4, 1, 60, 25);
    form->SetClientSize(400, 200);
    ShowForm();
    EXPECT_EQ(inLeft->Top(), 0);
    // Setting the property arranges the children at once, with no call of Loaded: the tops become
    // 9 and 7.
    bar->SetVAlignSubCtls(true);
    EXPECT_EQ(inLeft->Top(), (39 - 21) / 2);
    EXPECT_EQ(inRight->Top(), (39 - 25) / 2);
    EXPECT_EQ(left->Left(), 8);
    EXPECT_EQ(right->Left(), 400 - 8 - 150);
}

TEST_F(VSArrangerTest, ScaleArrangerScalesTheMargin) {
    bar->ScaleArranger(120, 96);
    EXPECT_EQ(bar->ArrangeMargin(), 10);
    EXPECT_GT(bar->Height(), 43);
}

} // namespace
