// What the engine needs from the rest of the program: texts for its captions and messages, the
// progress drawing and the text of the settings window's time-zone box. Empty hooks do nothing.
#pragma once

#include <functional>
#include <string>

namespace dunel {

struct EngineHooks {
    std::function<std::string(int textId, int language)> GetText;
    std::function<void(double percent)> DrawProgress;
    // The current text of the settings window's time-zone box, read by the moon dates at each call;
    // an empty hook reads as an empty box.
    std::function<std::string()> TimeZoneText;
};

}  // namespace dunel
