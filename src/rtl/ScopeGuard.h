#pragma once

#include <exception>
#include <utility>

// Runs a cleanup when the scope that holds the guard ends: on every way out (OnScopeExit), or only
// when an exception leaves the scope (OnScopeFail), so that neither a return nor a raise can skip
// it. The cleanup runs in a destructor, and destructors never throw: it must not raise.
template <typename Cleanup>
class TScopeGuard {
public:
    TScopeGuard(Cleanup cleanup, bool onFailureOnly)
        : cleanup_(std::move(cleanup)), onFailureOnly_(onFailureOnly), raising_(std::uncaught_exceptions()) {}
    ~TScopeGuard() {
        if (!onFailureOnly_ || std::uncaught_exceptions() > raising_) cleanup_();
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
