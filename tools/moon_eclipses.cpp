// The moon window's eclipse page: the lunations of the current year near enough to a node of the
// moon's orbit to bring a lunar eclipse (full moons) or a solar eclipse (new moons), each as the local
// date and time of greatest eclipse, and Clear.
#include "tools/moon_window.h"

#include <QPlainTextEdit>

#include "app/engine_binding.h"
#include "engine/eclipse.h"
#include "engine/moon_dates.h"
#include "platform/clock_service.h"

namespace dunel {

void Moon_Phases::Cmdeclipse_moon_Click() { ListEclipses(true); }

void Moon_Phases::Cmdeclipse_sun_Click() { ListEclipses(false); }

void Moon_Phases::ListEclipses(bool lunar) {
    Cmdclear_Click();
    const auto year = static_cast<int16_t>(Clock().Today().year());
    EngineState& state = engineState();
    const EngineHooks hooks = ProgramEngineHooks();
    for (const EclipseCandidate& candidate : EclipseCandidates(year, lunar ? EclipseKind::Lunar : EclipseKind::Solar)) {
        JdToLocalDate(state, candidate.jde, hooks);
        PhaseMonthName(state, state.MoonDateMonth);
        AppendBoxLine(Text7, QString::fromStdString(MoonDateText(state) + "  ,  " + MoonTimeText(state)));
    }
}

// The moon code's last conversion is left behind by every table and search: nothing shown reads it.
void Moon_Phases::Cmdclear_Click() {
    Text7->setPlainText(QString());
    EngineState& state = engineState();
    state.MoonDateDay = 0;
    state.MoonDateMonth = 0;
    state.MoonDateYear = 0;
    state.MoonMonthName.clear();
}

}  // namespace dunel
