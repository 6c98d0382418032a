#pragma once

#include <string>
#include <vector>

#include "ui/Edit.h"

// An edit that keeps its text in the shape of a mask: digit slots among fixed characters, empty slots
// shown as the mask's blank. The mask is written "mask;save;blank": '9' and '0' are digit slots, '/'
// the system's date separator, ':' its time separator, '\' takes the next character literally, '!' is
// a flag and takes no place; every other character stands for itself. Typing fills the slot at the
// caret and steps over the fixed characters; Backspace and Delete blank slots.
class TMaskEdit : public TCustomEdit {
public:
    explicit TMaskEdit(TComponent* AOwner);

    const std::string& EditMask() const { return editMask_; }
    // Puts the mask in place; the text becomes the empty shape.
    void SetEditMask(const std::string& Mask);
    // The text as the box shows it, fixed characters and blanks included.
    const std::string& EditText() const { return Text(); }
    // With a mask the text is fitted into its shape: a text as long as the shape is taken place by
    // place, a shorter one fills the slots in order (its fixed characters skipped).
    void SetText(const std::string& v) override;

protected:
    void Dispatch(TMessage& Message) override;

private:
    struct TPlace {
        char Literal; // the fixed character, or 0 for a slot
    };
    std::string Fit(const std::string& v) const;
    bool IsSlot(size_t i) const { return i < places_.size() && places_[i].Literal == 0; }
    // The first slot at or after i (past the end when none).
    size_t SlotFrom(size_t i) const;
    void Type(char c);
    void Erase(bool Backward);

    std::string editMask_;
    std::vector<TPlace> places_;
    char blank_ = ' ';
};
