#include "app/main_window.h"

#include <exception>
#include <stdexcept>

#include "app/alarm_tone.h"
#include "app/app_state.h"
#include "app/athan_popup.h"
#include "platform/audio/audio_player.h"
#include "platform/message_service.h"
#include "platform/qt_message_box.h"
#include "platform/system_beep.h"

namespace dunel {

namespace {
constexpr int kChunkMs = 1000;
}  // namespace

void frmMain::CreateAudioObjects() {
    if (AudioPlayer) return;
    AudioFileIn = std::make_unique<AudioFile>();
    AudioPlayer = new dunel::AudioPlayer(this);
    connect(AudioPlayer, &dunel::AudioPlayer::EndArrayPlay, this, &frmMain::FeedNextBuffer);
    connect(AudioPlayer, &dunel::AudioPlayer::RequestOnLoadArray, this, &frmMain::FeedNextBuffer);
    connect(AudioPlayer, &dunel::AudioPlayer::EndPlay, this, &frmMain::AudioPlayer_EndPlay);
    AlarmPlayer = new dunel::AudioPlayer(this);
    AlarmPlayer->SetUp(kAlarmToneRate, 1);
}

void frmMain::OpenFileForPlay(const std::string& path) {
    if (!AudioPlayer) return;
    try {
        // The new sound carries on the announcement of the one it replaces.
        HaltPlayer();
        CloseAudioFile();
        Playing = false;
        flgPause = false;
        PlayedBytes = 0;
        if (path.empty()) return;

        AudioFileIn->Open(QString::fromStdString(path));
        // A missing or unreadable file plays nothing, without a word: the pop-up announces all the same.
        if (AudioFileIn->Status() != 0 || AudioFileIn->Ready() == 0) {
            AudioFileIn->Close();
            return;
        }
        if (!AudioPlayer->SetUp(AudioFileIn->SampleRate(), AudioFileIn->Channels())) {
            AudioFileIn->Close();
            throw std::runtime_error(AudioPlayer->ErrorText().toStdString());
        }
        ChunkBytes = AudioPlayer->BufferSize(kChunkMs);
        FileOpen = true;
        StartPlay();
    } catch (const std::exception& error) {
        ShowMessage(error.what(), MessageIcon::Critical, kProgramTitle);
    }
}

void frmMain::StartPlay() {
    if (!FileOpen) return;
    if (!Playing) {
        Playing = true;
        AudioPlayer->Start();
        // Two seconds ahead; each played chunk then asks for the next one.
        FeedNextBuffer();
        FeedNextBuffer();
        AudioPlayer->SetFurtherSetting(0);
    } else if (flgPause) {
        PausePlay();
    }
}

void frmMain::FeedNextBuffer() {
    if (!Playing) {
        // An event of a player that was stopped: whatever announced the athan is over.
        FinishAthan();
        return;
    }
    if (!FileOpen) return;
    const QByteArray chunk = AudioFileIn->ReadChunk(ChunkBytes);
    if (chunk.size() >= 2) AudioPlayer->Queue(chunk);
}

void frmMain::AudioPlayer_EndPlay() {
    FinishAthan();
    HaltPlayer();
}

void frmMain::PausePlay() {
    if (!Playing) return;
    if (flgPause) {
        flgPause = false;
        if (FileOpen) PlayedBytes = AudioFileIn->Seek(PlayedBytes);
        FeedNextBuffer();
        FeedNextBuffer();
        AudioPlayer->Start();
    } else {
        flgPause = true;
        // What was heard, not what was read ahead: the resume starts where the listener left off.
        if (FileOpen) PlayedBytes += AudioPlayer->PlayedBytes();
        AudioPlayer->Stop();
    }
}

void frmMain::StopPlay() {
    // An athan stopped before its end is over all the same (the alarm's end, Close or Cancel, the
    // athan choice's Stop, Exit): left "playing", it would keep every later prayer from being announced.
    // The pop-up's own stop has put it away already and cleared AthanPlaying.
    const bool athanStopped = Playing && appState().AthanPlaying;
    HaltPlayer();
    if (athanStopped) FinishAthan();
}

void frmMain::HaltPlayer() {
    if (AudioPlayer) AudioPlayer->Stop();
    Playing = false;
    flgPause = false;
    PlayedBytes = 0;
    if (FileOpen) AudioFileIn->Seek(0);
}

void frmMain::FinishAthan() {
    appState().AthanPlaying = false;
    Forms::Unload<frmAzan>();
}

void frmMain::SoundAlarmTone() {
    if (!AlarmPlayer) return;
    // An athan keeps the sound to itself: the alarm's box shows meanwhile, and the rounds after the
    // athan's end sound their tones.
    if (Playing && !flgPause) return;
    AlarmPlayer->Stop();
    AlarmPlayer->Queue(AlarmTone());
    AlarmPlayer->Start();
    if (AlarmPlayer->OutputProblem().isEmpty()) return;
    // No sound device: the desktop's bell, where it is heard at all.
    AlarmPlayer->Stop();
    SystemBeep();
}

void frmMain::CloseAudioFile() {
    if (!FileOpen) return;
    AudioFileIn->Close();
    FileOpen = false;
}

}  // namespace dunel
