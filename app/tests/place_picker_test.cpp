// The place picker: its opening with progress and cancel, the preselection, a new place, the same place,
// a place south of the equator, distance mode, the Egypt preset and a damaged database.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

#include "app/message_box.h"
#include "app/place_picker.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "data/time_zones.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::CairoWithDaylightSaving;
using testing::ChooseInPicker;
using testing::CityIdOf;
using testing::ProgramTest;
using testing::RowOf;
using testing::ShippedCountryCount;
using testing::WhenPickerShown;

// Gives the text of the first selected item, or an empty string when nothing is selected, so a
// selection can be compared by its name.
QString Selected(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// True while any of the six city, province or country index and name files is open; each test
// checks it after the picker acts, so the files must be closed again after every listing and every
// choice.
bool AnyPlaceFileOpen() {
    const PlaceFiles& files = placeFiles();
    return files.CityIndexFile.IsOpen() || files.CityNamesFile.IsOpen() || files.ProvinceIndexFile.IsOpen() ||
           files.ProvinceNamesFile.IsOpen() || files.CountryIndexFile.IsOpen() || files.CountryNamesFile.IsOpen();
}

// Fixture whose helpers open the picker the way a user does, from the settings window of a program
// that was set up with Cairo.
class PlacePickerTest : public ProgramTest {
protected:
    // The program with Cairo applied and the settings window in sight; the picker opened from its
    // change-city button.
    fCountry& OpenFromSettings() {
        PrepareSetUpProgram(CairoWithDaylightSaving());
        Start();
        settings().ShowOwnedBy(&Forms::frmMain());
        // Clears the recorded messages so that later checks count only what the picker's opening
        // shows.
        messages.shown.clear();
        settings().cmdChangeCity->click();
        fCountry* picker = Forms::Loaded<fCountry>();
        // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in a function
        // that returns void.
        EXPECT_NE(picker, nullptr);
        return *picker;
    }
    TavorinMainForm& settings() { return Forms::TavorinMainForm(); }
};

TEST_F(PlacePickerTest, OpensOnTheWorkingCityAndAnotherCountryStartsAtItsFirstCity) {
    fCountry& picker = OpenFromSettings();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.windowTitle(), "Chose a City");
    EXPECT_EQ(picker.lstcountry->count(), ShippedCountryCount());
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);  // the progress box is gone
    EXPECT_FALSE(AnyPlaceFileOpen());
    // The picker preselects the working place: Egypt in the country list and Cairo in the city
    // list.
    EXPECT_EQ(Selected(picker.lstcountry), "Egypt");
    EXPECT_EQ(Selected(picker.lstcity), "Cairo, Cairo");

    picker.lstcountry->setCurrentRow(RowOf(picker.lstcountry, "France"));
    // Another country's city list starts with its first row selected.
    EXPECT_EQ(picker.lstcity->currentRow(), 0);
    EXPECT_TRUE(picker.lstcountry->isEnabled());
    picker.lstcountry->setCurrentRow(RowOf(picker.lstcountry, "Egypt"));
    EXPECT_EQ(Selected(picker.lstcity), "Cairo, Cairo");
    EXPECT_FALSE(AnyPlaceFileOpen());

    // Opening again while it is open starts from fresh lists: the rows are the keys into the database.
    settings().cmdChangeCity->click();
    // The count stays the shipped count rather than doubling, so the lists were emptied before
    // being filled again.
    EXPECT_EQ(picker.lstcountry->count(), ShippedCountryCount());
}

