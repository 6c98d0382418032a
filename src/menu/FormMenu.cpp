// Designed menus of forms translated by the menu descriptions, and the test for built menus.
#include "menu/Mnu.h"

#include <map>

#include "ui/Form.h"

bool AllMenusBuilt(TComponent* Owner) {
    int menus = 0;
    for (int i = 0; i < Owner->ComponentCount(); ++i) {
        const auto* menu = dynamic_cast<const TMenu*>(Owner->Components(i));
        if (!menu) continue;
        if (menu->Tag != kBuiltMenuTag) return false;
        ++menus;
    }
    // An owner without menus gives false, so a form with no menu is not taken for one with built
    // menus.
    return menus > 0;
}

bool TranslateFormMenu(TForm* Form, const std::string& Name, bool Russian) {
    if ((Form->Menu() && Form->Menu()->Tag == kBuiltMenuTag) || AllMenusBuilt(Form)) return false;
    WRec buffer;
    int pos = 0;
    std::map<std::string, TMenuDescription> byName;
    for (TMenuDescription& d : ReadMenuDescriptions(Name, buffer, pos)) {
        // The key is copied out before the description is moved into the map. Of two descriptions
        // that agree in their first 32 characters the first one read wins, as emplace leaves an
        // existing key alone.
        const std::string key = d.ItemName.substr(0, kMnuItemNameLen);
        byName.emplace(key, std::move(d));
    }
    bool missing = false;
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        auto* item = dynamic_cast<TMenuItem*>(Form->Components(i));
        if (!item) continue;
        const auto found = byName.find(item->Name.substr(0, kMnuItemNameLen));
        if (found == byName.end()) {
            // The item keeps its designed caption and shortcut, and the loop goes on with the
            // rest.
            missing = true;
            continue;
        }
        const TMenuDescription& d = found->second;
        const std::string& caption = Russian ? d.CaptionsRus[0] : d.CaptionsUkr[0];
        item->Caption = caption.empty() ? "N-" : caption;
        item->ShortCut = TextToShortCut(d.ShortCut);
    }
    return missing;
}
