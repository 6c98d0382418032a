#pragma once

#include <exception>
#include <utility>

// Runs steps that must all run whatever one of them raises (the owner's hooks on lines let go): the
// first error is kept and raised once the caller has finished, so that nothing is left half done.
class TFirstError {
public:
    template <class Step>
    void Run(Step&& step) {
        try {
            std::forward<Step>(step)();
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    }
    bool Raised() const { return static_cast<bool>(first_); }
    // Raises the first error kept, if any.
    void Raise() {
        if (first_) std::rethrow_exception(std::exchange(first_, nullptr));
    }

private:
    std::exception_ptr first_;
};

// Runs one step of a cleanup on a failure path so that what follows it runs too: the error in
// flight is the one raised, and one the step raises once it has done its work (a hook's) is dropped,
// as OnScopeFail drops what its cleanup as a whole raises.
template <class Step>
void RunQuietly(Step&& step) {
    TFirstError().Run(std::forward<Step>(step));
}
