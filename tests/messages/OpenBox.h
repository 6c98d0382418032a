#pragma once

#include "messages/XMsgForm.h"
#include "ui/Application.h"

// The message box the application shows now, or null.
inline TXMsgForm* OpenBox() {
    for (int i = Application.ComponentCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TXMsgForm*>(Application.Components(i));
            f && f->HandleAllocated() && f->Visible())
            return f;
    return nullptr;
}
