#pragma once

#include <memory>
#include <string>

#include "support/TempDir.h"
#include "recfile/BoibFile.h"
#include "recfile/WFile.h"

// A "boib.zol" holding the grid's test screens, open as BoibFile while the fixture lives.
class BoibFixture {
public:
    BoibFixture();
    ~BoibFixture();
    BoibFixture(const BoibFixture&) = delete;
    BoibFixture& operator=(const BoibFixture&) = delete;

    WFile& File() { return *file_; }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    std::unique_ptr<WFile> file_;
};
