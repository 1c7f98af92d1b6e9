// Whole-file reads and crash-safe writes: the one way the program replaces a file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dunel {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<unsigned char>> ReadWholeFile(const std::string& path);

// A new content for a file, written beside it and put in its place whole at Commit, so that a reader
// sees either the old content or the new one, never half of it, and a failed or interrupted write
// leaves the old file as it was.
//
// Where the file system has unnamed files the content is written into one, so a kill leaves nothing
// behind; it gets a name ("<name>.dunel-tmp-<process id>-XXXXXX") only for the moment of the rename.
// Elsewhere (vfat, NFS, ...) that named temporary is written from the start. Either way the start-up
// removes what an ended process left (RemoveStaleTemporaries).
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts the new content of `path`. A symbolic link is followed (FileWrittenFor): the file it leads to
    // gets the content and the link stays. A name held by anything but a regular file (a folder, a device,
    // a pipe), or a link to one, is refused, and nothing is created. A file in a folder that the start-up
    // does not clean names such a folder as `noteFolder`: a note there tells the next start where this
    // write's temporary lies. A link leading out of its folder gets such a note in its own folder.
    bool Open(const std::string& path, std::string& error, const std::string& noteFolder = {});
    // Appends to the new content; a failure is kept for Commit.
    void Write(const void* data, std::size_t size);
    bool Failed() const { return !error_.empty(); }
    // Puts the new content in place of the file, through the link where it is one, and syncs its folder.
    // A replaced file keeps its mode and,
    // where the process may give it away, its owner and group; a new one gets 0666 less the umask. On
    // failure `error` says why and the old file is untouched.
    bool Commit(std::string& error);
    // Drops what was written; the old file stays as it was. Also done by the destructor.
    void Discard();

private:
    struct Replaced {
        unsigned mode;
        uid_t owner;
        gid_t group;
    };
    void KeepOwnerAndMode();

    std::string path_;  // the file written: the one a link leads to
    std::string folder_;
    std::string temporary_;  // the named temporary, once it has a name
    std::string note_;
    std::string error_;
    int fd_ = -1;
    std::optional<Replaced> replaced_;  // the regular file that the save replaces
};

// The file a save of `path` writes: `path` itself, or for a symbolic link the file it leads to, through
// every link on the way. Nothing, with `error` saying why, for a link that leads to no file or round in
// a loop: such a link is left for the user to mend, and nothing is written.
std::optional<std::string> FileWrittenFor(const std::string& path, std::string& error);

// Writes `bytes` as the whole new content of `path` with AtomicFileWriter.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

// Copies the regular file `from` over `to` with AtomicFileWriter, a block at a time.
bool CopyFileAtomically(const std::string& from, const std::string& to, std::string& error);

// Called with the folder each time a save has synced it after its rename; returns the hook it replaces.
// Tests watch through it that a save's rename reaches the disk.
std::function<void(const std::string& folder)> SetFolderSyncedHook(std::function<void(const std::string& folder)> hook);

// True for a name that AtomicFileWriter gives its temporary files and notes.
bool IsTemporaryFileName(const std::string& name);

// Removes the temporary files of `folder` that no save is writing any more: those whose process has
// ended, and any older than an hour; a note among them has the temporaries of its folder removed too.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace dunel
