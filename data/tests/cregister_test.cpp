/*
 * Tests CRegister, which keeps registry-style settings in a file store at the path it is given.
 * SettingsSection builds the key path from a title. REGSaveSetting, REGGetSetting and
 * REGDeleteSetting write, read and remove values, and RegistryStore and RegistryTree read the file
 * directly to check what reached it. Each test has its own TempFolder, so the store starts absent.
 */
#include "data/cregister.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

class CRegisterTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Members initialise in declaration order: the folder exists before storePath is taken from
    // it, and the store path exists before reg uses it.
    std::string storePath = (folder / "dunel/registry").string();
    CRegister reg{storePath};
    const std::string section = SettingsSection("Test Title");
};

TEST_F(CRegisterTest, SectionIsTheTitlesSettingsKeyUnderTheLocalMachine) {
    EXPECT_EQ(SettingsSection(), "\\Software\\Dunel\\Settings");
    EXPECT_EQ(section, "\\Software\\Test Title\\Settings");
    // The leading backslash of the section is not kept: the stored key is read back as
    // "Software\Test Title\Settings".
    ASSERT_TRUE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, section, "Language", "Arabic"));
    std::string value;
    ASSERT_EQ(RegistryStore(storePath).GetValue(HKEY_LOCAL_MACHINE, "Software\\Test Title\\Settings", "Language", value),
              RegistryStatus::Ok);
    EXPECT_EQ(value, "Arabic");
}

TEST_F(CRegisterTest, MissingValueOrKeyGivesTheDefaultButAStoredEmptyTextDoesNot) {
    // With no store file yet, the default comes back. A value stored as empty text is returned as
    // "", not as the default.
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle", "-1"), "-1");  // no store at all
    ASSERT_TRUE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, section, "Custom Athan File0", ""));
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "Custom Athan File0", "default"), "");
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle", "-1"), "-1");
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, "\\Software\\Other\\Settings", "Custom Athan File0", "d"), "d");
    // A root that is not the store's, and a path that names no key.
    EXPECT_EQ(reg.REGGetSetting(0x80000001u, section, "Custom Athan File0", "d"), "d");
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, "\\\\Software\\Test Title\\Settings", "Custom Athan File0", "d"),
              "d");
}

TEST_F(CRegisterTest, LeadingAndTrailingBackslashesOpenTheSameKey) {
    ASSERT_TRUE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, "\\Software\\T\\Settings\\", "Language", "French"));
    for (const char* s : {"\\Software\\T\\Settings", "Software\\T\\Settings", "\\Software\\T\\Settings\\",
                          "Software\\T\\Settings\\"})
        EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, s, "Language", "none"), "French") << s;
    const RegistryTree tree = RegistryStore(storePath).Read();
    // All four spellings reached one key, so the root holds a single subkey.
    EXPECT_EQ(tree.Root(HKEY_LOCAL_MACHINE)->Subkeys().size(), 1u);
}

TEST_F(CRegisterTest, StarIsTheKeysDefaultValue) {
    // "*" is stored under the key's unnamed value "", as GetValue with an empty name shows.
    ASSERT_TRUE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, section, "*", "the default"));
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "*", "none"), "the default");
    std::string value;
    ASSERT_EQ(RegistryStore(storePath).GetValue(HKEY_LOCAL_MACHINE, "Software\\Test Title\\Settings", "", value),
              RegistryStatus::Ok);
    EXPECT_EQ(value, "the default");
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "Language", "none"), "none");
    EXPECT_TRUE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, section, "*"));
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "*", "none"), "none");
}

TEST_F(CRegisterTest, ReadOnlyStoreStillAnswersButSavingFails) {
    ASSERT_TRUE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle", "17.5"));
    // With the store file read-only, reads still answer, while saves and deletes fail and the
    // stored value stays.
    ASSERT_EQ(::chmod(storePath.c_str(), 0444), 0);
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle", "-1"), "17.5");
    EXPECT_FALSE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle", "18"));
    EXPECT_FALSE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle"));
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "Isha Dep Angle", "-1"), "17.5");
}

TEST_F(CRegisterTest, DeletingAValueOrAnEmptyKey) {
    ASSERT_TRUE(reg.REGSaveSetting(HKEY_LOCAL_MACHINE, section, "ADD TO STARTUP", "1"));
    EXPECT_TRUE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, section, "ADD TO STARTUP"));
    // Deleting a value a second time fails, because it is already gone.
    EXPECT_FALSE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, section, "ADD TO STARTUP"));
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, section, "ADD TO STARTUP", "0"), "0");
    // An empty Key deletes the key itself, but never one with keys below it.
    EXPECT_FALSE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, "\\Software\\Test Title", ""));
    EXPECT_TRUE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, section, ""));
    EXPECT_FALSE(reg.REGDeleteSetting(HKEY_LOCAL_MACHINE, section, ""));
}

TEST_F(CRegisterTest, DefaultInstanceUsesTheUsersStore) {
    // The default CRegister puts its store under $XDG_CONFIG_HOME at dunel/registry, which is the
    // same file reg uses here. The variable stays set for the rest of the process.
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);  // this test's own folder
    const CRegister user;
    ASSERT_TRUE(user.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", "German"));
    EXPECT_EQ(reg.REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", "English"), "German");
}

}  // namespace
}  // namespace dunel
