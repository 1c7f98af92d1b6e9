// The start-up as a user meets it: the first run, a start with settings, a year that cannot be
// computed, a second copy, and the athan recordings that the start-up checks.
#include <QAction>
#include <QFile>
#include <QSysInfo>
#include <chrono>
#include <fstream>
#include <QCheckBox>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QQuickItem>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>

#include "app/athan_files.h"
#include "app/tests/program_fixture.h"
#include "data/startup_shortcut.h"
#include "data/text_table.h"
#include "data/language_pack.h"
#include "platform/forms.h"
#include "platform/ini_file.h"
#include "platform/movie_control.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::PolarCityId;
using testing::ProgramTest;

bool AllZero(const EngineState& engine) {
    for (const auto& day : engine.YearTimes)
        for (double t : day)
            if (t != 0) return false;
    return true;
}

class StartupTest : public ProgramTest {};

TEST_F(StartupTest, FirstRunStoresTheDefaultsComputesNothingAndOpensTheWizard) {
    bool settingsLoadedAtAudio = true;
    appHooks().CreateAudioObjects = [&] { settingsLoadedAtAudio = Forms::Loaded<TavorinMainForm>() != nullptr; };
    bool shownAtWizard = false;
    appHooks().ShowWizard = [&](QWidget* owner) {
        wizardOwners.push_back(owner);
        shownAtWizard = owner->isVisible() && Forms::frmMain().LanguageMenuBuilt();
    };
    frmMain& main = Start();
    EXPECT_FALSE(settingsLoadedAtAudio);  // the audio objects come before the settings window
    EXPECT_TRUE(shownAtWizard);           // the wizard opens over the finished main window
    ASSERT_FALSE(ProgramEnded());

    EXPECT_EQ(Registry("Isha Dep Angle"), "18");
    EXPECT_EQ(dataState().IshaAngle, 18);
    EXPECT_EQ(Registry("ADD TO STARTUP"), "1");
    EXPECT_TRUE(std::filesystem::exists(folder / "config/autostart" / kStartupEntryName));
    EXPECT_TRUE(appState().ShowWizardAtStart);
    ASSERT_EQ(wizardOwners.size(), 1u);
    EXPECT_EQ(wizardOwners[0], &main);

    // Nothing computed, but the year is the present one, so the clock does not compute either.
    EXPECT_EQ(engineState().CalcYear, 2026);
    EXPECT_TRUE(AllZero(engineState()));
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
    EXPECT_TRUE(AllZero(engineState()));
    EXPECT_TRUE(messages.shown.empty());
    // The empty table announces nothing: its zeros are no Fajr at midnight.
    TickAt(QDateTime(QDate(2026, 3, 11), QTime(0, 0, 0)));
    TickAt(QDateTime(QDate(2026, 3, 11), QTime(0, 0, 5)));
    EXPECT_TRUE(notified.empty());

    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(Forms::TavorinMainForm().isVisible());
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_TRUE(main.traypic->isVisible());
}

