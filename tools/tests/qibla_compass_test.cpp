// The compass window: the needle's geometry for the bearings that matter, the drawing itself, the Arabic
// rewording of the caption, and the two ways of opening it.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/program_text.h"
#include "engine/angles.h"
#include "engine/engine_state.h"
#include "tools/qibla_compass.h"
#include "tools/tests/tool_fixture.h"

namespace dunel {
namespace {

using testing::ToolWindowTest;

constexpr double kCaptionPx = 2000.0 / 15;

TEST(QiblaCompass, TheNeedlePointsAlongTheBearingAboveTheCaptions) {
    const QSizeF outer(400, 500);
    const double cy = (500 - kCaptionPx) / 2;
    const double r = 0.8 * cy;
    const struct {
        double bearing;
        double angle;
        QPointF tip;
    } cases[] = {
        {0, Pi / 2, {200, cy - 0.95 * r}},              // Mecca due north: straight up
        {Pi / 2, 0, {200 + 0.95 * r, cy}},              // east: to the right
        {-Pi / 2, Pi, {200 - 0.95 * r, cy}},            // west: to the left
        {2.5, Pi / 2 - 2.5 + 2 * Pi, {200 + 0.95 * r * std::cos(Pi / 2 - 2.5), cy - 0.95 * r * std::sin(Pi / 2 - 2.5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bearing);
        const QiblaPanelGeometry g = QiblaCompassGeometryOf(outer, c.bearing);
        EXPECT_DOUBLE_EQ(g.centre.x(), 200);
        EXPECT_DOUBLE_EQ(g.centre.y(), cy);
        EXPECT_DOUBLE_EQ(g.radius, r);
        EXPECT_NEAR(g.angle, c.angle, 1e-12);
        EXPECT_NEAR(g.tip.x(), c.tip.x(), 1e-9);
        EXPECT_NEAR(g.tip.y(), c.tip.y(), 1e-9);
        // The 30-degree head opens from the tip back towards the centre.
        const double middle = g.headStart + DegToRad(15);
        EXPECT_NEAR(std::cos(middle), std::cos(g.angle + Pi), 1e-12);
        EXPECT_NEAR(std::sin(middle), std::sin(g.angle + Pi), 1e-12);
    }
    // A window no higher than the captions' part has no room for a compass.
    EXPECT_LE(QiblaCompassGeometryOf(QSizeF(400, 120), 0).radius, 0);
}

TEST(QiblaCompass, TheArabicCaptionNamesTheSidesOfTheCaption) {
    const QString west = QStringLiteral("غرب");
    const QString north = QStringLiteral("الشمال");
    const struct {
        const char* caption;
        const char* expected;
    } cases[] = {
        {"Qibla: 58 Degrees, 30 Minutes East of North", "القبلة: 58 درجة و 30 دقيقة الى الشرق من الشمال"},
        {"Qibla: 136 Degrees, 5 Minutes west of north", "القبلة: 136 درجة و 5 دقيقة الى الغرب من الشمال"},
        {"Qibla: 12 Degrees, 0 Minutes East of South", "القبلة: 12 درجة و 0 دقيقة الى الشرق من الجنوب"},
        // The engine's caption in Arabic carries the Arabic words: west stays west.
        {"القبلة: 95 درجة, 21 دقيقة غرب عن الشمال", "القبلة: 95 درجة و 21 دقيقة الى الغرب من الشمال"},
        {"القبلة: 95 درجة, 21 دقيقة شرق عن الشمال", "القبلة: 95 درجة و 21 دقيقة الى الشرق من الشمال"},
        // Missing words add nothing; a missing side reads west and north.
        {"Qibla:", "القبلة:  درجة و  دقيقة الى الغرب من الشمال"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArabicQiblaText(QString::fromUtf8(c.caption), west, north), QString::fromUtf8(c.expected)) << c.caption;
}

class QiblaCompassTest : public ToolWindowTest {};

TEST_F(QiblaCompassTest, TheWindowShowsTheCaptionAndDrawsTheNeedleInRed) {
    StartIn("English", 1);
    engineState().QiblaBearing = Pi / 2;  // due east: the needle lies along the horizontal diameter
    engineState().QiblaText = "Qibla: 90 Degrees, 0 Minutes East of North";
    fQibla& w = Forms::fQibla();
    EXPECT_EQ(w.windowTitle(), "Tavorin Prayer Time Software ");
    EXPECT_EQ(w.lblQibla->text(), "Qibla: 90 Degrees, 0 Minutes East of North");
    EXPECT_EQ(w.lblNorth->text(), ProgramQText(12, 1));
    EXPECT_EQ(w.lblWest->text(), ProgramQText(15, 1));

    w.resize(400, 470);
    QImage image(w.size(), QImage::Format_ARGB32);
    w.render(&image);
    const QiblaPanelGeometry g = QiblaCompassGeometryOf(w.frameGeometry().size(), Pi / 2);
    const QPoint onNeedle((g.centre + g.tip).toPoint() / 2);
    const QPoint inDisk(int(g.centre.x() - g.radius / 2), int(g.centre.y() + g.radius / 4));
    // The needle is two pixels wide across the row of the centre: its core is pure red.
    int reddest = -1;
    for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = image.pixelColor(onNeedle.x(), onNeedle.y() + dy);
        reddest = std::max(reddest, c.red() - c.green());
    }
    EXPECT_GT(reddest, 200);
    EXPECT_EQ(image.pixelColor(inDisk), QColor(Qt::white));
    EXPECT_GT(w.lblEast->geometry().left(), g.centre.x() + g.radius);
    EXPECT_LT(w.lblWest->geometry().right(), g.centre.x() - g.radius);
    EXPECT_GT(w.lblQibla->geometry().top(), g.centre.y() + g.radius);

    // Too low for a compass: the window draws none and still works.
    w.setMinimumSize(0, 0);
    w.resize(300, 100);
    QImage low(w.size(), QImage::Format_ARGB32);
    w.render(&low);
    EXPECT_NE(low.pixelColor(150, 10), QColor(Qt::white));
    int needlePixels = 0;
    for (int y = 0; y < low.height(); ++y)
        for (int x = 0; x < low.width(); ++x) {
            const QColor c = low.pixelColor(x, y);
            needlePixels += c.red() - c.green() > 200 ? 1 : 0;
        }
    EXPECT_EQ(needlePixels, 0);
}

// Activated again and again, the Arabic window rewords the caption of its opening, not its own words.
TEST_F(QiblaCompassTest, TheArabicCaptionStaysRightOverActivations) {
    StartIn("Arabic", 4);
    const QString opening = QString::fromStdString(engineState().QiblaText);
    fQibla& w = Forms::fQibla();
    w.Form_Activate();
    const QString arabic = w.lblQibla->text();
    EXPECT_EQ(arabic, ArabicQiblaText(opening, ProgramQText(15, 4), ProgramQText(12, 4)));
    EXPECT_TRUE(arabic.startsWith(QStringLiteral("القبلة: ")));
    w.Form_Activate();
    EXPECT_EQ(w.lblQibla->text(), arabic);
    EXPECT_EQ(w.lblNorth->text(), ProgramQText(12, 4));
    EXPECT_EQ(w.windowTitle(), "Tavorin Prayer Time Software ");
}

TEST_F(QiblaCompassTest, TheMenuOpensItModallyAndTheQiblaPageWithoutWaiting) {
    StartIn("English", 1);
    TavorinMainForm& settings = Forms::TavorinMainForm();
    bool modal = false;
    QTimer::singleShot(0, [&] {
        fQibla* w = Forms::Loaded<fQibla>();
        ASSERT_NE(w, nullptr);
        modal = w->isModal() && w->isVisible();
        w->close();
    });
    Forms::frmMain().mnuQibla_Click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(Forms::Loaded<fQibla>(), nullptr);

    settings.ShowOwnedBy(&Forms::frmMain());
    settings.QiblaForm->click();
    fQibla* w = Forms::Loaded<fQibla>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    settings.setEnabled(false);
    w->close();
    EXPECT_EQ(Forms::Loaded<fQibla>(), nullptr);
    EXPECT_TRUE(settings.isEnabled());
}

}  // namespace
}  // namespace dunel
