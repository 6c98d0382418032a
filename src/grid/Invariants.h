#pragma once

#include <string>

// What one of the grid's owners found broken after an operation, empty when nothing: the checked
// build (ZOL_CHECK_INVARIANTS) stops there, naming it, so that a test or a fuzzer finds the operation
// that broke it; the product reports it with the library's error instead of going on to lose data.
// Owner names the part and, where known, its file.
void ReportBroken(const std::string& owner, const std::string& wrong);

// What would break one of an owner's invariants refused before anything changes, with the library's
// error naming it, in every build.
[[noreturn]] void RefuseBroken(const std::string& owner, const std::string& what);
