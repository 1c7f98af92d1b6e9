// The shared angle and daylight-saving controls: their build, labels, range rule and handlers.
#include "app/angle_daylight_block.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "app/control_factory.h"
#include "app/named_control.h"
#include "app/program_text.h"
#include "data/data_state.h"
#include "engine/angles.h"
#include "engine/engine_state.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// The angle's number, then a space, then program text 16 in the working settings' language.
QString DegreesText(double angle) {
    return NumberText(angle) + u' ' + ProgramQText(16, dataState().WorkingSettings.Language);
}

// Day 1 is January 1 of CalcYear, so day 32 gives February 1, shown as a long date.
QString DayOfYearText(int16_t day) {
    return FormatDate(QDate(engineState().CalcYear, 1, 1).addDays(day - 1), DateFormat::LongDate);
}

// A number that may come from a damaged file, as a whole number the controls can take.
int WholeOrZero(double value) { return std::isfinite(value) && std::fabs(value) < 1e6 ? RoundHalfEven(value) : 0; }

void ShowAngle(double angle, QScrollBar* degrees, QSlider* quarters) {
    const double whole = std::isfinite(angle) && std::fabs(angle) < 1e6 ? std::floor(angle) : 0;
    degrees->setValue(static_cast<int>(whole));
    quarters->setValue(WholeOrZero(std::fabs(angle - whole) * 4));
}

SkinLabel* NewLabel(QWidget* parent, const char* name, bool wrap, const char* text = "") {
    auto label = Named(new SkinLabel(QString::fromUtf8(text), parent), name);
    label->setWordWrap(wrap);
    return label;
}

struct AngleFrameNames {
    const char* title;
    const char* frame;
    const char* bar;
    const char* quarters;
    const char* text;
    const char* low;
    const char* high;
};

// An angle's frame: its bar with the range captions either side and, below, the quarter slider and the
// text. The controls are written to the block's members through the references.
void BuildAngleFrame(QWidget* parent, const AngleFrameNames& names, int barWidth, bool wrapLabels, QGroupBox*& frame,
                     QScrollBar*& bar, QSlider*& quarters, SkinLabel*& text, QLabel*& low, QLabel*& high) {
    frame = Named(new QGroupBox(QString::fromLatin1(names.title), parent), names.frame);
    bar = NewBar(frame, names.bar, kAngleFloor, kAngleCeiling, 1, barWidth);
    // This is set before BuildAngleFrames connects the handlers, so the starting position writes
    // nothing to the settings.
    bar->setValue(18);
    quarters = NewQuarterSlider(frame, names.quarters);
    text = NewLabel(frame, names.text, wrapLabels);
    low = Named(new QLabel(QString::number(kAngleFloor), frame), names.low);
    high = Named(new QLabel(QString::number(kAngleCeiling), frame), names.high);
    // Row 0 holds the floor caption, the bar and the ceiling caption. Row 1, under the bar, holds
    // the quarter slider and the text, and the text takes the spare width.
    auto grid = new QGridLayout;
    grid->addWidget(low, 0, 0);
    grid->addWidget(bar, 0, 1);
    grid->addWidget(high, 0, 2);
    auto second = new QHBoxLayout;
    second->addWidget(quarters);
    second->addWidget(text, 1);
    grid->addLayout(second, 1, 1);
    grid->setColumnStretch(1, 1);
    (new QVBoxLayout(frame))->addLayout(grid);
}

}  // namespace

// The control members stay unset until BuildDaylightSaving and BuildAngleFrames run. Every other
// method uses them, so both builds must come first.
AngleDaylightBlock::AngleDaylightBlock(QObject* owner, int barWidth, bool wrapLabels)
    : QObject(owner), barWidth_(barWidth), wrapLabels_(wrapLabels) {}

