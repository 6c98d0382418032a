#pragma once

#include <cstdint>
#include <functional>

#include "controls/VSArranger.h"

class TCustomForm;
class TZButton;

// The buttons a data-dialog bar may carry.
enum EZBtnPanKind : int32_t {
    EZBtnPan_SaveN = 0,
    EZBtnPan_SaveY = 1,
    EZBtnPan_Fresh = 2,
    EZBtnPan_Apply = 3
};
// A set of EZBtnPanKind, one bit each.
using TZBtnPanKinds = unsigned;
constexpr TZBtnPanKinds ZBtnPanSet(EZBtnPanKind k) {
    return 1u << k;
}

// Save: the handler clears bRet (true on entry) when the save failed.
using TZBoolEvent = std::function<void(TObject* Sender, bool& bRet)>;
using TZCheckEvent = std::function<bool(TObject* Sender)>;

// The bottom bar of a data dialog: its own stock buttons (save, do not save, refresh, apply) and a
// check/save protocol run on the form's close question. It takes over the form's OnCloseQuery
// (calling the one the form had first), so assign that before the bar is made.
class TZBtnPanel : public TArrangedPanel {
public:
    explicit TZBtnPanel(TComponent* AOwner);
    ~TZBtnPanel() override;

    TZBtnPanKinds Kind() const { return kind_; }
    void SetKind(TZBtnPanKinds v);
    // Null when the kind is not in Kind.
    TZButton* SaveButton() const { return save_; }
    TZButton* NotSaveButton() const { return notSave_; }
    TZButton* ApplyButton() const { return apply_; }
    TZButton* FreshButton() const { return fresh_; }

    TNotifyEvent OnInitData;
    TNotifyEvent OnLoadData;
    TZBoolEvent OnSaveData;
    TZCheckEvent OnCheckData;
    TZCheckEvent OnCheckChange;
    TZCheckEvent OnOutSel;

    // Orders the buttons (save first; refresh, apply, do not save last) and arranges them: call once
    // every child is placed.
    void Loaded();
    // False when the bar would become narrower than its buttons need.
    bool CanResize(int NewWidth, int NewHeight) const;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The data protocol.
    bool CheckData();
    void SaveData();
    bool IsChanged();
    void ReloadData();
    void SetChanged(bool v) { changed_ = v; }
    void InitData();
    bool Initialised() const { return initialised_; }
    void SetInitialised(bool v);
    void ResetInitialised() { initialised_ = false; }
    bool Saved() const { return saved_; }
    void SetSaved(bool v);
    void CancelData();

protected:
    void ArrangeChildren() override;

private:
    TZButton*& Slot(EZBtnPanKind k);
    void MakeButton(EZBtnPanKind k);
    int NeededWidth() const;
    void CloseByButton(TModalResult result);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    TCustomForm* form_ = nullptr;
    TCloseQueryEvent previousCloseQuery_;
    TZBtnPanKinds kind_ = 0;
    TZButton* save_ = nullptr;
    TZButton* notSave_ = nullptr;
    TZButton* apply_ = nullptr;
    TZButton* fresh_ = nullptr;
    bool changed_ = false;
    bool saved_ = false;
    bool initialised_ = false;
    bool closingByButton_ = false;
};
