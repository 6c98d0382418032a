/*
 * Runs the check and save steps of a data dialog from a bar of stock buttons. Save and do-not-save
 * set the form's ModalResult and let it close; FormCloseQuery then reads that result and decides
 * whether to check, save, ask or refuse. Refresh and apply act on the data at once and leave the
 * form open. The flags changed_ and saved_ carry the state between these steps, and the On...
 * handlers do the actual data work.
 */
#include "controls/ZBtnPanel.h"

#include <utility>

#include "controls/VSArranger.h"
#include "controls/ZButton.h"
#include "rtl/UserPrompt.h"
#include "ui/Form.h"

namespace {

constexpr int BarMargin = 8;
// The question asked when a dialog with unsaved changes is left another way.
constexpr int SaveChangesQuestion = 6;

} // namespace

TZBtnPanel::TZBtnPanel(TComponent* AOwner) : TArrangedPanel(AOwner) {
    InitBottomBar();
    SetKind(ZBtnPanSet(EZBtnPan_SaveN) | ZBtnPanSet(EZBtnPan_SaveY));
    // Climbs the owner chain to the nearest form, so the bar may be owned by a frame or panel
    // inside it. With no form found, form_ stays null and the bar takes no part in closing.
    for (TComponent* o = AOwner; o; o = o->Owner())
        if ((form_ = dynamic_cast<TCustomForm*>(o))) break;
    if (form_) {
        previousCloseQuery_ = form_->OnCloseQuery;
        form_->OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    }
}

TZBtnPanel::~TZBtnPanel() {
    // The form may outlive the bar: give it back the close question it had.
    if (form_) form_->OnCloseQuery = previousCloseQuery_;
}

// Returns a reference to the member, so callers can both test the button and replace it.
TZButton*& TZBtnPanel::Slot(EZBtnPanKind k) {
    switch (k) {
    case EZBtnPan_SaveY:
        return save_;
    case EZBtnPan_SaveN:
        return notSave_;
    case EZBtnPan_Fresh:
        return fresh_;
    case EZBtnPan_Apply:
        break;
    }
    return apply_;
}

// Expects the slot of k to be empty, since it overwrites the pointer there.
void TZBtnPanel::MakeButton(EZBtnPanKind k) {
    auto* b = new TZButton(this);
    b->SetParent(this);
    switch (k) {
    case EZBtnPan_SaveY:
        b->SetDefText(EZBtnPDT_Save);
        b->SetBounds(1, 9, 86, 25);
        b->Tag = mrOk;
        b->OnClick = [this](TObject*) { CloseByButton(mrOk); };
        break;
    case EZBtnPan_SaveN:
        b->SetDefText(EZBtnPDT_NotSave);
        b->SetBounds(Width() - 104, 9, 96, 25);
        b->Tag = mrCancel;
        b->OnClick = [this](TObject*) { CloseByButton(mrCancel); };
        break;
    case EZBtnPan_Fresh:
        b->SetDefText(EZBtnPDT_Fresh);
        b->SetBounds(9, 9, 96, 25);
        b->OnClick = [this](TObject*) { ReloadData(); };
        break;
    case EZBtnPan_Apply:
        b->SetDefText(EZBtnPDT_Apply);
        b->SetBounds(Width() - 105, 9, 96, 25);
        b->SetTabOrder(1);
        b->OnClick = [this](TObject*) {
            if (CheckData()) SaveData();
        };
        break;
    }
    Slot(k) = b;
}

void TZBtnPanel::SetKind(TZBtnPanKinds v) {
    kind_ = v;
    for (EZBtnPanKind k : {EZBtnPan_SaveN, EZBtnPan_SaveY, EZBtnPan_Fresh, EZBtnPan_Apply}) {
        TZButton*& b = Slot(k);
        bool wanted = (v & ZBtnPanSet(k)) != 0;
        if (wanted && !b)
            MakeButton(k);
        else if (!wanted && b) {
            delete b;
            // This clears the member itself, so the accessor returns null from now on.
            b = nullptr;
        }
    }
    if (!CanResize(Width(), Height()))
        SetWidth(NeededWidth());
    else
        Arrange();
}

int TZBtnPanel::NeededWidth() const {
    int sum = 0;
    for (int i = 0; i < ControlCount(); ++i) sum += Controls(i)->Width();
    // Save (86) and do-not-save (96) alone need 182 + 4 + 16 = 202.
    return sum + 2 * ControlCount() + 16;
}

