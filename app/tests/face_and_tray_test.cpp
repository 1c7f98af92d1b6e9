// The face's buttons and what each command does, the tray icon's tip and menu, closing and Exit.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>
#include <optional>
#include <set>

#include "app/maker_addresses.h"
#include "app/tests/program_fixture.h"
#include "app/tray_icon.h"
#include "data/help.h"
#include "data/language_pack.h"
#include "data/connection_status.h"
#include "platform/connection_state.h"
#include "engine/angles.h"
#include "platform/ini_file.h"
#include "platform/movie_control.h"

namespace dunel {
namespace {

using testing::ProgramTest;

// FaceTest adds one helper to the shared program fixture: a program started through the set-up
// path that has taken one tick, so the face's texts are filled before a test reads them.
class FaceTest : public ProgramTest {
protected:
    frmMain& StartSetUp() {
        // Preparation has to come before Start. The single tick at 12:00:01 on 10 March 2026
        // writes the day texts that later tests read back as "10" and "March".
        PrepareSetUpProgram();
        frmMain& main = Start();
        TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
        return main;
    }
};

// Without a date-and-time tool on the desktop, the clock's message reads in the chosen language (it read in
// English in all five).
TEST_F(FaceTest, TheClocksMessageWithoutADateAndTimeToolReadsInTheChosenLanguage) {
    // Each language's message goes into this set. Five distinct entries at the end show that no
    // two languages share a text, so a fallback to one language's wording fails here.
    std::set<std::string> texts;
    for (const char* language : {"English", "French", "German", "Arabic", "Spanish"}) {
        SCOPED_TRACE(language);
        frmMain& main = StartAfreshIn(language);
        // The tool is removed only after the start. Messages from the start are cleared next, so
        // exactly one message, the clock command's own, is counted.
        desktop.dateTimeToolInstalled = false;
        messages.shown.clear();
        main.Flash_FSCommand("IDC_FS_Clock", "");
        ASSERT_EQ(messages.shown.size(), 1u);
        // The expected text comes from the shipped file's [other] NoDateTime key rather than from
        // the test, so the test follows whatever wording the files carry.
        const auto file = IniFile::Load(std::string(DUNEL_PROGRAM_DIR "/Lang/") + language + ".ini");
        ASSERT_TRUE(file);
        const std::optional<QString> own = file->Value(QStringLiteral("other"), QStringLiteral("NoDateTime"));
        ASSERT_TRUE(own);
        EXPECT_EQ(messages.shown[0].text, own->toStdString());
        texts.insert(messages.shown[0].text);
    }
    EXPECT_EQ(texts.size(), 5u);
}

// Where the face's buttons are, in the window's own pixels (the face starts 89, 67 further up-left).
TEST_F(FaceTest, EveryButtonOfTheFaceSendsItsCommand) {
    frmMain& main = StartSetUp();
    ASSERT_NE(main.Flash->Root(), nullptr);
    // Cutting the window's own handler keeps a click from acting; close or minimize would
    // otherwise change the window in the middle of the loop. The signal itself still reaches the
    // spy.
    QObject::disconnect(main.Flash, &MovieControl::FSCommand, &main, nullptr);
    QSignalSpy sent(main.Flash, &MovieControl::FSCommand);
    const struct {
        QPoint at;
        const char* command;
    } buttons[] = {
        {{40, 117}, "IDC_FS_azan"},   {{100, 117}, "IDC_FS_settings"}, {{160, 117}, "IDC_FS_tools"},
        {{220, 117}, "IDC_FS_help"},  {{505, 51}, "IDC_FS_Clock"},     {{60, 50}, "IDC_FS_Day"},
        {{60, 165}, "IDC_FS_allTimes"}, {{394, 280}, "IDC_FS_Qibla"},  {{483, 19}, "IDC_FS_minimize"},
        {{515, 19}, "IDC_FS_close"},  {{5, 200}, "IDC_FS_drag"},       {{400, 50}, "IDC_FS_drag"},
    };
    for (const auto& b : buttons) {
        sent.clear();
        QTest::mouseClick(main.Flash->PlayerWindow(), Qt::LeftButton, {}, b.at - QPoint(frmMain::kFaceLeft, frmMain::kFaceTop));
        // Exactly one signal is expected per click, so a button whose area overlaps another one's
        // would send two and fail here.
        ASSERT_EQ(sent.size(), 1) << b.command;
        EXPECT_EQ(sent[0][0].toString(), b.command);
    }
}

TEST_F(FaceTest, EachCommandReachesItsAction) {
    frmMain& main = StartSetUp();
    // These calls skip the mouse and go straight to the command handler; the fixture's desktop,
    // opened and messages records show what each one did.
    main.Flash_FSCommand("IDC_FS_drag", "");
    EXPECT_EQ(desktop.windowMoves, 1);
    main.Flash_FSCommand("IDC_FS_Qibla", "");
    main.Flash_FSCommand("IDC_FS_allTimes", "");
    // Qibla and allTimes open their windows in call order, and each is recorded by name.
    EXPECT_EQ(opened, (std::vector<std::string>{"Qibla", "DayView"}));
    main.Flash_FSCommand("IDC_FS_Clock", "");
    main.Flash_FSCommand("IDC_FS_Day", "");
    // Clock and Day both ask the desktop for its date and time settings. While the tool is
    // installed, neither of them shows a message.
    EXPECT_EQ(desktop.dateTimeRequests, 2);
    EXPECT_TRUE(messages.shown.empty());
    desktop.dateTimeToolInstalled = false;
    main.Flash_FSCommand("IDC_FS_Day", "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("No date and time settings"), std::string::npos);

    // Each menu opens at window y 135, with x at 10, 70, 130 and 190. That is 60 pixels apart, the
    // same spacing as the face's buttons at 40, 100, 160 and 220.
    const struct {
        const char* command;
        QMenu* menu;
        int x;
    } menus[] = {{"IDC_FS_azan", main.mnuAthan, 10}, {"IDC_FS_settings", main.mnuSettings, 70},
                 {"IDC_FS_tools", main.mnuTools, 130}, {"IDC_FS_help", main.mnuHelp, 190}};
    for (const auto& m : menus) {
        main.Flash_FSCommand(m.command, "");
        EXPECT_TRUE(m.menu->isVisible()) << m.command;
        EXPECT_EQ(m.menu->pos(), main.mapToGlobal(QPoint(m.x, 135))) << m.command;
        m.menu->hide();
    }
    // Right to left each menu ends under its own button's right edge, not one button further.
    main.setLayoutDirection(Qt::RightToLeft);
    for (const auto& m : menus) {
        main.Flash_FSCommand(m.command, "");
        // geometry().right() is the last pixel inside the menu, so adding one gives its edge. For
        // the Athan menu, x 10 plus 58 puts that edge at 68.
        EXPECT_EQ(m.menu->geometry().right() + 1, main.mapToGlobal(QPoint(m.x + 58, 135)).x()) << m.command;
        m.menu->hide();
    }
    // Restoring the direction keeps the remaining steps of this test left to right.
    main.setLayoutDirection(Qt::LeftToRight);

    // Other commands, the same letters in another case included, do nothing.
    for (const char* other : {"idc_fs_close", "IDC_FS_Stop", "", "IDC_FS_close "}) main.Flash_FSCommand(other, "");
    // The window is still visible, so none of these commands was taken for close.
    EXPECT_TRUE(main.isVisible());

    main.Flash_FSCommand("IDC_FS_minimize", "");
    EXPECT_TRUE(main.isMinimized());
    main.Flash_FSCommand("IDC_FS_close", "");
    EXPECT_FALSE(main.isVisible());
    // Close hides the window but keeps the tray icon and leaves the program running; only Exit
    // ends it, as the last test shows.
    EXPECT_TRUE(main.traypic->isVisible());
    EXPECT_FALSE(ProgramEnded());
}

TEST_F(FaceTest, EveryMenuCommandReachesItsWindow) {
    frmMain& main = StartSetUp();
    std::vector<std::string> reached;
    AppHooks& hooks = appHooks();
    // note returns a recorder that holds reached by reference and name by value; the names are
    // string literals, so the pointers stay valid.
    const auto note = [&](const char* name) { return [&reached, name] { reached.push_back(name); }; };
    hooks.ExportTimetable = note("export");
    hooks.ShowAthanChoice = note("athan choice");
    hooks.ShowDayView = note("day view");
    hooks.ShowDateConverter = note("date converter");
    hooks.ShowQiblaCompass = note("qibla");
    hooks.ShowDistance = note("distance");
    hooks.ShowMoonPhases = note("moon");
    hooks.ShowAbout = note("about");
    hooks.CheckForUpdate = note("update");
    // Only a call owned by &main records "wizard", so a call with any other owner fails the
    // comparison below.
    hooks.ShowWizard = [&](QWidget* owner) { reached.push_back(owner == &main ? "wizard" : "wizard, no owner"); };
    const struct {
        QAction* item;
        const char* reaches;
    } commands[] = {
        {main.mnuExport, "export"},           {main.mnuAthanSettings, "athan choice"},
        {main.mnuPrayerTimes, "day view"},    {main.mnuWizard, "wizard"},
        {main.mnuDateConversion, "date converter"}, {main.mnuQibla, "qibla"},
        {main.mnuDistance, "distance"},       {main.mnuMoonPhases, "moon"},
        {main.mnuAbout, "about"},             {main.mnuUpdate, "update"},
        {main.mnuPopExport, "export"},
    };
    // Clearing before each trigger and comparing against a one-element vector catches an item that
    // reaches two hooks or none. mnuExport and mnuPopExport both have to reach export.
    for (const auto& c : commands) {
        reached.clear();
        c.item->trigger();
        EXPECT_EQ(reached, std::vector<std::string>{c.reaches}) << c.item->objectName().toStdString();
    }
    main.mnuThanNow->trigger();
    // mnuThanNow records a single notification of -1 in the fixture's notified list.
    EXPECT_EQ(notified, std::vector<int16_t>{-1});
    EXPECT_FALSE(main.mnuChangeCity->isEnabled());

    // After close, Loaded still returns the same object, so the settings form stays loaded and is
    // only hidden.
    TavorinMainForm& settings = Forms::TavorinMainForm();
    EXPECT_FALSE(settings.isVisible());
    main.mnumSettings->trigger();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_FALSE(settings.isMinimized());
    settings.close();  // closing only hides it
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(Forms::Loaded<TavorinMainForm>(), &settings);

    main.mnuHelpIndex->trigger();
    ASSERT_NE(HelpBrowser(), nullptr);
    // The help index opens the browser on index.html with the anchor context-9999.
    EXPECT_TRUE(HelpBrowser()->source().toString().endsWith("index.html#context-9999"));
}

// The help pages mark each menu path they name ("Settings > Prayer Times"); every one must be a
// command of the face's menus as the program builds them.
TEST_F(FaceTest, EveryMenuPathOfTheHelpPagesIsInTheMenus) {
    frmMain& main = StartSetUp();
    // Returns the first action whose text equals the caption exactly, or nullptr when none does.
    const auto itemOf = [](const QMenu* menu, const QString& caption) -> const QAction* {
        for (const QAction* item : menu->actions())
            if (item->text() == caption) return item;
        return nullptr;
    };
    const QDir help(QStringLiteral(DUNEL_PROGRAM_DIR "/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    // The pattern captures the text between <b class="menu"> and </b>. [^<]* stops at any tag, so
    // a path with markup inside it does not match and is not checked.
    const QRegularExpression marked(QStringLiteral(R"(<b class="menu">([^<]*)</b>)"));
    int paths = 0;
    for (const QString& page : pages) {
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : marked.globalMatch(html)) {
            // simplified collapses runs of whitespace and line breaks, so a path wrapped across
            // lines in the HTML still compares equal to a caption.
            const QString path = m.captured(1).simplified();
            // The file is read as raw HTML, so the separator is the entity with spaces around it:
            // "Settings &gt; Prayer Times" splits into "Settings" and "Prayer Times".
            const QStringList steps = path.split(QStringLiteral(" &gt; "));
            SCOPED_TRACE((page + QStringLiteral(": ") + path).toStdString());
            // Only two-step paths are accepted, a menu and then an item; deeper paths fail.
            ASSERT_EQ(steps.size(), 2);
            const QMenu* menu = nullptr;
            // The menu is found by its title among the four face menus; if two titles were equal,
            // the last one would win.
            for (const QMenu* candidate : {main.mnuAthan, main.mnuSettings, main.mnuTools, main.mnuHelp})
                if (candidate->title() == steps[0]) menu = candidate;
            ASSERT_NE(menu, nullptr);
            const QAction* item = itemOf(menu, steps[1]);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isEnabled());
            ++paths;
        }
    }
    EXPECT_GE(paths, 15);  // the pages name most of the commands
}

TEST_F(FaceTest, TheFacesCalendarSettingIsRestored) {
    frmMain& main = StartSetUp();
    for (int calendar : {kHijriCalendar, kGregorianCalendar}) {
        // For both values, SetFlashVariables must leave the stored calendar setting as it was set.
        // The loop ends on Gregorian, and the month then reads March for the started date.
        SetCalendarSetting(calendar);
        main.SetFlashVariables();
        EXPECT_EQ(CalendarSetting(), calendar);
    }
    EXPECT_EQ(main.Flash->Root()->property("myMonth").toString(), "March");
}

TEST_F(FaceTest, AHijriMonthMissingFromTheLanguageFileLeavesTheMonthEmpty) {
    // The English file is overwritten before the start with only two keys and no Hijri month
    // names. The month text stays empty while the day and year numbers still appear.
    std::ofstream(ProgramFile("Lang/English.ini")) << "[other]\nAsr=Asr\n[frmMain]\nmnuAthan=Athan\n";
    frmMain& main = StartSetUp();
    QQuickItem* face = main.Flash->Root();
    EXPECT_EQ(face->property("arabicMonth").toString(), "");
    EXPECT_EQ(face->property("iArabicDay").toString(), "21");  // 10 March 2026 is 21 Ramadan 1447
    EXPECT_EQ(face->property("iArabicYear").toString(), "1447");
}

// The countdown is written at every tick; the dates and the needle only when the day, the language or
// the place changed, and then each of them anew.
TEST_F(FaceTest, TheFacesDayTextsFollowTheDayTheLanguageAndThePlace) {
    frmMain& main = StartSetUp();
    QQuickItem* face = main.Flash->Root();
    EXPECT_EQ(face->property("myNumber").toString(), "10");
    EXPECT_EQ(face->property("arabicMonth").toString(), "Ramadan");
    const QString remaining = face->property("sNextRemaining").toString();

    // The test writes its own value into myNumber. A tick on the same day must leave that value
    // while the countdown changes, which shows the date texts are not rewritten every tick.
    face->setProperty("myNumber", "written by the test");
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 2)));
    EXPECT_NE(face->property("sNextRemaining").toString(), remaining);
    EXPECT_EQ(face->property("myNumber").toString(), "written by the test");

