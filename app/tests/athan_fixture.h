// The program with its athan: the pop-up's movie and two small recordings in the program folder, the
// real notifier and playback behind recorders, fake sound outputs that play only as the test lets time
// pass, the alarm's rounds noted, and counted desktop bells.
#pragma once

#include <QDateTime>
#include <QQuickItem>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/athan_popup.h"
#include "app/tests/program_fixture.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/timed_audio_output.h"
#include "platform/movie_control.h"
#include "platform/system_beep.h"
#include "tests/support/sound_fixtures.h"

namespace dunel::testing {

// The two recordings, told apart by their format and length. Wav data under the mp3 names: the
// file's content decides how it is read, and a wav holds an exact pattern to compare with.
struct Recording {
    const char* name;
    int rate;
    int channels;
    int64_t frames;
    qint64 Bytes() const { return frames * channels * 2; }
    qint64 SecondBytes() const { return qint64(rate) * channels * 2; }
};
inline constexpr Recording kFajrRecording{"fagr_athan.mp3", 8000, 1, 12000};    // 1.5 s
inline constexpr Recording kOtherRecording{"athan.mp3", 11025, 2, 27563};       // 2.5 s

// The bytes a recording decodes to.
inline QByteArray RecordingBytes(const Recording& r) {
    const std::vector<int16_t> samples = PatternFrames(0, r.frames, r.channels);
    return QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2));
}

class AthanTest : public ProgramTest {
protected:
    AthanTest() { skipFolders = {"skin"}; }

    void SetUp() override {
        ProgramTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(DUNEL_PROGRAM_DIR) / "Azan.qml", ProgramFile("Azan.qml"));
        fs::create_directories(ProgramFile("Athan"));
        if (shippedRecordings) {
            fs::copy(fs::path(DUNEL_PROGRAM_DIR) / "Athan", ProgramFile("Athan"), fs::copy_options::recursive);
        } else {
            for (const Recording& r : {kFajrRecording, kOtherRecording})
                ASSERT_TRUE(WriteSound(ProgramFile(std::string("Athan/") + r.name).string(), SoundKind::Wav, r.rate,
                                       r.channels, r.frames));
        }

        // The program's own notifier and playback, with a note of each call.
        const AppHooks program = ProgramAppHooks();
        AppHooks& hooks = appHooks();
        hooks.Notifier = [this, real = program.Notifier](int16_t index) {
            notified.push_back(index);
            notifiedAt.push_back(Clock().Now());
            real(index);
        };
        hooks.StopSound = [this, real = program.StopSound] {
            ++stopSoundCalls;
            real();
        };
        hooks.PlayOrResume = [this, real = program.PlayOrResume](const std::string& path) {
            played.push_back({std::filesystem::path(path).filename().string(), Clock().Now()});
            real(path);
        };
        hooks.AlarmBeep = [this, real = program.AlarmBeep] {
            alarmBeeps.push_back(Clock().Now());
            real();
        };
    }

    // The program started with these settings; its sound output keeps what it plays.
    frmMain& StartProgram(const SettingsRecord& settings = CairoSettings()) {
        PrepareSetUpProgram(settings);
        frmMain& main = Start();
        notified.clear();
        notifiedAt.clear();
        stopSoundCalls = 0;
        // The shipped recordings are long: only the small ones are kept to compare.
        if (TimedAudioOutput* out = Output()) out->RecordHeard(!shippedRecordings);
        if (TimedAudioOutput* out = AlarmOutput()) out->RecordHeard(true);
        return main;
    }

    // The fake outputs of the main window's two players: the athan's and the alarm's.
    static TimedAudioOutput* Output() { return OutputOf(&frmMain::AudioPlayer); }
    static TimedAudioOutput* AlarmOutput() { return OutputOf(&frmMain::AlarmPlayer); }
    QByteArray Heard() const { return Output() ? Output()->Heard() : QByteArray(); }
    bool Sounding() const { return Output() && Output()->Running(); }
    // Lets `ms` of playing time pass on the fake output.
    void Play(qint64 ms) { Output()->Advance(ms); }
    // From now on the fake outputs play the time that the program's waits let pass on the fake clock.
    void PlayInStepWithWaits() {
        follow_.setInterval(0);
        QObject::connect(&follow_, &QTimer::timeout, [this] { outputs.CatchUpWithClock(); });
        follow_.start();
    }

    std::string RecordingPath(const Recording& r) const { return ProgramFile(std::string("Athan/") + r.name).string(); }

    static QString Caption(const frmAzan& popup) {
        QQuickItem* root = popup.Flash->Root();
        return root ? root->property("character_textField").toString() : QStringLiteral("<no movie>");
    }

    static TimedAudioOutput* OutputOf(dunel::AudioPlayer* frmMain::*player) {
        frmMain* main = Forms::Loaded<frmMain>();
        return main && main->*player ? qobject_cast<TimedAudioOutput*>((main->*player)->Output()) : nullptr;
    }

    struct Played {
        std::string file;
        QDateTime at;
    };

    bool shippedRecordings = false;  // set in the constructor: the build's placeholder recordings
    FakeAudioOutputs outputs;
    RecordingBeeps beeps;
    std::vector<QDateTime> notifiedAt;
    std::vector<Played> played;
    std::vector<QDateTime> alarmBeeps;  // the alarm's rounds, as the notifier sounds them

private:
    QTimer follow_;
};

}  // namespace dunel::testing
