/*
 * Feeds zlib streams to ReadPackageStream and checks the inflated bytes, the sums of the packed
 * and unpacked data and the Complete mark, for whole, truncated and corrupt packages. A test makes
 * its input in memory with Deflate and hands it to ReadStream, which runs the reader on real files
 * in a temporary folder. Expected sums come from ReferenceSums and, in one test, also from KSum64
 * called block by block.
 */
#include <gtest/gtest.h>

#include <random>
#include <zlib.h>

#include "PackageFixture.h"
#include "os/File.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"
#include "util/Checksums.h"
#include "wizard/engine/PackageFormat.h"
#include "wizard/engine/PackageStream.h"

namespace {

using fixture::Deflate;
using fixture::ReferenceSums;

std::string Random(size_t size, uint32_t seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

struct StreamRun {
    PackageStreamResult result;
    std::string written;
};

StreamRun ReadStream(const std::string& packed) {
    TempDir dir;
    WriteBytes(dir / "tmp.ins", packed);
    os::File in, out;
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, and this function
    // has to return a StreamRun.
    EXPECT_TRUE(in.Open(dir / "tmp.ins", os::Access::Read, os::Share::Read, os::Disposition::OpenExisting));
    EXPECT_TRUE(out.Open(dir / "InsFl", os::Access::Write, os::Share::None, os::Disposition::CreateAlways));
    SilentProgress progress;
    StreamRun run;
    run.result = ReadPackageStream(in, dir / "tmp.ins", &out, dir / "InsFl", progress);
    // The file was opened with Share::None, so it is closed before ReadBytes opens it again.
    EXPECT_TRUE(out.Close());
    run.written = ReadBytes(dir / "InsFl");
    return run;
}

// Stored deflate blocks make the compressed size a function of the input size that can be hit exactly.
std::string StoredStreamOfSize(size_t target, uint32_t seed) {
    size_t n = target;
    for (int i = 0; i < 50; ++i) {
        std::string packed = Deflate(Random(n, seed), 0);
        if (packed.size() == target) return packed;
        // Corrects the input length by the last miss. If the framing adds 11 bytes, a target of
        // 1000 packs to 1011, n becomes 989 and the next round hits 1000. Should the lengths swing
        // around the target instead, a result still too long after round 20 takes off one byte
        // more.
        n = n + target - packed.size() - (packed.size() > target && i > 20 ? 1 : 0);
    }
    ADD_FAILURE() << "no stored stream of " << target << " bytes";
    return {};
}

void ExpectSums(const PackageSums& got, const PackageSums& want) {
    EXPECT_EQ(got.PackedLo, want.PackedLo);
    EXPECT_EQ(got.PackedHi, want.PackedHi);
    EXPECT_EQ(got.UnpackedLo, want.UnpackedLo);
    EXPECT_EQ(got.UnpackedHi, want.UnpackedHi);
}

} // namespace

TEST(PackageStream, SumsFollowTheBlockRuleWithStaleBufferBytes) {
    // The last inflated piece is in turn 8000 bytes, 1 byte, a full block, 17 bytes and nothing.
    struct Case {
        const char* what;
        std::string unpacked;
        int level;
    } cases[] = {
        {"both streams shorter than a block", Random(5000, 1) + std::string(3000, 'a'), 9},
        {"inflated data of one block and one byte", Random(1048577, 2), 6},
        {"inflated data of exactly two blocks", Random(2 * 1048576, 3), 1},
        {"compressible data, long inflated tail", std::string(3 * 1048576 + 17, 'z'), 9},
        {"empty data", std::string(), 9},
    };
    for (const Case& c : cases) {
        std::string packed = Deflate(c.unpacked, c.level);
        StreamRun run = ReadStream(packed);
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(run.result.Complete);
        EXPECT_EQ(run.written, c.unpacked);
        ExpectSums(run.result.Sums, ReferenceSums(packed, c.unpacked));
    }
}

TEST(PackageStream, CompressedStreamOfExactlyTwoBlocks) {
    std::string packed = StoredStreamOfSize(2 * kPackageBlockSize, 4);
    ASSERT_EQ(packed.size(), 2 * kPackageBlockSize);
    StreamRun run = ReadStream(packed);
    EXPECT_TRUE(run.result.Complete);
    ExpectSums(run.result.Sums, ReferenceSums(packed, run.written));
    // Two blocks exactly: the third read returns nothing and adds nothing.
    uint32_t lo = 0, hi = 0;
    KSum64(packed.data(), kPackageBlockSize, lo, hi);
    KSum64(packed.data() + kPackageBlockSize, kPackageBlockSize, lo, hi);
    EXPECT_EQ(run.result.Sums.PackedLo, lo);
    EXPECT_EQ(run.result.Sums.PackedHi, hi);
}

TEST(PackageStream, ATruncatedStreamIsNeverComplete) {
    std::string data = Random(300000, 5);
    std::string packed = Deflate(data, 6);
    // Cuts of 1 and 4 bytes fall in the Adler-32 trailer, with the deflate data itself whole; 2
    // bytes leave the zlib header alone.
    for (size_t cut : {packed.size() - 1, packed.size() - 4, packed.size() / 2, size_t(2)}) {
        StreamRun run = ReadStream(packed.substr(0, cut));
        EXPECT_FALSE(run.result.Complete) << cut;
        EXPECT_LE(run.written.size(), data.size());
    }
}

TEST(PackageStream, CorruptDeflateDataRaisesAnErrorNamingThePackage) {
    std::string packed = Deflate(Random(100000, 6), 6);
    // The low four bits of this byte give the compression method, here 9 where deflate is 8.
    packed[0] = 0x79; // not a zlib header
    try {
        ReadStream(packed);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("tmp.ins"), std::string::npos) << e.Message;
    }
}
