// fMessage: the one small message window of the program. It is the splash at start-up, the notice while
// the year table is recomputed, the progress box of long loops and the alarm notice.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include "app/form_access.h"

class QLabel;
class QPushButton;

namespace dunel {

class SkinLabel;

// Shape1: the frame of the progress bar. It shows the longest bar drawn into it so far.
class ProgressShape : public QFrame {
    Q_OBJECT
public:
    explicit ProgressShape(QWidget* parent);
    // Draws the bar to `fraction` (0..1) of the width; a shorter bar leaves the longer one standing.
    void Draw(double fraction);
    double Drawn() const { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double drawn_ = 0;
};

class fMessage : public QWidget {
    Q_OBJECT
public:
    fMessage();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void CmdCancel_Click();
    void cmdAlarmClose_Click();
    void Athan_Sound_Click();
    void Fagr_Athan_Sound_Click();

    // Shows the box without waiting.
    void Show();
    // Unloads the box as Forms::Unload does, but leaves the athan playing: a notice that closes on its
    // own time is no reason to silence an athan that started meanwhile.
    void UnloadKeepingSound();

    // Set while the box is a recalculation's notice, which the alarm's notice replaces.
    bool YearNotice = false;

    SkinLabel* lblmessage1;
    SkinLabel* lblmessage2;
    QPushButton* CmdCancel;
    QPushButton* cmdAlarmClose;
    QPushButton* Athan_Sound;
    ProgressShape* Shape1;
    QLabel* Image1;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool keepSoundOnUnload_ = false;
};

namespace Forms {
inline dunel::fMessage& fMessage() { return Get<dunel::fMessage>(); }
}  // namespace Forms

// For a long loop behind the box: true once its cancel or close button was pressed or the box is gone.
bool BoxCancelled(const QPointer<fMessage>& box);

}  // namespace dunel
