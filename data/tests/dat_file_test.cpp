/*
 * Tests DatFile's bounds checks. Positions are 1-based, and every read must stay within the file's
 * length. ReadRecord numbers whole fixed-length records. Folders, missing files and files longer
 * than kMaxDatFileLength do not open. ReadStoredString takes 32-bit offsets and limits string
 * length.
 */
#include "data/dat_file.h"

#include <gtest/gtest.h>

#include "data/little_endian.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

TEST(DatFile, ReadsAreCheckedAgainstTheLength) {
    TempFolder folder;
    folder.Write("f", {1, 2, 3, 4, 5});
    DatFile f;
    ASSERT_TRUE(f.Open((folder / "f").string()));
    std::string out;
    const struct {
        int64_t position, count;
        bool ok;
    } cases[] = {{1, 5, true}, {5, 1, true}, {6, 0, true}, {5, 2, false}, {0, 1, false},
                 {-1, 1, false}, {1, -1, false}, {2, INT64_MAX, false}, {INT64_MAX, 1, false}};
    // In a 5-byte file, {1,5} reads everything, and a zero-length read at 6, just past the end, is
    // allowed. {5,2} runs past the end, and position 0 or negative values are refused. The
    // INT64_MAX cases show that position + count does not wrap around into a read that passes.
    for (const auto& c : cases) EXPECT_EQ(f.Read(c.position, c.count, out), c.ok) << c.position << "+" << c.count;
    unsigned char rec[2];
    // Record 2 of 2-byte records starts at byte 3, whose value is 3. Record 3 would need bytes 5
    // and 6.
    EXPECT_TRUE(f.ReadRecord(2, 2, rec));
    EXPECT_EQ(rec[0], 3);
    EXPECT_FALSE(f.ReadRecord(3, 2, rec));  // the fifth byte is half a record
    EXPECT_FALSE(f.ReadRecord(0, 2, rec));
}

TEST(DatFile, FoldersAndMissingFilesDoNotOpen) {
    TempFolder folder;
    DatFile f;
    EXPECT_FALSE(f.Open(folder.Path()));
    EXPECT_FALSE(f.Open((folder / "missing").string()));
    std::string out;
    // After failed opens, even a zero-length read fails.
    EXPECT_FALSE(f.Read(1, 0, out));
}

// A file far longer than any Dat file is refused, not taken into memory (a sparse file: no disk used).
TEST(DatFile, OversizedFilesDoNotOpen) {
    TempFolder folder;
    folder.Write("huge", {});
    // resize_file makes a sparse file one byte over the limit without writing data.
    std::filesystem::resize_file(folder / "huge", kMaxDatFileLength + 1);
    DatFile f;
    EXPECT_FALSE(f.Open((folder / "huge").string()));
    std::filesystem::resize_file(folder / "huge", 3);
    EXPECT_TRUE(f.Open((folder / "huge").string()));
    EXPECT_EQ(f.Length(), 3);
}

TEST(ReadStoredString, ThirtyTwoBitOffsetsAndLengthLimit) {
    TempFolder folder;
    std::vector<unsigned char> index(8);
    le::WriteInt32(index.data(), 1);
    // String 1 runs from offset 1 up to 40000, which is 39999 bytes and is refused. String 2 runs
    // from 40000 to the end of the 40010-byte file, which is 11 bytes. String 3 has no index
    // entry.
    le::WriteInt32(index.data() + 4, 40000);  // a name of 39999 bytes is too long
    folder.Write("i", index);
    folder.Write("n", std::vector<unsigned char>(40010, 'x'));
    DatFile i, n;
    ASSERT_TRUE(i.Open((folder / "i").string()));
    ASSERT_TRUE(n.Open((folder / "n").string()));
    EXPECT_FALSE(ReadStoredString(i, 4, OffsetWidth::Bits32, n, 1));
    EXPECT_EQ(ReadStoredString(i, 4, OffsetWidth::Bits32, n, 2)->size(), 11u);
    EXPECT_FALSE(ReadStoredString(i, 4, OffsetWidth::Bits32, n, 3));
}

}  // namespace
}  // namespace dunel
