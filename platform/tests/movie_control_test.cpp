/*
 * Exercises MovieControl, a widget that loads a QML scene into layer 0 and exposes its root item
 * through Root(). The tests set variables on scene objects, send clicks and keys to
 * PlayerWindow(), restart animations with Play() and stretch the scene under a scale mode.
 * MovieControlTest loads scene.qml into a shown 200 by 150 control before each of its tests, while
 * the plain tests build their own control to check failed loads, paths and layers. Commands from
 * the scene are observed through the FSCommand signal.
 */
#include "platform/movie_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace dunel {
namespace {

const QString kFixtures = QStringLiteral(DUNEL_SOURCE_DIR "/platform/tests/fixtures/");

// A null object gives an invalid QVariant, so a child that findChild did not find fails the
// comparison instead of crashing the test.
QVariant Prop(QObject* o, const char* name) { return o ? o->property(name) : QVariant(); }

class MovieControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        movie.resize(200, 150);
        movie.LoadMovie(0, kFixtures + "scene.qml");
        movie.show();
        // Every test of the fixture dereferences Root(), so the test stops here if scene.qml
        // produced no root.
        ASSERT_NE(movie.Root(), nullptr);
    }
    MovieControl movie;
};

TEST_F(MovieControlTest, VariablesReachTheSceneAndUnknownOnesAreIgnored) {
    QQuickItem* root = movie.Root();
    QObject* panel = root->findChild<QObject*>("allPrayerTime");
    QObject* text = root->findChild<QObject*>("allPrayerTimeText");
    const struct {
        const char* name;
        const char* value;
        QObject* target;
        const char* property;
    } cases[] = {
        {"_root.caption", "Fajr", root, "caption"},
        {"qibla", "القبلة", root, "qibla"},                 // without "_root." the root is meant
        {"_root.angle", "135.5", root, "angle"},           // converted to the property's type
        {"_root.panel.sAllPrayers", "via property", panel, "sAllPrayers"},
        {"_root.allPrayerTime.allPrayerTimeText.sAllPrayers", " Fajr:05:01 AM", text, "sAllPrayers"},
    };
    // A path without _root. means the root, a middle segment may be a root property holding an
    // object (panel) or an object name below the root, and text such as 135.5 is converted to the
    // property's type yet reads back unchanged.
    for (const auto& c : cases) {
        movie.SetVariable(QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(Prop(c.target, c.property).toString(), QString::fromUtf8(c.value)) << c.name;
    }
    // Paths that reach no object, name no property, are empty or go past a property must each be
    // dropped with no effect on the scene.
    for (const char* unknown : {"_root.nothing", "_root.nobody.caption", "_root.", "", "_root.caption.deeper"})
        movie.SetVariable(QString::fromLatin1(unknown), "x");
    EXPECT_FALSE(root->property("nothing").isValid());  // no property is created
    EXPECT_EQ(root->property("caption").toString(), "Fajr");
}

TEST_F(MovieControlTest, CommandsArriveAndTheGuardStopsRightClicksAndTheMenuKey) {
    QSignalSpy commands(&movie, &MovieControl::FSCommand);
    QWidget* player = movie.PlayerWindow();
    QTest::mouseClick(player, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseClick(player, Qt::RightButton, {}, QPoint(30, 20));
    // A left click at (30, 20) sends IDC_FS_Stop with x=30 as the second argument, and a right
    // click sends right.
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0][0].toString(), "IDC_FS_Stop");
    EXPECT_EQ(commands[0][1].toString(), "x=30");
    EXPECT_EQ(commands[1][0].toString(), "right");

    commands.clear();
    // With the guard on, the right click and the Menu key never reach the scene and only the later
    // left click emits a command.
    movie.GuardContextMenu(true);
    QTest::mouseClick(player, Qt::RightButton, {}, QPoint(30, 20));
    QTest::keyClick(player, Qt::Key_Menu);
    QTest::mouseClick(player, Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_EQ(commands.size(), 1);  // only the left click gets through
    EXPECT_EQ(commands[0][0].toString(), "IDC_FS_Stop");

    movie.GuardContextMenu(false);
    QTest::mouseClick(player, Qt::RightButton, {}, QPoint(30, 20));
    EXPECT_EQ(commands.size(), 2);
}

TEST_F(MovieControlTest, PlayRestartsTheAnimations) {
    QQuickItem* root = movie.Root();
    // QTRY_COMPARE keeps events flowing until the scene's plays counter reaches the value, since
    // the count rises after the animations start.
    QTRY_COMPARE(root->property("plays").toInt(), 1);  // played at start
    movie.Play();
    QTRY_COMPARE(root->property("plays").toInt(), 2);

    movie.LoadMovie(0, kFixtures + "play_function.qml");
    movie.Play();
    movie.Play();
    // No waiting is needed here: two Play calls raise played to 2 before they return.
    EXPECT_EQ(movie.Root()->property("played").toInt(), 2);  // a scene's own play() is preferred
}

TEST(MovieControl, MissingOrBrokenMoviesLeaveTheControlEmpty) {
    MovieControl movie;
    const QString cases[] = {
        kFixtures + "no-such-movie.qml",
        kFixtures + "broken.qml",
        QString(),
        kFixtures,  // a folder
    };
    for (const QString& path : cases) {
        // Each round loads a good scene first, so the check shows that a failed load clears the
        // previous scene rather than merely loading nothing.
        movie.LoadMovie(0, kFixtures + "scene.qml");
        movie.LoadMovie(0, path);
        EXPECT_EQ(movie.Root(), nullptr) << path.toStdString();
        movie.SetVariable("_root.caption", "x");  // harmless on an empty control
        movie.Play();
    }
}

TEST(MovieControl, PathRuleAndLayers) {
    MovieControl movie;
    // Backslashes and an upper-case file name, with only the leading slash restored, must still
    // find scene.qml.
    QString windowsStyle = kFixtures + "SCENE.QML";
    windowsStyle.replace(u'/', u'\\');
    windowsStyle[0] = u'/';
    movie.LoadMovie(0, windowsStyle);
    EXPECT_NE(movie.Root(), nullptr);
    movie.LoadMovie(1, kFixtures + "broken.qml");  // only layer 0 is used
    EXPECT_NE(movie.Root(), nullptr);
}

TEST(MovieControl, ExactFitStretchesTheScene) {
    MovieControl movie;
    movie.SetScaleMode(MovieControl::ScaleMode::ExactFit);
    movie.resize(150, 139);
    movie.LoadMovie(0, kFixtures + "scene.qml");
    movie.show();
    // ExactFit makes the root take the control's own 150 by 139 size once layout has run.
    QTRY_COMPARE(movie.Root()->width(), 150.0);
    EXPECT_EQ(movie.Root()->height(), 139.0);
}

// Names such as "_root.ArabicMonth" cannot be scene properties: they land in the lower-case form.
TEST_F(MovieControlTest, ACapitalisedVariableReachesItsLowerCaseProperty) {
    movie.SetVariable("_root.Caption", "from a capital");
    EXPECT_EQ(Prop(movie.Root(), "caption").toString(), "from a capital");
    // A capitalised name whose lower-case form is no property still creates nothing.
    movie.SetVariable("_root.Nothing", "x");
    EXPECT_FALSE(movie.Root()->property("nothing").isValid());
}

}  // namespace
}  // namespace dunel
