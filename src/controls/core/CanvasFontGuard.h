#pragma once

#include "controls/core/Canvas.h"

// Keeps the canvas font of the moment and sets it back when it ends, whichever way the scope ends.
class TCanvasFontGuard {
public:
    explicit TCanvasFontGuard(ICanvas& Canvas) : canvas_(Canvas), saved_(Canvas.Font()) {}
    TCanvasFontGuard(const TCanvasFontGuard&) = delete;
    TCanvasFontGuard& operator=(const TCanvasFontGuard&) = delete;
    ~TCanvasFontGuard() {
        try {
            canvas_.SetFont(saved_);
        } catch (...) {
            // A destructor never throws; a canvas that cannot take a font any more keeps what it has.
        }
    }

    const TCanvasFont& Saved() const { return saved_; }

private:
    ICanvas& canvas_;
    TCanvasFont saved_;
};
