#pragma once

#include "ui/Edit.h"

// The system's rich edit control, for long texts: no limit of the plain edit. Its lines and text
// work as a memo's, and it wraps its lines to its width when WordWrap is set, whatever its scroll
// bars; its background is the colour the control has when its window is made.
class TRichEdit : public TMemo {
public:
    explicit TRichEdit(TComponent* AOwner);

    // The text is taken as it is, never read as rich text. Set before the window exists.
    bool PlainText = false;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
};
