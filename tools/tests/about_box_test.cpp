// The about box (title, version, System Information), the lunar-month help and the coordinates dialog.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "tools/about_box.h"
#include "tools/new_coordinates.h"
#include "tools/ramadan_help.h"
#include "tools/tests/moon_fixture.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::MoonTest;

// Points PATH at a bin folder of its own, so only programs the test makes are found there.
// StartProgram is replaced with a recorder that reports success.
class AboutBoxTest : public MoonTest {
protected:
    void SetUp() override {
        MoonTest::SetUp();
        // The PATH saved here is put back in TearDown.
        savedPath_ = qgetenv("PATH");
        std::filesystem::create_directories(folder / "bin");
        qputenv("PATH", QByteArray::fromStdString((folder / "bin").string()));
        aboutBoxHooks().StartProgram = [this](const DesktopCommand& command) {
            started.push_back(command);
            return true;
        };
    }
    void TearDown() override {
        // Resets the hooks, so later tests do not keep the recorder, which captures this fixture.
        aboutBoxHooks() = AboutBoxHooks{};
        qputenv("PATH", savedPath_);
        MoonTest::TearDown();
    }

    // Writes a shell script with full owner permissions so it counts as a runnable program, and
    // returns its path.
    std::string MakeProgram(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    void SetMachineValue(const std::string& key, const std::string& name, const std::string& value) {
        // A failed ASSERT here only leaves this helper; the test goes on.
        ASSERT_EQ(RegistryStore::ForUser().SetValue(HKEY_LOCAL_MACHINE, key, name, value), RegistryStatus::Ok);
    }
    // True only for exactly one message with that text and an OK button alone.
    bool ShowedUnavailable() const {
        return messages.shown.size() == 1 && messages.shown[0].text == "System Information Is Unavailable At This Time" &&
               messages.shown[0].buttons == MessageButtons::Ok;
    }

    std::vector<DesktopCommand> started;

private:
    QByteArray savedPath_;
};

TEST(VersionText, PutsZeroBetweenMinorAndRevisionWithoutPadding) {
    EXPECT_EQ(VersionText(4, 1, 1), "4.1.0.1");
    EXPECT_EQ(VersionText(1, 10, 203), "1.10.0.203");
}

TEST_F(AboutBoxTest, TheBoxShowsTheProgramsTitleAndVersionAndClosesWithOK) {
    frmAbout& about = Forms::Get<frmAbout>();
    about.Form_Activate();
    EXPECT_EQ(about.windowTitle(), "About Dunel");
    EXPECT_EQ(about.lblTitle->Text(), "Dunel");
    EXPECT_EQ(about.SkinLabel2->Text(), AboutBoxVersionText());
    EXPECT_TRUE(AboutBoxVersionText().contains(".0.")) << AboutBoxVersionText().toStdString();

    // Switches to a language file to check that translation does not overwrite the version line.
    dataState().UseLanguageFile = true;
    dataState().LanguageName = "Arabic";
    about.Form_Activate();
    EXPECT_EQ(about.SkinLabel2->Text(), AboutBoxVersionText()) << "the version is written after the translation";
    EXPECT_FALSE(about.lblTitle->Text().isEmpty());
    about.cmdOK->click();
    // OK unloads the box.
    EXPECT_EQ(Forms::Loaded<frmAbout>(), nullptr);
}

TEST_F(AboutBoxTest, WithNoToolNamedOrInstalledSystemInfoSaysItIsUnavailable) {
    // Nothing is registered and the PATH folder is empty.
    StartSysInfo();
    EXPECT_TRUE(ShowedUnavailable());
    EXPECT_TRUE(started.empty());

    // Only the folder entry, and the folder lacks the program.
    messages.shown.clear();
    std::filesystem::create_directories(folder / "tools");
    // The shared tools folder is registered but holds no program, which still counts as
    // unavailable.
    SetMachineValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", (folder / "tools").string());
    StartSysInfo();
    EXPECT_TRUE(ShowedUnavailable());
    EXPECT_TRUE(started.empty());
}

TEST_F(AboutBoxTest, SystemInfoStartsTheRegisteredToolBeforeOneOnThePath) {
    // At first only a program on PATH exists, so it is the one started.
    const std::string onPath = MakeProgram(folder / "bin/kinfocenter");
    StartSysInfo();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program.toStdString(), onPath);

