/*
 * Feeds the main window's movie face its texts and turns the face's commands into actions. Every
 * scene variable goes through SetMovieVariable, which keeps the last value sent in movieValues_
 * and skips any send that would repeat it. SetFlashVariables refreshes the next-prayer line, the
 * countdown and the all-times text on each call, but redoes the dates and the compass needle only
 * when its day key changes. SetMenuBar sets the four menu captions, and Flash_FSCommand maps the
 * command strings to window, menu and settings actions.
 */
#include "app/movie_face.h"

#include <QLabel>
#include <QWidget>
#include <bit>

#include "app/desktop_actions.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/movie_control.h"
#include "platform/toolkit_calendar.h"

namespace dunel {

namespace {
constexpr int kTextBuffer = 256;  // the language-file texts of the face are read into 255 characters
constexpr const char* kDayKeyName = "\x01" "day";  // a shown value's name no scene variable can have
}  // namespace

QString EnglishMonthName(int month) {
    static const char* const names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1..12, such as 0 or 13, gives an empty string and never reads past the
    // table.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

void DragMainWindow(QWidget* window) {
    // Any widget still holding the mouse grab lets it go first, so the grab does not stay with it
    // while the desktop moves the window.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    Desktop().StartWindowMove(window);
}

void OpenDateTimeSettings() {
    // The message appears only when the desktop reports that it has no such settings; its text
    // comes from the language file, with the English text as the fallback.
    if (!Desktop().OpenDateTimeSettings())
        ShowMessage(GetLangString(QStringLiteral("other"), QStringLiteral("NoDateTime"),
                                  QStringLiteral("No date and time settings were found on this desktop. Set the clock "
                                                 "with your system's own tools."))
                        .toStdString(),
                    MessageIcon::Information);
}

void frmMain::SetMovieVariable(const QString& name, const QString& value) {
    // Without a loaded scene nothing is sent or recorded, so a later call sends the value once the
    // scene exists.
    if (!Flash->Root()) return;
    const auto shown = movieValues_.constFind(name);
    // An unchanged value, such as the prayer list between two seconds, costs no call into the
    // movie.
    if (shown != movieValues_.constEnd() && *shown == value) return;
    movieValues_.insert(name, value);
    Flash->SetVariable(name, value);
}

void frmMain::SetFlashVariables() {
    const DataState& data = dataState();
    sINIPathFile = LanguageFilePath(data.AppFolder, data.LanguageName);

    // Without times the face shows the display's one line, with no caption and no countdown in front.
    const bool times = HasGoodYearTable();
    SetMovieVariable(QStringLiteral("_root.sNextPrayer"),
                     times ? Label1->text() + u' ' + lblNextAthan->text() : lblNextAthan->text());
    SetMovieVariable(QStringLiteral("_root.sNextRemaining"), times ? Label3->text() + u' ' + lblRemaining->text() : QString());
    QString allPrayers;
    // With no times the loop does not run and the line is sent empty; otherwise each of the six
    // prayers adds " name:time".
    for (int i = 0; i < 6 && times; ++i) allPrayers += u' ' + lblDunelNameArabic[i]->text() + u':' + lblTime[i]->text();
    SetMovieVariable(QStringLiteral("_root.allPrayerTime.allPrayerTimeText.sAllPrayers"), allPrayers);

    // The dates and the needle change with the day, the language and the place, not with the second:
    // they are worked out again only when one of those changed (or the face was loaded afresh, which
    // empties the shown values).
    if (!Flash->Root()) return;
    const QDate today = Clock().Today();
    const bool applied = HasAppliedSettings();
    // The key joins the date, the language file path and, once settings are applied, the bearing's
    // exact bits: bit_cast makes even the smallest change of bearing change the key, with no
    // rounding through text.
    const QString dayKey = today.toString(Qt::ISODate) + u'|' + QString::fromStdString(sINIPathFile) + u'|' +
                           (applied ? QString::number(std::bit_cast<quint64>(engineState().QiblaBearingDegrees)) : QString());
    const auto shownDay = movieValues_.constFind(QString::fromLatin1(kDayKeyName));
    // The same key means the dates and needle already shown are current.
    if (shownDay != movieValues_.constEnd() && *shownDay == dayKey) return;
    // Not a scene variable: it only records for which day the texts below were set.
    movieValues_.insert(QString::fromLatin1(kDayKeyName), dayKey);

    CalendarSettingGuard restoreCalendar;
    // TodayParts reads today in whichever calendar is set, so the setting is switched before each
    // read.
    SetCalendarSetting(kHijriCalendar);
    const DateParts hijri = TodayParts();
    SetMovieVariable(QStringLiteral("_root.iArabicDay"), QString::number(hijri.day));
    SetMovieVariable(QStringLiteral("_root.ArabicMonth"),
                     languageTexts_.Value(sINIPathFile, u"other", QString::number(hijri.month), QString(), kTextBuffer));
    SetMovieVariable(QStringLiteral("_root.iArabicYear"), QString::number(hijri.year));
    // Before a place is chosen there is no direction to show: no needle rather than one pointing north.
    SetMovieVariable(QStringLiteral("_root.icompassAngle"),
                     applied ? NumberText(engineState().QiblaBearingDegrees) : QString());

    SetCalendarSetting(kGregorianCalendar);
    const DateParts gregorian = TodayParts();
    // The weekday comes from FormatDate, while the month name is always English.
    SetMovieVariable(QStringLiteral("_root.myDay"), FormatDate(today, DateFormat::WeekdayName));
    SetMovieVariable(QStringLiteral("_root.myMonth"), EnglishMonthName(gregorian.month));
    SetMovieVariable(QStringLiteral("_root.myYear"), QString::number(gregorian.year));
    SetMovieVariable(QStringLiteral("_root.myNumber"), QString::number(gregorian.day));
}

void frmMain::SetMenuBar(const std::string& languageFile) {
    const struct {
        const char* key;
        const char* variable;
    } captions[] = {{"mnuAthan", "_root.azan"}, {"mnuSettings", "_root.settings"},
                    {"mnuTools", "_root.tools"}, {"mnuHelp", "_root.help"}};
    // A caption missing from the language file is read as empty and is sent as such.
    for (const auto& c : captions)
        SetMovieVariable(QString::fromLatin1(c.variable),
                         ReadIniString(languageFile, u"frmMain", QString::fromLatin1(c.key), QString(), kTextBuffer));
}

void frmMain::Flash_FSCommand(const QString& command, const QString&) {
    // Unknown commands are ignored. IDC_FS_Clock and IDC_FS_Day do the same thing, and each menu
    // pops up at its fixed position on the face.
    if (command == QLatin1String("IDC_FS_drag")) DragMainWindow(this);
    else if (command == QLatin1String("IDC_FS_Qibla")) mnuQibla_Click();
    else if (command == QLatin1String("IDC_FS_Clock") || command == QLatin1String("IDC_FS_Day")) OpenDateTimeSettings();
    else if (command == QLatin1String("IDC_FS_azan")) PopupMenuAt(mnuAthan, kAthanMenuLeft, kMenuTop);
    else if (command == QLatin1String("IDC_FS_settings")) PopupMenuAt(mnuSettings, kSettingsMenuLeft, kMenuTop);
    else if (command == QLatin1String("IDC_FS_tools")) PopupMenuAt(mnuTools, kToolsMenuLeft, kMenuTop);
    else if (command == QLatin1String("IDC_FS_help")) PopupMenuAt(mnuHelp, kHelpMenuLeft, kMenuTop);
    else if (command == QLatin1String("IDC_FS_close")) close();
    else if (command == QLatin1String("IDC_FS_minimize")) showMinimized();
    else if (command == QLatin1String("IDC_FS_allTimes")) mnuPrayerTimes_Click();
}

}  // namespace dunel
