// frmTimes: the day view. The six times of one day of the computed year with the place, the date and the
// clock time; Previous and Next step a day within the calendar year, Today comes back. The day shown is
// also written into TodayTimes and TodayTimesDate, which the clock tick puts back to today.
#pragma once

#include <QDate>
#include <array>

#include "app/form_access.h"
#include "tools/tool_window.h"

class QLabel;
class QPushButton;
class QTimer;

namespace dunel {

class SkinLabel;

class frmTimes : public ToolWindow {
    Q_OBJECT
public:
    frmTimes();

    void Form_Load();
    void Form_Activate() override;
    void SetTimes(const QDate& day);
    void cmdToday_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void Timer1_Timer();

    static void ShowModal();

    QDate ShownDate;

    SkinLabel* lblCity;
    SkinLabel* lblDate;
    SkinLabel* lblCurrTime;
    std::array<SkinLabel*, 6> lblDunelName{};
    std::array<SkinLabel*, 6> lblDunelNameArabic{};
    std::array<SkinLabel*, 6> lblTime{};
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdToday;
    QTimer* Timer1;
};

namespace Forms {
inline dunel::frmTimes& frmTimes() { return Get<dunel::frmTimes>(); }
}  // namespace Forms

}  // namespace dunel
