// frmMain: the main window. Its face is the movie skin/skin.qml; the labels behind the face keep the
// texts that the face mirrors. It owns the clock timer, the menus, the tray icon and the language menu,
// and lives for the whole run: closing it hides it to the notification area.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form_access.h"
#include "app/language_file_cache.h"
#include "platform/audio/audio_file.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace dunel {

class AudioPlayer;
class MovieControl;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Start-up: the program's entry (main_startup.cpp).
    void Form_Load();

    // The clock (clock_tick.cpp).
    void tmrUpdate_Timer();
    // Starts or stops the clock tick; the date converter stops it while it is open.
    void SetClockRunning(bool running);

    // The Qibla caption (main_qibla.cpp).
    void Qibla();
    // The commit of a place chosen in the wizard (main_set_all.cpp).
    void SetAll();
    // The place line of the face, as other windows change it (main_window.cpp).
    void ShowPlaceName(const QString& name);

    // The movie face (movie_face.cpp).
    void SetFlashVariables();
    void SetMenuBar(const std::string& languageFile);
    void Flash_FSCommand(const QString& command, const QString& args);
    // Sets a variable of the face; a value the face already shows is not sent again.
    void SetMovieVariable(const QString& name, const QString& value);

    // Menus (main_menus.cpp).
    void mnuThanNow_Click();
    void mnuExport_Click();
    void mnuExit_Click();
    void mnumSettings_Click();
    void mnuAthanSettings_Click();
    void mnuPrayerTimes_Click();
    void mnuChangeLanguage_Click();
    void mnuWizard_Click();
    void mnuDateConversion_Click();
    void mnuQibla_Click();
    void mnuDistance_Click();
    void mnuMoonPhases_Click();
    void mnuAbout_Click();
    void mnuHelpIndex_Click();
    void mnuUpdate_Click();
    // Pops one of the four menus up at a point of the window, as the face's buttons ask.
    void PopupMenuAt(QMenu* menu, int x, int y);

    // The language menu (language_menu.cpp).
    void BuildLanguageMenu(const std::string& currentLanguage);
    int FindFlagImage(const QString& key) const;
    void mnuL_Click(int index);
    // The language file of menu item `index`, shown on this window at once (the menu's half of a choice).
    void SelectLanguageFile(int index);
    // Translates the window from the current language file, keeping the texts the clock computed.
    void TranslateMainWindow();
    int LanguageCount() const { return languageCount_; }
    bool LanguageMenuBuilt() const { return languageMenuBuilt_; }

    // The tray icon and its menu (tray_icon.cpp).
    void traypic_Activated(QSystemTrayIcon::ActivationReason reason);
    void mnuPopShow_Click();
    void mnuPopVisitWebSite_Click();
    void mnuPopEmailUS_Click();
    // Greys "Visit Our Site" and "Email Us" while they have no address.
    void ShowTrayLinkStates();

    // Athan playback (main_audio.cpp): one file open at a time, fed to the player one second of sound
    // per request. The module operations of app/athan_playback.h lead here.
    void CreateAudioObjects();
    void OpenFileForPlay(const std::string& path);
    // Stops and rewinds; an athan whose pop-up is up is then over, as at the end of its sound.
    void StopPlay();
    void PausePlay();
    void StartPlay();
    // Also the handler of the player's EndArrayPlay and RequestOnLoadArray.
    void FeedNextBuffer();
    void CloseAudioFile();
    void AudioPlayer_EndPlay();
    // One round of the alarm: its short tone on the alarm's player, unless an athan sounds; the desktop's
    // bell when no sound device opens.
    void SoundAlarmTone();

    // The language file whose path sINIPathFile holds, as the clock reads it every second.
    LanguageFileCache& LanguageTexts() { return languageTexts_; }

    // Public members.
    std::string sINIPathFile;  // the current language file, set by SetFlashVariables

    // The athan's audio objects, made by the start-up, and whether playback is paused.
    std::unique_ptr<AudioFile> AudioFileIn;
    dunel::AudioPlayer* AudioPlayer = nullptr;
    // The alarm's tone plays on a player of its own, beside the athan's.
    dunel::AudioPlayer* AlarmPlayer = nullptr;
    bool flgPause = false;

    MovieControl* Flash;
    QLabel* lblCity;
    QLabel* lblQibla;
    QLabel* lblDate;
    QLabel* lblCurrTime;
    QLabel* Label1;  // caption in front of the next prayer
    QLabel* lblNextAthan;
    QLabel* Label3;  // caption in front of the time left
    QLabel* lblRemaining;
    std::array<QLabel*, 6> lblTime;
    std::array<QLabel*, 6> lblDunelNameArabic;
    QTimer* tmrUpdate;
    QSystemTrayIcon* traypic;  // index 0: the notification-area icon

    QMenu* mnuAthan;
    QAction* mnuThanNow;
    QAction* mnuExport;
    QMenu* mnuSettings;
    QAction* mnumSettings;
    QAction* mnuChangeCity;
    QAction* mnuAthanSettings;
    QAction* mnuPrayerTimes;
    QList<QAction*> mnuL;
    QAction* mnuWizard;
    QMenu* mnuTools;
    QAction* mnuDateConversion;
    QAction* mnuQibla;
    QAction* mnuDistance;
    QAction* mnuMoonPhases;
    QMenu* mnuHelp;
    QAction* mnuAbout;
    QAction* mnuHelpIndex;
    QAction* mnuUpdate;

    QMenu* mnuPopup;
    QAction* mnuPopAthan;
    QAction* mnuPopMoonPhases;
    QAction* mnuPopShow;
    QAction* mnuPopQibla;
    QAction* mnuPopExport;
    QAction* mnuPopVisitWebSite;
    QAction* mnuPopExit;

    // The face's size and where the window shows it from: the window's units are pixels.
    static constexpr int kFaceWidth = 625;
    static constexpr int kFaceHeight = 449;
    static constexpr int kFaceLeft = -89;
    static constexpr int kFaceTop = -67;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    // The player stopped and the file rewound, the announcement left as it stands.
    void HaltPlayer();
    // The athan is over: no longer playing, the pop-up unloaded, the next prayer free to come.
    void FinishAthan();
    QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, void (frmMain::*handler)());
    void ShowMainWindowNormal();
    void RefreshLanguageFlags();

    // Menu items that only this window reaches.
    QAction* mnuExit;
    QMenu* mnuChangeLanguage;
    QAction* mnuPopHelp;
    QAction* mnuPopEmailUS;

    // Menus of the language submenu.
    int languageCount_ = 0;
    bool languageMenuBuilt_ = false;
    std::vector<std::pair<QString, QIcon>> ImageList1;  // flag pictures under their file names

    // What the face shows, so that only changes are sent.
    QHash<QString, QString> movieValues_;
    LanguageFileCache languageTexts_;

    // The clock's guards: the prayers and the alarm are announced once per day and window.
    std::array<QDate, 6> prayerRaisedOn_;
    QDate alarmRaisedOn_;
    bool alarmRunning_ = false;
    QDateTime lastTick_;  // the clock's time at the tick before, for times the clock skips

    // Set when the session ends: then closing the window is let through.
    bool sessionEnding_ = false;

    // Playback: a file is open in AudioFileIn; the player was started and not stopped since; bytes of
    // one second of the open file; the position saved over pauses (a long user file may pass 2 GiB).
    bool FileOpen = false;
    bool Playing = false;
    qint64 ChunkBytes = 0;
    qint64 PlayedBytes = 0;
};

namespace Forms {
inline dunel::frmMain& frmMain() { return Get<dunel::frmMain>(); }
}  // namespace Forms

}  // namespace dunel

namespace dunel {

// Arabic lays the windows out right to left, every other language left to right; the toolkit's own
// texts (standard buttons, the file dialog) follow the language where the system has them.
void ApplyLanguageToToolkit(const std::string& languageName);

}  // namespace dunel
