#pragma once

#include <functional>
#include <memory>
#include <string>

#include "BoibBuilder.h"
#include "recfile/BoibFile.h"
#include "recfile/WFile.h"
#include "support/TempDir.h"

// A "boib.zol" holding the screens the generator makes (the setup's and the grid's test screens) and
// whatever a test adds, open as BoibFile while the fixture lives.
class BoibFixture {
public:
    explicit BoibFixture(const std::function<void(BoibBuilder&)>& extra = nullptr);
    ~BoibFixture();
    BoibFixture(const BoibFixture&) = delete;
    BoibFixture& operator=(const BoibFixture&) = delete;

    WFile& File() { return *file_; }

private:
    TempDir dir_;
    std::unique_ptr<WFile> file_;
};
