/*
 * Writes the screens to a temporary file, opens it and publishes it as BoibFile until the fixture
 * dies.
 */
#include "BoibFixture.h"

BoibFixture::BoibFixture(const std::function<void(BoibBuilder&)>& extra) {
    std::string name = dir_ / "boib.zol";
    BoibBuilder boib;
    AddScreens(boib);
    if (extra) extra(boib);
    boib.Write(name);
    file_ = WFile::Create(name);
    BoibFile = file_.get();
}

BoibFixture::~BoibFixture() {
    BoibFile = nullptr;
}
