/*
 * Covers the file helpers on a POSIX file system. ResolveProgramPath maps a relative path, written
 * with backslashes and any letter case, onto an existing file below a base folder.
 * WriteFileAtomically, CopyFileAtomically, ReadWholeFile and AtomicFileWriter replace a file as a
 * whole or fail with a message. While a save is open, AtomicFileWriter can leave a note in a notes
 * folder, and RemoveStaleTemporaries later uses such notes to delete the temporaries of saves that
 * never ended. The last test uses fork and waitpid to end one save in another process.
 */
#include "platform/program_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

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
    // Segments are matched without letter case, so dat\c.dat finds Dat/C.DAT. When nothing
    // matches, the path comes back with forward slashes as written, ready for a new file.
    for (const auto& c : cases) EXPECT_EQ(ResolveProgramPath(base, c.relative), base + c.found) << c.relative;
    // The base ends in a separator; dropping that last character still gives the same result, so a
    // base without a trailing slash works too.
    EXPECT_EQ(ResolveProgramPath(base.substr(0, base.size() - 1), "Dat/C.DAT"), base + "Dat/C.DAT");
}

TEST(WriteFileAtomically, ReplacesWholeAndReportsFailure) {
    TempFolder folder;
    const std::string path = (folder / "f.bin").string();
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, {1, 2, 3}, error));
    // The second write leaves only 9 in the file, not 9 followed by the old 2 and 3, so the old
    // content is replaced, not overwritten in place.
    ASSERT_TRUE(WriteFileAtomically(path, {9}, error));
    EXPECT_EQ(*ReadWholeFile(path), std::vector<unsigned char>{9});
    // A write into a missing folder fails and fills error, and ReadWholeFile returns nothing for a
    // missing path or a folder.
    EXPECT_FALSE(WriteFileAtomically((folder / "no/such/folder/f").string(), {1}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadWholeFile((folder / "missing").string()));
    EXPECT_FALSE(ReadWholeFile(folder.Path()));  // a folder is no file to read
}

// The names in `folder`.
std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(WriteFileAtomically, OnlyARegularFileIsReplacedAndItKeepsItsPermissions) {
    namespace fs = std::filesystem;
    TempFolder folder;
    fs::create_directories(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::string error;
    for (const char* name : {"folder", "pipe"}) {
        // Folder and FIFO targets are refused with a message containing is not a regular file, and
        // neither is replaced.
        EXPECT_FALSE(WriteFileAtomically((folder / name).string(), {1}, error)) << name;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
        // A pipe is refused without waiting for a reader, and copied from neither.
        EXPECT_FALSE(CopyFileAtomically((folder / name).string(), (folder / "copy").string(), error)) << name;
    }
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    // Only folder and pipe remain, so the refused writes and copies left no copy or temporary
    // behind.
    EXPECT_EQ(Names(folder / ""), (std::set<std::string>{"folder", "pipe"}));

    folder.Write("private", {1});
    fs::permissions(folder / "private", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically((folder / "private").string(), {2}, error));
    // Replacing an existing 0600 file keeps 0600. A copy into a new name gets 0644 instead, not
    // the permissions of its source.
    EXPECT_EQ(fs::status(folder / "private").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(CopyFileAtomically((folder / "private").string(), (folder / "new").string(), error));
    EXPECT_EQ(*ReadWholeFile((folder / "new").string()), std::vector<unsigned char>{2});
    EXPECT_EQ(fs::status(folder / "new").permissions(), fs::perms(0644));
}

TEST(AtomicFileWriter, ANoteLeadsTheCleanUpToTheTemporariesOfAnEndedSave) {
    namespace fs = std::filesystem;
    TempFolder notes;
    TempFolder elsewhere;
    elsewhere.Write("times.txt", {1});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A save that ends without Commit or Discard, as a killed one does.
        AtomicFileWriter writer;
        std::string error;
        // _exit skips the writer's destructor, so the open save is left exactly as a killed
        // process leaves it.
        _exit(writer.Open((elsewhere / "times.txt").string(), error, notes.Path()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(Names(notes / "").size(), 1u);  // the note
    // The temporary it left where the file system has no unnamed files; another file of that folder,
    // even one named almost like a temporary, stays.
    const std::string prefix = "times.txt.dunel-tmp-" + std::to_string(child) + "-";
    elsewhere.Write(prefix + "Ab12Cd", {2});
    const std::string almost = prefix + "short";
    elsewhere.Write(almost, {2});

    // RemoveStaleTemporaries reports 2 and empties the notes folder. In the elsewhere folder it
    // deletes only the Ab12Cd temporary, leaving the target with its byte 1 and the file named
    // almost like a temporary.
    EXPECT_EQ(RemoveStaleTemporaries(notes.Path()), 2);
    EXPECT_TRUE(Names(notes / "").empty());
    EXPECT_EQ(Names(elsewhere / ""), (std::set<std::string>{"times.txt", almost}));
    EXPECT_EQ(*ReadWholeFile((elsewhere / "times.txt").string()), std::vector<unsigned char>{1});

    // A write that ends as it should takes its note away.
    AtomicFileWriter writer;
    std::string error;
    // Open with a notes folder writes its note at once; Commit then puts '3' into times.txt and
    // takes the note away.
    ASSERT_TRUE(writer.Open((elsewhere / "times.txt").string(), error, notes.Path()));
    EXPECT_EQ(Names(notes / "").size(), 1u);
    writer.Write("3", 1);
    ASSERT_TRUE(writer.Commit(error));
    EXPECT_TRUE(Names(notes / "").empty());
    EXPECT_EQ(*ReadWholeFile((elsewhere / "times.txt").string()), std::vector<unsigned char>{'3'});
}

}  // namespace
}  // namespace dunel
