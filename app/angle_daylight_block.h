// AngleDaylightBlock: the Fajr and Isha angle bars and the daylight-saving day bars with their labels,
// built once for the settings window and once for the wizard. The controls write the working settings
// as they move, so the label rules and the range rule of both windows live here.
#pragma once

#include <QObject>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QScrollBar;
class QSlider;
class QWidget;

namespace dunel {

class SkinLabel;

class AngleDaylightBlock : public QObject {
    Q_OBJECT
public:
    // Which control the user (or the program) moved.
    enum class Control { FajrAngle, IshaAngle, DaylightSavingOn, BeginDay, EndDay };

    // The controls are built by the two calls below, where each window's page wants them. Wrapped labels
    // suit the wizard's narrower pages.
    AngleDaylightBlock(QObject* owner, int barWidth, bool wrapLabels);

    // The daylight-saving controls as children of `parent`, in rows the window places.
    QGridLayout* BuildDaylightSaving(QWidget* parent);
    // The Fajr and Isha angle frames as children of `parent`.
    void BuildAngleFrames(QWidget* parent);

    // The range of both angle bars and their four range labels.
    void SetAngleRanges(int min, int max);
    // The whole degrees and quarters of both angles on the bars.
    void ShowAngles(double fajr, double isha);
    // The angle bars take the positions of `other`'s.
    void TakeAnglesFrom(const AngleDaylightBlock& other);
    // Every control takes the state of `other`'s: the daylight saving, its days and the angles.
    void TakeAllFrom(const AngleDaylightBlock& other);
    // Fajr 19.5 and Isha 17.75 degrees, the angles Egypt's calendars use.
    void ApplyEgyptPreset();
    // The day bars span the computed year, 365 or 366 days.
    void SetDaylightSavingYear();
    // The day bars at the 1-based days `begin` and `end`.
    void ShowDaylightSavingDays(int begin, int end);

    void ShowFajrAngleText();
    void ShowIshaAngleText();
    void ShowBeginDayText();
    void ShowEndDayText();
    // The day bars and their labels answer only while daylight saving is on.
    void EnableDaylightSavingDays();

    // The handlers: each writes the working settings, shows its label and reports the change.
    void FajrAngleMoved();
    void IshaAngleMoved();
    void DaylightSavingToggled();
    void BeginDayMoved();
    void EndDayMoved();

    QGroupBox* frmFajrDepr;
    QScrollBar* hsDepr;  // whole degrees of the Fajr angle
    QSlider* hsDepr1;    // quarter degrees
    SkinLabel* lblDepr;
    QLabel* lblDeprMin;
    QLabel* lblDeprMax;
    QGroupBox* Frame3;
    QScrollBar* hsDepr2;  // whole degrees of the Isha angle
    QSlider* hsDepr21;
    SkinLabel* lblDepr1;
    QLabel* Label6;  // largest Isha angle
    QLabel* Label7;  // smallest Isha angle

    QCheckBox* chkDayLT;
    SkinLabel* lblDayLT;
    SkinLabel* lblBeginAt;
    QScrollBar* hsBegin;
    SkinLabel* lblBegin;
    SkinLabel* lblEndAT;
    QScrollBar* hsEnd;
    SkinLabel* lblEnd;

signals:
    void changed(dunel::AngleDaylightBlock::Control control);

private:
    int barWidth_;
    bool wrapLabels_;
};

}  // namespace dunel
