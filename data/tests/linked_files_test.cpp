// Files that the user keeps as symbolic links (a dotfile manager links them into place): a save writes
// the file the link leads to, and the link, the file's mode and everything around them stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/cregister.h"
#include "data/settings_files.h"
#include "data/startup_shortcut.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string Text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

// The names in a folder, but for the store's lock, which every change of the store makes beside it.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() != ".lock") names.insert(entry.path().filename().string());
    return names;
}

unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

SettingsRecord SetUpRecord() {
    SettingsRecord record;
    record.FajrAngle = 18.5;
    record.AsrShadowFactor = 1;
    record.AthanType = 3;
    record.QiblaMethod = 1;
    record.Language = 3;
    record.CityId = 1201;
    record.TimeZone = 1;
    return record;
}

// A file of the program, where it lies below the test's folder, how it is saved, and whether a text
// is what the save writes into it.
struct SavedFile {
    const char* name;
    const char* at;
    const char* old;  // a sound content of an earlier save
    std::function<IoResult(const TempFolder&)> save;
    std::function<bool(const std::string&)> isNew;
};

const SavedFile kSavedFiles[] = {
    {"the registry store", "config/dunel/registry", "Dunel registry 1\n",
     [](const TempFolder& folder) {
         const bool saved = CRegister((folder / "config/dunel/registry").string())
                                .REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", "German");
         return saved ? IoResult::Success() : IoResult::Failure("not saved");
     },
     [](const std::string& text) { return text.find("\"Language\"=\"German\"") != std::string::npos; }},
    {"AI.DAT", "app/Dat/AI.DAT", "",
     [](const TempFolder& folder) { return SaveAppliedSettings((folder / "app/").string(), SetUpRecord()); },
     [](const std::string& text) {
         const PackedSettings packed = PackSettings(SetUpRecord());
         return text.size() >= packed.size() && text.compare(0, packed.size(), Text({packed.begin(), packed.end()})) == 0;
     }},
    {"the autostart entry", "config/autostart/DUNEL.desktop", "[Desktop Entry]\n",
     [](const TempFolder& folder) {
         return CreateStartupShortcut((folder / "config/autostart").string(), "/opt/dunel/dunel");
     },
     [](const std::string& text) { return text.find("Exec=\"/opt/dunel/dunel\"\n") != std::string::npos; }},
};

TEST(LinkedFiles, ASaveWritesTheFileALinkLeadsToAndKeepsTheLinkAndTheMode) {
    const struct {
        const char* name;
        const char* leadsTo;  // relative to the link's folder
        unsigned mode;
    } links[] = {
        {"into another folder", "../../dotfiles/saved", 0600},
        {"beside it, of mode 0640", "saved.real", 0640},
    };
    for (const SavedFile& file : kSavedFiles) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(file.name) + ", a link " + link.name);
            TempFolder folder;
            const fs::path linkPath = folder / file.at;
            const fs::path target = (linkPath.parent_path() / link.leadsTo).lexically_normal();
            const std::string old = file.old;
            folder.Write(fs::relative(target, folder / "").string(), {old.begin(), old.end()});
            ASSERT_EQ(::chmod(target.c_str(), link.mode), 0);
            fs::create_directories(linkPath.parent_path());
            fs::create_symlink(link.leadsTo, linkPath);
            const std::set<std::string> aroundLink = Names(linkPath.parent_path());
            const std::set<std::string> aroundTarget = Names(target.parent_path());

            const IoResult saved = file.save(folder);
            ASSERT_TRUE(saved) << saved.error;
            ASSERT_TRUE(fs::is_symlink(linkPath));
            EXPECT_EQ(fs::read_symlink(linkPath), link.leadsTo);
            EXPECT_TRUE(file.isNew(Text(folder.Read(fs::relative(target, folder / "").string()))));
            EXPECT_EQ(ModeOf(target), link.mode);
            // Nothing left beside either: no temporary, no note.
            EXPECT_EQ(Names(linkPath.parent_path()), aroundLink);
            EXPECT_EQ(Names(target.parent_path()), aroundTarget);
        }
    }
}

// A link that leads nowhere or round in a loop is the user's to mend: the save fails, saying why, and
// writes nothing, neither over the link nor where it leads.
TEST(LinkedFiles, ALinkThatLeadsNowhereOrInALoopFailsTheSaveAndStays) {
    for (const SavedFile& file : kSavedFiles) {
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(std::string(file.name) + (loop ? ", a link in a loop" : ", a link to no file"));
            TempFolder folder;
            const fs::path linkPath = folder / file.at;
            fs::create_directories(linkPath.parent_path());
            fs::create_directories(folder / "dotfiles");
            const fs::path leadsTo = loop ? folder / "dotfiles/back" : folder / "dotfiles/gone";
            fs::create_symlink(leadsTo, linkPath);
            if (loop) fs::create_symlink(linkPath, leadsTo);
            const std::set<std::string> aroundLink = Names(linkPath.parent_path());
            const std::set<std::string> dotfiles = Names(folder / "dotfiles");

            const IoResult saved = file.save(folder);
            EXPECT_FALSE(saved);
            if (std::string(file.name) != "the registry store") {
                EXPECT_NE(saved.error.find(linkPath.string()), std::string::npos) << saved.error;
                EXPECT_NE(saved.error.find(loop ? "loop" : "leads to no file"), std::string::npos) << saved.error;
            }
            ASSERT_TRUE(fs::is_symlink(linkPath));
            EXPECT_EQ(fs::read_symlink(linkPath), leadsTo);
            EXPECT_EQ(Names(linkPath.parent_path()), aroundLink);
            EXPECT_EQ(Names(folder / "dotfiles"), dotfiles);
        }
    }
}

}  // namespace
}  // namespace dunel
