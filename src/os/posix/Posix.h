#pragma once

#include <string>

namespace os {

// A cp1251 name with '\' separators as the host's UTF-8 path.
std::string HostPath(const std::string& name);
// Records errno as the Windows code of the thread's last error.
void SetLastErrorFromErrno(int error);

} // namespace os
