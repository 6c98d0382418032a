#pragma once

#include "ui/WinControl.h"

// A new control of class T owned by and placed on parent, at (l, t), w by h.
template <class T>
T* Place(TWinControl* parent, int l, int t, int w, int h) {
    auto* c = new T(parent);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}
