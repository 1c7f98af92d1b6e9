// The settings window's Qibla page, its links and help buttons, and the startup box.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <cmath>
#include <fstream>

#include "app/click_label.h"
#include "app/maker_addresses.h"
#include "app/program_text.h"
#include "app/qibla_panel.h"
#include "app/tests/program_fixture.h"
#include "data/connection_status.h"
#include "data/help.h"
#include "data/startup_shortcut.h"
#include "engine/angles.h"
#include "platform/connection_state.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::ProgramTest;

// A 200 by 200 panel has its centre at (100, 100) and radius 80. The tip lies 0.95 of the radius
// from the centre along the screen angle, π/2 minus the bearing, brought into [0, 2π). For bearing
// 2.5 that is about −0.93, plus 2π. The y term is subtracted because screen y grows downward.
TEST(QiblaPanel, TheNeedlePointsAlongTheBearingOnTheScreen) {
    const QSizeF size(200, 200);
    const struct {
        double bearing;
        double angle;
        QPointF tip;
    } cases[] = {
        {0, Pi / 2, {100, 100 - 0.95 * 80}},               // straight up
        {Pi / 2, 0, {100 + 0.95 * 80, 100}},               // east, to the right
        {2.5, Pi / 2 - 2.5 + 2 * Pi, {100 + 0.95 * 80 * std::cos(Pi / 2 - 2.5), 100 - 0.95 * 80 * std::sin(Pi / 2 - 2.5)}},
        {-Pi / 2, Pi, {100 - 0.95 * 80, 100}},             // west, to the left
    };
    for (const auto& c : cases) {
        const QiblaPanelGeometry g = QiblaPanelGeometryOf(size, c.bearing);
        EXPECT_DOUBLE_EQ(g.radius, 80);
        EXPECT_NEAR(g.angle, c.angle, 1e-12) << c.bearing;
        EXPECT_GE(g.angle, 0);
        EXPECT_LT(g.angle, 2 * Pi);
        EXPECT_NEAR(g.tip.x(), c.tip.x(), 1e-9) << c.bearing;
        EXPECT_NEAR(g.tip.y(), c.tip.y(), 1e-9) << c.bearing;
        // The wedge opens back towards the centre: its middle direction points from the tip to it.
        const double middle = g.headStart + DegToRad(15);
        EXPECT_NEAR(std::cos(middle), std::cos(g.angle + Pi), 1e-12);
        EXPECT_NEAR(std::sin(middle), std::sin(g.angle + Pi), 1e-12);
        EXPECT_LE(g.headStart, 2 * Pi);
    }
}

// Drawn over an earlier bearing, the picture is the same as drawn on its own: nothing of the earlier
// needle stays.
TEST(QiblaPanel, DrawingClearsThePictureFirst) {
    // One picture is painted green and drawn twice at different bearings; the other starts
    // transparent and is drawn once at the second bearing. Equal images mean drawing wipes both
    // the green and the first needle. The pixel checks pin a white disk and clear corners.
    const QSize size(200, 200);
    QImage over(size, QImage::Format_ARGB32_Premultiplied);
    over.fill(Qt::green);
    QImage fresh(size, QImage::Format_ARGB32_Premultiplied);
    fresh.fill(Qt::transparent);
    {
        QPainter painter(&over);
        DrawQiblaPanel(painter, size, 2.5);
        DrawQiblaPanel(painter, size, 0.3);
    }
    {
        QPainter painter(&fresh);
        DrawQiblaPanel(painter, size, 0.3);
    }
    EXPECT_EQ(over, fresh);
    EXPECT_EQ(fresh.pixelColor(75, 135), QColor(Qt::white));  // inside the disk, off the lines
    EXPECT_EQ(fresh.pixelColor(2, 2).alpha(), 0);              // the corners stay clear
}

class SettingsPagesTest : public ProgramTest {
protected:
    // Starts the program on the Cairo record with the given language and clears the messages from
    // the start.
    TavorinMainForm& StartSettings(int16_t language = 1) {
        SettingsRecord settings = CairoSettings();
        settings.Language = language;
        PrepareSetUpProgram(settings);
        Start();
        messages.shown.clear();
        return Forms::TavorinMainForm();
    }
};

