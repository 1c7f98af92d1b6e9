// The year timetable export: page layout, daylight-saving marks, cancel and write failures.
#include <QFile>
#include <cerrno>
#include <cstring>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/program_text.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/timetable_export.h"
#include "data/language_pack.h"
#include "platform/file_dialog.h"
#include "platform/formats.h"
#include "tests/support/child_disks.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::CairoWithDaylightSaving;
using testing::ProgramTest;

// One month page cut into its parts.
struct Page {
    QStringList before;    // the lines up to the second dashed line of the header block
    QStringList body;      // day rows and the empty lines between them
    QStringList after;     // from the 79-dash line on
};

// Starts the program in a chosen year with given settings and answers the save dialog through
// dialogs, so each test drives the export through the menu or through ExportTimetableTo.
class ExportTest : public ProgramTest {
protected:
    // Set in the constructor, which gtest runs before the base fixture's SetUp.
    ExportTest() { skipFolders = {"skin"}; }

    // The fake clock is set before the settings are prepared and the program starts, so the
    // start-up takes this year as the present one and computes its table.
    frmMain& StartIn(int year, const SettingsRecord& settings) {
        clock.Set(QDateTime(QDate(year, 3, 10), QTime(12, 0)));
        PrepareSetUpProgram(settings);
        return Start();
    }

    // Tests put this path into dialogs.answer so the save dialog returns it.
    QString Target() const { return QString::fromStdString((folder / "times.txt").string()); }

