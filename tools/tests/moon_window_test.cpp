// The moon window's rise-and-set page: opening, the current and the custom place, Calculate with its
// checks and failure step, the daylight-saving box, the location caption and the date boxes' guard.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include "data/coordinate_text.h"
#include "data/language_pack.h"
#include "platform/skin_label.h"
#include "tools/ramadan_help.h"
#include "tools/tests/moon_fixture.h"

namespace dunel {
namespace {

using testing::MoonTest;

// Helpers drive the rise-and-set page as a user would: fill a custom place, set the date combos,
// then click Calculate and read both result labels.
class MoonWindowTest : public MoonTest {
protected:
    // Returns the loaded window; after Forms::Unload the next call gives a new one that takes the
    // place from the settings window again, which the hemisphere cases rely on.
    Moon_Phases& Window() { return Forms::Moon_Phases(); }

    // Clicking the custom option first enables the fields and makes Calculate read them; both
    // hemisphere options are set on every call, so a south or west from an earlier case never
    // carries over.
    void TypePlace(const char* latH, const char* latM, const char* longH, const char* longM, const char* zone,
                   bool south = false, bool west = false) {
        Moon_Phases& w = Window();
        w.optCustomLocation->click();
        w.txtLatH->setText(QString::fromLatin1(latH));
        w.txtLatM->setText(QString::fromLatin1(latM));
        w.txtLongH->setText(QString::fromLatin1(longH));
        w.txtLongM->setText(QString::fromLatin1(longM));
        w.txtTimeZone->setText(QString::fromLatin1(zone));
        (south ? w.optSouth : w.optNorth)->setChecked(true);
        (west ? w.optWest : w.optEast)->setChecked(true);
    }
    // Edit texts are set directly rather than picked from the lists.
    void SetDate(const char* day, const char* month, const char* year) {
        Moon_Phases& w = Window();
        w.cboDay->setEditText(QString::fromLatin1(day));
        w.cboMonth->setEditText(QString::fromLatin1(month));
        w.cboYear->setEditText(QString::fromLatin1(year));
    }
    // A failed check leaves Input Error in both labels; a success reads Moon Rise at: and Moon Set
    // at: followed by hours, minutes and seconds.
    std::pair<QString, QString> Calculate() {
        Window().cmdCalculate->click();
        return {Window().lblMoonRise->Text(), Window().lblMoonSet->Text()};
    }
};

// A new window shows 1 January 2001 with 31 days and 47 years listed from 2004, and mirrors the
// current place into fields that stay disabled until the custom option is clicked.
TEST_F(MoonWindowTest, OpeningShowsTheFirstOfJanuary2001AndTheCurrentPlaceInTheDisabledFields) {
    Moon_Phases& w = Window();
    EXPECT_EQ(w.cboDay->currentText(), "1");
    EXPECT_EQ(w.cboMonth->currentText(), "1");
    EXPECT_EQ(w.cboYear->currentText(), "2001");
    EXPECT_EQ(w.cboDay->count(), 31);
    EXPECT_EQ(w.cboYear->count(), 47);
    EXPECT_EQ(w.cboYear->itemText(0), "2004");
    EXPECT_TRUE(w.optCurrentLocation->isChecked());
    // The expected numbers come from parsing the settings window's own captions, so the check
    // holds for whatever place the fixture started with.
    int16_t latH = 0, latM = 0, longH = 0, longM = 0;
    ASSERT_TRUE(ParseLatitudeText(Settings().lblLocationLat->Text().toStdString(), latH, latM));
    ASSERT_TRUE(ParseLongitudeText(Settings().lblLocationLon->Text().toStdString(), longH, longM));
    EXPECT_EQ(w.txtLatH->text(), QString::number(latH));
    EXPECT_EQ(w.txtLatM->text(), QString::number(latM));
    EXPECT_EQ(w.txtLongH->text(), QString::number(longH));
    EXPECT_EQ(w.txtLongM->text(), QString::number(longM));
    EXPECT_EQ(w.txtTimeZone->text(), "2") << "the zone text +2.00 as a plain number";
    EXPECT_TRUE(w.optNorth->isChecked() && w.optEast->isChecked());
    // A sample of the place fields, both hemisphere frames and two captions, all disabled while
    // the current place is chosen.
    for (QWidget* control : std::initializer_list<QWidget*>{w.txtLatH, w.txtLongM, w.txtTimeZone, w.Frame3, w.Frame4,
                                                            w.SkinLabel4, w.SkinLabel8})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    w.optCustomLocation->click();
    EXPECT_TRUE(w.txtLatH->isEnabled() && w.Frame4->isEnabled() && w.SkinLabel6->isEnabled());
}

// South and west captions tick their options, while the fields show the numbers without a minus
// sign.
TEST_F(MoonWindowTest, APlaceSouthOrWestSelectsItsHemisphereAndShowsUnsignedNumbers) {
    const struct {
        const char* lat;
        const char* lon;
        int16_t language;
        bool south, west;
    } cases[] = {
        {"Latitude: 33 Degrees, 52 Minutes South", "Longitude: 151 Degrees, 12 Minutes East", 1, true, false},
        // Less than a degree west: the sign is on the minutes alone.
        {"Latitude: 51 Degrees, 30 Minutes North", "Longitude: 0 Degrees, 7 Minutes West", 1, false, true},
        // The settings window writes the hemisphere in the text table's language.
        {"Latitude: 33 Degrés, 52 Minutes Sud", "Longitude: 70 Degrés, 40 Minutes Ouest", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lat);
        // The working language picks the hemisphere words that are read, so language 2 reads Sud
        // and Ouest.
        dataState().WorkingSettings.Language = c.language;
        Settings().lblLocationLat->SetText(QString::fromUtf8(c.lat));
        Settings().lblLocationLon->SetText(QString::fromUtf8(c.lon));
        Moon_Phases& w = Window();
        EXPECT_EQ(w.optSouth->isChecked(), c.south);
        EXPECT_EQ(w.optWest->isChecked(), c.west);
        // The sign lives in the options, so even 0 degrees 7 minutes west shows no minus on the
        // minutes.
        EXPECT_FALSE(w.txtLatH->text().startsWith(u'-'));
        EXPECT_FALSE(w.txtLongM->text().startsWith(u'-'));
        // Unloaded so the next case's Window() reads the new captions.
        Forms::Unload<Moon_Phases>();
    }
}

// With an Arabic interface the visible captions are Arabic, so the place comes from the English
// captions stored under kTagProperty.
TEST_F(MoonWindowTest, AnArabicInterfaceReadsThePlaceFromTheCaptionsKeptAsTags) {
    dataState().LanguageName = "Arabic";
    Settings().lblLocationLat->setProperty(kTagProperty, QStringLiteral("Latitude: 21 Degrees, 25 Minutes North"));
    Settings().lblLocationLat->SetText(QStringLiteral("د.عرض: 21 درجة 25 دقيقة شمال"));
    Settings().lblLocationLon->setProperty(kTagProperty, QStringLiteral("Longitude: 39 Degrees, 49 Minutes East"));
    Settings().lblLocationLon->SetText(QStringLiteral("خ.طول: 39 درجة 49 دقيقة شرق"));
    SetZoneText("+3.00");
    EXPECT_EQ(Window().txtLatM->text(), "25");
    EXPECT_EQ(Window().txtLongH->text(), "39");
    SetDate("15", "5", "2005");
    // Same place, zone and date as the first custom case below, so both ways of giving the place
    // must agree.
    EXPECT_EQ(Calculate(), std::pair(QString("Moon Rise at:11:33:0"), QString("Moon Set at:0:19:0")));
}

// Times are written without zero padding, as 0:19:0 or 5:7:0.
TEST_F(MoonWindowTest, CalculateGivesTheRiseAndSetOfTheTypedPlaceInItsZone) {
    const struct {
        const char *latH, *latM, *longH, *longM, *zone;
        bool west;
        const char *day, *month, *year, *rise, *set;
    } cases[] = {
        {"21", "25", "39", "49", "3", false, "15", "5", "2005", "Moon Rise at:11:33:0", "Moon Set at:0:19:0"},
        {"21", "25", "39", "49", "3", false, "23", "5", "2005", "Moon Rise at:18:52:0", "Moon Set at:5:7:0"},
        {"51", "30", "0", "7", "0", true, "11", "1", "2024", "Moon Rise at:8:40:0", "Moon Set at:15:43:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rise);
        // South stays false in every case; only the west flag varies.
        TypePlace(c.latH, c.latM, c.longH, c.longM, c.zone, false, c.west);
        SetDate(c.day, c.month, c.year);
        EXPECT_EQ(Calculate(), std::pair(QString(c.rise), QString(c.set)));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// With the current place chosen, a latitude of 70 and a zone of abc typed into the fields change
// nothing.
TEST_F(MoonWindowTest, TheCurrentPlaceIsReadFromTheSettingsWindowEvenWhenTheFieldsWereEdited) {
    SetDate("15", "5", "2005");
    const auto atCairo = Calculate();
    ASSERT_TRUE(atCairo.first.startsWith("Moon Rise at:"));
    Window().txtLatH->setText("70");
    Window().txtTimeZone->setText("abc");
    EXPECT_EQ(Calculate(), atCairo);
    SetZoneText("+5.00");
    EXPECT_NE(Calculate(), atCairo) << "the settings window's zone box counts, applied or not";
}

// Each failed range check shows one message titled Input Error with no icon and writes Input Error
// into both labels; a zone of exactly 12 or -12 passes.
TEST_F(MoonWindowTest, EachCustomCheckShowsItsMessageAndTheFailureStep) {
    const struct {
        const char *latH, *latM, *longH, *longM, *zone;
        bool west;
        const char* message;  // nullptr: passes
    } cases[] = {
        {"91", "0", "10", "0", "0", false, "Latitude range is 0 to 90"},
        {"10", "0", "181", "0", "0", false, "Longitude range is 0 to 180"},
        {"10", "0", "181", "0", "0", true, "Longitude range is 0 to 180"},
        {"10", "0", "-181", "0", "0", false, "Longitude range is 0 to 180"},
        {"10", "60", "10", "0", "0", false, "Minites rang is 0 to 59"},
        {"10", "0", "10", "-60", "0", false, "Minites rang is 0 to 59"},
        {"10", "0", "10", "0", "12.5", false, "Time Zone range is -12 to 12"},
        {"10", "0", "10", "0", "12", false, nullptr},
        {"10", "0", "10", "0", "-12", false, nullptr},
    };
    SetDate("15", "5", "2005");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latH) + " " + c.latM + " " + c.longH + " " + c.longM + " " + c.zone);
        // Cleared per case, so a count of one belongs to this case alone.
        messages.shown.clear();
        TypePlace(c.latH, c.latM, c.longH, c.longM, c.zone, false, c.west);
        const auto result = Calculate();
        if (!c.message) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_TRUE(result.first.startsWith("Moon Rise at:"));
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, "Input Error");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
        // The labels show the error title, not a rise or set.
        EXPECT_EQ(result, std::pair(QString("Input Error"), QString("Input Error")));
    }
}

// A blank box gets the fill-all message with the exclamation icon; texts that are no place or date
// fail with Input Error in both labels and no message.
TEST_F(MoonWindowTest, AnEmptyBoxAsksForEveryBoxAndTextsThatAreNoPlaceFailWithoutAMessage) {
    SetDate("15", "5", "2005");
    // A single space counts as an empty box.
    TypePlace("21", " ", "39", "49", "3");
    EXPECT_EQ(Calculate(), std::pair(QString("Input Error"), QString("Input Error")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Please, Fill all text boxes first");
    EXPECT_EQ(messages.shown[0].title, "Input Error");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);

    messages.shown.clear();
    const struct {
        const char* latH;
        const char *day, *month, *year;
    } failures[] = {
        {"abc", "15", "5", "2005"},     // no number
        {"99999", "15", "5", "2005"},   // beyond a 16-bit number
        {"21", "31", "2", "2005"},      // no such date
        {"70", "23", "5", "2005"},      // the moon never sets at 70 degrees with a declination over 20
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.latH);
        // A stale result shows that a failure with no message still overwrites the labels.
        Window().lblMoonRise->SetText("earlier result");
        TypePlace(f.latH, "25", "39", "49", "3");
        SetDate(f.day, f.month, f.year);
        EXPECT_EQ(Calculate(), std::pair(QString("Input Error"), QString("Input Error")));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MoonWindowTest, TheDaylightSavingBoxAddsAnHourWithoutWrappingPastMidnight) {
    // The set at 0:19 zone +3 moves to 23:19 in zone +2; with the box ticked it reads 24:19.
    TypePlace("21", "25", "39", "49", "2");
    SetDate("15", "5", "2005");
    EXPECT_EQ(Calculate().second, "Moon Set at:23:19:0");
    Window().chkDayLightSaving->setChecked(true);
    // The rise moves in the same way, from 10:33 in zone +2 to 11:33 with the box ticked.
    EXPECT_EQ(Calculate(), std::pair(QString("Moon Rise at:11:33:0"), QString("Moon Set at:24:19:0")));
}

// With DST on, the box is ticked when the date's day of the year lies from DstBeginDay to
// DstEndDay inclusive: in 2001, 10 April is day 100 (31+28+31+10) and 27 October is day 300, while
// days 99 and 301 fall outside.
TEST_F(MoonWindowTest, TheDaylightSavingBoxFollowsTheSettingsPeriodAndItsWrapOverNewYear) {
    SettingsRecord& working = dataState().WorkingSettings;
    working.DstOn = 1;
    const struct {
        int begin, end;
        const char *day, *month;
        int dayOfYear;
        bool ticked;
    } cases[] = {
        {100, 300, "10", "4", 100, true}, {100, 300, "27", "10", 300, true},
        {100, 300, "9", "4", 99, false},  {100, 300, "28", "10", 301, false},
        {300, 100, "20", "1", 20, true},  {300, 100, "19", "7", 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayOfYear);
        // When begin is after end, the period wraps over New Year: with 300 and 100, day 20 is
        // ticked and day 200 is not.
        working.DstBeginDay = static_cast<int16_t>(c.begin);
        working.DstEndDay = static_cast<int16_t>(c.end);
        SetDate(c.day, c.month, "2001");
        // The current-place handler sets the box again for the date now in the combos.
        Window().optCurrentLocation_Click();
        EXPECT_EQ(Window().chkDayLightSaving->isChecked(), c.ticked);
    }
    // With DST off the box is unticked whatever the date.
    working.DstOn = 0;
    Window().optCurrentLocation_Click();
    EXPECT_FALSE(Window().chkDayLightSaving->isChecked());
}

// Activating twice must not append the city twice; the English caption keeps two spaces before the
// city, while a caption from the language pack gets one.
TEST_F(MoonWindowTest, ActivationAppendsTheCityOnceAndSetsTheTabCaptions) {
    dataState().UseLanguageFile = false;
    Moon_Phases& w = Window();
    w.Form_Activate();
    w.Form_Activate();
    EXPECT_EQ(w.optCurrentLocation->text(), " Location is  " + Settings().lblCity->Text());
    EXPECT_EQ(w.SSTab1->tabText(0), "New moon / First Quarter");
    EXPECT_EQ(w.SSTab1->tabText(2), "Moon Rise / Set");

    dataState().UseLanguageFile = true;
    dataState().LanguageName = "German";
    SetDate("15", "5", "2005");
    // Taken before reactivating, to show that activation leaves earlier results in the labels.
    const auto result = Calculate();
    w.Form_Activate();
    w.Form_Activate();
    const QString base = GetLangString(QStringLiteral("Moon_Phases"), QStringLiteral("optCurrentLocation"), QString());
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ(w.optCurrentLocation->text(), base + u' ' + Settings().lblCity->Text());
    // The fourth page's caption comes from section other, key 18.
    EXPECT_EQ(w.SSTab1->tabText(3), GetLangString(QStringLiteral("other"), QStringLiteral("18"), QString()));
    EXPECT_EQ(std::pair(w.lblMoonRise->Text(), w.lblMoonSet->Text()), result) << "results stay until the next Calculate";
}

// The untitled frames of the hemispheres, skinned before they are first shown, hold their options below
// their top border, in both directions of writing.
TEST_F(MoonWindowTest, TheHemisphereOptionsLieInsideTheirFrames) {
    // Each language gets a window that is shown, activated and given an event pass, so the
    // geometry measured is the laid-out one.
    for (const char* language : {"English", "Arabic"}) {
        SCOPED_TRACE(language);
        dataState().UseLanguageFile = true;
        dataState().LanguageName = language;
        // Arabic runs right to left; the direction is reset after the loop so later tests start
        // left to right.
        QGuiApplication::setLayoutDirection(std::string(language) == "Arabic" ? Qt::RightToLeft : Qt::LeftToRight);
        Moon_Phases& w = Window();
        w.show();
        w.Form_Activate();
        // Page 2 is the rise-and-set page, where the hemisphere frames live.
        w.SSTab1->setCurrentIndex(2);
        QApplication::processEvents();
        for (QGroupBox* frame : {w.Frame3, w.Frame4}) {
            // The frame's border is taken from its own style, with only the frame sub-control
            // requested.
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.subControls = QStyle::SC_GroupBoxFrame;
            const QRect border = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
            for (QWidget* choice : frame->findChildren<QRadioButton*>()) {
                // Bounds are strict: each option's top lies below the border's top and its bottom
                // above the border's bottom.
                EXPECT_GT(choice->geometry().top(), border.top()) << choice->objectName().toStdString();
                EXPECT_LT(choice->geometry().bottom(), border.bottom()) << choice->objectName().toStdString();
            }
        }
        // Unloaded so the next language starts from a new window.
        Forms::Unload<Moon_Phases>();
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// The four pages' captions stand whole side by side in every language (the French and German ones were cut
// behind scroll arrows): the window widens for them.
TEST_F(MoonWindowTest, EveryTabCaptionShowsWholeInEveryLanguage) {
    // In each language every tab rectangle must lie inside the bar and be at least as wide as its
    // caption's text, and the bar may be no wider than the tab widget.
    for (const char* language : {"English", "French", "German", "Arabic", "Spanish"}) {
        SCOPED_TRACE(language);
        dataState().UseLanguageFile = true;
        dataState().LanguageName = language;
        Moon_Phases& w = Window();
        w.show();
        w.Form_Activate();
        QApplication::processEvents();
        const QTabBar* tabs = w.SSTab1->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            SCOPED_TRACE(tabs->tabText(i).toStdString());
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i)));
            EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        }
        EXPECT_LE(tabs->width(), w.SSTab1->width());
        Forms::Unload<Moon_Phases>();
    }
}

