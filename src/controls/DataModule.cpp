#include "controls/DataModule.h"

#include <memory>

#include "ui/Bitmap.h"

namespace {

// Owns the instance, so that one still present at exit is deleted then.
std::unique_ptr<TDM_Misc>& Instance() {
    static std::unique_ptr<TDM_Misc> instance;
    return instance;
}

void LoadStrip(TImageList& list, const char* resource) {
    TBitmap strip;
    strip.LoadFromResourceName(GetModuleHandleW(nullptr), resource);
    list.AddMasked(strip, ImageKeyColor);
}

} // namespace

TDM_Misc* DM_Misc = nullptr;

TDM_Misc::TDM_Misc(TComponent* AOwner) : TComponent(AOwner) {
    LoadStrip(_ImgLs16x16, ImgLs16x16Resource);
    LoadStrip(_IM_Pos, IM_PosResource);
}

void CreateDM_Misc() {
    if (DM_Misc) return;
    Instance() = std::make_unique<TDM_Misc>(nullptr);
    DM_Misc = Instance().get();
}

void FreeDM_Misc() {
    DM_Misc = nullptr;
    Instance().reset();
}
