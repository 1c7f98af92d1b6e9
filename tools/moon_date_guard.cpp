// The date boxes' guard: a key that leaves the three boxes without a real date (day, month, year) is
// undone, and so is a list pick that made none once the focus leaves the box. Texts written by code run
// none of these handlers.
#include "tools/moon_window.h"

#include <QComboBox>

#include "platform/toolkit_calendar.h"

namespace dunel {

bool Moon_Phases::DateBoxEvent(QObject* watched, QEvent::Type type) {
    using Handler = void (Moon_Phases::*)();
    struct Handlers {
        QComboBox* box;
        Handler gotFocus, keyDown, keyUp, lostFocus;
    };
    const Handlers boxes[] = {
        {cboDay, &Moon_Phases::cboDay_GotFocus, &Moon_Phases::cboDay_KeyDown, &Moon_Phases::cboDay_KeyUp,
         &Moon_Phases::cboDay_LostFocus},
        {cboMonth, &Moon_Phases::cboMonth_GotFocus, &Moon_Phases::cboMonth_KeyDown, &Moon_Phases::cboMonth_KeyUp,
         &Moon_Phases::cboMonth_LostFocus},
        {cboYear, &Moon_Phases::cboYear_GotFocus, &Moon_Phases::cboYear_KeyDown, &Moon_Phases::cboYear_KeyUp,
         &Moon_Phases::cboYear_LostFocus},
    };
    for (const Handlers& h : boxes) {
        if (watched != h.box) continue;
        if (type == QEvent::FocusIn) (this->*h.gotFocus)();
        else if (type == QEvent::KeyPress) (this->*h.keyDown)();
        else if (type == QEvent::KeyRelease) (this->*h.keyUp)();
        else if (type == QEvent::FocusOut) (this->*h.lostFocus)();
        return true;
    }
    return false;
}

bool Moon_Phases::DateTestPasses() const {
    return IsDateText(cboDay->currentText() + u'/' + cboMonth->currentText() + u'/' + cboYear->currentText());
}

void Moon_Phases::DateBoxGotFocus(QComboBox* box) { LastGoodText = box->currentText(); }

void Moon_Phases::DateBoxKeyDown(QComboBox* box) {
    if (!DateTestPasses()) box->setEditText(LastGoodText);
}

// An emptied box is left empty while the user types on.
void Moon_Phases::DateBoxKeyUp(QComboBox* box) {
    if (box->currentText().isEmpty()) return;
    if (DateTestPasses()) LastGoodText = box->currentText();
    else box->setEditText(LastGoodText);
}

void Moon_Phases::DateBoxLostFocus(QComboBox* box) {
    if (!DateTestPasses()) box->setEditText(LastGoodText);
}

void Moon_Phases::cboDay_GotFocus() { DateBoxGotFocus(cboDay); }
void Moon_Phases::cboDay_KeyDown() { DateBoxKeyDown(cboDay); }
void Moon_Phases::cboDay_KeyUp() { DateBoxKeyUp(cboDay); }
void Moon_Phases::cboDay_LostFocus() { DateBoxLostFocus(cboDay); }
void Moon_Phases::cboMonth_GotFocus() { DateBoxGotFocus(cboMonth); }
void Moon_Phases::cboMonth_KeyDown() { DateBoxKeyDown(cboMonth); }
void Moon_Phases::cboMonth_KeyUp() { DateBoxKeyUp(cboMonth); }
void Moon_Phases::cboMonth_LostFocus() { DateBoxLostFocus(cboMonth); }
void Moon_Phases::cboYear_GotFocus() { DateBoxGotFocus(cboYear); }
void Moon_Phases::cboYear_KeyDown() { DateBoxKeyDown(cboYear); }
void Moon_Phases::cboYear_KeyUp() { DateBoxKeyUp(cboYear); }
void Moon_Phases::cboYear_LostFocus() { DateBoxLostFocus(cboYear); }

}  // namespace dunel
