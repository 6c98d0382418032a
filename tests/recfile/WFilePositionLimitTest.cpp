#include <gtest/gtest.h>

#include "Raised.h"
#include "Records.h"
#include "os/File.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "support/TempDir.h"

namespace {

// Just below the largest position: the file is sparse, nothing but its ends is written.
constexpr int64_t kNearLimit = 0x7FFFFFF0;

void Grow(const std::string& name, int64_t size) {
    os::File f;
    ASSERT_TRUE(f.Open(name, os::Access::ReadWrite, os::Share::None, os::Disposition::OpenExisting));
    ASSERT_TRUE(f.Seek(size, os::SeekFrom::Begin));
    ASSERT_TRUE(f.Truncate());
    ASSERT_TRUE(f.Close());
}

void WriteAt(const std::string& name, int64_t at, const void* bytes, uint32_t size) {
    os::File f;
    ASSERT_TRUE(f.Open(name, os::Access::ReadWrite, os::Share::None, os::Disposition::OpenExisting));
    ASSERT_TRUE(f.Seek(at, os::SeekFrom::Begin));
    ASSERT_TRUE(f.Write(bytes, size));
    ASSERT_TRUE(f.Close());
}

int64_t SizeOf(const std::string& name) {
    os::File f;
    int64_t size = -1;
    EXPECT_TRUE(f.Open(name, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) &&
                f.Size(size));
    return size;
}

std::string Head(const std::string& name, uint32_t size) {
    os::File f;
    std::string bytes(size, '\0');
    uint32_t got = 0;
    EXPECT_TRUE(f.Open(name, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) &&
                f.Read(bytes.data(), size, got));
    return bytes;
}

} // namespace

// Record positions are 32-bit signed numbers: records that would reach past the largest are refused
// with the library's error before anything is written, never wrapped into negative positions.
TEST(WFilePositionLimit, RecordsThatWouldPassTheLargestPositionAreRefused) {
    TempDir dir;
    const std::string compound = dir / "c.zol";
    CreateCompoundFile(compound, 2, nullptr);
    const uint8_t end[4] = {0xF0, 0xFF, 0xFF, 0x7F}; // the used data ends near the limit
    WriteAt(compound, 0, end, sizeof end);
    Grow(compound, kNearLimit);
    const std::string header = Head(compound, 8 + 16);
    {
        auto file = WFile::Create(compound);
        file->OpenLogFileWrite(1);
        file->AppendRec(1, 100, std::string(100, 'x').data());
        const Exception e = Raised([&] { file->CloseLogFile(1, true); });
        EXPECT_NE(e.Message.find(compound + " превысил бы наибольший размер 2147483647"), std::string::npos)
            << e.Message;
    }
    EXPECT_EQ(SizeOf(compound), kNearLimit);
    EXPECT_EQ(Head(compound, 8 + 16), header);

    const std::string simple = dir / "s.adm";
    WriteBytes(simple, "");
    Grow(simple, kNearLimit);
    WriteAt(simple, kNearLimit - EndRecordSize, EndRecordBytes, EndRecordSize);
    {
        auto file = WFile::CreateMode(simple, 7);
        const Exception e = Raised([&] { file->AppendRec(1, 100, std::string(100, 'x').data()); });
        EXPECT_NE(e.Message.find(simple + " превысил бы наибольший размер 2147483647"), std::string::npos)
            << e.Message;
        file->Close();
    }
    EXPECT_EQ(SizeOf(simple), kNearLimit);
}

// The edits append behind the used data too: one that would reach past the largest position is
// refused before anything is written, the block it would go on with still open.
TEST(WFilePositionLimit, EditsThatWouldPassTheLargestPositionAreRefused) {
    TempDir dir;
    const std::string compound = dir / "c.zol";
    CreateCompoundFile(compound, 2, nullptr);
    WriteTexts(*WFile::Create(compound), 1, {"aa"});
    const uint32_t used = kNearLimit - 100;
    uint8_t end[4];
    PutU32(end, used);
    WriteAt(compound, 0, end, sizeof end);
    Grow(compound, used);
    struct Case {
        const char* Name;
        int Op;
        bool Block; // a block of one small record opened first
    };
    const Case cases[] = {
        {"insert after a record", kEditInsertAfter, false}, {"replace at the end", kEditReplaceAtEnd, false},
        {"replace, longer", kEditReplace, false},           {"start a block", kEditBlockStart, false},
        {"continue a block", kEditBlockNext, true},         {"finish a block", kEditBlockFinish, true}};
    auto file = WFile::Create(compound);
    const int aa = Positions(*file, 1).front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Block) {
            WRec first = Rec(0, "x1");
            file->EditRec(kEditBlockStart, 1, first, 0, 0);
        }
        const int size = file->FileSize();
        const int endBefore = file->EndOffset();
        WRec big = Rec(0, std::string(200, 'y'));
        const Exception e = Raised([&] { file->EditRec(c.Op, 1, big, aa + 9, aa); });
        EXPECT_NE(e.Message.find(compound + " превысил бы наибольший размер 2147483647"), std::string::npos)
            << e.Message;
        EXPECT_EQ(file->FileSize(), size);
        EXPECT_EQ(file->EndOffset(), endBefore);
        if (c.Block) {
            WRec last = Rec(0, "x2");
            file->EditRec(kEditBlockFinish, 1, last, aa + 9, aa);
            EXPECT_EQ(LogFile(*file, 1), (std::vector<std::string>{"aa", "x1", "x2"}));
            WRec none(0);
            file->EditRec(kEditDelete, 1, none, 0, Positions(*file, 1)[1]);
            file->EditRec(kEditDelete, 1, none, 0, Positions(*file, 1)[1]);
        }
        EXPECT_EQ(LogFile(*file, 1), std::vector<std::string>{"aa"});
    }
}

// AppendRecAtEnd writes behind the physical end of a simple file, which lies past the end record the
// file is positioned over in mode 7: the room is counted from there.
TEST(WFilePositionLimit, ARecordAppendedAtThePhysicalEndIsRefusedPastTheLargestPosition) {
    TempDir dir;
    const std::string simple = dir / "s.adm";
    WriteBytes(simple, "");
    Grow(simple, kNearLimit);
    WriteAt(simple, kNearLimit - EndRecordSize, EndRecordBytes, EndRecordSize);
    // Fits behind the end record's start, not behind the file's end.
    const std::string data(13, 'x');
    ASSERT_LE(kNearLimit - EndRecordSize + RecHeaderSize + static_cast<int64_t>(data.size()), 0x7FFFFFFF);
    ASSERT_GT(kNearLimit + RecHeaderSize + static_cast<int64_t>(data.size()), 0x7FFFFFFF);
    {
        auto file = WFile::CreateMode(simple, 7);
        const Exception e = Raised([&] { file->AppendRecAtEnd(Rec(1, data)); });
        EXPECT_NE(e.Message.find(simple + " превысил бы наибольший размер 2147483647"), std::string::npos)
            << e.Message;
    }
    EXPECT_EQ(SizeOf(simple), kNearLimit);
}