// The got-focus handler records the box's text as the last good one; a key leaving a text that
// forms no date with the other two boxes is undone, an empty text is let through while typing, and
// leaving the box restores the last good text.
TEST_F(MoonWindowTest, TheDateGuardUndoesAKeyThatLeavesNoDateAndLetsABoxBeEmptied) {
    Moon_Phases& w = Window();
    w.cboDay->setEditText("3");
    w.cboDay_GotFocus();
    QTest::keyClick(w.cboDay, Qt::Key_A);
    EXPECT_EQ(w.cboDay->currentText(), "3") << "a typed letter is undone";
    // 31 with month 1 is 31 January, a real date, so the key stays.
    QTest::keyClick(w.cboDay, Qt::Key_1);
    EXPECT_EQ(w.cboDay->currentText(), "31");
    QTest::keyClick(w.cboDay, Qt::Key_Backspace);
    QTest::keyClick(w.cboDay, Qt::Key_Backspace);
    EXPECT_EQ(w.cboDay->currentText(), "") << "an emptied box stays empty while typing";
    QTest::keyClick(w.cboDay, Qt::Key_3);
    QTest::keyClick(w.cboDay, Qt::Key_1);
    EXPECT_EQ(w.cboDay->currentText(), "31");

    // 31 November is no date: the month's key is undone.
    w.cboMonth_GotFocus();
    // After 1, the key would make 11, and 31 November is no date, so the box keeps 1.
    QTest::keyClick(w.cboMonth, Qt::Key_1);
    EXPECT_EQ(w.cboMonth->currentText(), "1");
    // A list pick that makes no date is undone when the focus leaves the box.
    w.cboMonth->setCurrentIndex(1);
    // The list pick is taken at first, so month 2 with day 31 stays until the focus leaves.
    EXPECT_EQ(w.cboMonth->currentText(), "2");
    w.cboMonth_LostFocus();
    EXPECT_EQ(w.cboMonth->currentText(), "1");

    w.cboYear_GotFocus();
    // Dropping the last digit of 2001 leaves year 200, and 31 January 200 still counts as a date.
    QTest::keyClick(w.cboYear, Qt::Key_Backspace);
    EXPECT_EQ(w.cboYear->currentText(), "200");
    QTest::keyClick(w.cboYear, Qt::Key_Backspace);
    QTest::keyClick(w.cboYear, Qt::Key_Backspace);
    QTest::keyClick(w.cboYear, Qt::Key_Backspace);
    EXPECT_EQ(w.cboYear->currentText(), "");
    // Backspacing went 200, 20, 2, then empty; 2 was the last text forming a date, so leaving
    // restores 2 rather than 2001.
    w.cboYear_LostFocus();
    EXPECT_EQ(w.cboYear->currentText(), "2") << "leaving the box without a date brings back the last good text";
}

