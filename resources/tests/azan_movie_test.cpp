// The athan pop-up's movie in the movie control, as the pop-up shows it: 150 x 139, stretched to fit.
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "platform/ini_file.h"
#include "platform/movie_control.h"
#include "tests/support/wait_until.h"

namespace dunel {
namespace {

const QString kMovie = QStringLiteral(DUNEL_SOURCE_DIR "/resources/Azan.qml");
// The movie variable that holds the caption text, set through SetVariable.
const char* kCaption = "_root.character_textField";

class AzanMovieTest : public ::testing::Test {
protected:
    // Any failed ASSERT here ends the test before its body runs, so the tests may use Root()
    // without checking it.
    void SetUp() override {
        movie.SetScaleMode(MovieControl::ScaleMode::ExactFit);
        movie.resize(150, 139);
        movie.LoadMovie(0, kMovie);
        movie.GuardContextMenu(true);
        movie.show();
        ASSERT_NE(movie.Root(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&movie));
    }
    // Returns null when no child has that object name.
    QQuickItem* Item(const char* name) const { return movie.Root()->findChild<QQuickItem*>(name); }
    // Maps the item's centre into scene coordinates, the point that mouse clicks on the player
    // window use; the item must exist.
    QPoint CentreOf(const char* name) const {
        QQuickItem* item = Item(name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    MovieControl movie;
};

TEST_F(AzanMovieTest, ShowsTheCaptionVariable) {
    // With ExactFit, the root takes the 150 x 139 size the control was given.
    EXPECT_EQ(movie.Root()->width(), 150);
    EXPECT_EQ(movie.Root()->height(), 139);
    QQuickItem* caption = Item("caption");
    ASSERT_NE(caption, nullptr);
    movie.SetVariable(kCaption, "It is time for Asr prayer");
    EXPECT_EQ(caption->property("text").toString(), "It is time for Asr prayer");
    EXPECT_TRUE(caption->isVisible());
    // An empty caption hides the caption item instead of showing a blank one.
    movie.SetVariable(kCaption, "");  // the athan played on request has no caption
    EXPECT_FALSE(caption->isVisible());
}

TEST_F(AzanMovieTest, TheStopButtonAndEscapeSendTheStopCommand) {
    QSignalSpy commands(&movie, &MovieControl::FSCommand);
    QWidget* player = movie.PlayerWindow();
    QTest::mouseClick(player, Qt::LeftButton, {}, CentreOf("stopButton"));
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].toString(), "IDC_FS_Stop");
    EXPECT_EQ(commands[0][1].toString(), "");

    // The point (75, 90) lies on the card's horizontal middle, over the caption. The right click
    // is ignored because SetUp turned on GuardContextMenu, so the count stays at 1.
    QTest::mouseClick(player, Qt::LeftButton, {}, QPoint(75, 90));   // the caption: nothing
    QTest::mouseClick(player, Qt::RightButton, {}, CentreOf("stopButton"));  // guarded
    EXPECT_EQ(commands.size(), 1);

    // Escape reaches the movie only when the player window has focus.
    player->setFocus();
    QTest::keyClick(player, Qt::Key_Escape);
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[1][0].toString(), "IDC_FS_Stop");
}

// Every caption of the shipped languages fits the card without losing words, and an Arabic caption
// mirrors the card (the stop button moves to the left) while the others keep it on the right.
TEST_F(AzanMovieTest, EveryShippedCaptionFitsAndArabicReadsRightToLeft) {
    QQuickItem* caption = Item("caption");
    QQuickItem* stop = Item("stopButton");
    int checked = 0;
    for (const char* language : {"English", "French", "German", "Arabic", "Spanish"}) {
        const std::string path = std::string(DUNEL_SOURCE_DIR "/resources/Lang/") + language + ".ini";
        const std::optional<IniFile> file = IniFile::Load(path);
        ASSERT_TRUE(file.has_value()) << path;
        // Keys 0 through 5 are six captions per language, and five languages give the 30 checks
        // counted at the end.
        for (int key = 0; key <= 5; ++key) {
            const std::optional<QString> text = file->Value(u"Azan", QString::number(key));
            ASSERT_TRUE(text.has_value()) << language << " " << key;
            movie.SetVariable(kCaption, *text);
            const bool arabic = std::string(language) == "Arabic";
            EXPECT_EQ(movie.Root()->property("rightToLeft").toBool(), arabic) << language;
            // The card is 150 wide, so x below 75 means the stop button sits in the left half.
            EXPECT_EQ(stop->x() < 75, arabic) << language << " " << key;
            EXPECT_FALSE(caption->property("truncated").toBool()) << language << " " << key;
            // The half-pixel allowance absorbs rounding in the text layout's measured size.
            EXPECT_LE(caption->property("contentHeight").toReal(), caption->height() + 0.5) << language << " " << key;
            EXPECT_LE(caption->property("contentWidth").toReal(), caption->width() + 0.5) << language << " " << key;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 30);
}

TEST_F(AzanMovieTest, PlayRunsTheIntroAndEndsFullyVisible) {
    movie.SetVariable(kCaption, "It is time for Fajr prayer");
    QQuickItem* caption = Item("caption");
    movie.Play();
    // Checked right after Play, before any event loop turn, so the opacity shows that the intro
    // starts below full.
    EXPECT_LT(caption->opacity(), 1.0);  // the fade has begun
    QQuickItem* emblem = Item("emblem");
    // Polls for up to 5000 ms until both the caption's fade and the emblem's scale have reached
    // their final value of 1.
    EXPECT_TRUE(testing::WaitUntil([&] { return caption->opacity() == 1.0 && emblem->scale() == 1.0; }, 5000));
}

}  // namespace
}  // namespace dunel
