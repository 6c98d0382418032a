#include "grid/EditContext.h"

TEditContext::State TEditContext::Current() const {
    if (Item() != nullptr) return new_ ? State::NewRecord : State::Line;
    return index_.Lost(ItemRef::Edit) ? State::Lost : State::None;
}

void TEditContext::DropNewItem() {
    if (Current() == State::NewRecord) index_.Free(Item());
}

void TEditContext::LoadLine(TZTabIndex* item) {
    DropNewItem();
    index_.SetRef(ItemRef::Edit, item);
    index_.SetEditSecondary(nullptr);
    new_ = false;
    edited_ = false;
    repos_ = false;
}

void TEditContext::StartNew(bool withDop) {
    DropNewItem();
    index_.SetRef(ItemRef::Edit, index_.NewItem());
    index_.SetEditSecondary(withDop ? index_.NewSecondaryItem() : nullptr);
    new_ = true;
    edited_ = false;
    repos_ = false;
}

void TEditContext::MarkEdited() {
    edited_ = true;
}

void TEditContext::Written() {
    edited_ = false;
    repos_ = false;
}

void TEditContext::NewPosted() {
    new_ = false;
    index_.SetEditSecondary(nullptr);
}

void TEditContext::FinishUnchanged() {
    // Letting the item go marks the context lost.
    DropNewItem();
    NewPosted();
}

void TEditContext::DropEdit() {
    edited_ = false;
}

void TEditContext::Lose() {
    new_ = false;
    savedNew_ = false;
    edited_ = false;
    index_.SetEditSecondary(nullptr);
}

void TEditContext::Save() {
    savedNew_ = new_;
    index_.CopyRef(ItemRef::Edit, ItemRef::SavedEdit);
}

void TEditContext::Restore() {
    new_ = savedNew_;
    index_.CopyRef(ItemRef::SavedEdit, ItemRef::Edit);
    if (new_ && Item() == nullptr) index_.SetRef(ItemRef::Edit, index_.NewItem());
}
