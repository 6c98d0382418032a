/*
 * Asks the system whether visual styles apply to controls, and ties a theme handle to an object's
 * lifetime.
 */
#include "ui/Themes.h"

bool ThemesEnabled() {
    return IsThemeActive() && IsAppThemed() && (GetThemeAppProperties() & STAP_ALLOW_CONTROLS) != 0;
}

TThemeData::TThemeData(HWND Window, const wchar_t* ClassList) {
    if (ThemesEnabled()) theme_ = OpenThemeData(Window, ClassList);
}

TThemeData::~TThemeData() {
    if (theme_) CloseThemeData(theme_);
}
