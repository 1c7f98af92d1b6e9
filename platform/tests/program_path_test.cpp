#include "platform/program_path.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

TEST(ResolveProgramPath, BackslashesAndLetterCase) {
    TempFolder folder;
    folder.Write("Athan/athan.mp3", {1});
    folder.Write("Dat/C.DAT", {1});
    const std::string base = folder.Path();
    const struct {
        const char* relative;
        const char* found;
    } cases[] = {
        {"Athan\\athan.mp3", "Athan/athan.mp3"},
        {"athan\\athan.mp3", "Athan/athan.mp3"},
        {"Dat/C.DAt", "Dat/C.DAT"},
        {"dat\\c.dat", "Dat/C.DAT"},
        {"Dat/missing.txt", "Dat/missing.txt"},     // nothing matches: the plain path, to create
        {"nowhere\\x.bin", "nowhere/x.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveProgramPath(base, c.relative), base + c.found) << c.relative;
    EXPECT_EQ(ResolveProgramPath(base.substr(0, base.size() - 1), "Dat/C.DAT"), base + "Dat/C.DAT");
}

TEST(WriteFileAtomically, ReplacesWholeAndReportsFailure) {
    TempFolder folder;
    const std::string path = (folder / "f.bin").string();
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, {1, 2, 3}, error));
    ASSERT_TRUE(WriteFileAtomically(path, {9}, error));
    EXPECT_EQ(*ReadWholeFile(path), std::vector<unsigned char>{9});
    EXPECT_FALSE(WriteFileAtomically((folder / "no/such/folder/f").string(), {1}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadWholeFile((folder / "missing").string()));
    EXPECT_FALSE(ReadWholeFile(folder.Path()));  // a folder is no file to read
}

}  // namespace
}  // namespace dunel
