#pragma once

#include <string>

namespace os {

// The running program's string resource with this identifier (cp1251), or "" when it has none.
std::string StringResource(int id);

} // namespace os
