/*
 * Answers first-run questions from the shared state and supplies the texts shown before setup,
 * each from the language table with an English fallback.
 */
#include "app/first_run.h"

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/language_pack.h"

namespace dunel {

// Language 0 marks a record that was never set up.
bool HasAppliedSettings() { return dataState().AppliedSettings.Language != 0; }

bool HasGoodYearTable() { return appState().YearTableGood; }

void SetGoodYearTable(bool good) { appState().YearTableGood = good; }

QString NoTimesLine() {
    return GetLangString(QStringLiteral("other"), QStringLiteral("NoTimes"), QStringLiteral("Choose your city in Settings"));
}

QString NoCityChosenText() {
    return GetLangString(QStringLiteral("other"), QStringLiteral("NoCity"),
                         QStringLiteral("No city chosen yet: press Set City"));
}

}  // namespace dunel