    // A new day rewrites both dates: the day number becomes 11 and the Hijri day goes from 21 to
    // 22.
    TickAt(QDateTime(QDate(2026, 3, 11), QTime(12, 0, 2)));
    EXPECT_EQ(face->property("myNumber").toString(), "11");
    EXPECT_EQ(face->property("iArabicDay").toString(), "22");

    // Changing only the bearing and calling SetFlashVariables writes the needle angle as "100.5".
    engineState().QiblaBearingDegrees = 100.5;
    main.SetFlashVariables();
    EXPECT_EQ(face->property("icompassAngle").toString(), "100.5");

    // A language change on the same day rewrites the month in the new language.
    dataState().LanguageName = "Arabic";
    main.SetFlashVariables();
    EXPECT_EQ(face->property("arabicMonth").toString(), QString::fromUtf8("رمضان"));
}

// The system's formats as a user of that language has them; the tests' own come back afterwards.
struct SystemLocale {
    // The default QLocale holds for the object's lifetime. The destructor restores English (United
    // States) even when an ASSERT leaves the test body early.
    explicit SystemLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~SystemLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// The next-prayer line at its longest, between midnight and Fajr ("Fajr at" and a time of twelve hours):
// it shows whole in every shipped language; a line longer still is cut and shows whole when pointed at.
TEST_F(FaceTest, TheNextPrayerLineShowsWholeOrWhenPointedAt) {
    // The five shipped languages keep their own captions. German is added with a longer caption
    // that has to be cut.
    const struct {
        const char* language;
        const char* caption;  // "" keeps the language file's
    } cases[] = {{"English", ""}, {"Arabic", ""}, {"French", ""}, {"German", ""}, {"Spanish", ""},
                 {"German", "Das nächste Gebet dieses Tages in der gewählten Stadt: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.caption);
        frmMain& main = StartAfreshIn(c.language);
        main.show();
        if (*c.caption) main.Label1->setText(QString::fromUtf8(c.caption));
        TickAt(QDateTime(QDate(2026, 3, 10), QTime(2, 0, 0)));
        // Two ticks at 2:00, between midnight and Fajr, make the next prayer Fajr.
        TickAt(QDateTime(QDate(2026, 3, 10), QTime(2, 0, 1)));  // the language file is known from the second refresh on
        // The face's line is Label1 and lblNextAthan joined by a space, with whitespace collapsed.
        const QString whole = (main.Label1->text() + u' ' + main.lblNextAthan->text()).simplified();
        ASSERT_TRUE(main.lblNextAthan->text().startsWith(GetLangString(QStringLiteral("other"), QStringLiteral("FajrAt"),
                                                                       QString())));

        QQuickItem* line = main.Flash->Root()->findChild<QQuickItem*>("nextPrayerLine");
        QQuickItem* tip = main.Flash->Root()->findChild<QQuickItem*>("nextPrayerTip");
        ASSERT_NE(line, nullptr);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(line->property("text").toString(), whole);
        const bool cut = line->property("truncated").toBool();
        // Only the case with a replaced caption is expected to be truncated. An uncut line must
        // fit its width, with 0.5 allowed for rounding.
        EXPECT_EQ(cut, *c.caption != 0);
        if (!cut) {
            EXPECT_LE(line->property("contentWidth").toReal(), line->width() + 0.5);
        }
        EXPECT_FALSE(tip->isVisible());
        // The mouse goes 10 pixels into the line at half its height, mapped from the scene into
        // the window.
        const QPoint onLine = line->mapToScene(QPointF(10, line->height() / 2)).toPoint();
        QTest::mouseMove(main.windowHandle(), main.Flash->PlayerWindow()->mapTo(&main, onLine));
        // The tip appears only when the line is cut. When it is not, the wait succeeds at once
        // because the tip stays hidden.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tip->isVisible() == cut; }));
        EXPECT_EQ(tip->property("text").toString(), whole);
        // Moving to a point off the line, at window 5,200, must hide the tip again.
        QTest::mouseMove(main.windowHandle(), QPoint(5, 200));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }));
    }
}

