// TavorinMainForm: the settings window. It is loaded at start-up (its load handler runs the greater part
// of the start-up), stays loaded and hidden, and is shown from the main window's settings command.
//
// The class is spread over files by role: settings_window.cpp (controls and the window's life),
// settings_pages.cpp (the pages and their controls), settings_startup.cpp (its load handlers),
// settings_commands.cpp (small commands), settings_controls.cpp (the settings controls: reset, working
// copy, handlers), settings_commit.cpp (Set and Default), settings_qibla.cpp (the Qibla page),
// settings_links.cpp (links and help buttons) and settings_notifier.cpp (the athan and alarm notifier).
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "app/angle_daylight_block.h"
#include "app/form_access.h"
#include "app/set_up_sides.h"
#include "data/records.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace dunel {

class ClickLabel;
class SkinLabel;

// The property in which lblLocationLat, lblLocationLon and lblTimeZone keep their English caption (their
// tag) while they show it in Arabic; empty while they show the English caption itself.
inline constexpr const char* kTagProperty = "Tag";

class TavorinMainForm : public QWidget {
    Q_OBJECT
public:
    TavorinMainForm();
    ~TavorinMainForm() override;

    // Start-up (settings_startup.cpp).
    void Form_Load();
    void TavorinMainForm_Load();
    // The language file name the start takes: the store's, unless it was lost or damaged.
    const std::string& LanguageNameAtStart() const { return sides_.LanguageName; }

    // The window's life (settings_window.cpp). Show is the toolkit's show: a minimized settings window
    // goes out of sight at once, so every show during the start-up leaves it hidden.
    void Show();
    // The main window's settings command: back to the normal state and shown over the main window.
    void ShowOwnedBy(QWidget* owner);
    void Form_Resize();
    void Form_Activate();
    void Form_QueryUnload();
    void Form_Unload();

    // Small commands (settings_commands.cpp).
    void cmdSettings_Click();
    void cmdAthan_Click();
    void chkAddToStartup_Click();

    // The settings controls (settings_controls.cpp).
    void Settings_Form_Load();
    void LoadWorkingSettings();
    void SetSettingsCaptions(int16_t language);
    void SetDstControls();
    void ShowPlaceOnSettings(const PlaceRecord& place);
    // Shows the working record on the choice, angle, daylight-saving and alarm controls.
    void sub0651();
    // Enables the alarm's bar and labels while the alarm is on.
    void sub05CD();
    // Enables the daylight-saving day bars and labels while daylight saving is on.
    void sub0602();
    // Shows the alarm time under its bar.
    void sub0690();
    // Shows the first day of daylight saving under its bar.
    void sub06C6();
    // Shows the Fajr angle under its bar.
    void sub06FB();
    // Shows the last day of daylight saving under its bar.
    void sub071C();
    void Translate();
    // The range of both angle bars and their four range labels (the angle band's hook).
    void SetAngleRanges(int min, int max);

    void chkAlarm_Click();
    void chkDayLT_Click();
    void cmdChangeCity_Click();
    void hsAlarm_Change();
    void hsAlarm_Scroll();
    void hsBegin_Change();
    void hsBegin_Scroll();
    void hsDepr_Change();
    void hsDepr1_Change();
    void hsDepr2_Change();
    void hsDepr21_Change();
    void hsEnd_Change();
    void hsEnd_Scroll();
    void lstLanguage_Click();
    void optAsrRatio_Click(int Index);
    void optAthanType_Click(int Index);
    void optQiblaMethod_Click(int Index);
    void txtTimeZone_Change();
    void txtTimeZone_GotFocus();
    void txtTimeZone_KeyUp();
    void SettingsHelp_Click();

    // What other windows may change on this window (settings_operations.cpp).
    void ShowPlaceName(const QString& name);
    void ShowZoneText(const QString& text);
    void FocusZoneBox();
    // The coordinate and zone captions another window worked out for the working place.
    void ShowPlaceTexts(const QString& latitude, const QString& longitude, const QString& zones);
    void SetFajrDegrees(int degrees);
    void SetIshaDegrees(int degrees);
    // The daylight saving, its days and both angles as `from` shows them.
    void TakeAnglesAndPeriodFrom(const AngleDaylightBlock& from);
    void ApplyEgyptPreset();
    // The athan commands and the sound choice, usable only while both recordings exist.
    void EnableAthanCommands(bool playable);
    // Selects a language without running the list's handler.
    void SelectLanguageRow(int row);
    void ShowPrayerName(int prayer, const QString& name);
    void ShowCityHeading(const QString& heading);
    void StopTimers();
    void ShowCaption(const QString& caption);
    // The commands that depend on the committed place and athan choice.
    void EnableQiblaCommand(bool enabled);
    void EnableAthanButton(bool enabled);
    // Back from a window opened over this one (a tool, the picker): usable again, and in front while it
    // shows.
    void ReturnFromTool();
    // Throws away what was tried and not committed: every page shows the applied settings again, and the
    // main window its place (what closing the window does, without hiding it).
    void ShowAppliedSettings();

    // What other windows read of this window (settings_operations.cpp).
    QString PlaceNameText() const;
    QString ZoneText() const;
    // The coordinate captions as the English interface writes them: an Arabic interface shows its own
    // and keeps the English one as the label's tag.
    QString EnglishLatitudeCaption() const;
    QString EnglishLongitudeCaption() const;

    // The commit (settings_commit.cpp).
    void SettingsSet_Click();
    void SetSettings();
    void cmdDefault_Click();

    // The Qibla page (settings_qibla.cpp).
    void Qibla_Form_Load();
    void Qibla_Form_Paint();
    void cmdQibla_Click();
    void QiblaForm_Click();
    void QiblaHelpButton_Click();