    // Gives an empty array when the file cannot be opened and records no failure; the child
    // process of the disk test uses it to report what was kept.
    static QByteArray ExportedBytesOf(const std::filesystem::path& path) {
        QFile file(QString::fromStdString(path.string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Unlike ExportedBytesOf, a file that cannot be opened fails the test, and the empty result
    // then fails the comparisons after it.
    QByteArray ExportedBytes() const {
        QFile file(Target());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The pages of the exported file (form feeds between them), each split into its parts.
    std::vector<Page> Pages() const {
        // The export is read as UTF-8, so the Arabic header is counted in characters, not bytes.
        const QString text = QString::fromUtf8(ExportedBytes());
        std::vector<Page> pages;
        // Eleven form feeds give twelve chunks; a form feed at the very end would add an empty
        // thirteenth page.
        for (const QString& chunk : text.split(u'\f')) {
            Page page;
            int dashes = 0;
            // Lines end in CRLF, so a trailing CRLF leaves one empty last line, which goes into
            // the current part like any other.
            for (const QString& line : chunk.split(QStringLiteral("\r\n"))) {
                // The 79-dash line switches every following line into after, even though it is not
                // a 78-dash line.
                if (line == QString(79, u'-')) dashes = 10;
                if (dashes == 10) page.after << line;
                else if (dashes >= 3) page.body << line;
                else page.before << line;
                // Counted after the line is filed, so each 78-dash line stays in the part that was
                // open before it.
                if (line == QString(78, u'-')) ++dashes;
            }
            pages.push_back(page);
        }
        return pages;
    }

    // Drops the empty spacer lines, so what remains is one line per day.
    static QStringList Rows(const Page& page) {
        QStringList rows;
        for (const QString& line : page.body)
            if (!line.isEmpty()) rows << line;
        return rows;
    }

    // An empty answer makes the save dialog act as cancelled; requests counts how often the dialog
    // was opened.
    ScriptedFileDialogs dialogs;
};

TEST_F(ExportTest, AYearOfPagesWithMarksFootnotesAndFormFeeds) {
    frmMain& main = StartIn(2026, CairoWithDaylightSaving());  // daylight saving from day 91 to day 300
    // The day marks and footnotes checked below depend on this applied setting.
    dataState().AppliedSettings.DstOn = 1;
    dialogs.answer = Target();
    // The fake clock sums the time the program waits, so the box's minimum time is measured
    // without real sleeping.
    const qint64 waitedBefore = clock.WaitedMs();
    main.mnuExport_Click();

    EXPECT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(clock.WaitedMs() - waitedBefore, 7000);  // the box stayed up seven seconds

    const QByteArray bytes = ExportedBytes();
    // The first page starts the file; form feeds only separate the pages, 11 of them for 12
    // months.
    EXPECT_FALSE(bytes.startsWith('\f'));
    EXPECT_EQ(bytes.count('\f'), 11);
    // Every line feed is part of a CRLF pair.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    const std::vector<Page> pages = Pages();
    ASSERT_EQ(pages.size(), 12u);
    const EngineState& engine = engineState();
    int dayOfYear = 0;
    for (int month = 1; month <= 12; ++month) {
        const Page& page = pages[month - 1];
        const QDate first(2026, month, 1);
        ASSERT_GE(page.before.size(), 3);
        EXPECT_EQ(page.before[0], QString(78, u'-'));
        EXPECT_EQ(page.before[1].size(), 78);
        // The title line holds text 36, the month and year, and a full stop, padded to 78
        // characters.
        EXPECT_TRUE(page.before[1].contains(ProgramQText(36, 1) + u' ' + FormatDate(first, DateFormat::MonthNameYear) + u'.'));
        EXPECT_TRUE(page.before[3].startsWith(ProgramQText(25, 1) + QStringLiteral(": ")));

        const QStringList rows = Rows(page);
        // One row per calendar day, for example 31 in January and 28 in February 2026.
        ASSERT_EQ(rows.size(), first.daysInMonth()) << month;
        // Empty lines follow days 5, 10, 15, 20 and 25 only.
        int row = 0;
        // row counts only day lines; in a 31-day month, row 30 has no empty line after it and row
        // 31 ends the body.
        for (int i = 0; i < page.body.size(); ++i) {
            if (page.body[i].isEmpty()) continue;
            ++row;
            const bool emptyNext = i + 1 < page.body.size() && page.body[i + 1].isEmpty();
            EXPECT_EQ(emptyNext, row % 5 == 0 && row <= 25) << month << "/" << row;
        }
        // dayOfYear runs on across the pages, so January 31 is day 31 and February 1 is day 32.
        for (int day = 1; day <= rows.size(); ++day) {
            ++dayOfYear;
            const QString& line = rows[day - 1];
            ASSERT_EQ(line.size(), 78);
            // In 2026, day 91 is 1 April (31 + 28 + 31 = 90 days before it) and day 300 is 27
            // October, which is why only April and October carry a footnote.
            EXPECT_EQ(line[0], dayOfYear == 91 || dayOfYear == 300 ? u'*' : u' ') << dayOfYear;
            EXPECT_EQ(line.mid(1, 5).trimmed(), QString::number(day));
            // The table holds hours; dividing by 24 gives the fraction of a day FormatTimeOfDay
            // takes, for example 11.9 hours is 0.4958.
            const QString fajr = FormatTimeOfDay(engine.YearTimes[dayOfYear - 1][kFajr] / 24.0, TimeFormat::MediumTime);
            const QString isha = FormatTimeOfDay(engine.YearTimes[dayOfYear - 1][kIsha] / 24.0, TimeFormat::MediumTime);
            // Columns: mark at 0, day number in 1 to 5, Fajr in 7 to 17 and Isha in 67 to 77, with
            // the other prayers between them.
            EXPECT_EQ(line.mid(7, 11).trimmed(), fajr);
            EXPECT_EQ(line.mid(67, 11).trimmed(), isha);
        }
        // The April and October footnotes differ only in text 32 against text 33; all other months
        // expect an empty line.
        const QString footnote = month == 4    ? QStringLiteral("* ") + ProgramQText(35, 1) + QStringLiteral(" : ") +
                                                  ProgramQText(32, 1) + u' ' + ProgramQText(34, 1) + u'.'
                                 : month == 10 ? QStringLiteral("* ") + ProgramQText(35, 1) + QStringLiteral(" : ") +
                                                     ProgramQText(33, 1) + u' ' + ProgramQText(34, 1) + u'.'
                                               : QString();
        // after[0] is the 79-dash line itself, so the footnote is the line after it.
        ASSERT_GE(page.after.size(), 2);
        EXPECT_EQ(page.after[1], footnote) << month;
    }
    EXPECT_EQ(dayOfYear, 365);
}

TEST_F(ExportTest, ALeapYearWithoutDaylightSavingHasNoMarksAndNoFootnote) {
    SettingsRecord settings = CairoWithDaylightSaving();
    settings.DstOn = 0;
    frmMain& main = StartIn(2028, settings);
    dialogs.answer = Target();
    main.mnuExport_Click();

    const std::vector<Page> pages = Pages();
    ASSERT_EQ(pages.size(), 12u);
    int days = 0;
    for (const Page& page : pages) {
        for (const QString& row : Rows(page)) {
            ++days;
            EXPECT_EQ(row[0], u' ');
        }
        // value(1) gives an empty string when after is shorter, so a page without a footnote line
        // passes as well.
        EXPECT_EQ(page.after.value(1), QString());
    }
    EXPECT_EQ(days, 366);
    // 2028 is a leap year, so February has 29 rows and the year 366.
    EXPECT_EQ(Rows(pages[1]).size(), 29);
}

TEST_F(ExportTest, HeaderBlockLinesUpInArabic) {
    SettingsRecord settings = CairoSettings();
    // Language 4 is the Arabic one, as ProgramQText(…, 4) shows below.
    settings.Language = 4;
    settings.QiblaMethod = 2;
    frmMain& main = StartIn(2026, settings);
    dialogs.answer = Target();
    main.mnuExport_Click();

    const Page first = Pages()[0];
    ASSERT_GE(first.before.size(), 12);
    EXPECT_EQ(first.before[1].size(), 78);  // the title, centred in characters
    EXPECT_TRUE(first.before[7].endsWith(ProgramQText(76, 4) + u' ' + ProgramQText(75, 4) + QStringLiteral(") ")));
    // The two name lines: 6 + 6 x 12 characters, the names centred in their columns.
    EXPECT_EQ(first.before[9].size(), 78);
    EXPECT_EQ(first.before[10].size(), 78);
    // The 6-character first column holds the start of text 37.
    EXPECT_EQ(first.before[10].left(6).trimmed(), ProgramQText(37, 4).left(6));
    // Each prayer column is 11 characters wide after one separating space, so a longer name is cut
    // to 11.
    EXPECT_TRUE(first.before[9].mid(7, 11).trimmed() == QString::fromStdString(appState().PrayerNames[0]).left(11));
    for (const QString& row : Rows(first)) EXPECT_EQ(row.size(), 78);
}

TEST_F(ExportTest, CancelDeletesTheNewFileAndKeepsTheOldOne) {
    frmMain& main = StartIn(2026, CairoSettings());
    { std::ofstream(Target().toStdString()) << "last year's timetable"; }
    dialogs.answer = Target();
    // Posted before the export starts, this runs once the export's box is waiting and presses its
    // Cancel button.
    QTimer::singleShot(0, [] { Forms::fMessage().CmdCancel->click(); });
    const qint64 waitedBefore = clock.WaitedMs();
    main.mnuExport_Click();

    EXPECT_EQ(ExportedBytes(), "last year's timetable");
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_EQ(clock.WaitedMs(), waitedBefore);  // no minimum wait after a cancel
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "")) ++files;
    EXPECT_EQ(files, 4);  // config, runtime, Dunel and the old file: no temporary file left behind

    // Closing the box from its frame is a cancel as well.
    QTimer::singleShot(0, [] { Forms::fMessage().close(); });
    // Called directly, the cancelled export returns false.
    EXPECT_FALSE(ExportTimetableTo(Target(), kExportMinimumSeconds));
    EXPECT_EQ(ExportedBytes(), "last year's timetable");
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
}

TEST_F(ExportTest, WithoutAComputedYearNothingIsAskedOrWritten) {
    // A sound record whose year cannot be computed: at 60 degrees north 18-degree twilight lasts all summer.
    SettingsRecord settings = CairoSettings();
    // The two names are passed as they stand; the check below stops the test if no city id is
    // found.
    settings.CityId = testing::CityIdOf("Finland", "Helsinki");
    ASSERT_NE(settings.CityId, 0);
    settings.FajrAngle = 18;
    frmMain& main = StartIn(2026, settings);
    // The start-up already reported the failed year; clearing it leaves only the export's own
    // message to count.
    messages.shown.clear();
    dialogs.answer = Target();
    main.mnuExport_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The export refuses before the dialog is opened, so no file appears.
    EXPECT_EQ(messages.shown[0].text, "Choose your city in Settings");
    EXPECT_FALSE(std::filesystem::exists(folder / "times.txt"));
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
}

TEST_F(ExportTest, CancelledDialogAndUnwritableTargets) {
    frmMain& main = StartIn(2026, CairoSettings());
    // An empty answer is a cancelled dialog: no box and no message.
    dialogs.answer.clear();
    main.mnuExport_Click();
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());

    std::filesystem::create_directories(folder / "locked");
    // Read and execute only, so no file can be created inside.
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root ignores these permission bits, so the locked target is skipped when running as root.
    const bool root = ::geteuid() == 0;
    // A target in a missing folder, one in the read-only folder, and an existing directory.
    const std::string targets[] = {(folder / "missing/times.txt").string(), (folder / "locked/times.txt").string(),
                                   (folder / "Dunel").string()};
    for (const std::string& target : targets) {
        if (root && target.find("locked") != std::string::npos) continue;
        messages.shown.clear();
        dialogs.answer = QString::fromStdString(target);
        main.mnuExport_Click();
        ASSERT_EQ(messages.shown.size(), 1u) << target;
        EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr) << target;
    }
    // The directory named as target is still a directory after the failed export.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Dunel"));
    // Write permission is restored so the test folder can be removed afterwards.
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
}

