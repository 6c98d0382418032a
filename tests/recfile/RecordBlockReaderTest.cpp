#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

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

// What the process has read so far, as the system counts it: read calls and bytes.
struct ReadCount {
    uint64_t calls = 0;
    uint64_t bytes = 0;
};

ReadCount ProcessReads() {
    ReadCount count;
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "syscr:") count.calls = value;
        if (key == "rchar:") count.bytes = value;
    }
    return count;
}

// The reads of work, less those of counting them.
template <class Work>
ReadCount ReadsOf(Work work) {
    const ReadCount a = ProcessReads(), b = ProcessReads();
    work();
    const ReadCount c = ProcessReads();
    return {c.calls - b.calls - (b.calls - a.calls), c.bytes - b.bytes - (b.bytes - a.bytes)};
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

// Streams read for a check that they end: one that runs into the way of an earlier one that reached
// its end record ends within kNoteEvery records; nothing read by a stream that did not end soundly is
// trusted after it. Logical file 0 is a and 4 kNoteEvery records b; 1 is x linking to the fifth b and
// 2 starts at a, or both are a deleted record linking to itself. A reading shows the first record,
// the number of b records ("few" for at most kNoteEvery) and how it ended.
TEST(RecordBlockReader, NextUnwalkedReadsRecordsSharedWithASoundStreamOnce) {
    struct Case {
        const char* what;
        bool ended; // logical file 0 ends with its end record (else it runs into the file's end)
        bool loop;  // logical files 1 and 2 are the deleted record linking to itself
        const char* read[3];
    } cases[] = {
        {"shared with a sound stream", true, false, {"a+256.", "x+few.", "."}},
        {"shared with a stream cut short", false, false, {"a+256 cut", "x+252 cut", "a+256 cut"}},
        {"shared with a stream looping on itself", true, true, {"a+256.", " error 10", " error 10"}},
    };
    const int tail = 4 * RecordBlockReader::kNoteEvery;
    ASSERT_EQ(tail, 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRecordWriter w;
        w.CompoundHeader(3);
        const uint32_t loop = w.Deleted(0, "d");
        w.SetLink(loop, static_cast<int32_t>(loop));
        const uint32_t x = w.Record(1, 0, "x");
        const uint32_t a = w.Record(1, -1, "a");
        for (int i = 0; i < tail; ++i) {
            const uint32_t b = w.Record(1, -1, "b");
            if (i == 4) w.SetLink(x, static_cast<int32_t>(b));
        }
        if (c.ended) w.End();
        w.SetEntry(0, a, w.Size() - a);
        w.SetEntry(1, c.loop ? loop : x, 8);
        w.SetEntry(2, c.loop ? loop : a, 8);
        w.EndHere();
        TempDir dir;
        w.Save(dir / "c.zol");
        auto file = WFile::CreateReadOnly(dir / "c.zol");
        RecordBlockReader reader(*file);
        for (int n = 0; n < 3; ++n) {
            std::string read;
            try {
                reader.OpenLogFile(n);
                RecordView rec;
                uint32_t bs = 0;
                while (reader.NextUnwalked(rec)) {
                    if (rec.data[0] == 'b')
                        ++bs;
                    else
                        read.append(rec.data, rec.len);
                }
                if (!read.empty())
                    read += "+" + (bs <= RecordBlockReader::kNoteEvery ? "few" : std::to_string(bs));
                read += reader.CutShort() ? " cut" : ".";
            } catch (const Exception& e) {
                read += " error " + std::to_string(e.HelpContext);
            }
            EXPECT_EQ(read, c.read[n]) << "logical file " << n;
        }
    }
}

// The same records cost about the same whatever the order of their links: in order, running back
// and forth between two places more than a block apart, or in no order at all. No record costs more
// than two reads, and no read is a block's worth for one record.
TEST(RecordBlockReader, CostsAboutTheSameWhateverTheOrderOfTheLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "counts the process's reads as Linux does (/proc/self/io)";
#endif
    constexpr int kRecords = 2000;
    const std::string data(40, 'r');
    const uint32_t size = 7 + static_cast<uint32_t>(data.size());
    // The place of each record in stream order, counted in records from the first.
    struct Layout {
        const char* what;
        std::vector<uint32_t> slots;
    };
    std::vector<uint32_t> inOrder(kRecords), backAndForth(kRecords), shuffled(kRecords);
    const uint32_t farAway = (RecordBlockReader::kDefaultBlock + 100000) / size; // past a block
    for (uint32_t i = 0; i < kRecords; ++i) {
        inOrder[i] = i;
        backAndForth[i] = i % 2 == 0 ? i / 2 : farAway + i / 2;
    }
    std::vector<uint32_t> order(farAway + kRecords);
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(46));
    std::copy_n(order.begin(), kRecords, shuffled.begin());
    const Layout layouts[] = {
        {"in order", inOrder}, {"back and forth", backAndForth}, {"shuffled", shuffled}};

    std::vector<ReadCount> costs;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // Every slot a record; those of the stream link to the next in stream order, the last to
        // the end record behind them all.
        RawRecordWriter w;
        w.CompoundHeader(1);
        const uint32_t first = w.Size();
        const uint32_t slots = farAway + kRecords;
        for (uint32_t i = 0; i < slots; ++i) w.Record(2, -1, data);
        const uint32_t end = w.End();
        for (uint32_t i = 0; i < kRecords; ++i)
            w.SetLink(first + layout.slots[i] * size,
                      static_cast<int32_t>(i + 1 < kRecords ? first + layout.slots[i + 1] * size : end));
        w.SetEntry(0, first + layout.slots[0] * size, kRecords * size + 8);
        w.EndHere();
        TempDir dir;
        w.Save(dir / "c.zol");
        auto file = WFile::CreateReadOnly(dir / "c.zol");
        RecordBlockReader reader(*file);
        int records = 0;
        const ReadCount cost = ReadsOf([&] {
            reader.OpenLogFile(0);
            RecordView rec;
            while (reader.Next(rec)) ++records;
        });
        EXPECT_EQ(records, kRecords);
        EXPECT_FALSE(reader.CutShort());
        EXPECT_LE(cost.calls, 2u * kRecords) << "reads";
        EXPECT_LE(cost.bytes, uint64_t{kRecords} * (RecordBlockReader::kSmallRead + size)) << "bytes read";
        costs.push_back(cost);
    }
    // Back and forth between two places costs what the same records in order cost.
    EXPECT_LE(costs[1].calls, 2 * costs[0].calls + 4);
    EXPECT_LE(costs[1].bytes, 2 * costs[0].bytes + 2u * RecordBlockReader::kSmallRead);
}
