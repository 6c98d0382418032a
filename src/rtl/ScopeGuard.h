#pragma once

#include <exception>
#include <utility>

// Runs a cleanup when the scope that holds the guard ends: on every way out (OnScopeExit), or only
// when an exception leaves the scope (OnScopeFail), so that neither a return nor a raise can skip
// it. The cleanup runs in a destructor, and destructors never throw: a cleanup on every way out
// must not raise; one on a failure may (an owner's hook it calls), once it has done its work, and
// what it raises is dropped: the error in flight is the one the caller sees.
template <typename Cleanup>
class TScopeGuard {
public:
    TScopeGuard(Cleanup cleanup, bool onFailureOnly)
        : cleanup_(std::move(cleanup)), onFailureOnly_(onFailureOnly), raising_(std::uncaught_exceptions()) {}
    ~TScopeGuard() {
        if (!onFailureOnly_) {
            cleanup_();
        } else if (std::uncaught_exceptions() > raising_) {
            try {
                cleanup_();
            } catch (...) {
            }
        }
    }
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    Cleanup cleanup_;
    bool onFailureOnly_;
    // The exceptions already in flight when the guard was made: one more at its end is a failure.
    int raising_;
};

template <typename Cleanup>
[[nodiscard]] TScopeGuard<Cleanup> OnScopeExit(Cleanup cleanup) {
    return TScopeGuard<Cleanup>(std::move(cleanup), false);
}

template <typename Cleanup>
[[nodiscard]] TScopeGuard<Cleanup> OnScopeFail(Cleanup cleanup) {
    return TScopeGuard<Cleanup>(std::move(cleanup), true);
}
