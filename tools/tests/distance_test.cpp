// The distance calculator: known distances in the three units, the input errors, the hemisphere options
// and their signs, the Mecca mode, Clear, and a city taken from the place picker.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "app/tests/settings_steps.h"
#include "engine/engine_state.h"
#include "platform/formats.h"
#include "platform/skin_label.h"
#include "tools/distance.h"
#include "tools/tests/tool_fixture.h"

namespace dunel {
namespace {

using testing::ChooseInPicker;
using testing::ToolWindowTest;
using testing::WhenPickerShown;

// A place as the user types it: degrees, minutes, seconds and the hemisphere of each coordinate.
struct Place {
    const char* lat[3];
    bool north;
    const char* lon[3];
    bool east;
};

class DistanceTest : public ToolWindowTest {
protected:
    frmDistance& Open() {
        StartIn("English", 1);
        return Forms::frmDistance();
    }

    // Enter fills all twelve boxes before it sets any hemisphere, because choosing a hemisphere
    // while one of its boxes is empty brings a message and is refused, and choosing West or South
    // rewrites the boxes with signs.
    static void Enter(frmDistance& w, const Place& a, const Place& b) {
        // Writes the degrees, minutes and seconds texts into the three boxes in that order, so
        // both arrays must hold three entries.
        const auto fill = [](std::array<QLineEdit*, 3> boxes, const char* const* texts) {
            for (int i = 0; i < 3; ++i) boxes[i]->setText(texts[i]);
        };
        fill({w.txtDegALat, w.txtMinALat, w.txtSecALat}, a.lat);
        fill({w.txtDegALong, w.txtMinALong, w.txtSecALong}, a.lon);
        fill({w.txtDegBLat, w.txtMinBLat, w.txtSecBLat}, b.lat);
        fill({w.txtDegBLong, w.txtMinBLong, w.txtSecBLong}, b.lon);
        (a.north ? w.CityANorth : w.CityASouth)->setChecked(true);
        (a.east ? w.CityAEast : w.CityAWest)->setChecked(true);
        (b.north ? w.CityBNorth : w.CityBSouth)->setChecked(true);
        (b.east ? w.CityBEast : w.CityBWest)->setChecked(true);
    }

    // A result box that does not read as a number gives -1, which lies far from every expected
    // distance, so such a result fails EXPECT_NEAR instead of passing quietly.
    static double Result(const frmDistance& w) { return ReadNumber(w.txtDistanceRsult->text()).value_or(-1); }