TEST_F(PlacePickerTest, ANewPlaceBecomesTheWorkingPlaceWithItsDefaults) {
    const struct {
        const char* country;
        const char* city;
        bool south;
        int lower;  // the zones either side of the longitude
        int upper;
        int suggested;
        // Oslo's default is 12.5 rather than 18.5; the other two rows share 18.5.
        double fajr;  // the band's default whole degrees and the quarter the slider keeps
    } places[] = {{"Jordan", "Amman", false, 2, 3, 2, 18.5},
                  {"Australia", "Sydney", true, 10, 11, 10, 18.5},
                  {"Norway", "Oslo", false, 0, 1, 1, 12.5}};
    int16_t first = 0;
    int16_t second = 0;
    // Fills the two default daylight-saving days for 2026; a northern place begins on the first,
    // and a southern one swaps them.
    DefaultDstDays(2026, first, second);
    for (const auto& p : places) {
        SCOPED_TRACE(p.city);
        fCountry& picker = OpenFromSettings();
        ChooseInPicker(picker, p.country, p.city);
        picker.cmdOK->click();

        const DataState& data = dataState();
        const SettingsRecord& working = data.WorkingSettings;
        EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
        EXPECT_EQ(working.CityId, CityIdOf(p.country, p.city));
        // rfind with position 0 only matches at the start, so this checks that the place name
        // begins with the city.
        EXPECT_EQ(data.WorkingPlaceName.rfind(p.city, 0), 0u);
        const QString name = QString::fromStdString(data.WorkingPlaceName);
        EXPECT_EQ(settings().lblCity->Text(), name);
        EXPECT_EQ(Forms::frmMain().lblCity->text(), name);
        EXPECT_TRUE(settings().txtTimeZone->text().isEmpty());
        EXPECT_EQ(data.TimeZoneSuggested, p.suggested);
        // Amman, for example, gives "Time Zone ( 2, 3, ...)".
        EXPECT_EQ(settings().lblTimeZone->Text(), QStringLiteral("Time Zone ( %1, %2, ...)").arg(p.lower).arg(p.upper));
        EXPECT_EQ(working.FajrAngle, p.fajr);
        EXPECT_EQ(settings().angleBlock->lblDepr->Text(), QString::number(p.fajr) + " Degrees");
        EXPECT_EQ(working.DstBeginDay, p.south ? second : first);
        EXPECT_EQ(working.DstEndDay, p.south ? first : second);
        // The begin day is counted from 1, so Jan 1 plus (day - 1) days is its date; that date
        // falls in April in the north and in October in the south.
        EXPECT_EQ(QDate(2026, 1, 1).addDays(working.DstBeginDay - 1).month(), p.south ? 10 : 4);
        // The slider is zero-based, so it holds the day of the year minus one.
        EXPECT_EQ(settings().angleBlock->hsBegin->value(), working.DstBeginDay - 1);
        EXPECT_EQ(data.AppliedSettings, CairoWithDaylightSaving());  // nothing is committed before Set
        EXPECT_FALSE(AnyPlaceFileOpen());

        // Closing the settings window without Set goes back to the applied place everywhere.
        settings().close();
        EXPECT_EQ(data.WorkingSettings, data.AppliedSettings);
        EXPECT_EQ(Forms::frmMain().lblCity->text(), QString::fromStdString(data.AppliedPlaceName));
        // Each place starts from a fresh program; the fixture's own TearDown still runs once after
        // the test.
        TearDown();
        SetUp();
    }
}

TEST_F(PlacePickerTest, TheSamePlaceChangesNoPlaceDataButTheEgyptPresetStillApplies) {
    fCountry& picker = OpenFromSettings();
    TavorinMainForm& s = settings();
    // Angles and the time zone are changed first so that the check can show which ones choosing
    // the same place resets.
    s.angleBlock->hsDepr->setValue(15);
    s.angleBlock->hsDepr2->setValue(14);
    s.txtTimeZone->setText("+2.00");
    // A wizard that is open meanwhile takes the preset too.
    frmWizard& wizard = Forms::frmWizard();
    wizard.angleBlock->hsDepr->setValue(15);
    wizard.angleBlock->hsDepr2->setValue(14);
    const std::string name = dataState().WorkingPlaceName;
    ChooseInPicker(picker, "Egypt", "Cairo");
    picker.cmdOK->click();

    const DataState& data = dataState();
    EXPECT_EQ(data.WorkingSettings.CityId, CairoSettings().CityId);
    EXPECT_EQ(data.WorkingPlaceName, name);
    EXPECT_EQ(s.txtTimeZone->text(), "+2.00");
    // The Egypt preset applies even though the place did not change: Fajr 19.5 and Isha 17.75.
    EXPECT_EQ(data.WorkingSettings.FajrAngle, 19.5);
    EXPECT_EQ(data.IshaAngle, 17.75);
    // Each angle is split over two sliders, whole degrees and quarters: 19.5 gives 19 and 2 (0.5 /
    // 0.25), and 17.75 below gives 17 and 3.
    for (const auto& bars : {std::pair{s.angleBlock->hsDepr, s.angleBlock->hsDepr1}, std::pair{wizard.angleBlock->hsDepr, wizard.angleBlock->hsDepr1}}) {
        EXPECT_EQ(bars.first->value(), 19);
        EXPECT_EQ(bars.second->value(), 2);
    }
    EXPECT_EQ(s.angleBlock->hsDepr2->value(), 17);
    EXPECT_EQ(s.angleBlock->hsDepr21->value(), 3);
    EXPECT_EQ(wizard.angleBlock->hsDepr2->value(), 17);
    EXPECT_EQ(wizard.angleBlock->hsDepr21->value(), 3);
    EXPECT_FALSE(AnyPlaceFileOpen());
}

