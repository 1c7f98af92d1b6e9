#include "app/main_window.h"

#include <exception>
#include <stdexcept>

#include "app/app_state.h"
#include "app/athan_popup.h"
#include "platform/audio/audio_player.h"
#include "platform/message_service.h"
#include "platform/qt_message_box.h"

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
}

void frmMain::OpenFileForPlay(const std::string& path) {
    if (!AudioPlayer) return;
    try {
        StopPlay();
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
        appState().AthanPlaying = false;
        Forms::Unload<frmAzan>();
        return;
    }
    if (!FileOpen) return;
    const QByteArray chunk = AudioFileIn->ReadChunk(ChunkBytes);
    if (chunk.size() >= 2) AudioPlayer->Queue(chunk);
}

void frmMain::AudioPlayer_EndPlay() {
    appState().AthanPlaying = false;
    Forms::Unload<frmAzan>();
    StopPlay();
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
    if (AudioPlayer) AudioPlayer->Stop();
    Playing = false;
    flgPause = false;
    PlayedBytes = 0;
    if (FileOpen) AudioFileIn->Seek(0);
}

void frmMain::CloseAudioFile() {
    if (!FileOpen) return;
    AudioFileIn->Close();
    FileOpen = false;
}

}  // namespace dunel
