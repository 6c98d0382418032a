#include "wizard/VersionInfo.h"

#include "os/Clock.h"
#include "util/Version.h"
#include "wizard/WizardGlobals.h"

namespace {

// The opening of the legal notice; the current year completes its range.
const char* const LegalNoticeOpening = "© ZOL-5, 2003-";

} // namespace

std::string ReadVersionInfo() {
    const VersionNumbers& v = RunningVersion();
    DefaultLinkName = "ZOL5_" + RunningVersionDigits();
    LegalNoticeText = LegalNoticeOpening + std::to_string(os::LocalNow().Year);
    return std::to_string(v.a) + "." + std::to_string(v.b) + "." + std::to_string(v.c);
}
