// Writes the seed inputs of fuzz_catalogue into the folder given: the shared file's directory up to
// the status texts, with a few catalogue records, sound ones and a malformed one.
#include <cstdio>
#include <string>

#include "support/RawRecordWriter.h"

namespace {

constexpr uint32_t kCatalogue = 1420, kStatus = 1424;

std::string U16(size_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

std::string Text(uint16_t number, const std::string& text, const std::string& text2) {
    return std::string(1, '\x01') + U16(number) + U16(text.size()) + text + U16(text2.size()) + text2;
}

RawRecordWriter Catalogue(bool malformed) {
    RawRecordWriter w;
    w.CompoundHeader(kStatus + 1);
    const uint32_t messages = w.Record(0, -1, Text(2001, "\x04Q $?\x05P $?", ""));
    w.Record(0, -1, Text(619, "File $ header $", "second"));
    if (malformed) w.Record(0, -1, std::string("\x00\xE8\x03", 3) + U16(300) + "cut");
    w.End();
    const uint32_t status = w.Record(0, -1, Text(7, "Wait...", ""));
    w.End();
    w.SetEntry(kCatalogue, messages, status - messages);
    w.SetEntry(kStatus, status, w.Size() - status);
    w.EndHere();
    return w;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Catalogue(false).Save(folder + "/catalogue");
    Catalogue(true).Save(folder + "/catalogue_malformed");
    return 0;
}
