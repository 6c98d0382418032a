#pragma once

#include <memory>

#include "rtl/StringList.h"

// The shortcut texts the grid's editor offers (ShortcutNameTexts) as the platform writes them,
// sorted. The caller owns the list.
std::unique_ptr<TStringList> ShortcutNameList();
