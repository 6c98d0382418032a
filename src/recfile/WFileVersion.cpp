/*
 * Reads the version text from the first record of logical file 0 and turns it into a set of flags.
 * ReadVersion leaves the outcome in the version member, from which CheckVersion then takes the
 * text and edition for its messages.
 */
#include <string>

#include "recfile/SFile.h"
#include "recfile/WFile.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kMsgOtherEditionU = 989;
constexpr int kMsgOtherEdition = 990;
constexpr int kMsgNewerVersion = 12;

} // namespace

int SFile::CheckVersionRecord(const WRec& rec, std::string& text) const {
    SZOLVER version;
    int flags = version.CheckRunningText(std::string(rec.data.data(), rec.len).c_str());
    text = version.text;
    return flags;
}

int WFile::ReadVersion() {
    OpenLogFile(0);
    WRec rec;
    std::string text;
    if (ReadRec(rec)) text.assign(rec.data.data(), rec.len);
    // The text ends at its first NUL, as a C text does.
    return version.CheckRunningText(text.c_str());
}

int WFile::CheckVersion(bool askEdition, std::string& text, const std::string& caption) {
    int flags = ReadVersion();
    text = version.text;
    // The edition message has precedence: when both conditions hold, only it is shown. Either way
    // the caller gets all the flags back, even when nothing is shown.
    if (askEdition && (flags & kVerEditionDiffers)) {
        CurrentUserPrompt().ShowErrorByNumber("", version.edition == kEditionU ? kMsgOtherEditionU
                                                                               : kMsgOtherEdition);
    } else if ((flags & (kVerNewer | kVerNewerD)) && !caption.empty()) {
        CurrentUserPrompt().ShowWarningByNumber(caption + "|" + text, kMsgNewerVersion);
    }
    return flags;
}