TEST(EgyptPreset, TheCheckIgnoresLetterCase) {
    EXPECT_TRUE(NamesEgypt("Cairo, Cairo - Egypt"));
    EXPECT_TRUE(NamesEgypt("ASWAN - EGYPT"));
    EXPECT_TRUE(NamesEgypt("egypt"));
    EXPECT_FALSE(NamesEgypt("Amman, Amman - Jordan"));
    // An empty name does not count as Egypt.
    EXPECT_FALSE(NamesEgypt(""));
}

// In distance mode the choice only goes to the distance calculator; the working place stays.
TEST_F(PlacePickerTest, DistanceModeHandsThePlaceOverAndLeavesTheWorkingSettings) {
    PrepareSetUpProgram(CairoWithDaylightSaving());
    frmMain& main = Start();
    TavorinMainForm& s = settings();
    std::string distanceCity;
    // Records the name the picker hands to the distance calculator in place of the real hook.
    placePickerHooks().SetDistanceCity = [&](const std::string& name) { distanceCity = name; };
    // Moved off 19.5 so that the check at the end can show the preset being applied again.
    s.angleBlock->hsDepr->setValue(15);
    const DataState& data = dataState();
    SettingsRecord before = data.WorkingSettings;
    const std::string placeName = data.WorkingPlaceName;
    const QString shown = s.lblCity->Text();

    // Registers what the picker does once it is shown, before OpenPlacePicker is called.
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Jordan", "Amman");
        picker.cmdOK->click();
    });
    PickerOpening opening;
    opening.justSelect = true;
    opening.owner = &main;
    EXPECT_TRUE(OpenPlacePicker(opening));
    // Resets the hooks before distanceCity, which the recorder captures by reference, goes out of
    // scope.
    placePickerHooks() = PlacePickerHooks{};

    const int16_t amman = CityIdOf("Jordan", "Amman");
    EXPECT_EQ(distanceCity.rfind("Amman", 0), 0u);
    // The expected distance settings are the working ones with only the city replaced; Fajr is
    // taken from the result, so the check does not depend on Amman's default.
    SettingsRecord copy = before;
    copy.CityId = amman;
    copy.FajrAngle = data.DistanceSettings.FajrAngle;
    EXPECT_EQ(data.DistanceSettings, copy);
    // 3196 hundredths is 31.96 degrees, and 0.96 × 60 = 57.6 minutes, which is shown as 58.
    EXPECT_EQ(data.DistanceCity.City.Latitude100, 3196);
    EXPECT_EQ(data.LatitudeDms.Degrees, 31);
    EXPECT_EQ(data.LatitudeDms.Minutes, 58);
    EXPECT_EQ(data.LatitudeDms.Direction, "north");
    EXPECT_EQ(data.LongitudeDms.Degrees, 35);
    EXPECT_EQ(data.LongitudeDms.Minutes, 57);
    EXPECT_EQ(data.LongitudeDms.Direction, "east");
    // The working place is Cairo's still, and so is the preset that its label brings.
    before.FajrAngle = 19.5;
    EXPECT_EQ(data.WorkingSettings, before);
    EXPECT_EQ(data.WorkingPlaceName, placeName);
    EXPECT_EQ(s.lblCity->Text(), shown);
    EXPECT_EQ(data.IshaAngle, 17.75);
    // The just-select flag is still set after the picker has finished.
    EXPECT_TRUE(fCountry::bJustSelect);
}

