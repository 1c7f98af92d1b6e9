/*
 * Computes the geodesic distance between two places typed as degrees, minutes and seconds, or
 * between place A and fixed coordinates for Mecca. It shows the result in kilometres, miles or
 * nautical miles. Each of the eight hemisphere options has a HemisphereOption in hemispheres_
 * holding its boxes, sign, message, button group and partner index. Choosing an option checks its
 * boxes and re-signs them. cmdCalcDistance_Click validates everything, re-signs the boxes again,
 * passes four decimal coordinates to the engine through EngineState and converts the kilometres it
 * returns.
 */
#include "tools/distance.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "app/named_control.h"
#include "app/place_picker.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "engine/distance_terms.h"
#include "engine/engine_state.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

// One kilometre is 1000 / 1609.344, about 0.6214 statute miles.
constexpr double kMetresPerMile = 1609.344;
constexpr double kNauticalMilesPerMile = 0.8689927583936801;  // 5280 / 6076: a nautical mile of 6076 feet

// Title shared by the input error message and the hemisphere messages.
QString EmptyFieldTitle() { return MsgText("14", "Form field is empty!"); }

// A single message covers any empty, non-numeric, unchosen or out-of-range input, without saying
// which field is wrong.
void ShowInputError() {
    ShowMessage(MsgText("24", "Please, Fill in all text boxes with valid values.").toStdString(),
                MessageIcon::Exclamation, EmptyFieldTitle().toStdString());
}

// Coordinate boxes are kept narrow; the result box reuses this builder and lifts the width cap.
QLineEdit* NewBox(QWidget* parent, const char* name) {
    auto box = Named(new QLineEdit(parent), name);
    box->setMaximumWidth(70);
    box->setLayoutDirection(Qt::LeftToRight);  // a number reads the same way in every language
    return box;
}

QRadioButton* NewOption(QWidget* parent, const char* name, const char* caption) {
    return Named(new QRadioButton(QString::fromLatin1(caption), parent), name);
}

SkinLabel* NewSkinLabel(QWidget* parent, const char* name, const char* text) {
    return Named(new SkinLabel(QString::fromLatin1(text), parent), name);
}

// Puts the options into one exclusive group owned by owner, so checking one unchecks the others;
// callers may keep the group or drop the pointer.
QButtonGroup* GroupOf(QObject* owner, std::initializer_list<QRadioButton*> options) {
    auto group = new QButtonGroup(owner);
    for (QRadioButton* option : options) group->addButton(option);
    return group;
}

// Degrees, minutes and seconds as one decimal number of degrees; each part carries its own sign.
std::optional<double> DecimalDegrees(const std::array<QLineEdit*, 3>& boxes) {
    const std::optional<double> d = ReadNumber(boxes[0]->text());
    const std::optional<double> m = ReadNumber(boxes[1]->text());
    const std::optional<double> s = ReadNumber(boxes[2]->text());
    // If any of the three parts does not read as a number, the result is empty.
    if (!d || !m || !s) return std::nullopt;
    // Signs are not shared between parts: -33, -52, 0 gives -33.8667, but -33, 52, 0 gives
    // -32.1333, which is why Hemisphere_Click gives all three boxes the same sign.
    return *d + *m / 60 + *s / 3600;
}

}  // namespace

