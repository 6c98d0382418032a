#pragma once

#include <windows.h>

#include <uxtheme.h>
#include <vsstyle.h>

// The platform's visual styles are in force for this program's controls: a theme is active and the
// program and its controls may use it.
bool ThemesEnabled();

// The theme data of a window's class for drawing, or none (null) when styles are not in force or the
// window's theme is switched off; closed with the object.
class TThemeData {
public:
    TThemeData(HWND Window, const wchar_t* ClassList);
    ~TThemeData();
    TThemeData(const TThemeData&) = delete;
    TThemeData& operator=(const TThemeData&) = delete;

    HTHEME Handle() const { return theme_; }
    explicit operator bool() const { return theme_ != nullptr; }

private:
    HTHEME theme_ = nullptr;
};
