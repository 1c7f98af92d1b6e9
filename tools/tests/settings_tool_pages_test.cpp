// The settings window's pages of the tools: none is blank in any shipped language, and each button opens
// its tool.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/settings_window.h"
#include "tools/tests/tool_fixture.h"

namespace dunel {
namespace {

using testing::ToolWindowTest;

// Adds nothing to ToolWindowTest; each language run below starts its own program through StartIn.
class SettingsToolPagesTest : public ToolWindowTest {};

TEST_F(SettingsToolPagesTest, EachPageDescribesItsToolAndOpensIt) {
    // Each pair is the language name StartIn writes to the registry and the number it stores as
    // the settings' Language.
    for (const auto& [name, language] : {std::pair<const char*, int16_t>{"English", 1}, {"French", 2}, {"German", 3},
                                         {"Arabic", 4}, {"Spanish", 5}}) {
        SCOPED_TRACE(name);
        StartIn(name, language);
        // Without a language file the captions would stay the built-in ones, and the checks below
        // would not test any translation.
        ASSERT_TRUE(dataState().UseLanguageFile);
        std::vector<std::string> opened;
        AppHooks& hooks = appHooks();
        // The hooks are replaced after StartIn, so the buttons record their tool instead of
        // opening a modal window; line order here is what the final comparison expects.
        hooks.ShowDateConverter = [&] { opened.push_back("converter"); };
        hooks.ShowMoonPhases = [&] { opened.push_back("moon"); };
        hooks.ShowDistance = [&] { opened.push_back("distance"); };
        TavorinMainForm& s = Forms::TavorinMainForm();
        s.ShowOwnedBy(&Forms::frmMain());
        s.Form_Activate();
        for (QLabel* about : {s.lblDateConversionAbout, s.lblMoonPhasesAbout, s.lblDistanceAbout})
            EXPECT_GT(about->text().size(), 40) << about->objectName().toStdString();
        for (QPushButton* button : {s.cmdDateConversion, s.cmdMoonPhases, s.cmdDistance, s.KelvantorConversionHelp}) {
            EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();
            // indexOf gives -1 unless the button's parent is itself a tab page, so this also fails
            // for a button nested deeper.
            EXPECT_GE(s.SSTab1->indexOf(button->parentWidget()), 4);
        }
        s.cmdDateConversion->click();
        s.cmdMoonPhases->click();
        s.cmdDistance->click();
        EXPECT_EQ(opened, (std::vector<std::string>{"converter", "moon", "distance"}));
        // TearDown then SetUp give the next language a fresh program; after the last one the
        // framework's own TearDown still runs.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace dunel
