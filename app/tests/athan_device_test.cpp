// The athan on the real sound device path: through a private sound server's null sink when one can be
// started (skipped otherwise), and with no sound server at all. The recording plays in real time.
#include <QAudioDevice>
#include <QMediaDevices>

#include "app/tests/athan_fixture.h"
#include "tests/support/pulse_null_sink.h"
#include "tests/support/wait_until.h"

namespace dunel {
namespace {

using testing::AthanTest;
using testing::WaitUntil;

class AthanDeviceTest : public AthanTest {
protected:
    // The sound device in place of the fake outputs.
    AthanDeviceTest() { SetAudioOutputFactory({}); }

    // Announces Fajr and waits for its 1.5-second recording to end; false when it never did.
    bool AnnounceFajrAndWait(frmMain& main) {
        Forms::TavorinMainForm().sub04F9(0);
        if (!Forms::Loaded<frmAzan>() || !Forms::Loaded<frmAzan>()->isVisible()) {
            ADD_FAILURE() << "no pop-up";
            return false;
        }
        QObject::connect(main.AudioPlayer, &AudioPlayer::EndPlay, [this] { ++ends; });
        return WaitUntil([] { return !appState().AthanPlaying; }, 15000);
    }
    int ends = 0;
};

TEST_F(AthanDeviceTest, TheAthanPlaysThroughANullSinkAndItsEndClosesThePopUp) {
    testing::PulseNullSink server;
    if (!server.Ready()) GTEST_SKIP() << "no private sound server: " << server.Why().toStdString();
    qputenv("PULSE_SERVER", server.Address().toUtf8());
    if (QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "the sound server shows no output";

    frmMain& main = StartProgram();
    ASSERT_TRUE(AnnounceFajrAndWait(main));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(main.AudioPlayer->OutputProblem().isEmpty()) << main.AudioPlayer->OutputProblem().toStdString();
    EXPECT_EQ(main.AudioPlayer->PlayedBytes(), testing::kFajrRecording.Bytes());
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AthanDeviceTest, WithoutASoundServerThePopUpStillShowsAndGoesAtTheEnd) {
    qputenv("PULSE_SERVER", QByteArray("unix:") + (folder / "no-server").string().c_str());
    frmMain& main = StartProgram();
    ASSERT_TRUE(AnnounceFajrAndWait(main));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(main.AudioPlayer->OutputProblem().isEmpty());
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace dunel
