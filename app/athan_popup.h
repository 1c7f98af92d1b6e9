// frmAzan: the small window that announces a prayer. It shows the movie Azan.qml with the prayer's
// caption, slides up from the bottom-right corner of the screen, stays on top once in place, and goes
// away above the screen when the movie sends "IDC_FS_Stop". The notifier loads it, sets iCurTime and
// the caption, shows it and, for the sound athan type, starts the sound through it.
#pragma once

#include <QWidget>
#include <cstdint>

#include "app/form_access.h"

class QTimer;

namespace dunel {

class MovieControl;

class frmAzan : public QWidget {
    Q_OBJECT
public:
    frmAzan();

    void Form_Load();
    void Form_Unload();
    // The movie's caption: the language file's text of section "Azan", key iCurTime; "" for -1.
    void SetAzanText();
    // Marks an athan as playing, parks the window below the screen and slides it in; returns at once.
    void ShowMe();
    void Timer1_Timer();
    void Flash_FSCommand(const QString& command, const QString& args);
    void Athan_Sound_Click();
    void Fagr_Athan_Sound_Click();
    // The guard that keeps the movie's context menu away.
    void HookAzanPlayerWindow(bool on);

    // The prayer index: 0 Fajr to 5 Isha, 6 the athan button, -1 no caption.
    int16_t iCurTime = 0;

    MovieControl* Flash;
    QTimer* Timer1;

    // The movie's size in pixels.
    static constexpr int kMovieWidth = 150;
    static constexpr int kMovieHeight = 139;

    // Where the slide starts and ends, in pixels of the screen: the pop-up is parked with its top at
    // ParkedTop() and rises until its bottom edge is inside the work area.
    int ParkedTop() const;
    int ParkedLeft() const;
    bool Topmost() const;

private:
    void Park();
    void SetTopmost(bool on);

    int top_ = 0;  // where the slide has put the window, whatever a window manager made of it
};

namespace Forms {
inline dunel::frmAzan& frmAzan() { return Get<dunel::frmAzan>(); }
}  // namespace Forms

}  // namespace dunel
