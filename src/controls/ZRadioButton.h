#pragma once

#include "controls/ZLangBox.h"
#include "ui/Button.h"

// The platform's radio button with a bilingual caption and hint.
class TZRadioButton : public TRadioButton {
public:
    explicit TZRadioButton(TComponent* AOwner) : TRadioButton(AOwner) {}

    TLangEvent OnLangChange;
    TZLangBox CaptionL{this, "Caption", &OnLangChange};
    TZLangBox HintL{this, "Hint", &OnLangChange};
};