// Each control runs its handler on a change, whether the user or the program made it.
QGridLayout* AngleDaylightBlock::BuildDaylightSaving(QWidget* parent) {
    chkDayLT = Named(new QCheckBox(QStringLiteral("Activate / Deactivate "), parent), "chkDayLT");
    lblDayLT = NewLabel(parent, "lblDayLT", wrapLabels_, "Daylight Savings Active");
    lblBeginAt = NewLabel(parent, "lblBeginAt", wrapLabels_, "Begining Date");
    // Positions are 0-based days, and the handlers add 1. The 0..365 range holds until
    // SetDaylightSavingYear fits it to the computed year.
    hsBegin = NewBar(parent, "hsBegin", 0, 365, 30, barWidth_);
    lblBegin = NewLabel(parent, "lblBegin", wrapLabels_);
    lblEndAT = NewLabel(parent, "lblEndAT", wrapLabels_, "Ending Date");
    hsEnd = NewBar(parent, "hsEnd", 0, 365, 30, barWidth_);
    lblEnd = NewLabel(parent, "lblEnd", wrapLabels_);
    // These stay off until EnableDaylightSavingDays finds daylight saving on.
    for (QWidget* control : std::initializer_list<QWidget*>{hsBegin, lblBeginAt, lblBegin, hsEnd, lblEndAT, lblEnd})
        control->setEnabled(false);
    auto grid = new QGridLayout;
    grid->addWidget(chkDayLT, 0, 0);
    grid->addWidget(lblDayLT, 0, 1);
    grid->addWidget(lblBeginAt, 1, 0);
    grid->addWidget(hsBegin, 1, 1);
    grid->addWidget(lblBegin, 2, 1);
    grid->addWidget(lblEndAT, 3, 0);
    grid->addWidget(hsEnd, 3, 1);
    grid->addWidget(lblEnd, 4, 1);
    grid->setColumnStretch(1, 1);
    // The handlers are connected last, so the build's starting values write nothing to the
    // settings.
    connect(chkDayLT, &QCheckBox::toggled, this, [this] { DaylightSavingToggled(); });
    connect(hsBegin, &QScrollBar::valueChanged, this, [this] { BeginDayMoved(); });
    connect(hsEnd, &QScrollBar::valueChanged, this, [this] { EndDayMoved(); });
    return grid;
}

// An angle's bar and slider share one handler, which rebuilds the angle from both controls.
void AngleDaylightBlock::BuildAngleFrames(QWidget* parent) {
    BuildAngleFrame(parent,
                    {"Fajr Depression Angle", "frmFajrDepr", "hsDepr", "hsDepr1", "lblDepr", "lblDeprMin", "lblDeprMax"},
                    barWidth_, wrapLabels_, frmFajrDepr, hsDepr, hsDepr1, lblDepr, lblDeprMin, lblDeprMax);
    BuildAngleFrame(parent, {"Isha Depression Angle", "Frame3", "hsDepr2", "hsDepr21", "lblDepr1", "Label7", "Label6"},
                    barWidth_, wrapLabels_, Frame3, hsDepr2, hsDepr21, lblDepr1, Label7, Label6);
    connect(hsDepr, &QScrollBar::valueChanged, this, [this] { FajrAngleMoved(); });
    connect(hsDepr1, &QSlider::valueChanged, this, [this] { FajrAngleMoved(); });
    connect(hsDepr2, &QScrollBar::valueChanged, this, [this] { IshaAngleMoved(); });
    connect(hsDepr21, &QSlider::valueChanged, this, [this] { IshaAngleMoved(); });
}

void AngleDaylightBlock::SetAngleRanges(int min, int max) {
    hsDepr->setMinimum(min);
    hsDepr2->setMinimum(min);
    hsDepr->setMaximum(max);
    hsDepr2->setMaximum(max);
    // The labels read the range back from the bar, so they show what the bar actually kept. A
    // current value outside the new range is moved inside it, and that runs the handler.
    lblDeprMin->setText(QString::number(hsDepr->minimum()));
    lblDeprMax->setText(QString::number(hsDepr->maximum()));
    Label6->setText(QString::number(hsDepr2->maximum()));
    Label7->setText(QString::number(hsDepr2->minimum()));
}

void AngleDaylightBlock::ShowAngles(double fajr, double isha) {
    ShowAngle(fajr, hsDepr, hsDepr1);
    ShowAngle(isha, hsDepr2, hsDepr21);
}

// Isha goes first, then Fajr. Each position that changes runs this block's handler, so the working
// settings end up with the copied angles.
void AngleDaylightBlock::TakeAnglesFrom(const AngleDaylightBlock& other) {
    hsDepr2->setValue(other.hsDepr2->value());
    hsDepr21->setValue(other.hsDepr21->value());
    hsDepr->setValue(other.hsDepr->value());
    hsDepr1->setValue(other.hsDepr1->value());
}

