#include "app/timetable_export.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/first_run.h"
#include "app/message_box.h"
#include "app/program_text.h"
#include "app/recalculation.h"
#include "app/stored_file_faults.h"
#include "app/today_display.h"
#include "data/coordinate_text.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/place_database.h"
#include "data/window_helpers.h"
#include "engine/engine_state.h"
#include "platform/atomic_file.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

constexpr int kRowWidth = 78;
constexpr int kTimeWidth = 11;
const QString kCrLf = QStringLiteral("\r\n");
const QChar kFormFeed(u'\f');

QString Text(int id) { return ProgramQText(id, dataState().AppliedSettings.Language); }

QString Dashes(int count) { return QString(count, u'-') + kCrLf; }

// The place, its coordinates and zone, the Qibla and the two heading lines of prayer names.
QString HeaderBlock() {
    const DataState& data = dataState();
    const SettingsRecord& applied = data.AppliedSettings;
    const AppState& app = appState();
    QString header;
    header += Text(25) + QStringLiteral(": ") + QString::fromStdString(data.AppliedPlaceName) + kCrLf;
    header += QString::fromStdString(FormatLatitudeText(HundredthsToDeg(data.AppliedPlace.City.Latitude100),
                                                        applied.Language)) + kCrLf;
    header += QString::fromStdString(FormatLongitudeText(HundredthsToDeg(data.AppliedPlace.City.Longitude100),
                                                         applied.Language)) + kCrLf;
    header += Text(49) + QStringLiteral(": ") + Text(67) + u' ' + FormatSignedHundredths(applied.TimeZone) + kCrLf;
    header += QString::fromStdString(engineState().QiblaText) + QStringLiteral(" (") +
              Text(applied.QiblaMethod == 2 ? 76 : 77) + u' ' + Text(75) + QStringLiteral(") ") + kCrLf;
    header += Dashes(kRowWidth);
    QString names(6, u' ');
    for (const std::string& name : app.PrayerNames)
        names += u' ' + CenterPadText(QString::fromStdString(name), kTimeWidth);
    header += names + kCrLf;
    QString latin = CenterPadText(Text(37), 6);
    for (const std::string& name : app.PrayerNamesLatin)
        latin += u' ' + CenterPadText(QString::fromStdString(name), kTimeWidth);
    header += latin + kCrLf;
    header += Dashes(kRowWidth);
    return header;
}

QString MonthTitle(const QDate& firstDay) {
    const QString title = Text(36) + u' ' + FormatDate(firstDay, DateFormat::MonthNameYear) + u'.';
    return Dashes(kRowWidth) + CenterPadText(title, kRowWidth) + kCrLf + kCrLf;
}

QString DayRow(QChar mark, const QDate& date, const double (&times)[kEventsPerDay]) {
    QString row = mark + CenterPadText(FormatWhole(date.day()), 5);
    for (double hours : times)
        row += u' ' + CenterPadText(PrayerTimeText(hours), kTimeWidth);
    return row + kCrLf;
}

// The export's output: the pages go to a temporary file that only replaces the target at the end. The
// target's folder is any the user chose, so a note tells the next start where that temporary lies.
class ExportFile {
public:
    explicit ExportFile(const std::string& path) : path_(path) {}

    bool Open() {
        std::string error;
        if (file_.Open(path_, error, TemporaryNotesFolder())) return true;
        error_ = QString::fromStdString(error);
        return false;
    }
    void Write(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        file_.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    bool Commit() {
        std::string error;
        if (file_.Commit(error)) return true;
        error_ = QString::fromStdString(error);
        return false;
    }
    // Drops what was written: the temporary file goes, the target stays as it was.
    void Discard() { file_.Discard(); }
    bool Failed() const { return file_.Failed(); }
    QString Error() const { return error_; }

private:
    std::string path_;
    AtomicFileWriter file_;
    QString error_;
};

// Whether the name the user chose can take the timetable: a new name, a regular file, or a link that
// leads to one (the save writes that file and keeps the link). Not a folder, a device, a pipe, nor a
// link that leads nowhere.
bool NamesAFileOrNothing(const QString& chosen) {
    namespace fs = std::filesystem;
    const fs::path path(chosen.toStdString());
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // A name that cannot be looked at is left to the write, which says why it fails.
    if (ec || status.type() == fs::file_type::not_found) return true;
    const fs::file_status followed = fs::status(path, ec);
    if (ec && followed.type() != fs::file_type::not_found) return true;  // a loop, a folder not to be searched
    return fs::is_regular_file(followed);
}

void ShowWriteError(const QString& path, const QString& reason) {
    // The reason comes from the system, in its words: the common ones are said in the program's language.
    const QString text =
        GetLangString(QStringLiteral("Export"), QStringLiteral("WriteFailed"),
                      QStringLiteral("The timetable could not be saved to this file:")) +
        kCrLf + QDir::toNativeSeparators(path) + kCrLf +
        WriteFailureReason(reason.toStdString(), dataState().AppliedSettings.Language);
    ShowMessage(text.toStdString(), MessageIcon::Exclamation);
}

// Ends a month page: progress, the closing line, the month's daylight-saving footnote, then the page.
void sub0529(QChar& marker, int month, QString& page, ExportFile& file) {
    DrawProgress(month * 100.0 / 12.0);
    page += Dashes(kRowWidth + 1);
    if (marker != u' ') {
        page += QStringLiteral("* ") + Text(35) + QStringLiteral(" : ") + Text(marker == u'B' ? 32 : 33) + u' ' +
                Text(34) + u'.' + kCrLf;
        marker = u' ';
    }
    file.Write(page + kCrLf);
}

}  // namespace