// While typing, the zone box keeps texts that can still become a number, such as a lone sign or a
// trailing dot, and refuses a second dot, letters, a sign after digits and exponents; Calculate
// then checks the finished value.
TEST_F(MoonWindowTest, TheZoneBoxKeepsTextsOnTheWayToANumberAndCalculateChecksTheValue) {
    const struct {
        const char* text;
        bool kept;
    } cases[] = {{"", true},   {"-", true},    {"+", true},     {"-5", true},  {"+5.", true},
                 {"-12.5", true}, {"5.5.", false}, {"abc", false}, {"5-", false}, {"1e3", false}};
    for (const auto& c : cases) EXPECT_EQ(ZoneTextAcceptedWhileTyping(QString::fromLatin1(c.text)), c.kept) << c.text;

    Moon_Phases& w = Window();
    TypePlace("21", "25", "39", "49", "");
    w.txtTimeZone->setFocus();
    // Keys are typed one by one: the x is refused and the rest build -5.5.
    QTest::keyClicks(w.txtTimeZone, "-5x.5");
    EXPECT_EQ(w.txtTimeZone->text(), "-5.5");
    w.txtTimeZone->setText("-");
    SetDate("15", "5", "2005");
    // A lone minus passes the typing filter but fails when calculated.
    EXPECT_EQ(Calculate().first, "Input Error");
    w.txtTimeZone->setText("-13.");
    EXPECT_EQ(Calculate().first, "Input Error");
    // -13. is a number but lies outside the range, so it gets the range message.
    EXPECT_EQ(messages.shown.back().text, "Time Zone range is -12 to 12");
}

// The link opens the lunar month help modally over the moon window; the queued lambda reads its
// text and closes it, and afterwards the moon window's own Close unloads the moon window.
TEST_F(MoonWindowTest, TheLinkOpensTheLunarMonthHelpOverTheWindowAndClosingUnloadsBoth) {
    Moon_Phases& w = Window();
    QString helpText;
    testing::WhileModal([&w] { w.SkinLabel1_Click(); }, [&helpText] {
        auto* help = Forms::Loaded<frmRamadan>();
        ASSERT_NE(help, nullptr);
        helpText = help->SkinLabel1->Text();
        help->cmdClose->click();
    });
    EXPECT_TRUE(helpText.startsWith("How to find the starting of any luner Month"));
    EXPECT_EQ(Forms::Loaded<frmRamadan>(), nullptr);
    w.cmdClose->click();
    EXPECT_EQ(Forms::Loaded<Moon_Phases>(), nullptr);
}

}  // namespace
}  // namespace dunel
