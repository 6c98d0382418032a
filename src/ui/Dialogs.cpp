/*
 * Shows the system's colour dialog, starting from Color, and changes Color only when ChooseColorW
 * reports a choice.
 */
#include "ui/Dialogs.h"

#include <commdlg.h>

bool TColorDialog::Execute() {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = GetActiveWindow();
    cc.rgbResult = ColorToRGB(Color);
    cc.lpCustColors = CustomColors.data();
    cc.Flags = CC_RGBINIT | (FullOpen ? CC_FULLOPEN : 0);
    if (!ChooseColorW(&cc)) return false;
    Color = static_cast<TColor>(cc.rgbResult);
    return true;
}
