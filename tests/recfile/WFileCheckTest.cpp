/*
 * Runs CheckIntegrity over compound files and compares its findings with the expected ones. Sound
 * files come from the library's own writes or are laid down record by record, and must give no
 * finding; damaged ones are built sound and then changed in one respect. The last two tests change
 * the bytes of a file that is still open, so that the object's memory and the disk disagree.
 * Findings are matched by fragments of their Russian text, so rewording a message means changing
 * the tables here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "os/File.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/Records.h"
#include "recfile/WFile.h"
#include "support/RawRecordWriter.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

using Findings = std::vector<std::string>;

// Sound files give the empty string, so comparing with "" both tests for no findings and shows
// them when the test fails.
std::string Joined(const Findings& found) {
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    return all;
}

// Every file the library writes passes the check, after each of its writes.
TEST(WFileCheck, AFileTheLibraryWritesIsSound) {
    RecordingPrompt prompt;
    TempDir dir;
    const std::string name = dir / "c.zol";
    CreateCompoundFile(name, 3, nullptr);
    auto f = WFile::Create(name);
    const auto write = [&f](int n, const std::vector<std::string>& texts, bool keep) {
        f->OpenLogFileWrite(n);
        for (const std::string& t : texts) f->AppendRec(1, static_cast<uint16_t>(t.size()), t.data());
        f->CloseLogFile(n, keep);
    };
    // A record inserted after record after of logical file 1 as it is then (-1: first).
    const auto insert = [&f](const std::string& text, int after) {
        // Read afresh on each call, since earlier edits move records. The list ends with the end
        // record's position, so after + 1 is a valid index even behind the last record: with three
        // records it has four entries, and after = 2 links to entry 3.
        const std::vector<int> at = Positions(*f, 1);
        WRec rec = Rec(1, text);
        f->EditRec(kEditInsertAfter, 1, rec, at[static_cast<size_t>(after + 1)],
                   after < 0 ? -1 : at[static_cast<size_t>(after)]);
    };
    struct Step {
        const char* Name;
        std::function<void()> Write;
    };
    // The steps run on one file and build on each other, so their order matters. Logical file 1
    // goes from a b c d to a c d by the deletion, A c d by the replacement, F A n c d after the
    // insertions and the rewrite, then F longer n c d. The block makes it F x y z longer n c d,
    // which the move and the exchange index into.
    const Step steps[] = {
        {"created", [] {}},
        {"a logical file written",
         [&] {
             write(1, {"a", "b", "c"}, true);
         }},
        {"written again",
         [&] {
             write(1, {"a", "b", "c", "d"}, true);
         }},
        {"written and thrown away", [&] { write(2, {"x"}, false); }},
        {"a record deleted",
         [&] {
             WRec none(0);
             f->EditRec(kEditDelete, 1, none, 0, Positions(*f, 1)[1]);
         }},
        {"a record replaced at the end",
         [&] {
             // at[0] is the record replaced and at[1] its successor, which the new copy has to
             // link to.
             const std::vector<int> at = Positions(*f, 1);
             WRec rec = Rec(1, "A");
             f->EditRec(kEditReplaceAtEnd, 1, rec, at[1], at[0]);
         }},
        {"a record inserted", [&] { insert("n", 0); }},
        {"a record inserted first", [&] { insert("f", -1); }},
        {"a record rewritten",
         [&] {
             WRec rec = Rec(1, "F");
             f->EditRec(kEditRewrite, 1, rec, 0, Positions(*f, 1)[0]);
         }},
        {"a record replaced by a longer one",
         [&] {
             WRec rec = Rec(1, "longer");
             f->EditRec(kEditReplace, 1, rec, 0, Positions(*f, 1)[1]);
         }},
        {"a block",
         [&] {
             const std::vector<int> at = Positions(*f, 1);
             WRec x = Rec(1, "x"), y = Rec(1, "y"), z = Rec(1, "z");
             // Link and position are given at the finish, where the whole block joins the chain;
             // the earlier calls pass zeros.
             f->EditRec(kEditBlockStart, 1, x, 0, 0);
             f->EditRec(kEditBlockNext, 1, y, 0, 0);
             f->EditRec(kEditBlockFinish, 1, z, at[1], at[0]);
         }},
        {"a block given up",
         [&] {
             WRec x = Rec(1, "x");
             f->EditRec(kEditBlockStart, 1, x, 0, 0);
             f->AbandonBlock();
         }},
        {"a record moved",
         [&] {
             const std::vector<int> at = Positions(*f, 1);
             f->MoveRecAfter(1, at[0], at[2], at[3]);
         }},
        {"records exchanged",
         [&] {
             const std::vector<int> at = Positions(*f, 1);
             f->ExchangeRecs(1, at[0], at[3]);
         }},
        {"a logical file appended to another", [&] { f->AppendLogFile(2, *f, 1); }},
        {"a logical file cleared", [&] { f->ClearLogFile(1); }},
        {"compacted",
         [&] {
             // Closed and released first, because compaction works on the file by name. The lambda
             // holds f by reference, so the check after this step goes through the reopened
             // object.
             f->Close();
             f.reset();
             CompactCompoundFile(name, INT_MIN);
             f = WFile::Create(name);
         }},
    };
    for (const Step& s : steps) {
        s.Write();
        EXPECT_EQ(Joined(f->CheckIntegrity()), "") << s.Name;
    }
}

// What the readers step over or follow is sound too: a record moved by a link, one no stream reaches,
// deleted records with and without links, a record longer than the readers take (counted, as the
// writers count it).
TEST(WFileCheck, LinksAndDeletedRecordsAreSound) {
    TempDir dir;
    const std::string name = dir / "c.zol";
    // The chain built here runs old (deleted), a, c, gone (deleted), the long record, end; the
    // link from a jumps over dead.
    RawRecordWriter w = RawRecordWriter::NewCompound(2);
    const uint32_t a = w.Record(1, NextFollows, "a");
    w.Record(1, NextFollows, "dead");
    const uint32_t c = w.Record(1, NextFollows, "c");
    w.SetLink(a, static_cast<int32_t>(c));
    w.Deleted(NextFollows, "gone");
    w.Record(1, NextFollows, std::string(MaxRecLen + 1, 'L'));
    w.End();
    const uint32_t first = w.Deleted(static_cast<int32_t>(a), "old");
    // Only live records on the chain count: 8 each for a and c (7 header bytes and 1 of text), 7 +
    // MaxRecLen + 1 for the long one and 8 for the end record.
    w.SetEntry(1, first, 8 + 8 + 7 + MaxRecLen + 1 + 8);
    w.EndHere();
    w.Save(name);
    EXPECT_EQ(Joined(WFile::CreateReadOnly(name)->CheckIntegrity()), "");
}

// Each kind of damage is found, naming the file, the logical file and the offset at fault.
TEST(WFileCheck, DamageIsFound) {
    struct Case {
        const char* Name;
        std::function<void(RawRecordWriter&, uint32_t aa, uint32_t bb, uint32_t end1)> Damage;
        // Every finding with its logical file ("" for the file's header), its offset and its words.
        std::vector<std::vector<std::string>> Found;
    };
    const auto off = [](uint32_t pos) { return OffsetText(static_cast<int>(pos)); };
    // The two records take 9 bytes each and the end record 8, so the true size is 26. Logical file
    // 0 set to start at bb gets size 9 + 8 = 17, which fits its records, so that only the sharing
    // is reported. An end at end1 + 7 is one byte short of the end record's 8. A cut at end1 + 4
    // halves that record and also leaves the header's end past the file, hence two findings.
    const Case cases[] = {
        {"a size that is not its records'",
         [](RawRecordWriter& w, uint32_t aa, uint32_t, uint32_t) { w.SetEntry(1, aa, 30); },
         {{"логический файл 1", "размер 30", "26"}}},
        {"a link cycle",
         [](RawRecordWriter& w, uint32_t aa, uint32_t bb, uint32_t) {
             w.SetLink(bb, static_cast<int32_t>(aa));
         },
         {{"логический файл 1", "цикл", "AA"}}},
        {"a record in two logical files",
         [](RawRecordWriter& w, uint32_t, uint32_t bb, uint32_t) { w.SetEntry(0, bb, 17); },
         {{"логический файл 1", "входит и в логический файл 0", "BB"}}},
        {"a link beyond the used data",
         [](RawRecordWriter& w, uint32_t, uint32_t bb, uint32_t) { w.SetLink(bb, 5000); },
         {{"логический файл 1", "за концом данных", "5000"}}},
        {"a logical file that starts beyond the used data",
         [](RawRecordWriter& w, uint32_t, uint32_t, uint32_t) { w.SetEntry(1, 9999, 8); },
         {{"логический файл 1", "за концом данных", "9999"}}},
        {"an end record reaching beyond the used data",
         [](RawRecordWriter& w, uint32_t, uint32_t, uint32_t end1) { w.SetEnd(end1 + 7); },
         {{"логический файл 1", "выходит за конец данных", "END1"}}},
        {"a file cut short",
         [](RawRecordWriter& w, uint32_t, uint32_t, uint32_t end1) { w.CutTo(end1 + 4); },
         {{"конец данных", "за концом файла", "END"}, {"логический файл 1", "за концом файла", "END1"}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = dir / "c.zol";
        RawRecordWriter w = RawRecordWriter::NewCompound(2);
        const uint32_t aa = w.Record(1, NextFollows, "aa");
        const uint32_t bb = w.Record(1, NextFollows, "bb");
        const uint32_t end1 = w.End();
        w.SetEntry(1, aa, 9 + 9 + 8);
        w.EndHere();
        // Taken before the damage, since a cut changes the writer's size while the header still
        // names this end.
        const uint32_t end = w.Size();
        c.Damage(w, aa, bb, end1);
        w.Save(name);
        const Findings found = WFile::CreateReadOnly(name)->CheckIntegrity();
        ASSERT_EQ(found.size(), c.Found.size()) << c.Name << ":\n" << Joined(found);
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_NE(found[i].find(name), std::string::npos) << c.Name << ": " << found[i];
            for (std::string words : c.Found[i]) {
                // Offsets are known only once the file is built, so the table uses these words in
                // their place; the remaining words are searched as they are.
                if (words == "AA") words = off(aa);
                if (words == "BB") words = off(bb);
                if (words == "END1") words = off(end1);
                if (words == "END") words = off(end);
                if (words == "5000" || words == "9999") words = off(static_cast<uint32_t>(std::stoi(words)));
                EXPECT_NE(found[i].find(words), std::string::npos) << c.Name << ": " << found[i];
            }
        }
    }
}

// What the object holds in memory against the disk: the header and directory it keeps, and its open
// block. A header changed on the disk behind the object's back (by a raw in-place write) is reported,
// each difference naming the file.
TEST(WFileCheck, MemoryThatDiffersFromTheDiskIsReported) {
    struct Case {
        const char* Name;
        bool Block;
        int At;    // the header's byte written
        int Delta; // what is added to the value there
        bool Reload;
        const char* Words;
    };
    // The header starts with the end of the used data; from byte 8 each logical file has 8 bytes,
    // start then size, which puts those of logical file 1 at 16 and 20.
    const Case cases[] = {
        {"the end of the used data", false, 0, 9, false, "конец данных"},
        {"the size of a logical file", false, 12 + 8, 1, false, "логический файл 1"},
        {"the start of a logical file", false, 8 + 8, 9, false, "логический файл 1"},
        {"an open block the end moved away from", true, 0, 9, true, "блок записей"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string name = dir / "c.zol";
        CreateCompoundFile(name, 2, nullptr);
        auto f = WFile::Create(name);
        WriteTexts(*f, 1, {"aa"});
        if (c.Block) {
            WRec x = Rec(0, "x1");
            f->EditRec(kEditBlockStart, 1, x, 0, 0);
        }
        ASSERT_EQ(f->CheckIntegrity(), Findings{}) << c.Name;
        uint8_t bytes[4];
        f->PeekAt(0, c.At, bytes, 4);
        PutU32(bytes, GetU32(bytes) + static_cast<uint32_t>(c.Delta));
        f->PatchAt(0, c.At, bytes, 4);
        // Reloading makes the header in memory agree with the disk again, which leaves the block,
        // started at the former end, as the mismatch.
        if (c.Reload) f->ReloadHeader();
        const Findings found = f->CheckIntegrity();
        ASSERT_FALSE(found.empty()) << c.Name;
        EXPECT_NE(found[0].find(name), std::string::npos) << c.Name << ": " << found[0];
        EXPECT_NE(Joined(found).find(c.Words), std::string::npos) << c.Name << ":\n" << Joined(found);
        f->AbandonBlock();
    }
}

// The open block's records against the disk: a record behind the used data that another handle
// flagged or cut away is no longer the block's, and the check says so, naming the file.
TEST(WFileCheck, AnOpenBlockThatDiffersFromTheDiskIsReported) {
    struct Case {
        const char* Name;
        bool Cut; // the file cut inside the block's first record, else its type flagged deleted
        const char* Words;
    };
    const Case cases[] = {
        {"a block record flagged deleted", false, "не из блока"},
        {"a block cut short", true, "за концом файла"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string name = dir / "c.zol";
        CreateCompoundFile(name, 2, nullptr);
        // Opened in a mode that lets the second handle below write the same file while f holds it.
        auto f = WFile::CreateAccess(name, 2);
        WriteTexts(*f, 1, {"aa"});
        WRec x = Rec(0, "x1");
        // The block's first record goes to the end of the used data, so this value, taken before
        // the block starts, is that record's offset.
        const int start = f->EndOffset();
        f->EditRec(kEditBlockStart, 1, x, 0, 0);
        ASSERT_EQ(f->CheckIntegrity(), Findings{});
        {
            os::File raw;
            ASSERT_TRUE(
                raw.Open(name, os::Access::ReadWrite, os::Share::ReadWrite, os::Disposition::OpenExisting));
            // Offset 3 falls inside the record's 7-byte header, so the cut leaves no whole record;
            // offset 0 is the type byte.
            ASSERT_TRUE(raw.Seek(c.Cut ? start + 3 : start, os::SeekFrom::Begin));
            // 0x80 flags a record deleted. x has type 0, so overwriting the whole byte changes
            // nothing but the flag.
            const uint8_t deleted = 0x80;
            ASSERT_TRUE(c.Cut ? raw.Truncate() : raw.Write(&deleted, 1));
            ASSERT_TRUE(raw.Close());
        }
        const Findings found = f->CheckIntegrity();
        ASSERT_FALSE(found.empty());
        EXPECT_NE(found[0].find(name), std::string::npos) << found[0];
        EXPECT_NE(Joined(found).find(c.Words), std::string::npos) << Joined(found);
        f->AbandonBlock();
    }
}

} // namespace