TEST_F(SettingsPagesTest, TheQiblaPageShowsTheCaptionOfTheLastComputationInBothPlaces) {
    TavorinMainForm& s = StartSettings(3);
    // With language 3, the compass captions come from program texts 12 to 15 in that language. The
    // Qibla text of the last computation fills both the Qibla page label and the direction label.
    EXPECT_EQ(s.lblNorth->text(), ProgramQText(12, 3));
    EXPECT_EQ(s.lblEast->text(), ProgramQText(13, 3));
    EXPECT_EQ(s.lblSouth->text(), ProgramQText(14, 3));
    EXPECT_EQ(s.lblWest->text(), ProgramQText(15, 3));
    EXPECT_EQ(s.lblQibla->text(), QString::fromStdString(engineState().QiblaText));
    EXPECT_EQ(s.TavorinMainQiblaDirectionLabel->text(), s.lblQibla->text());
    ASSERT_FALSE(s.QiblaPicture->pixmap().isNull());

    // The page follows only when it is loaded again: after Set, or when the window is closed.
    engineState().QiblaText = "moved";
    EXPECT_NE(s.lblQibla->text(), "moved");
    s.close();
    EXPECT_EQ(s.lblQibla->text(), "moved");
    EXPECT_EQ(s.TavorinMainQiblaDirectionLabel->text(), "moved");

    // The Qibla button switches the tab control to index 2, and clicking the picture opens the
    // modeless Qibla window.
    s.cmdQibla_Click();
    EXPECT_EQ(s.SSTab1->currentIndex(), 2);
    s.QiblaForm_Click();
    EXPECT_EQ(opened, std::vector<std::string>{"QiblaModeless"});
}

