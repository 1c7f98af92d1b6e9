// TavorinMainForm: the settings window. It is loaded at start-up (its load handler runs the greater part
// of the start-up), stays loaded and hidden, and is shown from the main window's settings command.
//
// The class is spread over files by role: settings_window.cpp (controls and the window's life),
// settings_startup.cpp (its load handlers), settings_commands.cpp (small commands), settings_controls.cpp
// (the settings controls: reset, working copy, commit), settings_qibla.cpp (the Qibla page) and
// settings_notifier.cpp (the athan and alarm notifier).
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "app/form_access.h"
#include "data/records.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace dunel {

class SkinLabel;

class TavorinMainForm : public QWidget {
    Q_OBJECT
public:
    TavorinMainForm();

    // Start-up (settings_startup.cpp).
    void Form_Load();
    void TavorinMainForm_Load();

    // The window's life (settings_window.cpp). Show is the toolkit's show: a minimized settings window
    // goes out of sight at once, so every show during the start-up leaves it hidden.
    void Show();
    // The main window's settings command: back to the normal state and shown over the main window.
    void ShowOwnedBy(QWidget* owner);
    void Form_Resize();
    void Form_Activate();
    void Form_QueryUnload();

    // Small commands (settings_commands.cpp).
    void cmdSettings_Click();
    void cmdAthan_Click();
    void chkAddToStartup_Click();

    // The settings controls (settings_controls.cpp).
    void Settings_Form_Load();
    void LoadWorkingSettings();
    void ShowPlaceOnSettings(const PlaceRecord& place);
    void sub0651();
    void SetSettings();

    // The Qibla page (settings_qibla.cpp).
    void Qibla_Form_Load();

    // The athan and alarm notifier (settings_notifier.cpp): 0 and 2..5 a prayer, 6 the athan button,
    // 7 the alarm, -1 the main window's "Athan Now".
    void sub04F9(int16_t index);

    // The help topic that F1 opens on this window.
    int HelpContextID = 0;

    QTabWidget* SSTab1;

    // "Prayer Time" page.
    std::array<QLabel*, 6> lblDunelName;
    std::array<QLabel*, 6> lblDunelNameArabic;
    QLabel* lblCityName;
    QLabel* TavorinMainQiblaLabel;
    QLabel* TavorinMainQiblaDirectionLabel;
    QPushButton* cmdAthan;
    QPushButton* cmdSettings;
    QPushButton* cmdQibla;

    // "Settings" page.
    QGroupBox* frmCity;
    SkinLabel* lblCity;
    QLabel* lblGMT;
    QLineEdit* txtTimeZone;
    QGroupBox* frmAthanType;
    std::array<QRadioButton*, 4> optAthanType{};  // items 1 to 3
    QGroupBox* Frame2;
    QCheckBox* chkAddToStartup;

    QTimer* Timer1;
    // The window's athan commands, enabled only while both athan recordings exist.
    QAction* mnuAthan;
    QAction* mainMnuAthan;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildPrayerTimePage();
    QWidget* BuildSettingsPage();

    bool sessionEnding_ = false;
};

namespace Forms {
inline dunel::TavorinMainForm& TavorinMainForm() { return Get<dunel::TavorinMainForm>(); }
}  // namespace Forms

}  // namespace dunel
