#include "BoibFixture.h"

#include "ScreenDescriptions.h"
#include "recfile/BoibFile.h"
#include "recfile/FileServices.h"

namespace {
constexpr int kBoibLogFiles = 1448;
}

BoibFixture::BoibFixture() {
    std::string name = dir_ / "boib.zol";
    CreateCompoundFile(name, kBoibLogFiles, nullptr);
    file_ = WFile::Create(name);
    WriteTestScreens(*file_);
    BoibFile = file_.get();
}

BoibFixture::~BoibFixture() {
    BoibFile = nullptr;
}