TEST_F(ExportTest, OnlyARegularFileOrANewNameIsWritten) {
    namespace fs = std::filesystem;
    frmMain& main = StartIn(2026, CairoSettings());
    const fs::path targets = folder / "targets";
    fs::create_directories(targets / "folder");
    // A named pipe, opened would block or feed nothing to a file.
    ASSERT_EQ(::mkfifo((targets / "pipe").c_str(), 0600), 0);
    // A link whose target does not exist; writing through it would create a new file, which the
    // export refuses.
    fs::create_symlink(targets / "missing.txt", targets / "link to nothing");
    fs::create_symlink(targets / "pipe", targets / "link to the pipe");
    std::vector<fs::path> refused = {targets / "folder", targets / "pipe", targets / "link to nothing",
                                     targets / "link to the pipe"};
    // A device node can only be made by root (the export is refused before it is opened).
    if (::mknod((targets / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) refused.push_back(targets / "device");
    std::map<fs::path, fs::file_type> types;
    // symlink_status does not follow links, so each entry's own type is recorded and compared
    // after the export.
    for (const fs::path& target : refused) types[target] = fs::symlink_status(target).type();

    for (const fs::path& target : refused) {
        SCOPED_TRACE(target.filename().string());
        messages.shown.clear();
        dialogs.answer = QString::fromStdString(target.string());
        main.mnuExport_Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos);
        EXPECT_NE(messages.shown[0].text.find("It is not a file"), std::string::npos);
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
        EXPECT_EQ(fs::symlink_status(target).type(), types[target]);
    }
    // Nothing was written beside them either.
    std::set<fs::path> left;
    // Only the refused entries remain, so no temporary file was left beside them.
    for (const auto& entry : fs::recursive_directory_iterator(targets)) left.insert(entry.path());
    EXPECT_EQ(left, std::set<fs::path>(refused.begin(), refused.end()));

    // A link to a file: the file it leads to gets the timetable, and the link stays.
    { std::ofstream(targets / "last year.txt") << "last year's timetable"; }
    // A link to an existing regular file is accepted.
    fs::create_symlink(targets / "last year.txt", targets / "times.txt");
    messages.shown.clear();
    dialogs.answer = QString::fromStdString((targets / "times.txt").string());
    main.mnuExport_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(fs::is_symlink(targets / "times.txt"));
    // More than 30,000 bytes shows the year's timetable went through the link into the file it
    // leads to.
    EXPECT_GT(fs::file_size(targets / "last year.txt"), 30'000u);
}

// A disk that fills up, a read-only disk, a forbidden folder, a folder where the file was: the message
// gives the reason in the program's language, and the file of the same name keeps its old content, with
// nothing left beside it.
TEST_F(ExportTest, AFailedWriteSaysWhyInTheProgramsLanguageAndKeepsTheOldFile) {
    namespace fs = std::filesystem;
    enum class Fault { Full, ReadOnly, Forbidden, Folder };
    const struct {
        Fault fault;
        int error;
        // The number of the program text the message must contain for this error.
        int reasonText;
    } cases[] = {
        {Fault::Full, ENOSPC, 90},
        {Fault::ReadOnly, EROFS, 91},
        {Fault::Forbidden, EACCES, 92},
        {Fault::Folder, EISDIR, 93},
    };
    const struct {
        int16_t number;
        const char* file;
        const char* saveFailed;  // the start of the language file's message
    } languages[] = {{1, "English", "could not be saved"},
                     {3, "German", "konnte nicht in dieser Datei gespeichert werden"},
                     {4, "Arabic", "تعذر حفظ جدول المواقيت"}};
    // Each language gets a fresh fixture, with the language set in the registry before the start.
    for (const auto& language : languages) {
        SettingsRecord settings = CairoSettings();
        settings.Language = language.number;
        TearDown();
        SetUp();
        SetRegistry("Language", language.file);
        StartIn(2026, settings);
        const fs::path disk = folder / "disk";
        fs::create_directories(disk);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language.file) + ": " + std::strerror(c.error));
            // The lambda runs in a child process whose text comes back to the test; exiting with 2
            // when a setup step fails leaves no value, which the assertion below reports as no
            // mountable disk.
            const std::optional<std::string> shown = testing::TextFromChild([&]() -> std::string {
                // 64 kB holding last year's timetable and 48 kB of other files: the year's 38 kB do not fit.
                if (!testing::OwnMounts() || !testing::MountSmallDisk(disk.string(), 64)) ::_exit(2);
                { std::ofstream(disk / "times.txt") << "last year's timetable"; }
                { std::ofstream(disk / "other") << std::string(48 * 1024, 'x'); }
                // The full-disk case needs no extra step: the 64 kB disk already holds the old
                // file and 48 kB of other data.
                if (c.fault == Fault::ReadOnly && !testing::MakeDiskReadOnly(disk.string())) ::_exit(2);
                if ((c.fault == Fault::Forbidden || c.fault == Fault::Folder) && !testing::FailOpensForWriting(c.error))
                    ::_exit(2);
                messages.shown.clear();
                // A minimum of 0 seconds lets the export finish without a timed wait.
                ExportTimetableTo(QString::fromStdString((disk / "times.txt").string()), 0);
                std::string report;
                for (const auto& message : messages.shown) report += message.text + "\n";
                // The child's messages and files are gone once it exits, so the report carries
                // them as text: messages, kept content, then the file names.
                report += "kept: " + ExportedBytesOf(disk / "times.txt").toStdString() + "\nfiles:";
                for (const auto& entry : fs::directory_iterator(disk)) report += " " + entry.path().filename().string();
                return report;
            });
            ASSERT_TRUE(shown.has_value()) << "no disk of the test's own could be mounted";
            EXPECT_NE(shown->find(language.saveFailed), std::string::npos) << *shown;
            EXPECT_NE(shown->find(ProgramText(c.reasonText, language.number)), std::string::npos) << *shown;
            // The system's own error text must not appear, only the program's translated reason.
            EXPECT_EQ(shown->find(std::strerror(c.error)), std::string::npos) << *shown;
            EXPECT_NE(shown->find("kept: last year's timetable\n"), std::string::npos) << *shown;
            const std::size_t files = shown->find("files:");
            ASSERT_NE(files, std::string::npos);
            // Skips the 6 characters of "files:" and reads the names after it.
            QStringList names = QString::fromStdString(shown->substr(files + 6)).split(u' ', Qt::SkipEmptyParts);
            names.sort();
            // Only the two files made before the export remain, so nothing was left beside them.
            EXPECT_EQ(names, (QStringList{"other", "times.txt"}));
        }
    }
}

// Errors the program has no words for are shown as the system gives them.
TEST_F(ExportTest, AnUncommonWriteErrorKeepsTheSystemsText) {
    // An EIO text has no program wording, so language 3 gets it back unchanged.
    const std::string error = std::string("cannot create a temporary file beside /x/times.txt: ") + std::strerror(EIO);
    EXPECT_EQ(WriteFailureReason(error, 3).toStdString(), error);
    // A text ending in the ENOSPC wording becomes program text 90 in language 4.
    EXPECT_EQ(WriteFailureReason(std::string("/x: ") + std::strerror(ENOSPC), 4).toStdString(), ProgramText(90, 4));
}

}  // namespace
}  // namespace dunel