void AngleDaylightBlock::TakeAllFrom(const AngleDaylightBlock& other) {
    // The check box goes first. When it changes, its handler enables or disables the day bars
    // before they take the days.
    chkDayLT->setChecked(other.chkDayLT->isChecked());
    hsBegin->setValue(other.hsBegin->value());
    hsEnd->setValue(other.hsEnd->value());
    TakeAnglesFrom(other);
    // The text is copied as shown in other, even when no position changed and so no handler
    // refreshed it.
    lblDepr1->SetText(other.lblDepr1->Text());
}

// Each angle is set as whole degrees, then quarters: 17 + 3 × 0.25 for Isha and 19 + 2 × 0.25 for
// Fajr. Each change runs the handler.
void AngleDaylightBlock::ApplyEgyptPreset() {
    hsDepr2->setValue(17);
    hsDepr21->setValue(3);
    hsDepr->setValue(19);
    hsDepr1->setValue(2);
}

void AngleDaylightBlock::SetDaylightSavingYear() {
    // With LeapYear 1 the bars run 0..365, with day 366 last; otherwise they run 0..364. A bar at
    // 365 is then pulled back to 364, which runs its handler.
    const int last = 364 + engineState().LeapYear;
    for (QScrollBar* bar : {hsBegin, hsEnd}) {
        bar->setRange(0, last);
        // One page is about a month: 364 / 12 = 30.33 and 365 / 12 = 30.42 both give 30.
        bar->setPageStep(RoundHalfEven(last / 12.0));
    }
}

void AngleDaylightBlock::ShowDaylightSavingDays(int begin, int end) {
    // The 1-based days become 0-based positions, so day 1 sits at 0. A day past the range is held
    // at the range's end.
    hsBegin->setValue(begin - 1);
    hsEnd->setValue(end - 1);
}

// This reads the stored angle, not the bars, so it shows whatever the settings hold.
void AngleDaylightBlock::ShowFajrAngleText() { lblDepr->SetText(DegreesText(dataState().WorkingSettings.FajrAngle)); }

// The Isha angle is kept on dataState() itself, not in WorkingSettings as the Fajr angle is.
void AngleDaylightBlock::ShowIshaAngleText() { lblDepr1->SetText(DegreesText(dataState().IshaAngle)); }

void AngleDaylightBlock::ShowBeginDayText() { lblBegin->SetText(DayOfYearText(dataState().WorkingSettings.DstBeginDay)); }

void AngleDaylightBlock::ShowEndDayText() { lblEnd->SetText(DayOfYearText(dataState().WorkingSettings.DstEndDay)); }

void AngleDaylightBlock::EnableDaylightSavingDays() {
    // Only a DstOn of 1 counts as on; any other stored value disables the day controls.
    const bool on = dataState().WorkingSettings.DstOn == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{hsBegin, lblBeginAt, lblBegin, hsEnd, lblEndAT, lblEnd})
        control->setEnabled(on);
}

void AngleDaylightBlock::FajrAngleMoved() {
    // The angle is the degrees plus the quarters, so 19 and 2 give 19.5. The label is updated
    // before the change is reported.
    dataState().WorkingSettings.FajrAngle = hsDepr->value() + hsDepr1->value() * 0.25;
    ShowFajrAngleText();
    emit changed(Control::FajrAngle);
}

void AngleDaylightBlock::IshaAngleMoved() {
    dataState().IshaAngle = hsDepr2->value() + hsDepr21->value() * 0.25;
    ShowIshaAngleText();
    emit changed(Control::IshaAngle);
}

void AngleDaylightBlock::DaylightSavingToggled() {
    // The state is stored as 1 or 0, the value that EnableDaylightSavingDays tests.
    dataState().WorkingSettings.DstOn = chkDayLT->isChecked() ? 1 : 0;
    EnableDaylightSavingDays();
    emit changed(Control::DaylightSavingOn);
}

void AngleDaylightBlock::BeginDayMoved() {
    // Position 0 is day 1 and position 365 is day 366; an int16_t holds them all.
    dataState().WorkingSettings.DstBeginDay = static_cast<int16_t>(hsBegin->value() + 1);
    ShowBeginDayText();
    emit changed(Control::BeginDay);
}

void AngleDaylightBlock::EndDayMoved() {
    dataState().WorkingSettings.DstEndDay = static_cast<int16_t>(hsEnd->value() + 1);
    ShowEndDayText();
    emit changed(Control::EndDay);
}

}  // namespace dunel