TEST_F(StartupTest, StartWithSettingsComputesTheYearAndTheFirstTickFillsTheFace) {
    PrepareSetUpProgram();
    QFile::copy(QString::fromStdString(ProgramFile("Lang/English.ini").string()),
                QString::fromStdString(ProgramFile("Dat/update.txt").string()));
    frmMain& main = Start();

    const EngineState& engine = engineState();
    EXPECT_EQ(engine.CalcYear, 2026);
    EXPECT_EQ(engine.CalcFailed, 0);
    EXPECT_NEAR(engine.YearTimes[68][kZuhr], 11.9, 0.3);  // 10 March, Cairo, zone +2
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(wizardOwners.empty());
    EXPECT_EQ(dataState().IshaAngle, 17.5);
    EXPECT_EQ(Registry("ADD TO STARTUP"), "0");
    EXPECT_FALSE(std::filesystem::exists(folder / "config/autostart" / kStartupEntryName));
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/update.txt")));  // the old notice is gone
    EXPECT_EQ(dataState().LanguageName, "English");
    EXPECT_TRUE(dataState().UseLanguageFile);
    EXPECT_EQ(main.lblCity->text(), QString::fromStdString(dataState().AppliedPlaceName));
    EXPECT_EQ(dataState().AppliedPlaceName.rfind("Cairo", 0), 0u);
    EXPECT_EQ(main.lblQibla->text(), QString::fromStdString(engine.QiblaText));
    EXPECT_TRUE(main.tmrUpdate->interval() == 1000);

    // The first refresh after the start still has no language file for the prayer's name.
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 30, 0)));
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 30, 1)));
    EXPECT_EQ(main.lblTime[kFajr]->text().left(3), "04:");
    EXPECT_TRUE(main.lblNextAthan->text().startsWith("Asr "));
    EXPECT_FALSE(main.lblRemaining->text().isEmpty());
    QQuickItem* face = main.Flash->Root();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->property("myMonth").toString(), "March");
    EXPECT_EQ(face->property("myNumber").toString(), "10");
    EXPECT_EQ(face->property("myYear").toString(), "2026");
    EXPECT_EQ(face->property("myDay").toString(), "Tuesday");
    EXPECT_EQ(face->property("iArabicYear").toString(), "1447");
    EXPECT_EQ(face->property("arabicMonth").toString(), "Ramadan");
    EXPECT_EQ(face->property("azan").toString(), "Athan");
    EXPECT_TRUE(face->property("sNextPrayer").toString().startsWith("Next prayer:  Asr "));
    EXPECT_NEAR(face->property("icompassAngle").toString().toDouble(), engine.QiblaBearingDegrees, 1e-9);
    const QString all = face->findChild<QObject*>("allPrayerTimeText")->property("sAllPrayers").toString();
    EXPECT_TRUE(all.startsWith(" Fajr:04:")) << all.toStdString();
    EXPECT_EQ(all.count(':'), 12);
}

TEST_F(StartupTest, AYearThatFailsShowsOneMessageAndTheStartUpCompletes) {
    SettingsRecord settings = CairoSettings();
    settings.CityId = PolarCityId();  // the summer sun never goes 18 degrees down: those days fail
    settings.FajrAngle = 18;
    PrepareSetUpProgram(settings);
    frmMain& main = Start();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(GetText(ProgramFolder(), 62, 1)), std::string::npos);
    EXPECT_EQ(engineState().CalcFailed, -1);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.traypic->isVisible());
    EXPECT_FALSE(Forms::TavorinMainForm().isVisible());
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
}

// A damaged settings file is outside input: the program still starts, says what it could, and the
// clock runs on without reading beyond its tables.
TEST_F(StartupTest, ADamagedSettingsFileStartsTheProgram) {
    for (const unsigned char fill : {0xFF, 0x7F, 0x41}) {
        SCOPED_TRACE(int(fill));
        folder.Write("Dunel/Dat/AI.DAT", std::vector<unsigned char>(128, fill));
        SetRegistry("Isha Dep Angle", "18");
        frmMain& main = Start();
        EXPECT_FALSE(ProgramEnded());
        EXPECT_TRUE(main.isVisible());
        // No save writes such a record: it is reported as damaged, never computed with.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("AI.DAT is damaged"), std::string::npos);
        messages.shown.clear();
        for (int second = 0; second < 30; ++second)
            TickAt(QDateTime(QDate(2026, 3, 10), QTime(5, 0)).addSecs(second * 997));
        TearDown();
        SetUp();
    }
}

// A copy started while another runs: only the message of text 54, in the running copy's language.
class SecondCopyTest : public ProgramTest {
protected:
    void StartSecondCopy(int16_t language, const char* text) {
        if (language != 0) {
            SettingsRecord settings = CairoSettings();
            settings.Language = language;
            WriteApplied(settings);
        }
        const auto notice = ProgramFile("Dat/update.txt");
        std::filesystem::copy_file(ProgramFile("Lang/English.ini"), notice);
        QLockFile running(QString::fromStdString(ProgramLockPath()));
        ASSERT_TRUE(running.tryLock(0));

        Start();
        EXPECT_TRUE(ProgramEnded());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, text);
        EXPECT_EQ(messages.shown[0].title, "Tavorin");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
        // Nothing of the running copy's was touched.
        EXPECT_EQ(Forms::Loaded<TavorinMainForm>(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(RegistryStore::UserStorePath()));
        EXPECT_TRUE(std::filesystem::exists(notice));
        EXPECT_EQ(std::filesystem::exists(ProgramFile("Dat/AI.DAT")), language != 0);
        EXPECT_FALSE(std::filesystem::exists(folder / "config/autostart"));
    }
};

