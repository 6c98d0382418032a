#include "grid/Invariants.h"

#include <cstdio>
#include <cstdlib>

#include "rtl/ErrorProtocol.h"

void ReportBroken(const std::string& owner, const std::string& wrong) {
    if (wrong.empty()) return;
#ifdef ZOL_CHECK_INVARIANTS
    std::fprintf(stderr, "%s: %s\n", owner.c_str(), wrong.c_str());
    std::abort();
#else
    // What broke is the developer's: the user is told that the grid itself failed, and where.
    std::string what = wrong;
    while (!what.empty() && (what.back() == ' ' || what.back() == ';')) what.pop_back();
    RaiseErrorByNumber(owner + ": внутренняя ошибка (" + what + ")", 0);
#endif
}

void RefuseBroken(const std::string& owner, const std::string& what) {
    RaiseErrorByNumber(owner + ": внутренняя ошибка (" + what + ")", 0);
}
