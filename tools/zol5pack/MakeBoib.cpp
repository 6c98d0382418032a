/*
 * Collects four kinds of content in one builder, then writes them.
 */
#include "BoibBuilder.h"

void MakeBoibFile(const std::string& path) {
    BoibBuilder boib;
    AddStructDict(boib);
    AddScreens(boib);
    AddMsgCatalogue(boib);
    AddStatusTexts(boib);
    boib.Write(path);
}