    // Links and help buttons (settings_links.cpp).
    void ShowLinkStates();
    // Breaks the tab captions that are too wide into two lines, so that all nine tabs show at once.
    void FitTabCaptions();
    void FitEveryPage();
    void AboutUpdateButton_Click();
    void emailUsLabel_Click();
    void AboutByLabel_Click();

    // The update check (settings_update.cpp): Update runs it as the label does.
    void Update();
    void VisitWebSiteLabel_Click();
    void AboutHttpLabel_Click();
    void Label3_Click();
    void AboutEmailLabel_Click();
    void ContactUsEmail_Click();
    void Image2_Click();
    void Image5_Click();
    void Image6_Click();
    void AthanSettingHelp_Click();
    void KelvantorConversionHelp_Click();

    // Announces an athan or the alarm (settings_notifier.cpp): 0 and 2..5 a prayer, 6 the athan button,
    // 7 the alarm, -1 the main window's "Athan Now".
    void sub04F9(int16_t index);

    // The help topic that F1 opens on this window when no settings control has the focus.
    int HelpContextID = 0;
    // The text of txtTimeZone when the box last got the focus: a rejected key brings it back.
    QString SavedTimeZoneText;

    QTabWidget* SSTab1;

    // "Prayer Time" page.
    std::array<QLabel*, 6> lblDunelName;
    std::array<QLabel*, 6> lblDunelNameArabic;
    QLabel* lblCityName;
    QLabel* TavorinMainQiblaDirectionLabel;
    QPushButton* cmdAthan;
    QPushButton* cmdQibla;
    ClickLabel* emailUsLabel;
    ClickLabel* Image5;

    // "Athan Settings" page.
    QGroupBox* frmAthanType;
    std::array<QRadioButton*, 4> optAthanType{};  // items 1 to 3
    QCheckBox* chkAlarm;
    QScrollBar* hsAlarm;
    SkinLabel* lblAlarm;
    QPushButton* AthanSettingHelp;

    // "Qibla" page.
    QLabel* QiblaPicture;
    QLabel* lblNorth;
    QLabel* lblEast;
    QLabel* lblSouth;
    QLabel* lblWest;
    QLabel* lblQibla;
    QPushButton* QiblaHelpButton;
    QPushButton* QiblaForm;

    // "Settings" page.
    QGroupBox* frmCity;
    SkinLabel* lblCity;
    SkinLabel* lblLocationLat;
    SkinLabel* lblLocationLon;
    SkinLabel* lblTimeZone;
    QLineEdit* txtTimeZone;
    QPushButton* cmdChangeCity;
    QPushButton* cmdDefault;
    QPushButton* SettingsSet;
    QPushButton* SettingsHelp;
    std::array<QRadioButton*, 3> optQiblaMethod{};  // items 1 and 2
    // The angle frames and the daylight-saving controls inside frmDayLT.
    AngleDaylightBlock* angleBlock;
    QGroupBox* frmAsrRatio;
    std::array<QRadioButton*, 3> optAsrRatio{};  // items 1 and 2
    QListWidget* lstLanguage;
    QCheckBox* chkAddToStartup;

    // "Hijri Date Conversion", "Moon Phases" and "Distance Between 2 Cities" pages (settings_tool_pages.cpp):
    // what each tool does and a button that opens it.
    QLabel* lblDateConversionAbout;
    QPushButton* cmdDateConversion;
    QPushButton* KelvantorConversionHelp;
    QLabel* lblMoonPhasesAbout;
    QPushButton* cmdMoonPhases;
    QLabel* lblDistanceAbout;
    QPushButton* cmdDistance;

    // "About US" page.
    ClickLabel* AboutHttpLabel;
    ClickLabel* AboutEmailLabel;
    ClickLabel* AboutByLabel;
    QPushButton* AboutUpdateButton;
    ClickLabel* Label3;
    ClickLabel* Image6;
    QLabel* lblInternetConnect;
    QProgressBar* ProgressBar1;

    // "Contact US" page.
    ClickLabel* ContactUsEmail;
    ClickLabel* Image2;

    QTimer* Timer1;
    // The window's athan commands, enabled only while both athan recordings exist.
    QAction* mnuAthan;
    QAction* mainMnuAthan;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the start-up found of each side of a set-up program (Form_Load, then TavorinMainForm_Load).
    SetUpSides sides_;
    void TakeIshaAngleInUse(std::vector<TakenDefault>& taken, std::vector<DamagedValue>& damaged);

    QWidget* BuildPrayerTimePage();
    QWidget* BuildAthanPage();
    QWidget* BuildQiblaPage();
    QWidget* BuildSettingsPage();
    QWidget* BuildConversionPage();
    QWidget* BuildMoonPhasesPage();
    QWidget* BuildDistancePage();
    QWidget* BuildAboutPage();
    QWidget* BuildContactPage();
    void ConnectSettingsControls();
    // Keeps the texts the program computed while the language file translates the window.
    void TranslateKeepingComputedTexts();

    bool sessionEnding_ = false;

    // Controls that no other window reaches.
    QLabel* TavorinMainQiblaLabel;
    QPushButton* cmdSettings;
    QGroupBox* frmAlarm;
    SkinLabel* lblAlarmActive;
    SkinLabel* lblAlarmAt;
    QLabel* lblGMT;
    QGroupBox* frmQiblaMethod;
    QGroupBox* frmDayLT;
    QGroupBox* Frame2;
    QGroupBox* Frame1;  // item 2 of its array
    ClickLabel* VisitWebSiteLabel;
    QLabel* ContactUsText;
    QLabel* ContactUsPhone;
};

namespace Forms {
inline dunel::TavorinMainForm& TavorinMainForm() { return Get<dunel::TavorinMainForm>(); }
}  // namespace Forms

}  // namespace dunel
