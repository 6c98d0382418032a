/*
 * Keeps two texts for one control property by storing one in the property and the other in other_.
 * Reads and writes by index are routed to whichever place holds that language, and SetLang
 * exchanges the two after asking the owner's event. SetLangKind ends in SetLang too, while
 * ReapplyText fires the event without switching.
 */
#include "controls/ZLangBox.h"

#include "ui/Control.h"

namespace {

ELang ValidLang(ELang v) {
    return v == elg_Ukr ? elg_Ukr : elg_Rus;
}

} // namespace

TZLangBox::TZLangBox(TControl* Owner, const std::string& PropName, TLangEvent* OnLangChangeRef)
    : owner_(Owner), lang_(InterfaceLang), event_(OnLangChangeRef) {
    if (PropName == "Caption")
        property_ = Property::Caption;
    else if (PropName == "Hint")
        property_ = Property::Hint;
    else
        property_ = Property::None;
}

std::string TZLangBox::PropValue() const {
    switch (property_) {
    case Property::Caption:
        return owner_->Caption();
    case Property::Hint:
        return owner_->Hint;
    case Property::None:
        break;
    }
    return {};
}

void TZLangBox::SetPropValue(const std::string& v) {
    switch (property_) {
    case Property::Caption:
        owner_->SetCaption(v);
        break;
    case Property::Hint:
        owner_->Hint = v;
        break;
    case Property::None:
        break;
    }
}

// An index that is neither lang_ nor 2 reaches other_, so with Russian current, 0 and 2 read the
// property and 1 reads other_.
std::string TZLangBox::GetText(int Index) const {
    return CurrentIndex(Index) ? PropValue() : other_;
}

void TZLangBox::SetText(int Index, const std::string& Value) {
    if (CurrentIndex(Index))
        SetPropValue(Value);
    else
        other_ = Value;
}

void TZLangBox::SetLang(ELang Value) {
    Value = ValidLang(Value);
    // Returning here leaves skip_ set, so a skipped event waits for a real change of language.
    if (Value == lang_) return;
    bool ignore = false;
    // The handler receives other_ itself, so its edits are what the swap below puts into the
    // property.
    if (event_ && *event_ && !skip_)
        (*event_)(this, Value, other_, ignore);
    else
        skip_ = false;
    if (ignore) return;
    lang_ = Value;
    std::string was = PropValue();
    SetPropValue(other_);
    other_ = std::move(was);
}

void TZLangBox::SetLangKind(ELgKnd Value) {
    if (Value != elgkd_Document) Value = elgkd_Interface;
    if (Value == kind_) return;
    kind_ = Value;
    SetLang(kind_ == elgkd_Document ? DocumentLang : InterfaceLang);
}

void TZLangBox::ReapplyText() {
    skip_ = true;
    // Here the handler edits a copy, which a veto discards.
    std::string text = GetText(lang_);
    bool ignore = false;
    if (event_ && *event_) (*event_)(this, lang_, text, ignore);
    if (!ignore) SetText(2, text);
}