QString WriteFailureReason(const std::string& error, int16_t language) {
    static const struct {
        int error;
        int text;
    } kReasons[] = {{ENOSPC, 90}, {EDQUOT, 90}, {EROFS, 91}, {EACCES, 92}, {EPERM, 92}, {EISDIR, 93}};
    for (const auto& reason : kReasons) {
        const std::string system = std::strerror(reason.error);
        if (error.size() >= system.size() && error.compare(error.size() - system.size(), system.size(), system) == 0)
            return ProgramQText(reason.text, language);
    }
    return QString::fromStdString(error);
}

void ExportTimetable() {
    // Without a computed year (never set up, a failed year, a place that could not be read) the table holds
    // no times: a printed year of them would be wrong on every line.
    if (!HasGoodYearTable()) {
        ShowMessage(NoTimesLine().toStdString(), MessageIcon::Exclamation);
        return;
    }
    const QString path = ShowSaveAsDialog();
    if (!path.isEmpty()) ExportTimetableTo(path, kExportMinimumSeconds);
}

bool ExportTimetableTo(const QString& path, double minimumSeconds) {
    if (!NamesAFileOrNothing(path)) {
        ShowWriteError(path, GetLangString(QStringLiteral("Export"), QStringLiteral("NotAFile"),
                                           QStringLiteral("It is not a file: choose a file or a new name.")));
        return false;
    }
    QPointer<fMessage> box(&Forms::fMessage());
    box->lblmessage1->SetText(Text(26) + u' ' + Text(1));
    box->lblmessage2->SetText(QDir::toNativeSeparators(path));
    box->CmdCancel->setVisible(true);

    ExportFile file(path.toStdString());
    if (!file.Open()) {
        Forms::Unload<fMessage>();
        ShowWriteError(path, file.Error());
        return false;
    }
    box->Show();

    const QDateTime start = Clock().Now();
    const EngineState& engine = engineState();
    const SettingsRecord& applied = dataState().AppliedSettings;
    const QString header = HeaderBlock();
    // Closing the box from its frame is the user's cancel as well. A box gone ends the export too: the
    // month's end draws the progress, which would otherwise load a fresh hidden box.
    auto cancelled = [&box] { return BoxCancelled(box); };

    QString page;
    QChar marker = u' ';
    QDate date(engine.CalcYear, 1, 1);
    const int days = 365 + engine.LeapYear;
    for (int d = 1; d <= days; ++d) {
        if (date.day() == 1) {
            if (d > 1) {
                sub0529(marker, date.month() - 1, page, file);
                page = kFormFeed;
            }
            page += MonthTitle(date) + header;
        }
        QChar mark = u' ';
        if (applied.DstOn == 1) {
            if (d == applied.DstBeginDay) marker = u'B';
            else if (d == applied.DstEndDay) marker = u'F';
            if (d == applied.DstBeginDay || d == applied.DstEndDay) mark = u'*';
        }
        page += DayRow(mark, date, engine.YearTimes[d - 1]);
        if (date.day() % 5 == 0 && date.day() <= 25) page += kCrLf;
        if (cancelled() || file.Failed()) break;
        QCoreApplication::processEvents();
        if (cancelled()) break;
        date = date.addDays(1);
    }
    if (!cancelled()) sub0529(marker, 12, page, file);
    if (!box.isNull()) box->CmdCancel->setVisible(false);

    if (cancelled()) {
        file.Discard();
        if (!box.isNull()) Forms::Unload<fMessage>();
        return false;
    }
    if (!file.Commit()) {
        Forms::Unload<fMessage>();
        ShowWriteError(path, file.Error());
        return false;
    }
    PauseFor(minimumSeconds / 86400.0 - start.msecsTo(Clock().Now()) / 86400000.0);
    Forms::Unload<fMessage>();
    return true;
}

}  // namespace dunel