    // The folder entry, its program found without regard to letter case.
    started.clear();
    const std::string inFolder = MakeProgram(folder / "tools/msinfo32.exe");
    SetMachineValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", (folder / "tools").string());
    StartSysInfo();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program.toStdString(), inFolder);

    // The path entry comes first.
    started.clear();
    const std::string named = MakeProgram(folder / "other/sysinfo");
    // A direct PATH entry wins over both the folder entry and PATH, and is started with no
    // arguments.
    SetMachineValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", named);
    StartSysInfo();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program.toStdString(), named);
    EXPECT_TRUE(started[0].arguments.isEmpty());

    // A path entry that names no program is reported, not passed over.
    started.clear();
    // A direct entry naming a missing file gives the message, even though the folder and PATH
    // programs still exist.
    SetMachineValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", (folder / "missing").string());
    StartSysInfo();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(ShowedUnavailable());
}

TEST_F(AboutBoxTest, GetKeyValueReadsAStringAndEmptiesTheValueWhenThereIsNone) {
    SetMachineValue("SOFTWARE\\Test", "Name", "text");
    // The "before" value shows that a missing name or a missing key clears the output rather than
    // leaving it as it was.
    std::string value = "before";
    EXPECT_TRUE(GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Name", value));
    EXPECT_EQ(value, "text");
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Other", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", "Name", value));
    EXPECT_EQ(value, "");
}

TEST_F(AboutBoxTest, TheLunarMonthHelpTakesItsTextFromTheLanguageFileAndIsEmptyWithoutOne) {
    // With no language file, the heading keeps its built-in English text and the help text stays
    // empty.
    dataState().UseLanguageFile = false;
    dataState().LanguageName = "Missing";
    frmRamadan& help = Forms::Get<frmRamadan>();
    help.Form_Activate();
    EXPECT_TRUE(help.SkinLabel1->Text().startsWith("How to find the starting of any luner Month"));
    EXPECT_TRUE(help.Text1->toPlainText().isEmpty());
    Forms::Unload<frmRamadan>();

    // Each shipped language file must supply the help text, the heading and the Close caption.
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        dataState().UseLanguageFile = true;
        dataState().LanguageName = language;
        frmRamadan& translated = Forms::Get<frmRamadan>();
        translated.Form_Activate();
        EXPECT_GT(translated.Text1->toPlainText().size(), 300) << "a real help text";
        EXPECT_FALSE(translated.SkinLabel1->Text().isEmpty());
        EXPECT_FALSE(translated.cmdClose->text().isEmpty());
        Forms::Unload<frmRamadan>();
    }
}

TEST_F(AboutBoxTest, TheCoordinatesDialogSaysAddingIsNotAvailableAndGivesTheSettingsWindowBack) {
    // Disabled first, so the test can see Close enable it again.
    Settings().setEnabled(false);
    NewCoordinates& dialog = Forms::Get<NewCoordinates>();
    // All eight boxes start empty.
    for (QLineEdit* box : dialog.Text) EXPECT_TRUE(box->text().isEmpty());
    dialog.Command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This operation is not yet available in this Beta release");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    // An empty title here means the message box uses the program's title.
    EXPECT_TRUE(messages.shown[0].title.empty()) << "the program's title";
    dialog.Command2->click();
    EXPECT_EQ(Forms::Loaded<NewCoordinates>(), nullptr);
    EXPECT_TRUE(Settings().isEnabled());
}

}  // namespace
}  // namespace dunel
