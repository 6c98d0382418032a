#include <gtest/gtest.h>

#include <random>

#include "os/File.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "wizard/engine/QueuedFileWriter.h"

namespace {

std::string Random(size_t size, uint32_t seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// Writes bytes in pieces of the given sizes, cycling through them; finished or merely destroyed.
std::string WriteInPieces(const std::string& bytes, const std::vector<size_t>& pieces, bool finish) {
    TempDir dir;
    os::File file;
    EXPECT_TRUE(file.Open(dir / "out", os::Access::Write, os::Share::None, os::Disposition::CreateAlways));
    {
        QueuedFileWriter writer(file, dir / "out");
        for (size_t at = 0, i = 0; at < bytes.size(); ++i) {
            size_t n = std::min(pieces[i % pieces.size()], bytes.size() - at);
            writer.Write(bytes.data() + at, static_cast<uint32_t>(n));
            at += n;
        }
        if (finish) writer.Finish();
    }
    EXPECT_TRUE(file.Close());
    return ReadBytes(dir / "out");
}

} // namespace

TEST(QueuedFileWriter, WritesEveryByteInOrderWhateverThePieces) {
    const std::string bytes = Random(9 * 524288 + 12345, 7); // more than the buffers hold at once
    const std::vector<std::vector<size_t>> pieces = {
        {1, 2, 65536}, {65536}, {524287}, {524288}, {524289}, {1048576 * 5}, {7, 100000, 1, 524288, 3}};
    for (const auto& p : pieces) {
        EXPECT_EQ(WriteInPieces(bytes, p, true), bytes) << p.front();
        // Abandoned without Finish, as when an error ends the work: what was given is written still.
        EXPECT_EQ(WriteInPieces(bytes, p, false), bytes) << p.front();
    }
    EXPECT_EQ(WriteInPieces("", {1}, true), "");
}

#ifndef _WIN32
// A full disk ends the writing; the next hand-over or Finish raises the system's error naming the
// file, and the writer can still be destroyed.
TEST(QueuedFileWriter, AFailedWriteIsRaisedNamingTheFile) {
    for (uint32_t size : {100u, 524288u * 9}) {
        os::File full;
        ASSERT_TRUE(
            full.Open("/dev/full", os::Access::Write, os::Share::ReadWrite, os::Disposition::OpenExisting));
        QueuedFileWriter writer(full, "FULL.BIN");
        std::string bytes(size, 'x');
        std::string message;
        try {
            writer.Write(bytes.data(), size);
            writer.Finish();
        } catch (const Exception& e) {
            message = e.Message;
        }
        EXPECT_NE(message.find("FULL.BIN"), std::string::npos) << size;
        EXPECT_NE(message.find("There is not enough space on the disk"), std::string::npos) << message;
    }
}
#endif
