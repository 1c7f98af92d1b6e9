// Run-time state of the main windows and the athan scheduler, declared once for the whole program.
#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

namespace dunel {

struct AppState {
    int16_t CancelRequested = 0;  // -1 once the message box's cancel or close button was pressed
    bool AthanPlaying = false;    // an athan pop-up is up: no further prayer is announced meanwhile
    QDate LastRefreshDate;        // the clock tick commits the settings after two days of running
    bool ShowWizardAtStart = false;
    bool YearTableGood = false;  // YearTimes holds CalcYear, computed without a failed day
    QPointer<QWidget> FlashPlayerWnd;  // the last movie player window found (face or pop-up), menu-guarded

    std::array<double, 6> TodayTimes{};  // the six times of TodayTimesDate as fractions of a day
    QDate TodayTimesDate;

    std::array<std::string, 6> PrayerNamesLatin;
    std::array<std::string, 6> PrayerNames;  // texts 6 to 11 in the applied language

    std::string UpdateFilePath;    // Dat/update.txt, the downloaded update notice
    std::string EclipseLineBreak;  // line break of the eclipse lists
};

// The program's single instance.
AppState& appState();

}  // namespace dunel
