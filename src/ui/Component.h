#pragma once

#include <string>
#include <vector>

#include "ui/Types.h"

// Ownership: a component made with an owner is deleted by that owner, the last made first. Deleting
// a component yourself takes it out of its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }

    std::string Name;
    intptr_t Tag = 0;

    // Links this and AComponent both ways, whatever their owners: whichever goes first is reported to
    // the other's Notification, so a reference to a component of another form can be cleared.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

protected:
    // Deletes the owned components, newest first; derived destructors call it while they are whole.
    void DestroyComponents();
    // Told when a component of the same owner tree, or one linked by FreeNotification, is being
    // deleted, so references to it can be cleared.
    virtual void Notification(TComponent* AComponent);

private:
    void NotifyRoot(TComponent* dying, const std::vector<TComponent*>& told);
    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};
