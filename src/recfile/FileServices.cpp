#include "recfile/FileServices.h"

#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "rtl/ErrorProtocol.h"

void CopyFileAliased(const std::string& source, const std::string& target) {
    std::string from = ResolveAliasPath(source);
    std::string to = ResolveAliasPath(target);
    if (!os::CopyFileTo(from, to, false)) RaiseWinError(from + "=>" + to);
}
