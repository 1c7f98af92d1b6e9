// frmDateConvert: the date converter. One date of the Gregorian or the Hijri calendar, typed or picked in
// three boxes, is converted into the other calendar by the calendar server's Converter, created by
// ProgID and called by member name. While it is open the toolkit's calendar setting follows the calendar
// of the input and the main window's clock timer stands; both are put back when it closes. Today's date
// and the test of the typed date are the server's too (converter_dates.h).
#pragma once

#include <QString>
#include <cstdint>

#include "app/form_access.h"
#include "platform/com/object_client.h"
#include "tools/tool_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dunel {

class SkinLabel;

inline constexpr const char* kConverterProgId = "Kelvantor.Converter.1";

class frmDateConvert : public ToolWindow {
    Q_OBJECT
public:
    frmDateConvert();

    void Form_Load();
    void Form_Activate() override;
    void Form_Unload();
    void choGregorian_Click();
    void choHijri_Click();
    void TodaysDate_Click();
    void cmdConvert_Click();
    void cmdClose_Click();
    void CloseConverter();

    // The input guard of the three date boxes.
    void cboDay_GotFocus() { BoxGotFocus(cboDay); }
    void cboDay_KeyDown() { BoxKeyDown(cboDay); }
    void cboDay_KeyUp() { BoxKeyUp(cboDay); }
    void cboDay_LostFocus() { BoxLostFocus(cboDay); }
    void cboMonth_GotFocus() { BoxGotFocus(cboMonth); }
    void cboMonth_KeyDown() { BoxKeyDown(cboMonth); }
    void cboMonth_KeyUp() { BoxKeyUp(cboMonth); }
    void cboMonth_LostFocus() { BoxLostFocus(cboMonth); }
    void cboYear_GotFocus() { BoxGotFocus(cboYear); }
    void cboYear_KeyDown() { BoxKeyDown(cboYear); }
    void cboYear_KeyUp() { BoxKeyUp(cboYear); }
    void cboYear_LostFocus() { BoxLostFocus(cboYear); }

    static void ShowModal();

    // Whether a Converter object is still held (after an invalid entry, until the next conversion).
    bool HoldsConverter() const { return !converter_.IsEmpty(); }

    QGroupBox* Frame2;
    QRadioButton* choGregorian;
    QRadioButton* choHijri;
    QGroupBox* Frame1;
    QLabel* lblDay;
    QLabel* lblMonth;
    QLabel* lblYear;
    QComboBox* cboDay;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QPushButton* cmdConvert;
    QPushButton* TodaysDate;
    QPushButton* cmdClose;
    QPushButton* KelvantorConversionHelp;
    QLabel* lblConvertedDate;
    SkinLabel* lblResult;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool HijriInput() const;
    bool DateTestPasses() const;
    void BoxGotFocus(QComboBox* box);
    void BoxKeyDown(QComboBox* box);
    void BoxKeyUp(QComboBox* box);
    void BoxLostFocus(QComboBox* box);
    void FillYears(int first, int last);
    // Puts the calendar setting and the clock timer back; once, whichever way the window closes.
    void RestoreProgramState();

    int16_t SavedCalendar = 0;
    QString LastGoodText;
    com::LateBoundObject converter_;
    bool activated_ = false;
    bool restored_ = false;
};

namespace Forms {
inline dunel::frmDateConvert& frmDateConvert() { return Get<dunel::frmDateConvert>(); }
}  // namespace Forms

}  // namespace dunel