// The six times and the Qibla needle read the times and the number as the system writes them: a
// morning mark of two words ("a. m.") and the Arabic decimal sign ("136٫7").
TEST_F(FaceTest, TheTimesAndTheNeedleReadTheSystemsFormats) {
    const struct {
        QLocale locale;
    } cases[] = {{QLocale(QLocale::Spanish, QLocale::Spain)}, {QLocale(QLocale::Arabic, QLocale::Egypt)},
                 {QLocale(QLocale::German, QLocale::Germany)}, {QLocale(QLocale::English, QLocale::UnitedStates)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // TearDown and SetUp reset the fixture for each locale. SystemLocale ends with each pass,
        // so English is back before the next reset.
        TearDown();
        SetUp();
        SystemLocale system(c.locale);
        frmMain& main = StartSetUp();
        QQuickItem* face = main.Flash->Root();
        // The six rows of names and times must match the main window's labels text for text, so
        // the face shows exactly what the labels show.
        const QVariantList rows = face->findChild<QObject*>("allPrayerTimeText")->property("rows").toList();
        ASSERT_EQ(rows.size(), 6);
        for (int i = 0; i < 6; ++i) {
            const QStringList row = rows[i].toStringList();
            EXPECT_EQ(row.value(0), main.lblDunelNameArabic[i]->text()) << i;
            EXPECT_EQ(row.value(1), main.lblTime[i]->text()) << i;
        }

        QQuickItem* angle = face->findChild<QQuickItem*>("qiblaAngle");
        ASSERT_NE(angle, nullptr);
        EXPECT_TRUE(angle->isVisible()) << face->property("icompassAngle").toString().toStdString();
        // The bearing is brought into 0 to 360 by adding 360 and taking fmod, written with one
        // decimal in the locale, and followed by a degree sign. For example, -10 becomes 350.0°.
        EXPECT_EQ(angle->property("text").toString(),
                  c.locale.toString(std::fmod(engineState().QiblaBearingDegrees + 360, 360), 'f', 1) + QChar(0xb0));
    }
}

// The main window's Qibla caption: the bearing is worked out again for the two known methods only.
TEST_F(FaceTest, TheQiblaCaptionIsTheLastComputations) {
    frmMain& main = StartSetUp();
    EngineState& engine = engineState();
    const double computed = engine.QiblaBearing;
    // QiblaBearing is in radians; multiplying by 180/Pi gives about 136.2 degrees.
    EXPECT_NEAR(computed * 180 / Pi, 136.2, 0.2);  // Cairo
    engine.QiblaText = "caption of the last computation";
    for (int16_t method : {0, 1, 2, 7}) {
        engine.QiblaBearing = 5;
        dataState().WorkingSettings.QiblaMethod = method;
        main.Qibla();
        // For methods 1 and 2, Qibla() computes the bearing again and replaces the 5 with the
        // start's value; for 0 and 7 the 5 stays. The caption is always the stored QiblaText.
        EXPECT_DOUBLE_EQ(engine.QiblaBearing, method == 1 || method == 2 ? computed : 5) << method;
        EXPECT_EQ(main.lblQibla->text(), "caption of the last computation");
    }
}

TEST(TrayTip, FollowsTheLanguageAndKeepsSixtyThreeCharacters) {
    // The four pieces are joined with one space between the time and the second caption.
    EXPECT_EQ(TrayTipText("English", "Next prayer: ", "Asr 3:01:00 PM", "Time left: ", "1:2:3"),
              "Next prayer: Asr 3:01:00 PM Time left: 1:2:3");
    // The language name matches whatever its letter case. For Arabic, the remaining time comes
    // first, joined to the next prayer by " - ".
    EXPECT_EQ(TrayTipText("ARABIC", "A", "B", "C", "D"), "CD - AB");  // the two parts kept apart
    // 64 characters are cut to 63, and exactly 63 are kept unchanged.
    const QString long64(64, u'x');
    EXPECT_EQ(CutTrayTip(long64), QString(63, u'x'));
    EXPECT_EQ(CutTrayTip(QString(63, u'y')), QString(63, u'y'));
    // A character outside the basic plane is not cut in half.
    const QString pair = QString(62, u'z') + QString::fromUcs4(U"\U0001F319");
    EXPECT_EQ(CutTrayTip(pair), QString(62, u'z'));
}

// TrayTest reuses FaceTest's started program under its own name.
class TrayTest : public FaceTest {};

TEST_F(TrayTest, PrayerTimeTogglesTheWindowAndItsMark) {
    frmMain& main = StartSetUp();
    // aboutToShow is emitted by hand to run the menu's refresh without opening the menu.
    emit main.mnuPopup->aboutToShow();
    EXPECT_TRUE(main.mnuPopShow->isChecked());
    main.mnuPopShow->trigger();
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.mnuPopShow->isChecked());
    // A window that was minimized and then hidden comes back in its normal state, not minimized.
    main.showMinimized();
    main.hide();
    main.mnuPopShow->trigger();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(main.mnuPopShow->isChecked());

    main.hide();
    main.traypic_Activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(main.isVisible());
    // These three tray items are disabled after the set-up start.
    for (QAction* unavailable : {main.mnuPopAthan, main.mnuPopMoonPhases, main.mnuPopQibla})
        EXPECT_FALSE(unavailable->isEnabled());
}

