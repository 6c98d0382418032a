#include <gtest/gtest.h>

#include "recfile/RecordBlockReader.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "support/RawRecordWriter.h"
#include "support/TempDir.h"

namespace {

// What a reader yields from logical file 0: each record as its position, link, type and data, then
// how it ended.
struct Reading {
    std::vector<std::string> records;
    std::string end; // "" at the end of the stream, else the error's number and text
    bool operator==(const Reading&) const = default;
};

template <class Next>
Reading Read(Next next) {
    Reading r;
    try {
        std::string record;
        while (next(record)) r.records.push_back(record);
    } catch (const Exception& e) {
        r.end = std::to_string(e.HelpContext) + " " + e.Message;
    }
    return r;
}

// Reads the file with WFile::ReadRec and with the block reader (a block of 64 bytes, so that
// records cross its end) and returns both.
std::pair<Reading, Reading> BothReaders(const RawRecordWriter& w) {
    TempDir dir;
    w.Save(dir / "c.zol");
    auto file = WFile::CreateReadOnly(dir / "c.zol");
    file->OpenLogFile(0);
    Reading byRecord = Read([&](std::string& out) {
        WRec rec;
        if (!file->ReadRec(rec)) return false;
        out = std::to_string(file->LastRecPos()) + " " + std::to_string(rec.link) + " " +
              std::to_string(rec.type) + ":" + std::string(rec.data.data(), rec.len);
        return true;
    });
    RecordBlockReader reader(*file, 64);
    reader.OpenLogFile(0);
    Reading byBlock = Read([&](std::string& out) {
        RecordView rec;
        if (!reader.Next(rec)) return false;
        out = std::to_string(rec.pos) + " " + std::to_string(rec.link) + " " + std::to_string(rec.type) +
              ":" + std::string(rec.data, rec.len);
        return true;
    });
    return {byRecord, byBlock};
}

} // namespace

TEST(RecordBlockReader, ReadsWhatReadRecReads) {
    struct Case {
        const char* what;
        void (*build)(RawRecordWriter& w, uint32_t start);
    } cases[] = {
        {"plain records across the block's end",
         [](RawRecordWriter& w, uint32_t) {
             for (int i = 0; i < 6; ++i) w.Record(static_cast<int8_t>(i), -1, std::string(20 + i, 'a' + i));
         }},
        {"a live link over dead space, a deleted record linked and one stepped over",
         [](RawRecordWriter& w, uint32_t) {
             uint32_t a = w.Record(2, 0, "first");
             w.Raw(std::string(90, '\x55'));
             uint32_t d = w.Deleted(-1, "gone");
             w.SetLink(a, static_cast<int32_t>(d));
             uint32_t e = w.Deleted(0, "gone too");
             w.SetLink(e, static_cast<int32_t>(w.Record(2, -1, "after")));
         }},
        {"lengths 0 and beyond the limit stepped over",
         [](RawRecordWriter& w, uint32_t) {
             w.RecordWithLength(2, -1, 0, "");
             w.RecordWithLength(2, -1, 30000, "");
             w.Record(2, -1, "not reached: the long one's length passes the file's end");
         }},
        {"a stream cut short",
         [](RawRecordWriter& w, uint32_t) {
             w.Record(2, -1, "whole");
             w.Record(2, -1, std::string(50, 'c'));
         }},
        {"a live cycle",
         [](RawRecordWriter& w, uint32_t start) {
             uint32_t b = w.Record(2, -1, "b");
             w.SetLink(b, static_cast<int32_t>(start));
         }},
        {"a deleted link beyond the used data", [](RawRecordWriter& w, uint32_t) { w.Deleted(900000, "x"); }},
    };
    for (const Case& c : cases) {
        RawRecordWriter w;
        w.CompoundHeader(1);
        uint32_t start = w.Record(1, -1, "head");
        c.build(w, start);
        w.End();
        w.SetEntry(0, start, w.Size() - start);
        w.EndHere();
        if (std::string(c.what) == "a stream cut short") w.CutTo(w.Size() - 20); // within the last record
        auto [byRecord, byBlock] = BothReaders(w);
        EXPECT_EQ(byRecord.records, byBlock.records) << c.what;
        EXPECT_EQ(byRecord.end, byBlock.end) << c.what;
        EXPECT_FALSE(byRecord.records.empty()) << c.what;
    }
}

// A stream that ends because the file does is told from one ended by its end record, with the
// offset it reached: where the record cut by the end would end, or where the next one would start.
TEST(RecordBlockReader, TellsAStreamRunningIntoTheEndOfTheFile) {
    struct Case {
        const char* what;
        // Appends the stream's records after its first; gives the offset the stream reaches.
        uint32_t (*build)(RawRecordWriter& w);
        bool cut;
    } cases[] = {
        {"ended by its end record",
         [](RawRecordWriter& w) {
             w.End();
             return 0u;
         },
         false},
        {"a length reaching past the end",
         [](RawRecordWriter& w) { return w.RecordWithLength(2, -1, 5000, "short") + 7 + 5000; }, true},
        {"a length above the longest record stepped over past the end",
         [](RawRecordWriter& w) { return w.RecordWithLength(2, -1, 30000, "short") + 7 + 30000; }, true},
        {"a header cut by the end", [](RawRecordWriter& w) { return w.Raw("\x02\xFF\xFF") + 7; }, true},
        {"no end record", [](RawRecordWriter& w) { return w.Record(2, -1, "last") + 7 + 4; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRecordWriter w;
        w.CompoundHeader(1);
        const uint32_t start = w.Record(1, -1, "head");
        const uint32_t reached = c.build(w);
        w.SetEntry(0, start, w.Size() - start);
        w.EndHere();
        TempDir dir;
        w.Save(dir / "c.zol");
        auto file = WFile::CreateReadOnly(dir / "c.zol");
        RecordBlockReader reader(*file);
        for (int pass = 0; pass < 2; ++pass) { // opening the stream again starts afresh
            reader.OpenLogFile(0);
            RecordView rec;
            ASSERT_TRUE(reader.Next(rec));
            EXPECT_EQ(std::string(rec.data, rec.len), "head");
            while (reader.Next(rec)) {
            }
            EXPECT_EQ(reader.CutShort(), c.cut);
            if (c.cut) {
                EXPECT_EQ(reader.CutAt(), reached);
            }
        }
    }
}
