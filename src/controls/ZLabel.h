#pragma once

#include "controls/ZLangBox.h"
#include "ui/Label.h"

// The platform's label with a bilingual caption; its hint stays a plain one.
class TZLabel : public TLabel {
public:
    explicit TZLabel(TComponent* AOwner) : TLabel(AOwner) {}

    TLangEvent OnLangChange;
    TZLangBox CaptionL{this, "Caption", &OnLangChange};
};