// Lays out one city's frame from the boxes and options made in the constructor; first is 0 for
// city A and 2 for city B. The button and label it creates are returned through the reference
// parameters.
QGroupBox* frmDistance::BuildCityFrame(const char* frameName, const char* caption, int first, QPushButton*& cityButton,
                                       SkinLabel*& cityLabel, const char* buttonName, const char* labelName) {
    auto frame = Named(new QGroupBox(QString::fromLatin1(caption), this), frameName);
    auto grid = new QGridLayout(frame);
    const struct {
        const char* label;
        const char* text;
        int lonOrLat;  // 0 the longitude row, 1 the latitude row
    } rows[] = {{"lblLatitude", "Latitude", 1}, {"lblLongitude", "Longitude", 0}};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(NewSkinLabel(frame, rows[row].label, rows[row].text), row, 0);
        // For city B's latitude row, 2 + 1 = 3, so the options used are hemispheres_[6] (north)
        // and hemispheres_[7] (south).
        const int set = first + rows[row].lonOrLat;  // 0 A longitude, 1 A latitude, 2 B longitude, 3 B latitude
        // Both entries of a pair share the same three boxes, so taking them from the even entry is
        // enough.
        const std::array<QLineEdit*, 3>& boxes = hemispheres_[set * 2].boxes;
        const char* units[3][2] = {{"lblDeg", "deg"}, {"lblMin", "min"}, {"lblSec", "sec"}};
        // The layout moves the boxes and the options into the frame.
        for (int k = 0; k < 3; ++k) {
            grid->addWidget(boxes[k], row, 1 + 2 * k);
            grid->addWidget(NewSkinLabel(frame, units[k][0], units[k][1]), row, 2 + 2 * k);
        }
        grid->addWidget(hemispheres_[set * 2].option, row, 7);
        grid->addWidget(hemispheres_[set * 2 + 1].option, row, 8);
    }
    cityButton = NewToolButton(frame, buttonName, "Chose City");
    cityLabel = NewSkinLabel(frame, labelName, first == 0 ? "City A is shown here" : "City B is shown here");
    cityLabel->setWordWrap(true);
    grid->addWidget(cityButton, 2, 0);
    grid->addWidget(cityLabel, 2, 1, 1, 8);
    // Column 9 takes the spare width, keeping the boxes packed toward the leading side.
    grid->setColumnStretch(9, 1);
    return frame;
}