    // Asserts exactly one message with the fixed text, title and icon, then clears the list so
    // that the next step of the same test starts with no messages.
    void ExpectInputError() {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Please, Fill in all text boxes with valid values.");
        EXPECT_EQ(messages.shown[0].title, "Form field is empty!");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        messages.shown.clear();
    }
};

// Paris and Washington are both north; Paris is east, Washington west. Origin is 0°0'0" N, 0°0'0"
// E, the crossing of the equator and the prime meridian.
const Place kParis{{"48", "50", "11"}, true, {"2", "20", "14"}, true};
const Place kWashington{{"38", "55", "17"}, true, {"77", "3", "56"}, false};
const Place kOrigin{{"0", "0", "0"}, true, {"0", "0", "0"}, true};

TEST_F(DistanceTest, KnownDistancesInEachUnit) {
    frmDistance& w = Open();
    const struct {
        const char* what;
        Place a, b;
        // The pointer to member lets one case table name the unit option, which (w.*c.unit) then
        // picks on the window opened for the test.
        QRadioButton* frmDistance::*unit;
        const char* unitText;
        double expected;
        double tolerance;
    } cases[] = {
        {"Paris-Washington", kParis, kWashington, &frmDistance::optKilometers, "Kilometers", 6181.63, 0.005},
        {"Washington-Paris", kWashington, kParis, &frmDistance::optKilometers, "Kilometers", 6181.63, 0.005},
        {"Paris-Washington", kParis, kWashington, &frmDistance::optMiles, "Miles", 3841.09, 0.005},
        {"Paris-Washington", kParis, kWashington, &frmDistance::optNauticalMiles, "Nautical Miles", 3337.88, 0.005},
        {"a degree of the equator", kOrigin, {{"0", "0", "0"}, true, {"1", "0", "0"}, true}, &frmDistance::optKilometers,
         "Kilometers", 111.3195, 0.00005},
        {"a degree of the meridian", kOrigin, {{"1", "0", "0"}, true, {"0", "0", "0"}, true}, &frmDistance::optKilometers,
         "Kilometers", 110.5732, 0.00005},
        {"antipodes", kOrigin, {{"0", "0", "0"}, true, {"180", "0", "0"}, false}, &frmDistance::optKilometers,
         "Kilometers", 20037.52, 0.005},
        {"pole to pole", {{"90", "0", "0"}, true, {"10", "0", "0"}, true}, {{"90", "0", "0"}, false, {"50", "0", "0"}, false},
         &frmDistance::optKilometers, "Kilometers", 20003.93, 0.005},
    };
    // Every case runs in the same window without Clear; Enter overwrites all boxes and all four
    // hemispheres, so no case inherits the places of the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.unitText);
        Enter(w, c.a, c.b);
        (w.*c.unit)->setChecked(true);
        w.cmdCalcDistance->click();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_NEAR(Result(w), c.expected, c.tolerance);
        EXPECT_EQ(w.metricsLabel->text(), c.unitText);
    }
    // Equal places are no distance at all, in every unit.
    for (QRadioButton* unit : {w.optKilometers, w.optMiles, w.optNauticalMiles}) {
        Enter(w, kParis, kParis);
        unit->setChecked(true);
        w.cmdCalcDistance->click();
        EXPECT_EQ(w.txtDistanceRsult->text(), "0");
    }
    // The places of the last calculation stay in the engine's variables.
    EXPECT_NEAR(engineState().DistanceLatA, 48 + 50 / 60.0 + 11 / 3600.0, 1e-12);
}

TEST_F(DistanceTest, EmptyOrWrongBoxesAndMissingHemispheresGiveOneMessageAndKeepTheResult) {
    frmDistance& w = Open();
    Enter(w, kParis, kWashington);
    w.cmdCalcDistance->click();
    const QString result = w.txtDistanceRsult->text();
    ASSERT_FALSE(result.isEmpty());

    // A good result is already shown; each wrong entry below must leave it as it was.
    w.txtSecBLat->clear();
    w.cmdCalcDistance->click();
    ExpectInputError();
    EXPECT_EQ(w.txtDistanceRsult->text(), result);

    w.txtSecBLat->setText("abc");
    w.cmdCalcDistance->click();
    ExpectInputError();
    EXPECT_EQ(w.txtDistanceRsult->text(), result);

    // "1e400" overflows a double, so it has to be refused like a text and not read as infinity.
    w.txtSecBLat->setText("1e400");  // a number too large for a double is no valid value either
    w.cmdCalcDistance->click();
    ExpectInputError();

    // Numbers, but no place: beyond a pole, beyond the date line.
    w.txtSecBLat->setText("17");
    // 120° of latitude lies beyond a pole.
    w.txtDegBLat->setText("120");
    w.cmdCalcDistance->click();
    ExpectInputError();
    // With the latitude back at 38, only the 500° longitude of City A is wrong.
    w.txtDegBLat->setText("38");
    w.txtDegALong->setText("500");
    w.cmdCalcDistance->click();
    ExpectInputError();
    EXPECT_EQ(w.txtDistanceRsult->text(), result);

    // Clear empties the result, so the error after it is checked against an empty result box.
    w.cmdDistanceClear->click();
    Enter(w, kParis, kWashington);
    w.txtMinALong->clear();  // emptied after its hemisphere was chosen
    w.cmdCalcDistance->click();
    ExpectInputError();
    EXPECT_EQ(w.txtDistanceRsult->text(), "");
}

// A hemisphere chosen before its boxes are filled: the message, the option left unselected and the one
// chosen before it as it was.
TEST_F(DistanceTest, AHemisphereChosenBeforeItsBoxesAreFilledIsRefused) {
    frmDistance& w = Open();
    const struct {
        QRadioButton* frmDistance::*option;
        QRadioButton* frmDistance::*partner;
        QLineEdit* frmDistance::*box;
        const char* message;
    } cases[] = {
        {&frmDistance::CityAEast, &frmDistance::CityAWest, &frmDistance::txtSecALong, "Please fill in City A's Longitude"},
        {&frmDistance::CityASouth, &frmDistance::CityANorth, &frmDistance::txtDegALat, "Please fill in City A's Latitude"},
        {&frmDistance::CityBWest, &frmDistance::CityBEast, &frmDistance::txtMinBLong, "Please fill in City B's Longitude"},
        {&frmDistance::CityBNorth, &frmDistance::CityBSouth, &frmDistance::txtDegBLat, "Please fill in City B's Latitude"},
    };
    // Without a partner, Clear after Enter leaves every box empty and no hemisphere chosen. With a
    // partner, the box holds "x", which also counts as not filled, and the partner must stay
    // checked after the refusal.
    for (const bool partnerChosen : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.message) + (partnerChosen ? ", partner chosen" : ""));
            w.cmdDistanceClear->click();
            Enter(w, kParis, kWashington);
            if (partnerChosen) (w.*c.partner)->setChecked(true);
            else w.cmdDistanceClear->click();
            messages.shown.clear();
            (w.*c.box)->setText(partnerChosen ? "x" : "");
            (w.*c.option)->setChecked(true);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].title, "Form field is empty!");
            // These refusals show no icon, unlike the Exclamation of the input error.
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
            EXPECT_FALSE((w.*c.option)->isChecked());
            EXPECT_EQ((w.*c.partner)->isChecked(), partnerChosen);
        }
    }
}

