// Writes the seed inputs of fuzz_wfile_read into the folder given: small simple and compound record
// files, sound ones and damaged ones.
#include <cstdio>
#include <string>

#include "support/RawRecordWriter.h"

namespace {

RawRecordWriter SimpleFile() {
    RawRecordWriter w;
    w.Record(5, -1, "ab");
    w.End();
    return w;
}

RawRecordWriter SimpleWithDeletedAndLinks() {
    RawRecordWriter w;
    uint32_t moved = w.Deleted(0, "old");
    w.Record(1, -1, "");
    uint32_t live = w.Record(2, -1, "live");
    uint32_t linked = w.Record(3, 0, "linked");
    w.Deleted(-1, "@");
    uint32_t last = w.Record(4, -1, "last");
    w.Record(9, -1, "@");
    w.SetLink(moved, static_cast<int32_t>(live));
    w.SetLink(linked, static_cast<int32_t>(last));
    return w;
}

RawRecordWriter CompoundWithStreams() {
    RawRecordWriter w = RawRecordWriter::NewCompound(3);
    uint32_t first = w.Record(0, -1, "3.11.0");
    w.End();
    uint32_t moved = w.Deleted(0, "x");
    uint32_t two = w.Record(2, -1, "two");
    w.RecordWithLength(1, -1, 30000, "");
    w.End();
    w.SetLink(moved, static_cast<int32_t>(two));
    w.SetEntry(0, first, 21);
    w.SetEntry(2, moved, 18);
    w.EndHere();
    w.Raw("dead");
    return w;
}

RawRecordWriter CompoundWithCycle() {
    RawRecordWriter w = RawRecordWriter::NewCompound(1);
    uint32_t a = w.Record(1, 0, "a");
    uint32_t b = w.Record(1, static_cast<int32_t>(a), "b");
    w.SetLink(a, static_cast<int32_t>(b));
    w.SetEntry(0, a, 8);
    w.EndHere();
    return w;
}

RawRecordWriter CompoundCutShort() {
    RawRecordWriter w = CompoundWithStreams();
    w.CutTo(w.Size() - 13);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    const struct {
        const char* name;
        RawRecordWriter bytes;
    } seeds[] = {
        {"compound2", RawRecordWriter::NewCompound(2)}, {"simple5", SimpleFile()},
        {"simple_links", SimpleWithDeletedAndLinks()},  {"compound_streams", CompoundWithStreams()},
        {"compound_cycle", CompoundWithCycle()},        {"compound_cut", CompoundCutShort()},
    };
    for (const auto& seed : seeds) seed.bytes.Save(folder + "/" + seed.name);
    return 0;
}
