#pragma once

#include <array>

#include "ui/Component.h"
#include "ui/Graphics.h"

// The system's colour dialog.
class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

    TColor Color = clBlack;
    // The sixteen custom colours the dialog offers and keeps.
    std::array<COLORREF, 16> CustomColors{};
    bool FullOpen = false;
    // True when the user chose a colour (now in Color).
    bool Execute();
};