TEST_F(TrayTest, VisitOurSiteNeedsAConnection) {
    frmMain& main = StartSetUp();
    SetRegistry(kHomePageSetting, "https://dunel.example.org/");
    FakeConnectionState offline({false, connection_flags::kOffline});
    emit main.mnuPopup->aboutToShow();  // the menu opens on the address set
    main.mnuPopVisitWebSite->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    // While offline, the item shows the connection status text and opens nothing.
    EXPECT_EQ(messages.shown[0].text, GetConnectionStatusText());
    EXPECT_TRUE(desktop.opened.isEmpty());
    offline.state = {true, connection_flags::kLan};
    main.mnuPopVisitWebSite->trigger();
    EXPECT_EQ(desktop.opened, QStringList{"https://dunel.example.org/"});
}

// The tray's links follow the rule of the settings window's: greyed without an address, live with one.
TEST_F(TrayTest, VisitOurSiteAndEmailUsAreGreyedWithoutAnAddress) {
    frmMain& main = StartSetUp();
    FakeConnectionState online({true, connection_flags::kLan});
    // The email item is found by its object name, spelled as shown.
    QAction* emailUs = main.findChild<QAction*>("mnuPopEmailUS");
    ASSERT_NE(emailUs, nullptr);
    emit main.mnuPopup->aboutToShow();
    EXPECT_FALSE(main.mnuPopVisitWebSite->isEnabled());
    EXPECT_FALSE(emailUs->isEnabled());

    SetRegistry(kMailAddressSetting, "contact@dunel.example.org");
    emit main.mnuPopup->aboutToShow();
    // A mail address alone enables only the email item; the site item stays greyed until a home
    // page is set.
    EXPECT_FALSE(main.mnuPopVisitWebSite->isEnabled());
    ASSERT_TRUE(emailUs->isEnabled());
    emailUs->trigger();
    // The address is opened with a mailto: prefix.
    EXPECT_EQ(desktop.opened, QStringList{"mailto:contact@dunel.example.org"});

    SetRegistry(kHomePageSetting, "https://dunel.example.org/");
    emit main.mnuPopup->aboutToShow();
    EXPECT_TRUE(main.mnuPopVisitWebSite->isEnabled());
    EXPECT_TRUE(emailUs->isEnabled());
    // The fake connection is online, so no message appears.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrayTest, ClosingHidesExitStoresTheLanguageAndRemovesTheIcon) {
    frmMain& main = StartSetUp();
    main.close();
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(ProgramEnded());
    // Without a notification area nothing could bring it back: it is minimized instead.
    main.show();
    // With trayAvailable false, close minimizes the window and keeps it shown.
    desktop.trayAvailable = false;
    main.close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isMinimized());

    dataState().LanguageName = "French";
    // Exit writes LanguageName to the Language setting, hides the tray icon and ends the program.
    main.mnuPopExit->trigger();
    EXPECT_EQ(Registry("Language"), "French");
    EXPECT_FALSE(main.traypic->isVisible());
    EXPECT_TRUE(ProgramEnded());
}

}  // namespace
}  // namespace dunel
