#pragma once

#include "controls/ZLangBox.h"
#include "ui/Panel.h"

// The platform's group box with a bilingual caption and hint.
class TZGroupBox : public TGroupBox {
public:
    explicit TZGroupBox(TComponent* AOwner) : TGroupBox(AOwner) {}

    TLangEvent OnLangChange;
    TZLangBox CaptionL{this, "Caption", &OnLangChange};
    TZLangBox HintL{this, "Hint", &OnLangChange};
};
