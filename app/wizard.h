// frmWizard: the first-run wizard. Four pages walk the user through the place, the time zone, daylight
// saving and the angles with the Asr ratio; the last page previews today's six times for the values
// chosen so far. The controls write the working settings as they change; Finish commits them through
// the settings window's Set, and a place chosen on the first page is committed at once (SetAll).
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "app/angle_daylight_block.h"
#include "app/form_access.h"
#include "engine/year_table.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace dunel {

class SkinLabel;

class frmWizard : public QWidget {
    Q_OBJECT
public:
    frmWizard();

    void Form_Load();
    void Form_Activate();

    // Shows the wizard without waiting, owned by `owner`; a wizard loaded and hidden is loaded afresh, so
    // that it opens on the settings of the moment. The wizard is built only here, on first use: until
    // then the other windows leave it alone, and its load takes what they would have told it.
    static void ShowOwnedBy(QWidget* owner);

    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdSetCity_Click();
    void Command3_Click();
    void txtTimeZone_Change();
    void optAsrRatio_Click(int Index);

    void ValidateWizardZone(const QString& text, bool& ok);
    void ShowPlaceOnWizard();
    void CopyWizardToSettings();
    // Shows the first day of daylight saving under its bar.
    void sub06C6();
    // Shows the last day of daylight saving under its bar.
    void sub071C();
    // Shows the Fajr and the Isha angle under their bars.
    void sub06FB();
    // Enables the daylight-saving day bars and labels while daylight saving is on.
    void sub0602();
    void SetTodayPrayerTimes();
    // The year was recomputed or the settings applied: the preview shows the new day. After a failed
    // computation it stays, since the user has already been told why.
    void RefreshPreview();
    // The place line of the first page.
    void ShowPlaceName(const QString& name);
    // The range of both angle bars, with the range labels and the place copied from the settings window
    // (the angle band's hook).
    void SetAngleRanges(int min, int max);

    int16_t WizardStep = 1;

    // Pages 1 to 4: the heading and the body of each.
    std::array<QGroupBox*, 5> Frame{};
    std::array<QGroupBox*, 5> Frame2{};
    QPushButton* Command3;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;

    // Page 1.
    SkinLabel* label5;
    SkinLabel* SkinLabel7;
    SkinLabel* SkinLabel5;
    SkinLabel* lblCity;
    QPushButton* cmdSetCity;
    // Page 2.
    SkinLabel* lblCity2;
    SkinLabel* lblLocationLat;
    SkinLabel* lblLocationLon;
    SkinLabel* lblTimeZone;
    QLabel* lblGMT;
    QLineEdit* txtTimeZone;
    SkinLabel* SkinLabel8;
    // Page 3.
    SkinLabel* SkinLabel10;
    // Pages 3 and 4: the daylight-saving controls and the angle frames.
    AngleDaylightBlock* angleBlock;
    // Page 4.
    SkinLabel* SkinLabel9;
    QGroupBox* frmAsrRatio;
    std::array<QRadioButton*, 3> optAsrRatio{};  // items 1 and 2
    std::array<QLabel*, 6> lblDunelName;
    std::array<QLabel*, 6> lblDunelNameArabic;
    std::array<QLabel*, 6> lblTime;
    // Why the year of the chosen values cannot be computed, and which angle to lower; hidden while it can.
    QLabel* lblYearProblem;
    // That Set City lowered both angles below the band's default for the place chosen; hidden otherwise.
    QLabel* lblAnglesLowered;
    // That the wizard lowered its own angles again after the zone or daylight saving changed.
    QLabel* lblAnglesLoweredAgain;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildPage1();
    QWidget* BuildPage2();
    QWidget* BuildPage3();
    QWidget* BuildPage4();
    void ConnectControls();
    // Brings the heading and the body of `page` to the front.
    void ShowPage(int page);
    // Takes the angles shown on the settings window.
    void CopyAnglesFromSettings();
    // The shared block wrote the working settings: the labels and the preview follow.
    void AngleBlockChanged(AngleDaylightBlock::Control control);
    // The angles the wizard chose for the place no longer give a full year after a change of the zone or
    // daylight saving: both go down to the largest that does, and the last page says so. Angles the user
    // moved stay; the year's message names the degree instead.
    void KeepOwnAnglesWorking();
    // Says on the last page why the year of the values chosen so far fails, or hides the line.
    void ShowYearProblem(const YearResult& year);
    // The chosen place on the first two pages, or the prompt to choose one; Next only with a place.
    void ShowChosenPlace();
    // Makes the window as tall as its pages' wrapped lines need at its width.
    void GrowToHoldPages();

    QStackedWidget* headings_;
    QStackedWidget* bodies_;
    // The angles on the bars are the ones Set City chose for the place (or lowered since), not the user's.
    bool ownAngles_ = false;
};

namespace Forms {
inline dunel::frmWizard& frmWizard() { return Get<dunel::frmWizard>(); }
}  // namespace Forms

}  // namespace dunel
