#include "ui/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        NotifyRoot(this);
    }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) delete components_.back();
}

void TComponent::Notification(TComponent*) {}

void TComponent::NotifyRoot(TComponent* dying) {
    TComponent* root = owner_;
    while (root && root->owner_) root = root->owner_;
    if (!root) return;
    std::vector<TComponent*> pending{root};
    while (!pending.empty()) {
        TComponent* c = pending.back();
        pending.pop_back();
        if (c != dying) c->Notification(dying);
        pending.insert(pending.end(), c->components_.begin(), c->components_.end());
    }
}