// West and South make the typed numbers negative and East and North make them positive. Leading
// zeros are dropped ("030" becomes "-30", "00" becomes "0"), and a zero under South stays "0",
// never "-0".
TEST_F(DistanceTest, WestAndSouthSignTheBoxes) {
    frmDistance& w = Open();
    const struct {
        QRadioButton* frmDistance::*option;
        std::array<const char*, 3> typed;
        std::array<const char*, 3> shown;
    } cases[] = {
        {&frmDistance::CityAWest, {"030", "5", "1.5"}, {"-30", "-5", "-1.5"}},
        {&frmDistance::CityAEast, {"-5", "0", "00"}, {"5", "0", "0"}},
        {&frmDistance::CityASouth, {"0", "0", "0"}, {"0", "0", "0"}},
        {&frmDistance::CityANorth, {"-12", "-30", "0"}, {"12", "30", "0"}},
    };
    for (const auto& c : cases) {
        // Only the West and East cases touch the longitude boxes; the other two cases use City A's
        // latitude boxes.
        const bool longitude = c.option == &frmDistance::CityAWest || c.option == &frmDistance::CityAEast;
        const std::array<QLineEdit*, 3> boxes = longitude ? std::array{w.txtDegALong, w.txtMinALong, w.txtSecALong}
                                                          : std::array{w.txtDegALat, w.txtMinALat, w.txtSecALat};
        // The boxes are filled before the option is chosen, so none of the four choices is
        // refused.
        for (int i = 0; i < 3; ++i) boxes[i]->setText(c.typed[i]);
        (w.*c.option)->setChecked(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes[i]->text(), c.shown[i]) << c.typed[i];
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The Mecca mode writes 21°25'0" N and 39°49'0" E into City B and leaves City A as it was typed.
TEST_F(DistanceTest, TheMeccaModeFillsCityBAndTwoCitiesEmptiesTheBoxes) {
    frmDistance& w = Open();
    Enter(w, kParis, kWashington);
    w.OptionDistanceToMecca->setChecked(true);
    EXPECT_EQ(w.txtDegBLong->text(), "39");
    EXPECT_EQ(w.txtMinBLong->text(), "49");
    EXPECT_EQ(w.txtSecBLong->text(), "0");
    EXPECT_EQ(w.txtDegBLat->text(), "21");
    EXPECT_EQ(w.txtMinBLat->text(), "25");
    EXPECT_EQ(w.txtSecBLat->text(), "0");
    EXPECT_TRUE(w.CityBEast->isChecked());
    EXPECT_TRUE(w.CityBNorth->isChecked());
    EXPECT_EQ(w.txtDegALat->text(), "48");  // City A stays
    w.cmdCalcDistance->click();
    // The wide tolerance of 100 km checks only that City B is Mecca, not the exact figure.
    EXPECT_NEAR(Result(w), 4500, 100);  // Paris to Mecca

    // Two Cities empties the boxes of both cities but keeps City B's east choice and the last
    // result.
    w.OptionTwoCities->setChecked(true);
    for (QLineEdit* box : {w.txtDegALong, w.txtSecALat, w.txtDegBLong, w.txtSecBLat}) EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(w.CityBEast->isChecked());
    EXPECT_FALSE(w.txtDistanceRsult->text().isEmpty());
}

// Clear also sets the mode back to Two Cities and the city labels back to their placeholders,
// while the miles unit and its label stay.
TEST_F(DistanceTest, ClearEmptiesTheBoxesAndTheChoicesButKeepsTheUnit) {
    frmDistance& w = Open();
    Enter(w, kParis, kWashington);
    w.optMiles->setChecked(true);
    w.cmdCalcDistance->click();
    w.OptionDistanceToMecca->setChecked(true);
    w.cmdDistanceClear->click();
    EXPECT_EQ(w.txtDistanceRsult->text(), "");
    EXPECT_EQ(w.txtDegALat->text(), "");
    EXPECT_EQ(w.txtDegBLong->text(), "");
    for (QRadioButton* option : {w.CityAEast, w.CityAWest, w.CityANorth, w.CityASouth, w.CityBEast, w.CityBWest,
                                 w.CityBNorth, w.CityBSouth})
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    EXPECT_TRUE(w.OptionTwoCities->isChecked());
    EXPECT_EQ(w.lblCityA->Text(), "City A is here");
    EXPECT_EQ(w.lblCityB->Text(), "City B is here");
    EXPECT_TRUE(w.optMiles->isChecked());
    EXPECT_EQ(w.metricsLabel->text(), "Miles");
}

// A city chosen in the picker fills its boxes and hemispheres; closing the picker without a choice gives
// the previous choice again.
TEST_F(DistanceTest, TheCityButtonsTakeThePlaceFromThePicker) {
    frmDistance& w = Open();
    // The picker step chooses Amman and confirms it with OK once the button below has opened the
    // picker.
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Jordan", "Amman");
        picker.cmdOK->click();
    });
    w.cmdCityA->click();
    EXPECT_TRUE(w.lblCityA->Text().startsWith("Amman"));
    EXPECT_EQ(w.txtDegALat->text(), "31");
    EXPECT_EQ(w.txtMinALat->text(), "58");
    EXPECT_EQ(w.txtDegALong->text(), "35");
    EXPECT_EQ(w.txtMinALong->text(), "57");
    EXPECT_TRUE(w.CityANorth->isChecked());
    EXPECT_TRUE(w.CityAEast->isChecked());
    // Taking a city for the calculator does not change the working settings' city, which stays
    // Cairo.
    EXPECT_EQ(dataState().WorkingSettings.CityId, testing::CairoId());  // the working place stays

    // Closing the picker without a choice gives City B the picker's previous choice, Amman, so
    // both cities are equal and the distance is "0".
    WhenPickerShown([](fCountry& picker) { picker.close(); });
    w.cmdCityB->click();
    EXPECT_EQ(w.lblCityB->Text(), w.lblCityA->Text());
    EXPECT_EQ(w.txtDegBLat->text(), "31");
    EXPECT_TRUE(w.CityBEast->isChecked());
    w.cmdCalcDistance->click();
    EXPECT_EQ(w.txtDistanceRsult->text(), "0");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DistanceTest, TheMenuOpensItModally) {
    StartIn("English", 1);
    bool modal = false;
    // The 0 ms timer fires inside the event loop of the modal window, so the check sees the window
    // open. Clicking Close ends that loop and lets mnuDistance_Click return.
    QTimer::singleShot(0, [&] {
        frmDistance* w = Forms::Loaded<frmDistance>();
        ASSERT_NE(w, nullptr);
        modal = w->isModal() && w->isVisible();
        w->cmdClose->click();
    });
    Forms::frmMain().mnuDistance_Click();
    EXPECT_TRUE(modal);
    // After the close, Forms no longer holds a distance window.
    EXPECT_EQ(Forms::Loaded<frmDistance>(), nullptr);
}

}  // namespace
}  // namespace dunel
