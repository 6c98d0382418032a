/*
 * Maintains the tree of owners and the two-way links between components, and takes a dying
 * component out of both. Destruction has a fixed order: owned components go first, then those
 * linked by FreeNotification are told, then the rest of the owner tree from its root down, without
 * telling anyone twice.
 */
#include "ui/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->components_.push_back(this);
}

namespace {

void Forget(std::vector<TComponent*>& list, TComponent* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

} // namespace

TComponent::~TComponent() {
    DestroyComponents();
    // Moved out first, so that a Notification that calls RemoveFreeNotification cannot change the
    // list being walked.
    const std::vector<TComponent*> told = std::move(freeNotifies_);
    freeNotifies_.clear();
    for (TComponent* c : told) {
        Forget(c->freeNotifies_, this);
        c->Notification(this);
    }
    if (owner_) {
        Forget(owner_->components_, this);
        NotifyRoot(this, told);
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) != freeNotifies_.end()) return;
    freeNotifies_.push_back(AComponent);
    AComponent->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    Forget(freeNotifies_, AComponent);
    Forget(AComponent->freeNotifies_, this);
}

// Each child's destructor takes itself out of components_, which is what ends the loop.
void TComponent::DestroyComponents() {
    while (!components_.empty()) delete components_.back();
}

void TComponent::Notification(TComponent*) {}

// The derived parts of dying are already destroyed here, so a Notification may compare the pointer
// but not use the object.
void TComponent::NotifyRoot(TComponent* dying, const std::vector<TComponent*>& told) {
    TComponent* root = owner_;
    while (root && root->owner_) root = root->owner_;
    if (!root) return;
    std::vector<TComponent*> pending{root};
    while (!pending.empty()) {
        TComponent* c = pending.back();
        pending.pop_back();
        if (c != dying && std::find(told.begin(), told.end(), c) == told.end()) c->Notification(dying);
        pending.insert(pending.end(), c->components_.begin(), c->components_.end());
    }
}