// The progress of the largest country's city list is counted without overflow: the bar ends full.
TEST_F(PlacePickerTest, TheLargestCountryListsEveryCityAndItsProgressEndsFull) {
    fCountry& picker = OpenFromSettings();
    int largest = 0;
    int cities = 0;
    // The country files are opened only around the scan, and closed before the picker lists
    // anything.
    OpenCountryFiles();
    for (int k = 1; k <= CountryCount(); ++k) {
        CountryRecord country;
        ReadCountryName(static_cast<int16_t>(k), country);
        // The strict comparison keeps the first country when two have the same count.
        if (country.CityCount > cities) {
            cities = country.CityCount;
            largest = k;
        }
    }
    CloseCountryFiles();
    ASSERT_GT(cities, 327);
    // The progress box is shown so that its bar is drawn while the city list is filled.
    fMessage& box = Forms::fMessage();
    box.Show();
    // Country numbers start at 1 and list rows at 0, hence the minus one.
    picker.lstcountry->setCurrentRow(largest - 1);
    EXPECT_EQ(picker.lstcity->count(), cities);
    EXPECT_EQ(picker.lstcity->currentRow(), 0);
    // A drawn fraction of 1.0 is a full bar.
    EXPECT_EQ(box.Shape1->Drawn(), 1.0);
}

TEST_F(PlacePickerTest, CancelWhileTheCountriesAreListedChangesNothingAndClosesTheFiles) {
    PrepareSetUpProgram(CairoWithDaylightSaving());
    Start();
    TavorinMainForm& s = settings();
    s.ShowOwnedBy(&Forms::frmMain());
    const SettingsRecord working = dataState().WorkingSettings;
    const std::string place = dataState().WorkingPlaceName;
    // A zero-delay timer fires only once the event loop runs, which happens during the listing the
    // click starts; if no progress box is loaded by then, it does nothing.
    QTimer::singleShot(0, [] {
        if (fMessage* box = Forms::Loaded<fMessage>()) box->CmdCancel->click();
    });
    s.cmdChangeCity->click();
    EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    // After the cancel, the settings window is enabled again.
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(dataState().WorkingSettings, working);
    EXPECT_EQ(dataState().WorkingPlaceName, place);
    EXPECT_FALSE(AnyPlaceFileOpen());

    // A cancel left from that list does not stop the next opening, even one without a progress box.
    ASSERT_EQ(appState().CancelRequested, -1);
    // The picker closes itself as soon as it is shown, so OpenPlacePicker can return.
    WhenPickerShown([](fCountry& picker) { picker.close(); });
    PickerOpening opening;
    opening.owner = &Forms::frmMain();
    EXPECT_TRUE(OpenPlacePicker(opening));
    EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
}

TEST_F(PlacePickerTest, OkWithoutASelectedCityIsIgnored) {
    fCountry& picker = OpenFromSettings();
    const SettingsRecord working = dataState().WorkingSettings;
    picker.lstcountry->setCurrentRow(RowOf(picker.lstcountry, "Jordan"));
    picker.lstcity->clearSelection();
    picker.cmdOK->click();
    // The picker stays loaded, and the working settings stay as they were.
    EXPECT_EQ(Forms::Loaded<fCountry>(), &picker);
    EXPECT_EQ(dataState().WorkingSettings, working);
    EXPECT_FALSE(AnyPlaceFileOpen());
}

// A damaged database is outside input: a message, a shorter list, no crash and no read beyond the files.
TEST_F(PlacePickerTest, ADamagedDatabaseShowsAMessageAndNoCrash) {
    PrepareSetUpProgram(CairoWithDaylightSaving());
    Start();
    TavorinMainForm& s = settings();
    s.ShowOwnedBy(&Forms::frmMain());
    messages.shown.clear();
    // Cut to 100 bytes: the picker still opens, with one exclamation message and fewer than 100
    // cities listed.
    std::filesystem::resize_file(ProgramFile("Dat/C.DAt"), 100);
    s.cmdChangeCity->click();
    fCountry* picker = Forms::Loaded<fCountry>();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_LT(picker->lstcity->count(), 100);
    EXPECT_FALSE(AnyPlaceFileOpen());
    picker->close();

    messages.shown.clear();
    // Cut to 3 bytes: the picker does not open; one message is shown, and the settings window is
    // usable again.
    std::filesystem::resize_file(ProgramFile("Dat/S.DAT"), 3);
    s.cmdChangeCity->click();
    EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(AnyPlaceFileOpen());
    EXPECT_TRUE(s.isEnabled());
}

}  // namespace
}  // namespace dunel
