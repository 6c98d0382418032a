#include "grid/EditContext.h"

#include <string>

#include "grid/Invariants.h"

TEditContext::State TEditContext::Current() const {
    if (Item() != nullptr) return new_ ? State::NewRecord : State::Line;
    return index_.Lost(ItemRef::Edit) ? State::Lost : State::None;
}

void TEditContext::DropNewItem(TFirstError& errors) {
    if (Current() == State::NewRecord) errors.Run([this] { index_.Free(Item()); });
}

void TEditContext::LoadLine(TZTabIndex* item) {
    // The line is taken (an item not live refused) before the new record's item goes.
    TZTabIndex* const newItem = Current() == State::NewRecord ? Item() : nullptr;
    index_.SetRef(ItemRef::Edit, item);
    TFirstError errors;
    if (newItem != nullptr) errors.Run([this, newItem] { index_.Free(newItem); });
    index_.SetEditSecondary(nullptr);
    new_ = false;
    edited_ = false;
    repos_ = false;
    CheckInvariants();
    errors.Raise();
}

void TEditContext::StartNew(bool withDop) {
    TFirstError errors;
    DropNewItem(errors);
    index_.SetRef(ItemRef::Edit, index_.NewItem());
    index_.SetEditSecondary(withDop ? index_.NewSecondaryItem() : nullptr);
    new_ = true;
    edited_ = false;
    repos_ = false;
    CheckInvariants();
    errors.Raise();
}

void TEditContext::MarkEdited() {
    edited_ = true;
    CheckInvariants();
}

void TEditContext::Written() {
    edited_ = false;
    repos_ = false;
    // A write comes in the middle of a post, whose line may be out of the index for re-sorting.
    CheckInvariants(false);
}

void TEditContext::NewPosted() {
    new_ = false;
    index_.SetEditSecondary(nullptr);
    CheckInvariants();
}

void TEditContext::FinishUnchanged() {
    // Letting the item go marks the context lost.
    TFirstError errors;
    DropNewItem(errors);
    NewPosted();
    CheckInvariants();
    errors.Raise();
}

void TEditContext::DropEdit() {
    edited_ = false;
    CheckInvariants();
}

void TEditContext::Lose() {
    new_ = false;
    savedNew_ = false;
    edited_ = false;
    index_.SetEditSecondary(nullptr);
    CheckInvariants();
}

void TEditContext::Save() {
    savedNew_ = new_;
    index_.CopyRef(ItemRef::Edit, ItemRef::SavedEdit);
    CheckInvariants();
}

void TEditContext::Restore() {
    // A new record started since the view was saved goes; the saved one comes back.
    TFirstError errors;
    if (Item() != index_.Ref(ItemRef::SavedEdit)) DropNewItem(errors);
    new_ = savedNew_;
    index_.CopyRef(ItemRef::SavedEdit, ItemRef::Edit);
    if (!new_) index_.SetEditSecondary(nullptr);
    if (new_ && Item() == nullptr) index_.SetRef(ItemRef::Edit, index_.NewItem());
    // A new record posted since the view was saved is a line now.
    if (new_ && index_.LineOf(Item()) >= 0) new_ = false;
    CheckInvariants();
    errors.Raise();
}

void TEditContext::CheckInvariants([[maybe_unused]] bool lines) const {
    std::string wrong;
    const TZTabIndex* item = Item();
    if (new_ && item == nullptr) wrong += "a new record without its item; ";
    if (DopItem() != nullptr && !new_) wrong += "a secondary item of no new record; ";
    if (savedNew_ && index_.Ref(ItemRef::SavedEdit) == nullptr && !index_.Lost(ItemRef::SavedEdit))
        wrong += "a saved new record without its item; ";
#ifdef ZOL_CHECK_INVARIANTS
    if (lines && item != nullptr && new_ && index_.LineOf(item) >= 0)
        wrong += "a new record's item is a line; ";
    if (lines && item != nullptr && !new_ && index_.LineOf(item) < 0) wrong += "a line's item in no index; ";
#endif
    ReportBroken("Правка строки таблицы", wrong);
}
