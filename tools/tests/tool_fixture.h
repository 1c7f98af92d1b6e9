// A started program for the tool windows' tests: Cairo applied, the tool windows plugged into their hooks,
// and the program's texts in one of the shipped languages.
#pragma once

#include <QGuiApplication>

#include "app/place_picker.h"
#include "app/program_wiring.h"
#include "app/tests/program_fixture.h"

namespace dunel::testing {

class ToolWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        PlugToolWindows();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        placePickerHooks() = PlacePickerHooks{};
    }

    // The program of a user who set it up before, started; `language` 1 English, 4 Arabic.
    frmMain& StartIn(const char* languageName, int16_t language, const SettingsRecord& base = CairoSettings()) {
        SettingsRecord settings = base;
        settings.Language = language;
        PrepareSetUpProgram(settings);
        SetRegistry("Language", languageName);
        return Start();
    }
};

}  // namespace dunel::testing