frmDistance::frmDistance() {
    setObjectName(QStringLiteral("frmDistance"));
    setWindowTitle(QStringLiteral("Calculate Distance"));

    txtDegALong = NewBox(this, "txtDegALong");
    txtMinALong = NewBox(this, "txtMinALong");
    txtSecALong = NewBox(this, "txtSecALong");
    txtDegALat = NewBox(this, "txtDegALat");
    txtMinALat = NewBox(this, "txtMinALat");
    txtSecALat = NewBox(this, "txtSecALat");
    txtDegBLong = NewBox(this, "txtDegBLong");
    txtMinBLong = NewBox(this, "txtMinBLong");
    txtSecBLong = NewBox(this, "txtSecBLong");
    txtDegBLat = NewBox(this, "txtDegBLat");
    txtMinBLat = NewBox(this, "txtMinBLat");
    txtSecBLat = NewBox(this, "txtSecBLat");
    CityAEast = NewOption(this, "CityAEast", "E");
    CityAWest = NewOption(this, "CityAWest", "W");
    CityANorth = NewOption(this, "CityANorth", "N");
    CityASouth = NewOption(this, "CityASouth", "S");
    CityBEast = NewOption(this, "CityBEast", "E");
    CityBWest = NewOption(this, "CityBWest", "W");
    CityBNorth = NewOption(this, "CityBNorth", "N");
    CityBSouth = NewOption(this, "CityBSouth", "S");

    const QString aLon = MsgText("13", "Please fill in City A's Longitude");
    const QString aLat = MsgText("15", "Please fill in City A's Latitude");
    const QString bLon = QStringLiteral("Please fill in City B's Longitude");
    const QString bLat = QStringLiteral("Please fill in City B's Latitude");
    // There is one exclusive group per coordinate, in the order A longitude, A latitude, B
    // longitude, B latitude; each group holds one hemisphere pair.
    QButtonGroup* groups[4] = {GroupOf(this, {CityAEast, CityAWest}), GroupOf(this, {CityANorth, CityASouth}),
                               GroupOf(this, {CityBEast, CityBWest}), GroupOf(this, {CityBNorth, CityBSouth})};
    const std::array<QLineEdit*, 3> aLonBoxes{txtDegALong, txtMinALong, txtSecALong};
    const std::array<QLineEdit*, 3> aLatBoxes{txtDegALat, txtMinALat, txtSecALat};
    const std::array<QLineEdit*, 3> bLonBoxes{txtDegBLong, txtMinBLong, txtSecBLong};
    const std::array<QLineEdit*, 3> bLatBoxes{txtDegBLat, txtMinBLat, txtSecBLat};
    // Entries come in pairs: the even index is east or north with sign +1, the odd index is west
    // or south with -1. partner is used as an index into this array, so each constant must equal
    // its partner's position. Every entry starts unselected.
    hemispheres_ = {{
        {CityAEast, aLonBoxes, +1, aLon, groups[0], kCityAWest, false},
        {CityAWest, aLonBoxes, -1, aLon, groups[0], kCityAEast, false},
        {CityANorth, aLatBoxes, +1, aLat, groups[1], kCityASouth, false},
        {CityASouth, aLatBoxes, -1, aLat, groups[1], kCityANorth, false},
        {CityBEast, bLonBoxes, +1, bLon, groups[2], kCityBWest, false},
        {CityBWest, bLonBoxes, -1, bLon, groups[2], kCityBEast, false},
        {CityBNorth, bLatBoxes, +1, bLat, groups[3], kCityBSouth, false},
        {CityBSouth, bLatBoxes, -1, bLat, groups[3], kCityBNorth, false},
    }};

    QGroupBox* cityA = BuildCityFrame("frmCityA", "City A", 0, cmdCityA, lblCityA, "cmdCityA", "lblCityA");
    QGroupBox* cityB = BuildCityFrame("frmCityB", "City B", 2, cmdCityB, lblCityB, "cmdCityB", "lblCityB");

    OptionTwoCities = NewOption(this, "OptionTwoCities", "Request Geodestic distance between City A  and City B");
    OptionDistanceToMecca =
        NewOption(this, "OptionDistanceToMecca", "Request Geodestic distance between City A and Mecca");
    // The window owns the group, so its pointer is not kept.
    GroupOf(this, {OptionTwoCities, OptionDistanceToMecca});
    OptionTwoCities->setChecked(true);

    frameDistanceMetrics = Named(new QGroupBox(QStringLiteral("Distance Metrics"), this), "frameDistanceMetrics");
    optKilometers = NewOption(frameDistanceMetrics, "optKilometers", "Kilometers");
    optMiles = NewOption(frameDistanceMetrics, "optMiles", "Miles");
    optNauticalMiles = NewOption(frameDistanceMetrics, "optNauticalMiles", "Nautical Miles");
    GroupOf(this, {optKilometers, optMiles, optNauticalMiles});
    optKilometers->setChecked(true);
    auto units = new QVBoxLayout(frameDistanceMetrics);
    units->addWidget(optKilometers);
    units->addWidget(optMiles);
    units->addWidget(optNauticalMiles);

    cmdCalcDistance = NewToolButton(this, "cmdCalcDistance", "Calculate Distance");
    cmdCalcDistance->setDefault(true);
    // The result reuses the box style but is read-only and may take any width.
    txtDistanceRsult = NewBox(this, "txtDistanceRsult");
    txtDistanceRsult->setMaximumWidth(QWIDGETSIZE_MAX);
    txtDistanceRsult->setReadOnly(true);
    metricsLabel = Named(new QLabel(QStringLiteral("Kilometers"), this), "metricsLabel");
    cmdDistanceClear = NewToolButton(this, "cmdDistanceClear", "Clear");
    cmdClose = NewToolButton(this, "cmdClose", "&Close");

    auto note = NewSkinLabel(this, "lblNote",
                             "Note: East and West is in reference to Greenwich U.K ,   North and South referes to the "
                             "Northern and Southern Hemisphere");
    auto tune = NewSkinLabel(this, "lblTune", "You can tune the coordinates after choosing the cities.");
    auto select =
        NewSkinLabel(this, "lblSelect", "Select City A and City B or enter coordinates then calculate the distance.");
    for (SkinLabel* label : {note, tune, select}) label->setWordWrap(true);

    auto result = new QHBoxLayout;
    result->addWidget(txtDistanceRsult, 1);
    result->addWidget(metricsLabel);
    auto calculation = new QVBoxLayout;
    calculation->addWidget(OptionTwoCities);
    calculation->addWidget(OptionDistanceToMecca);
    calculation->addStretch();
    calculation->addWidget(cmdCalcDistance, 0, Qt::AlignLeft);
    calculation->addLayout(result);
    auto lower = new QHBoxLayout;
    lower->addLayout(calculation, 1);
    lower->addWidget(frameDistanceMetrics);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDistanceClear);
    buttons->addWidget(cmdClose);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(select);
    layout->addWidget(cityA);
    layout->addWidget(cityB);
    layout->addWidget(tune);
    layout->addWidget(note);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    setMinimumWidth(620);

    // Each option passes its own index in hemispheres_, so one handler serves all eight.
    for (int i = 0; i < 8; ++i) OnSelected(hemispheres_[i].option, [this, i] { Hemisphere_Click(i); });
    OnSelected(OptionTwoCities, [this] { OptionTwoCities_Click(); });
    OnSelected(OptionDistanceToMecca, [this] { OptionDistanceToMecca_Click(); });
    connect(cmdCalcDistance, &QPushButton::clicked, this, [this] { cmdCalcDistance_Click(); });
    connect(cmdCityA, &QPushButton::clicked, this, [this] { cmdCityA_Click(); });
    connect(cmdCityB, &QPushButton::clicked, this, [this] { cmdCityB_Click(); });
    connect(cmdDistanceClear, &QPushButton::clicked, this, [this] { cmdDistanceClear_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmDistance::Form_Load() {
    SkinWindow(this);
    TranslateFromLanguageFile(this);
    CenterForm(this);
}

// The first of the three boxes that is empty or not numeric shows the option's message and undoes
// the choice. Otherwise the option is marked selected and its partner unselected.
void frmDistance::Hemisphere_Click(int index) {
    HemisphereOption& h = hemispheres_[index];
    for (QLineEdit* box : h.boxes) {
        if (!box->text().isEmpty() && IsNumeric(box->text())) continue;
        ShowMessage(h.message.toStdString(), MessageIcon::None, EmptyFieldTitle().toStdString());
        // The choice is undone; the option chosen before it stays chosen.
        const bool partnerWasSelected = hemispheres_[h.partner].selected;
        Deselect(index);
        if (partnerWasSelected) {
            // Blocking signals keeps the partner's handler from running again and rewriting its
            // boxes.
            const QSignalBlocker quiet(hemispheres_[h.partner].option);
            hemispheres_[h.partner].option->setChecked(true);
        }
        return;
    }
    h.selected = true;
    hemispheres_[h.partner].selected = false;
    for (QLineEdit* box : h.boxes) {
        // Each box is rewritten as its magnitude with the option's sign; choosing West on 33, 52,
        // 0 gives -33, -52, 0. Every text has already passed IsNumeric in the loop above.
        double value = h.sign * std::fabs(*ReadNumber(box->text()));
        if (value == 0) value = 0;  // no "-0" for a zero in the west or south
        box->setText(NumberText(value));
    }
}

// An exclusive group will not let its checked button be unchecked, so exclusivity is lifted for
// the change and then restored, leaving neither option of the pair checked. The option's handler
// does not run.
void frmDistance::Deselect(int index) {
    HemisphereOption& h = hemispheres_[index];
    h.selected = false;
    h.group->setExclusive(false);
    {
        const QSignalBlocker quiet(h.option);
        h.option->setChecked(false);
    }
    h.group->setExclusive(true);
}

// Chooses an option as a click would. An unchecked option is checked and its handler does the
// work. An option that is already checked emits nothing, so its handler is called directly, and
// the re-signing or the Mecca fill still runs.
void frmDistance::Select(QRadioButton* option) {
    if (!option->isChecked()) {
        option->setChecked(true);  // runs its handler
        return;
    }
    // At most one entry matches, since each option appears only once in hemispheres_.
    for (int i = 0; i < 8; ++i)
        if (hemispheres_[i].option == option) Hemisphere_Click(i);
    if (option == OptionTwoCities) OptionTwoCities_Click();
    if (option == OptionDistanceToMecca) OptionDistanceToMecca_Click();
}

// All twelve boxes, in the order A longitude, A latitude, B longitude, B latitude, each as
// degrees, minutes, seconds.
std::array<QLineEdit*, 12> frmDistance::CoordinateBoxes() const {
    return {txtDegALong, txtMinALong, txtSecALong, txtDegALat, txtMinALat, txtSecALat,
            txtDegBLong, txtMinBLong, txtSecBLong, txtDegBLat, txtMinBLat, txtSecBLat};
}

void frmDistance::cmdCalcDistance_Click() {
    const std::array<QLineEdit*, 12> boxes = CoordinateBoxes();
    // Checks run in order: empty boxes, then a pair with no hemisphere chosen, then the unit, then
    // non-numeric text. The first failure ends the click with its message.
    for (QLineEdit* box : boxes) {
        if (box->text().isEmpty()) return ShowInputError();
    }
    for (int group = 0; group < 4; ++group) {
        // In each pair, index 2 * group is the east or north option and 2 * group + 1 its west or
        // south partner.
        if (!hemispheres_[2 * group].option->isChecked() && !hemispheres_[2 * group + 1].option->isChecked())
            return ShowInputError();
    }
    // The unit check has its own message and title, separate from the input error.
    if (!optKilometers->isChecked() && !optMiles->isChecked() && !optNauticalMiles->isChecked()) {
        ShowMessage(MsgText("16", "Please choose the correct out type metrics (Kilometers, Miles or Nautical Miles!")
                        .toStdString(),
                    MessageIcon::None, MsgText("17", "Form field not checked!").toStdString());
        return;
    }
    for (QLineEdit* box : boxes) {
        if (!IsNumeric(box->text())) return ShowInputError();
    }
    // Each checked option is re-applied, so a value typed after the choice is re-signed: 33 typed
    // into a West box is read as -33.
    for (int i = 0; i < 8; ++i) {
        if (hemispheres_[i].option->isChecked()) Hemisphere_Click(i);
    }

    const std::optional<double> lonA = DecimalDegrees({txtDegALong, txtMinALong, txtSecALong});
    const std::optional<double> latA = DecimalDegrees({txtDegALat, txtMinALat, txtSecALat});
    const std::optional<double> lonB = DecimalDegrees({txtDegBLong, txtMinBLong, txtSecBLong});
    const std::optional<double> latB = DecimalDegrees({txtDegBLat, txtMinBLat, txtSecBLat});
    // A coordinate that does not read as a number stops the calculation with the same message.
    if (!lonA || !latA || !lonB || !latB) return ShowInputError();
    // A place beyond the poles or the date line is no place: the formula would still give a distance.
    if (std::fabs(*latA) > 90 || std::fabs(*latB) > 90 || std::fabs(*lonA) > 180 || std::fabs(*lonB) > 180)
        return ShowInputError();
    // The engine reads its inputs from these four shared fields, so each calculation overwrites
    // them before GeodesicDistanceKm is called.
    EngineState& engine = engineState();
    engine.DistanceLonA = *lonA;
    engine.DistanceLatA = *latA;
    engine.DistanceLonB = *lonB;
    engine.DistanceLatB = *latB;
    const double km = GeodesicDistanceKm(engine);
    // Numbers too large for the formula (1E+300 degrees) give no distance: they are no valid values.
    if (!std::isfinite(km)) return ShowInputError();

    double shown = km;
    QString unit = QStringLiteral("Kilometers");
    if (optMiles->isChecked()) {
        // For example, 100 km gives 100000 / 1609.344 = 62.137 miles.
        shown = km * 1000 / kMetresPerMile;
        unit = QStringLiteral("Miles");
    } else if (optNauticalMiles->isChecked()) {
        // For example, 100 km gives 62.137 × 0.86899 = 53.997 nautical miles.
        shown = km * 1000 / kMetresPerMile * kNauticalMilesPerMile;
        unit = QStringLiteral("Nautical Miles");
    }
    txtDistanceRsult->setText(NumberText(shown));
    // The unit label is set with each result, so changing the unit option without recalculating
    // does not relabel the old number.
    metricsLabel->setText(unit);
}

// Opens the place picker in selection-only mode. When a place is chosen, writes its name, degrees,
// minutes and seconds into one city's boxes, then chooses the hemisphere options through Select so
// their handlers apply the signs.
void frmDistance::TakePickedCity(SkinLabel* label, std::array<QLineEdit*, 3> lon, QRadioButton* east,
                                 QRadioButton* west, std::array<QLineEdit*, 3> lat, QRadioButton* north,
                                 QRadioButton* south) {
    PickerOpening opening;
    opening.justSelect = true;
    opening.owner = this;
    // A picker that could not list (damaged places) or a place never chosen leaves the boxes as typed.
    if (!OpenPlacePicker(opening) || sCity.empty()) return;

    const DataState& data = dataState();
    label->SetText(QString::fromStdString(sCity));
    const auto write = [](const std::array<QLineEdit*, 3>& boxes, const DmsRecord& dms) {
        boxes[0]->setText(NumberText(dms.Degrees));
        boxes[1]->setText(NumberText(dms.Minutes));
        boxes[2]->setText(NumberText(dms.Seconds));
    };
    // The boxes are written before the option is chosen, because choosing it checks those boxes
    // and re-signs them.
    write(lon, data.LongitudeDms);
    // Any direction other than "east" chooses West, and below, any other than "south" chooses
    // North.
    Select(data.LongitudeDms.Direction == "east" ? east : west);
    write(lat, data.LatitudeDms);
    Select(data.LatitudeDms.Direction == "south" ? south : north);
}

void frmDistance::cmdCityA_Click() {
    TakePickedCity(lblCityA, {txtDegALong, txtMinALong, txtSecALong}, CityAEast, CityAWest,
                   {txtDegALat, txtMinALat, txtSecALat}, CityANorth, CityASouth);
}

void frmDistance::cmdCityB_Click() {
    TakePickedCity(lblCityB, {txtDegBLong, txtMinBLong, txtSecBLong}, CityBEast, CityBWest,
                   {txtDegBLat, txtMinBLat, txtSecBLat}, CityBNorth, CityBSouth);
}

// Mecca as 21 degrees 25 minutes north, 39 degrees 49 minutes east.
void frmDistance::OptionDistanceToMecca_Click() {
    txtDegBLong->setText(QStringLiteral("39"));
    txtMinBLong->setText(QStringLiteral("49"));
    txtSecBLong->setText(QStringLiteral("0"));
    txtDegBLat->setText(QStringLiteral("21"));
    txtMinBLat->setText(QStringLiteral("25"));
    txtSecBLat->setText(QStringLiteral("0"));
    // Select runs the handlers even when East and North are already checked, so the new numbers
    // are checked and kept positive.
    Select(CityBEast);
    Select(CityBNorth);
}

// Switching back to two cities clears all twelve boxes, city A's included; the hemisphere options
// and the result stay as they were.
void frmDistance::OptionTwoCities_Click() {
    for (QLineEdit* box : CoordinateBoxes()) box->clear();
}

void frmDistance::cmdDistanceClear_Click() {
    for (QLineEdit* box : CoordinateBoxes()) box->clear();
    txtDistanceRsult->clear();
    // All eight options are unchecked without their handlers running, so every pair is left with
    // no hemisphere chosen.
    for (int i = 0; i < 8; ++i) Deselect(i);
    // If two-city mode is already chosen, Select calls its handler directly, which clears the
    // boxes a second time.
    Select(OptionTwoCities);
    lblCityA->SetText(QStringLiteral("City A is here"));
    lblCityB->SetText(QStringLiteral("City B is here"));
}

void frmDistance::cmdClose_Click() { Forms::UnloadWindow(this); }

void frmDistance::ShowModal() { ShowToolWindowModal<frmDistance>(); }

}  // namespace dunel
