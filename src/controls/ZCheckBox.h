#pragma once

#include "controls/ZLangBox.h"
#include "ui/Button.h"

// The platform's check box with a bilingual caption and hint.
class TZCheckBox : public TCheckBox {
public:
    explicit TZCheckBox(TComponent* AOwner) : TCheckBox(AOwner) {}

    TLangEvent OnLangChange;
    TZLangBox CaptionL{this, "Caption", &OnLangChange};
    TZLangBox HintL{this, "Hint", &OnLangChange};
};
