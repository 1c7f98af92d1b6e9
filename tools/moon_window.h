// Moon_Phases: the moon window. Four pages: the year's new moons with first quarters and full moons
// with last quarters (written by the moon phase table), moon rise and set for a date at the current
// place or a place typed in, and the eclipse search. Closing it unloads it; every opening starts again
// from its load.
//
// The class is spread over files by role: moon_window.cpp (controls and the window's life),
// moon_rise_set_page.cpp (the place, zone, daylight-saving and Calculate), moon_date_guard.cpp (the
// date boxes' guard) and moon_eclipses.cpp (the eclipse page).
#pragma once

#include <QDialog>
#include <QEvent>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "app/form_access.h"
#include "tools/tool_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace dunel {

class SkinLabel;
struct SettingsRecord;

// A read-only box of lines that stays selectable and copyable.
QPlainTextEdit* NewLinesBox(QWidget* parent, const char* name);
// The box's text := its text followed by `line` and a line break.
void AppendBoxLine(QPlainTextEdit* box, const QString& line);

// A place as the rise-and-set computation takes it: degrees and minutes, both negative south or west.
struct MoonPlace {
    int16_t LongH = 0;
    int16_t LongM = 0;
    int16_t LatH = 0;
    int16_t LatM = 0;
    double Zone = 0;
};

// True when daylight saving covers day `dayOfYear` (1 January is 1): DstOn is 1 and the day lies from
// DstBeginDay to DstEndDay, both included; a begin after the end wraps over New Year.
bool DaylightSavingCovers(const SettingsRecord& settings, int dayOfYear);

// The zone box's rule while the user types: texts on the way to a number are kept (empty, a sign
// alone, a sign with digits, a number ending in its decimal separator); Calculate checks the value.
bool ZoneTextAcceptedWhileTyping(const QString& text);

class Moon_Phases : public ToolWindow {
    Q_OBJECT
public:
    Moon_Phases();

    void Form_Load();
    void Form_Activate() override;
    void Form_Unload();
    void cmdClose_Click();
    void cmdCalculate_Click();
    void optCurrentLocation_Click();
    void optCustomLocation_Click();
    void Cmdclear_Click();
    void Cmdeclipse_moon_Click();
    void Cmdeclipse_sun_Click();
    void SkinLabel1_Click();

    // The date boxes' guard: four handlers per box.
    void cboDay_GotFocus();
    void cboDay_KeyDown();
    void cboDay_KeyUp();
    void cboDay_LostFocus();
    void cboMonth_GotFocus();
    void cboMonth_KeyDown();
    void cboMonth_KeyUp();
    void cboMonth_LostFocus();
    void cboYear_GotFocus();
    void cboYear_KeyDown();
    void cboYear_KeyUp();
    void cboYear_LostFocus();

    // Shows the window modally, owned by `owner`; returns when it is closed.
    void ShowModalOver(QWidget* owner);

    std::array<QPlainTextEdit*, 7> TextBoxes() const { return {Text1, Text2, Text3, Text4, Text5, Text6, Text7}; }

    // The last accepted text of the date box that has the focus, shared by the three boxes.
    QString LastGoodText;

    QTabWidget* SSTab1;
    QPlainTextEdit* Text1;  // Hijri months beside the new moons
    QPlainTextEdit* Text2;  // new moons
    QPlainTextEdit* Text3;  // first quarters
    QPlainTextEdit* Text4;  // Hijri months beside the full moons
    QPlainTextEdit* Text5;  // full moons
    QPlainTextEdit* Text6;  // last quarters
    QPlainTextEdit* Text7;  // eclipse candidates

    QPushButton* Cmdeclipse_moon;
    QPushButton* Cmdeclipse_sun;
    QPushButton* Cmdclear;

    QRadioButton* optCurrentLocation;
    QRadioButton* optCustomLocation;
    QLineEdit* txtLatH;
    QLineEdit* txtLatM;
    QLineEdit* txtLongH;
    QLineEdit* txtLongM;
    SkinLabel* SkinLabel4;  // "Latitude:"
    SkinLabel* SkinLabel5;  // "Longtiude:"
    SkinLabel* SkinLabel6;  // "Hours"
    SkinLabel* SkinLabel7;  // "Minutes"
    QGroupBox* Frame3;
    QRadioButton* optNorth;
    QRadioButton* optSouth;
    QGroupBox* Frame4;
    QRadioButton* optEast;
    QRadioButton* optWest;
    SkinLabel* SkinLabel8;  // "Time Zone"
    QLineEdit* txtTimeZone;
    QGroupBox* Frame5;
    QCheckBox* chkDayLightSaving;
    QGroupBox* Frame1;
    QComboBox* cboDay;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QPushButton* cmdCalculate;
    SkinLabel* lblMoonRise;
    SkinLabel* lblMoonSet;
    SkinLabel* SkinLabel2;  // the instruction
    SkinLabel* SkinLabel1;  // the link to the lunar-month help
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildPhasePage(QPlainTextEdit*& hijri, QPlainTextEdit*& first, QPlainTextEdit*& second,
                            const char* firstHeading, const char* secondHeading, int page);
    QWidget* BuildRiseSetPage();
    QWidget* BuildEclipsePage();
    void SetCustomPlaceEnabled(bool enabled);
    // The current place: the settings window's coordinate captions (their English tags in an Arabic
    // interface) and its zone box; nothing when they cannot be read.
    std::optional<MoonPlace> CurrentPlace() const;
    // The typed place after the checks and their messages; nothing after a message or a failure.
    std::optional<MoonPlace> CustomPlace() const;
    void ShowInputError();
    // Runs the date-box handler of the event; false when `watched` is no date box.
    bool DateBoxEvent(QObject* watched, QEvent::Type type);
    // The four handlers of one date box.
    bool DateTestPasses() const;
    void DateBoxGotFocus(QComboBox* box);
    void DateBoxKeyDown(QComboBox* box);
    void DateBoxKeyUp(QComboBox* box);
    void DateBoxLostFocus(QComboBox* box);
    void ListEclipses(bool lunar);

    QString lastGoodZoneText_;
};

namespace Forms {
inline dunel::Moon_Phases& Moon_Phases() { return Get<dunel::Moon_Phases>(); }
}  // namespace Forms

}  // namespace dunel
