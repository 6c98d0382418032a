#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/Lang.h"
#include "ui/Types.h"

class TControl;
class TZLangBox;

// Which language global a box follows.
enum ELgKnd : int32_t { elgkd_Interface = 0, elgkd_Document = 1, elgkd_End = 2 };

// Fired before a box switches: NewValue is the text about to become the control's, and may be
// replaced; Ignore vetoes the switch.
using TLangEvent = std::function<void(TZLangBox* Sender, ELang aLang, std::string& NewValue, bool& Ignore)>;

// A Russian/Ukrainian text pair bound to one string property ("Caption" or "Hint") of a control.
// The text of the current language is the property itself; the box keeps only the other one, and
// a language switch swaps the two.
class TZLangBox : public TObject {
public:
    // Takes InterfaceLang. OnLangChangeRef points at the owner's event, read each time it fires.
    TZLangBox(TControl* Owner, const std::string& PropName, TLangEvent* OnLangChangeRef);
    TZLangBox(const TZLangBox&) = delete;
    TZLangBox& operator=(const TZLangBox&) = delete;

    ELang Lang() const { return lang_; }
    void SetLang(ELang Value);
    ELgKnd LangKind() const { return kind_; }
    void SetLangKind(ELgKnd Value);

    // Index 0 Russian, 1 Ukrainian (the ELang values), 2 the current text.
    std::string GetText(int Index) const;
    void SetText(int Index, const std::string& Value);
    std::string CurText() const { return GetText(2); }
    void SetCurText(const std::string& v) { SetText(2, v); }
    std::string LRus() const { return GetText(elg_Rus); }
    void SetLRus(const std::string& v) { SetText(elg_Rus, v); }
    std::string LUkr() const { return GetText(elg_Ukr); }
    void SetLUkr(const std::string& v) { SetText(elg_Ukr, v); }

    // Runs the owner's event on the current text and writes its answer back; the next switch then
    // fires no event.
    void ReapplyText();

private:
    enum class Property { None, Caption, Hint };
    std::string PropValue() const;
    void SetPropValue(const std::string& v);
    bool CurrentIndex(int Index) const { return Index == lang_ || Index == 2; }

    TControl* owner_;
    ELang lang_;
    ELgKnd kind_ = elgkd_Interface;
    Property property_;
    std::string other_;
    TLangEvent* event_;
    bool skip_ = false;
};
