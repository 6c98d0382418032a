#pragma once

#include <string>

// Copies a file, both names resolved through the aliases, replacing the target. A failure raises the
// system error naming both files ("source=>target").
void CopyFileAliased(const std::string& source, const std::string& target);