TEST_F(SecondCopyTest, WithoutSettingsSpeaksEnglish) { StartSecondCopy(0, "The program is already running."); }

TEST_F(SecondCopyTest, SpeaksTheAppliedLanguage) { StartSecondCopy(3, "Das Programm läuft bereits."); }

// Two copies on one registry store whose runtime folders differ, or the second without one: the second
// refuses as any second copy does, and a start after the first copy ended runs.
TEST_F(SecondCopyTest, ACopyWithAnotherRuntimeFolderOnTheSameStoreRefuses) {
    for (const bool secondHasRuntimeFolder : {true, false}) {
        SCOPED_TRACE(secondHasRuntimeFolder ? "another runtime folder" : "no runtime folder");
        std::filesystem::create_directories(folder / "runtime-first");
        std::filesystem::create_directories(folder / "tmp");
        int held[2];
        int ended[2];
        ASSERT_EQ(pipe(held), 0);
        ASSERT_EQ(pipe(ended), 0);
        const pid_t first = fork();
        ASSERT_GE(first, 0);
        if (first == 0) {
            // The first copy: its own runtime folder, the same store; it runs until the test closes the pipe.
            close(held[0]);
            close(ended[1]);
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((folder / "runtime-first").string()));
            const char taken = TakeProgramLock() ? 1 : 0;
            if (write(held[1], &taken, 1) != 1) _exit(2);
            char end = 0;
            if (read(ended[0], &end, 1) < 0) _exit(3);
            _exit(0);
        }
        close(held[1]);
        close(ended[0]);
        char taken = 0;
        ASSERT_EQ(read(held[0], &taken, 1), 1);
        close(held[0]);
        ASSERT_EQ(taken, 1);

        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString((folder / "tmp").string()));
        if (!secondHasRuntimeFolder) qunsetenv("XDG_RUNTIME_DIR");
        Start();
        EXPECT_TRUE(ProgramEnded());
        EXPECT_EQ(messages.shown.size(), 1u);
        if (!messages.shown.empty()) {
            EXPECT_EQ(messages.shown[0].text, "The program is already running.");
        }
        EXPECT_EQ(Forms::Loaded<TavorinMainForm>(), nullptr);

        close(ended[1]);
        int status = 0;
        ASSERT_EQ(waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        RestartProgram();
        messages.shown.clear();
        Start();
        EXPECT_FALSE(ProgramEnded());

        qputenv("XDG_RUNTIME_DIR", runtime);
        if (temporary.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", temporary);
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, TheLockOfACopyThatNoLongerRunsIsTakenOver) {
    // A lock file naming a process that is gone, as a crashed copy leaves it.
    std::ofstream(ProgramLockPath()) << "999999\ndunel\n" << QSysInfo::machineHostName().toStdString() << "\n";
    Start();
    EXPECT_FALSE(ProgramEnded());
    EXPECT_TRUE(messages.shown.empty());
}

// A copy that runs for days leaves a lock older than any time-out: a second copy must still stop.
TEST_F(StartupTest, TheLockOfARunningCopyStopsASecondCopyHoweverOldItIs) {
    // The lock as a running copy writes it (this process, under this program's name), without the
    // file lock of a lock object held in this same process.
    const QString path = QString::fromStdString(ProgramLockPath());
    QByteArray written;
    {
        QLockFile running(path);
        ASSERT_TRUE(running.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        written = file.readAll();
    }
    std::ofstream(ProgramLockPath(), std::ios::binary) << written.toStdString();
    std::filesystem::last_write_time(ProgramLockPath(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 40));
    Start();
    EXPECT_TRUE(ProgramEnded());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The program is already running.");
    EXPECT_TRUE(std::filesystem::exists(ProgramLockPath()));  // the running copy's lock stays
}

class AthanFilesTest : public ProgramTest {};

TEST_F(AthanFilesTest, MissingRecordingsAreFilledFromTheFirstAlternativeAndCommandsFollow) {
    Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    const struct {
        std::vector<std::string> present;  // files of Athan/, each holding its own name
        bool enabled;
        std::string athan;  // what athan.mp3 holds afterwards ("" when missing; "-" not checked)
        std::string fajr;
    } cases[] = {
        {{}, false, "", ""},
        {{"athan.mp3"}, false, "athan.mp3", ""},
        {{"athan1.mp3", "fagr_athan1.mp3"}, true, "athan1.mp3", "fagr_athan1.mp3"},
        {{"athan.mp3", "athan1.mp3", "fagr_athan.mp3", "fagr_athan1.mp3"}, true, "athan.mp3", "fagr_athan.mp3"},
        {{"athan1.mp3", "fagr_athan.mp3"}, true, "athan1.mp3", "fagr_athan.mp3"},
        {{"ATHAN.MP3", "Fagr_Athan.mp3"}, true, "-", "-"},  // found whatever their letter case
    };
    const auto read = [&](const char* name) -> std::string {
        std::ifstream in(ProgramFile(std::string("Athan/") + name));
        std::string text;
        std::getline(in, text);
        return text;
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(ProgramFile("Athan"));
        std::filesystem::create_directories(ProgramFile("Athan"));
        for (const std::string& name : c.present) std::ofstream(ProgramFile("Athan/" + name)) << name;
        CheckAthanFiles();
        const std::string label = c.present.empty() ? "none" : c.present[0];
        EXPECT_EQ(settings.mnuAthan->isEnabled(), c.enabled) << label;
        EXPECT_EQ(settings.mainMnuAthan->isEnabled(), c.enabled) << label;
        EXPECT_EQ(settings.optAthanType[3]->isEnabled(), c.enabled) << label;
        if (c.athan != "-") {
            EXPECT_EQ(read("athan.mp3"), c.athan) << label;
        }
        if (c.fajr != "-") {
            EXPECT_EQ(read("fagr_athan.mp3"), c.fajr) << label;
        }
    }
}

// Every caption and tool tip of the main window and the message box is in every shipped language.
TEST(ShippedLanguageFiles, TranslateTheMainWindowAndTheMessageBoxWhole) {
    frmMain main;
    fMessage box;
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        const auto file = IniFile::Load(std::string(DUNEL_PROGRAM_DIR "/Lang/") + language + ".ini");
        ASSERT_TRUE(file) << language;
        for (QWidget* window : std::initializer_list<QWidget*>{&main, &box}) {
            const QString section = window->objectName();
            EXPECT_TRUE(file->Value(section, section)) << language << " " << section.toStdString();
            for (QObject* control : FormControls(window)) {
                if (IsUntranslatedControl(control) || KindOf(control) == ControlKind::Picture ||
                    KindOf(control) == ControlKind::Other || KindOf(control) == ControlKind::Timer)
                    continue;
                const QString name = control->objectName();
                if (name == "lblmessage1" || name == "lblmessage2" || name == "lblDate" || name == "lblCurrTime" ||
                    name == "lblNextAthan" || name == "lblRemaining")
                    continue;  // texts the program computes
                const QString key = name + ControlIndexSuffix(control);
                const auto value = file->Value(section, key);
                EXPECT_TRUE(value && !value->isEmpty()) << language << " [" << section.toStdString() << "] " << key.toStdString();
                if (HasToolTip(control)) {
                    EXPECT_TRUE(file->Value(section, name + "TTIP" + ControlIndexSuffix(control)))
                        << language << " " << name.toStdString() << " tool tip";
                }
            }
        }
    }
}

}  // namespace
}  // namespace dunel
