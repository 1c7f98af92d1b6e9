// What the engine needs from the rest of the program: texts for its messages, a message box, the
// progress drawing and the Qibla computation that follows a good year. Empty hooks do nothing.
#pragma once

#include <functional>
#include <string>

namespace dunel {

struct EngineHooks {
    std::function<std::string(int textId, int language)> GetText;
    std::function<void(const std::string& text)> ShowMessage;  // OK button, the program's title
    std::function<void(double percent)> DrawProgress;
    std::function<void()> CalculateQibla;
};

}  // namespace dunel
