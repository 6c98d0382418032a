#pragma once

#include <objbase.h>

// COM for the calling thread for the life of the object; uninitialised only when initialised here.
class TComInit {
public:
    TComInit() : ok_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~TComInit() {
        if (ok_) CoUninitialize();
    }
    TComInit(const TComInit&) = delete;
    TComInit& operator=(const TComInit&) = delete;

    bool Ok() const { return ok_; }

private:
    bool ok_;
};

// One reference to a COM interface, released at the end.
template <class T>
class TComRef {
public:
    TComRef() = default;
    ~TComRef() {
        if (p_) p_->Release();
    }
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;

    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    // Where a call that hands out a reference stores it.
    void** Out() { return reinterpret_cast<void**>(&p_); }

private:
    T* p_ = nullptr;
};