TEST_F(SettingsPagesTest, EveryLinkOpensItsAddressWhenOnline) {
    TavorinMainForm& s = StartSettings();
    // The addresses come from stored settings. The connection fake reports a LAN link while this
    // object lives, and changing its state later switches the program offline.
    SetRegistry(kHomePageSetting, "https://dunel.example.org/");
    SetRegistry(kMailAddressSetting, "contact@dunel.example.org");
    SetRegistry(kDesignerPageSetting, "http://design.example.net/");
    FakeConnectionState online({true, connection_flags::kLan});
    const QString site = "https://dunel.example.org/";
    const QString mail = "mailto:contact@dunel.example.org";
    const struct {
        QObject* control;
        QString target;
    } links[] = {{s.AboutUpdateButton, site}, {s.AboutHttpLabel, site},  {s.Label3, site},
                 {s.emailUsLabel, mail},     {s.AboutEmailLabel, mail}, {s.ContactUsEmail, mail},
                 {s.Image2, mail},           {s.Image5, mail},          {s.Image6, mail},
                 {s.AboutByLabel, "http://design.example.net/"}};
    for (const auto& link : links) {
        desktop.opened.clear();
        // Buttons are clicked; the other controls are click labels, whose clicked signal is
        // emitted just as a user's click emits it.
        if (auto button = qobject_cast<QPushButton*>(link.control)) button->click();
        else emit static_cast<ClickLabel*>(link.control)->clicked();
        EXPECT_EQ(desktop.opened, QStringList{link.target}) << link.control->objectName().toStdString();
    }
    // Online, each control opens exactly its one address and shows no message.
    EXPECT_TRUE(messages.shown.empty());

    // Offline, every link says so and opens nothing.
    online.state = {false, connection_flags::kOffline};
    desktop.opened.clear();
    for (const auto& link : links) {
        messages.shown.clear();
        if (auto button = qobject_cast<QPushButton*>(link.control)) button->click();
        else emit static_cast<ClickLabel*>(link.control)->clicked();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, GetConnectionStatusText());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// No address is stored here, so even offline the links, including the popup menu's web-site item,
// neither warn nor open anything. The missing address stops them before any connection message
// appears.
TEST_F(SettingsPagesTest, ALinkWithoutAnAddressDoesNothing) {
    TavorinMainForm& s = StartSettings();
    FakeConnectionState offline({false, connection_flags::kOffline});
    s.AboutUpdateButton_Click();
    s.emailUsLabel_Click();
    s.AboutByLabel_Click();
    Forms::frmMain().mnuPopVisitWebSite_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// A stored address is outside input: only a web page or a plain mail address may come of it.
TEST(MakerAddresses, OnlyWebPagesAndPlainMailAddressesAreTaken) {
    // Web addresses are trimmed and kept only when they use http or https with a host. File,
    // script, ftp, a bare scheme, a path and empty text all give empty text.
    const struct {
        const char* value;
        const char* web;
    } web[] = {{"https://dunel.example.org/", "https://dunel.example.org/"},
               {"  http://example.net/a?b=c ", "http://example.net/a?b=c"},
               {"file:///etc/passwd", ""},
               {"javascript:alert(1)", ""},
               {"ftp://example.net/", ""},
               {"https://", ""},
               {"/usr/bin/xterm", ""},
               {"", ""}};
    for (const auto& w : web) EXPECT_EQ(WebAddress(w.value), w.web) << w.value;
    // A mail address becomes a mailto link only in the plain user@domain form with a dotted
    // domain. A query, an existing scheme, a space or a second address all give empty text.
    const struct {
        const char* value;
        const char* link;
    } mail[] = {{"contact@dunel.example.org", "mailto:contact@dunel.example.org"},
                {"contact@localhost", ""},
                {"a@b.c?attach=/etc/passwd", ""},
                {"mailto:a@b.c", ""},
                {"a b@c.d", ""},
                {"a@b.c,d@e.f", ""},
                {"", ""}};
    for (const auto& m : mail) EXPECT_EQ(MailLink(m.value), m.link) << m.value;
}

// Each help button opens the help browser on its own page and context anchor. The browser must
// exist after every click, and its source must end with that anchor.
TEST_F(SettingsPagesTest, HelpButtonsOpenTheirTopics) {
    TavorinMainForm& s = StartSettings();
    const struct {
        QPushButton* button;
        const char* page;
    } buttons[] = {{s.AthanSettingHelp, "index.html#context-9999"},
                   {s.KelvantorConversionHelp, "dates.html#context-10099"},
                   {s.QiblaHelpButton, "qibla.html#context-10019"},
                   {s.SettingsHelp, "settings.html#context-10009"}};
    for (const auto& b : buttons) {
        b.button->click();
        ASSERT_NE(HelpBrowser(), nullptr);
        EXPECT_TRUE(HelpBrowser()->source().toString().endsWith(b.page)) << b.page;
    }
    s.close();  // closing the window closes its help
    EXPECT_EQ(HelpBrowser(), nullptr);
}

TEST_F(SettingsPagesTest, TheStartupBoxMakesOrRemovesTheEntryAndStoresTheChoice) {
    TavorinMainForm& s = StartSettings();
    // The startup entry lives in the test folder's config/autostart. The check box creates and
    // removes it and stores 1 or 0 under ADD TO STARTUP.
    const auto entry = folder / "config/autostart" / kStartupEntryName;
    ASSERT_FALSE(s.chkAddToStartup->isChecked());
    s.chkAddToStartup->setChecked(true);
    EXPECT_TRUE(std::filesystem::exists(entry));
    EXPECT_EQ(Registry("ADD TO STARTUP"), "1");
    s.chkAddToStartup->setChecked(false);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(Registry("ADD TO STARTUP"), "0");
    EXPECT_TRUE(messages.shown.empty());

    // An entry that cannot be made is reported and the choice is not stored.
    std::filesystem::remove_all(folder / "config/autostart");
    // A file written where the autostart folder belongs makes the entry impossible to create.
    // Checking the box then shows one exclamation message, and the stored choice stays 0.
    std::ofstream(folder / "config/autostart") << "a file where the folder belongs";
    s.chkAddToStartup->setChecked(true);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Registry("ADD TO STARTUP"), "0");
}

}  // namespace
}  // namespace dunel
