/*
 * Lays out a bar's children in one row and repeats that whenever the bar's size or settings call
 * for it. The triggers go through Arrange, which records the client size and then calls the
 * derived class's ArrangeChildren. TVSArranger passes the work to ArrangeBar and makes the width
 * it returns the bar's minimum width.
 */
#include "controls/VSArranger.h"

#include <algorithm>
#include <vector>

namespace {

void CentreChildren(TControl* c) {
    auto* box = dynamic_cast<TWinControl*>(c);
    if (!box) return;
    for (int i = 0; i < box->ControlCount(); ++i) {
        TControl* g = box->Controls(i);
        if (g->Align() == alNone) g->SetTop((box->ClientHeight() - g->Height()) / 2);
    }
}

} // namespace

int ArrangeBar(TWinControl& Bar, int Margin, bool CentreGrandChildren) {
    int cw = Bar.ClientWidth(), ch = Bar.ClientHeight();
    if (Bar.ControlCount() == 0) return 2 * Margin;
    if (Bar.ControlCount() == 1) {
        TControl* c = Bar.Controls(0);
        if (CentreGrandChildren) CentreChildren(c);
        // An aligned only child is placed by its alignment, so it asks for no width here; its own
        // children have been centred by then if requested.
        if (c->Align() != alNone) return 0;
        c->SetBounds((cw - c->Width()) / 2, (ch - c->Height()) / 2, c->Width(), c->Height());
        return c->Width() + 2 * Margin;
    }
    std::vector<TControl*> row;
    int total = 0;
    for (int i = 0; i < Bar.ControlCount(); ++i) {
        TControl* c = Bar.Controls(i);
        if (c->Align() != alNone) continue;
        if (CentreGrandChildren) CentreChildren(c);
        row.push_back(c);
        total += c->Width();
    }
    if (row.size() > 1) {
        // Three children 60 wide in a bar of 300 with margin 8 give (300 - 180 - 16) / 2 = 52, so
        // they start at 8, 120 and 232 and the last ends at 292. A remainder of the division stays
        // at the right.
        int gap = (cw - total - 2 * Margin) / static_cast<int>(row.size() - 1);
        // The present Left values decide the order; children with equal ones keep their child
        // order.
        std::stable_sort(row.begin(), row.end(),
                         [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
        int x = Margin;
        for (TControl* c : row) {
            c->SetBounds(x, (ch - c->Height()) / 2, c->Width(), c->Height());
            x += c->Width() + gap;
        }
    }
    return total + 2 * Margin;
}

TVSArranger::TVSArranger(TComponent* AOwner) : TArrangedPanel(AOwner) {
    InitBottomBar();
}

void TVSArranger::SetVAlignSubCtls(bool v) {
    if (v == vAlignSubCtls_) return;
    vAlignSubCtls_ = v;
    Arrange();
}

void TVSArranger::Loaded() {
    Arrange();
}

void TVSArranger::ScaleArranger(int M, int D) {
    // Set before ScaleBy, so that an arrangement caused by the scaling already uses the new
    // margin; 120 / 96 gives 10.
    margin_ = static_cast<int>(8.0 * M / D);
    ScaleBy(M, D);
}

void TArrangedPanel::InitBottomBar() {
    ShowCaption = false;
    SetBevelWidth(1);
    SetBevelInner(bvRaised);
    SetBevelOuter(bvLowered);
    SetAlign(alBottom);
    SetHeight(43);
    Constraints.MinHeight = 43;
}

void TArrangedPanel::Resize() {
    Arrange();
    TCustomPanel::Resize();
}

void TArrangedPanel::AlignControls(RECT& Rect) {
    TCustomPanel::AlignControls(Rect);
    if (ClientWidth() != arrangedW_ || ClientHeight() != arrangedH_) Arrange();
}

void TArrangedPanel::Arrange() {
    // Recorded before the children move, so an AlignControls call caused by moving them finds the
    // size unchanged and does not arrange again.
    arrangedW_ = ClientWidth();
    arrangedH_ = ClientHeight();
    ArrangeChildren();
}

void TVSArranger::ArrangeChildren() {
    Constraints.MinWidth = ArrangeBar(*this, margin_, vAlignSubCtls_);
}
