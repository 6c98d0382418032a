#include "os/Resources.h"

namespace os {

// Programs built for this platform carry no string resources.
std::string StringResource(int) {
    return {};
}

} // namespace os