bool TZBtnPanel::CanResize(int NewWidth, int) const {
    // Growing is accepted even below the needed width: with 202 needed and a client width of 150,
    // 180 passes and 140 is refused.
    return NewWidth > ClientWidth() || NewWidth >= NeededWidth();
}

void TZBtnPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Refused sizes keep the old ones; the position still changes.
    if ((AWidth != Width() || AHeight != Height()) && !CanResize(AWidth, AHeight)) {
        AWidth = Width();
        AHeight = Height();
    }
    TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZBtnPanel::Loaded() {
    if (!CanResize(Width(), Height())) SetWidth(NeededWidth());
    // These Left values serve as sort keys for ArrangeBar, which then sets the real positions. In
    // a bar 400 wide refresh gets 398, apply 399 and do-not-save 400, so they follow the children
    // placed further left, in that order.
    if (save_ && !(ControlCount() > 0 && Controls(0) == save_)) save_->SetLeft(0);
    if (fresh_) fresh_->SetLeft(Width() - 2);
    if (apply_) apply_->SetLeft(Width() - 1);
    if (notSave_) notSave_->SetLeft(Width());
    Arrange();
}

void TZBtnPanel::ArrangeChildren() {
    // The returned width is not used: this bar guards its width through CanResize and SetBounds.
    ArrangeBar(*this, BarMargin, false);
}

bool TZBtnPanel::CheckData() {
    return OnCheckData ? OnCheckData(this) : true;
}

void TZBtnPanel::SaveData() {
    // Cleared first, so it stays false when there is no handler or the handler throws.
    saved_ = false;
    if (OnSaveData) {
        bool ok = true;
        OnSaveData(this, ok);
        saved_ = ok;
    }
    changed_ = false;
}

bool TZBtnPanel::IsChanged() {
    // Once true, the flag sticks and the handler is not asked again until something clears it,
    // such as a reload.
    if (OnCheckChange) changed_ = changed_ || OnCheckChange(this);
    return changed_;
}

void TZBtnPanel::ReloadData() {
    if (OnLoadData) OnLoadData(this);
    changed_ = false;
}

void TZBtnPanel::InitData() {
    // Set before the handler runs, so SetInitialised(true) called from inside it does not start it
    // again.
    initialised_ = true;
    if (OnInitData) OnInitData(this);
}

void TZBtnPanel::SetInitialised(bool v) {
    if (v && !initialised_) InitData();
}

void TZBtnPanel::SetSaved(bool v) {
    if (v == saved_) return;
    if (v) {
        if (CheckData()) SaveData();
    } else {
        saved_ = false;
    }
}

void TZBtnPanel::CancelData() {
    CloseByButton(mrCancel);
}

void TZBtnPanel::CloseByButton(TModalResult result) {
    if (!form_) return;
    closingByButton_ = true;
    form_->ModalResult = result;
    // A modal form ends through its ModalResult; any other has to be closed explicitly.
    if (!form_->Modal()) form_->Close();
}

void TZBtnPanel::FormCloseQuery(TObject* Sender, bool& CanClose) {
    // Taken for this close only, so a form shown again does not inherit it.
    bool byButton = std::exchange(closingByButton_, false);
    // The form's earlier handler goes first; if it refuses, nothing is checked, asked or saved.
    if (previousCloseQuery_) previousCloseQuery_(Sender, CanClose);
    if (CanClose) {
        TModalResult result = form_->ModalResult;
        if (result == mrOk) {
            CanClose = CheckData();
            if (CanClose) SaveData();
        } else if (result == mrNone || (result == mrCancel && !byButton)) {
            if (IsChanged()) {
                bool yes =
                    OnOutSel ? OnOutSel(this) : CurrentUserPrompt().AskYesNoByNumber("", SaveChangesQuestion);
                if (yes) {
                    CanClose = CheckData();
                    if (CanClose) {
                        SaveData();
                        // The user chose to save, so the dialog reports mrOk although it was not
                        // left by the save button.
                        form_->ModalResult = mrOk;
                    }
                } else {
                    changed_ = false;
                    saved_ = false;
                }
            }
        }
    }
    // Without this reset a refused close would leave the old result standing on a form that stays
    // open.
    if (!CanClose) form_->ModalResult = mrNone;
}
