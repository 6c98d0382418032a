#pragma once

#include <cstdint>

// The 16-bit format word of a piece of formatted text: style (bits 0-1), underline (2),
// strike-out (3), script (4-5), relative size (6-7), font number (8-9) and colour index (10-14).

enum eFontStyle { efs_Normal = 0, efs_Italic = 1, efs_Bold = 2, efs_BoldItalic = 3 };
enum eOneBit { ebit_Off = 0, ebit_On = 1 };
enum eFontScript { efsc_None = 0, efsc_Upscript = 1, efsc_Downscript = 2 };
enum eRelFontSize { erfs_h0 = 0, erfs_h1 = 1, erfs_h2 = 2, erfs_h3 = 3 };
enum eFontNum { efn_Font0 = 0, efn_Font1 = 1, efn_Font2 = 2, efn_Font3 = 3 };
enum exclrtbl32 {
    xclt_Black,
    xclt_White,
    xclt_Red,
    xclt_Fuchsia,
    xclt_Orange,
    xclt_Yellow,
    xclt_Lime,
    xclt_MoneyGreen,
    xclt_Green,
    xclt_Olive,
    xclt_Teal,
    xclt_Aqua,
    xclt_Purple,
    xclt_SkyBlue,
    xclt_Blue,
    xclt_Navy,
    xclt_Gray,
    xclt_Silver,
    xclt_MenuText,
    xclt_WindowText,
    xclt_CaptionText,
    xclt_HighlightText,
    xclt_GrayText,
    xclt_BtnText,
    xclt_InactiveCaptionText,
    xclt_InfoText,
    xclt_User0,
    xclt_User1,
    xclt_User2,
    xclt_User3,
    xclt_User4,
    xclt_User5,
    xclt_End
};

struct TFormatWordParts {
    eFontStyle Style = efs_Normal;
    eOneBit Underline = ebit_Off;
    eOneBit StrikeOut = ebit_Off;
    // The two bits as stored; 3 is no script.
    int Script = efsc_None;
    eRelFontSize RelSize = erfs_h0;
    eFontNum Font = efn_Font0;
    int Colour = xclt_Black;
};

TFormatWordParts DecodeFormatWord(uint16_t Word);
uint16_t EncodeFormatWord(const TFormatWordParts& Parts);
// Font number x 4 + relative size: the index into the flat table of sizes.
int FormatSizeIndex(uint16_t Word);
// The point size of a script: two thirds of the full size, a lowered script one point more below 11.
int ScriptFontSize(int Size, int Script);
