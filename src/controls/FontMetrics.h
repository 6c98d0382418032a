#pragma once

#include <windows.h>

#include <string>

class TFont;

// Measures of text in a font on the screen, for controls that size themselves before they paint.

// The height in pixels of a line of text in Font (the font's cell height); the item height of the
// drive and folder controls is built from it.
int GetFontHeight(const TFont& Font);
// The width and height in pixels of Text (cp1251) in Font.
SIZE GetTextExtent(const TFont& Font, const std::string& Text);
// The width in pixels of Text (cp1251) in Font.
int GetTextWidth(const TFont& Font, const std::string& Text);
