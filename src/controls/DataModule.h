#pragma once

#include "ui/Component.h"
#include "ui/ImageList.h"

// The shared image lists the library's controls draw from: the 16 x 16 glyphs numbered by
// EImgLs16x16 (ImageNumbers.h) and the 20 x 20 pictures of the grid. Both come from bitmap strips in
// the resources of the running program (resources/images.rc), one image per width of the list.
class TDM_Misc : public TComponent {
public:
    explicit TDM_Misc(TComponent* AOwner);

    TImageList _ImgLs16x16{16, 16};
    TImageList _IM_Pos{20, 20};
};

// The one instance, null when absent. The program start calls CreateDM_Misc before its first window;
// FreeDM_Misc deletes it after the last, and whatever is left is deleted at exit.
extern TDM_Misc* DM_Misc;
void CreateDM_Misc();
void FreeDM_Misc();

// The resource names of the two strips and the colour their transparent pixels have.
inline constexpr const char* ImgLs16x16Resource = "IMGLS16X16";
inline constexpr const char* IM_PosResource = "IM_POS";
inline constexpr TColor ImageKeyColor = clFuchsia;
