// The wizard's pages as they are drawn: the angles page's introduction and its year message in every
// language.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QImage>
#include <QTest>
#include <QTextLayout>

#include "app/angle_daylight_block.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::ProgramTest;

// The runs of pixel rows with ink on them, top to bottom, as [first, last] rows.
std::vector<std::pair<int, int>> InkBands(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground)) ground = it.key();
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixel(x, y) != ground;
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
        else bands.emplace_back(y, y);
    }
    return bands;
}

// The lines a text makes in a font at a width, as any wrapping paragraph breaks it.
int LinesOf(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) line.setLineWidth(width);
    layout.endLayout();
    return lines;
}

class WizardLayoutTest : public ProgramTest {
protected:
    // The wizard opened over the face and led on to its last page, in sight.
    static frmWizard& OpenOnTheAnglesPage(frmMain& main) {
        frmWizard::ShowOwnedBy(&main);
        frmWizard& w = Forms::frmWizard();
        w.Form_Activate();
        for (int page = 1; page < 4; ++page) w.cmdNext_Click();
        EXPECT_EQ(w.WizardStep, 4);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
};

// Each line of the introduction stands apart from the next (a row of ground between them) and inside the
// label (no ink on its edge rows), also where the font of the script has lines closer than its letters.
TEST_F(WizardLayoutTest, TheAnglesPagesIntroductionLinesStandApartInEveryLanguage) {
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        frmWizard& w = OpenOnTheAnglesPage(StartAfreshIn(language));

        SkinLabel* intro = w.SkinLabel9;
        ASSERT_TRUE(intro->isVisible());
        const QString text = intro->Text();
        EXPECT_FALSE(text.contains(u'<'));  // the words, not a markup
        const int lines = LinesOf(text, intro->font(), intro->contentsRect().width());
        const QImage shot = intro->grab().toImage();
        const std::vector<std::pair<int, int>> bands = InkBands(shot);
        EXPECT_GE(lines, 2);
        EXPECT_EQ(static_cast<int>(bands.size()), lines);
        ASSERT_FALSE(bands.empty());
        EXPECT_GT(bands.front().first, 0);
        EXPECT_LT(bands.back().second, shot.height() - 1);
    }
}

// A place whose year fails at the band's defaults (Helsinki, both angles 12) shows the message of the year
// under the preview: the window grows to hold it, and the angle frames and the message keep the height they
// ask for rather than being squeezed into the window's first size (their last lines were cut).
TEST_F(WizardLayoutTest, TheAnglesPageHoldsTheYearsMessageWholeInEveryLanguage) {
    const std::vector<std::string> languages = {"English", "French", "German", "Arabic", "Spanish"};
    for (std::size_t i = 0; i < languages.size(); ++i) {
        SCOPED_TRACE(languages[i]);
        TearDown();
        SetUp();
        SettingsRecord helsinki = testing::CairoSettings();
        helsinki.CityId = testing::CityIdOf("Finland", "Helsinki");
        helsinki.TimeZone = 2;
        helsinki.FajrAngle = 12;
        helsinki.Language = static_cast<int16_t>(i + 1);
        PrepareSetUpProgram(helsinki);
        SetRegistry("Isha Dep Angle", "12");
        SetRegistry("Language", languages[i]);
        frmWizard& w = OpenOnTheAnglesPage(Start());
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.lblYearProblem->isVisible());

        const QLabel* problem = w.lblYearProblem;
        EXPECT_GE(problem->height(), problem->heightForWidth(problem->width()));
        for (const QGroupBox* frame : {w.angleBlock->frmFajrDepr, w.angleBlock->Frame3, w.frmAsrRatio}) {
            SCOPED_TRACE(frame->objectName().toStdString());
            EXPECT_GE(frame->height(), frame->sizeHint().height());
        }
    }
}

// Set City with a place north of 55 degrees (Copenhagen) lowers both angles below the band's 12: the note
// that says so stands whole under them on the last page in every language, right to left in Arabic, and
// the angle frames keep the height they ask for; so does the second note once daylight saving lowers
// them again.
TEST_F(WizardLayoutTest, TheNoteOfLoweredAnglesStandsWholeInEveryLanguage) {
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        frmMain& main = StartAfreshIn(language);
        frmWizard::ShowOwnedBy(&main);
        frmWizard& w = Forms::frmWizard();
        w.Form_Activate();
        testing::WhenPickerShown([](fCountry& picker) {
            testing::ChooseInPicker(picker, "Denmark", "Copenhagen");
            picker.cmdOK->click();
        });
        w.cmdSetCity->click();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        for (int page = 1; page < 4; ++page) w.cmdNext_Click();
        ASSERT_EQ(w.WizardStep, 4);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();

        const QLabel* note = w.findChild<QLabel*>("lblAnglesLowered");
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        EXPECT_LT(w.angleBlock->hsDepr->value(), 12);
        EXPECT_FALSE(w.lblYearProblem->isVisible());
        EXPECT_NE(note->text(), QString());
        if (std::string(language) != "English") {
            EXPECT_FALSE(note->text().startsWith("The Fajr")) << "translated";
        }
        EXPECT_EQ(note->layoutDirection(), std::string(language) == "Arabic" ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        EXPECT_TRUE(w.rect().contains(QRect(note->mapTo(&w, QPoint(0, 0)), note->size())));
        for (const QGroupBox* frame : {w.angleBlock->frmFajrDepr, w.angleBlock->Frame3, w.frmAsrRatio}) {
            SCOPED_TRACE(frame->objectName().toStdString());
            EXPECT_GE(frame->height(), frame->sizeHint().height());
        }

        // Daylight saving ticked: the wizard lowers its angles again, and its second note stands whole too.
        w.cmdPrev_Click();
        w.angleBlock->chkDayLT->click();
        w.cmdNext_Click();
        QTest::qWait(100);  // the window grows as the layouts of the shown page pass their requests up
        const QLabel* again = w.lblAnglesLoweredAgain;
        ASSERT_TRUE(again->isVisible());
        EXPECT_EQ(again->text(), ProgramQText(97, dataState().WorkingSettings.Language));
        EXPECT_EQ(again->layoutDirection(), std::string(language) == "Arabic" ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_GE(again->height(), again->heightForWidth(again->width()));
        EXPECT_TRUE(w.rect().contains(QRect(again->mapTo(&w, QPoint(0, 0)), again->size())));
        EXPECT_FALSE(w.lblYearProblem->isVisible());
        for (const QGroupBox* frame : {w.angleBlock->frmFajrDepr, w.angleBlock->Frame3, w.frmAsrRatio}) {
            SCOPED_TRACE(frame->objectName().toStdString());
            EXPECT_GE(frame->height(), frame->sizeHint().height());
        }
    }
}

}  // namespace
}  // namespace dunel
