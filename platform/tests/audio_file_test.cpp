#include "platform/audio/audio_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::PatternFrames;
using testing::SoundKind;
using testing::TempFolder;
using testing::WriteSound;

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

std::vector<int16_t> Samples(const QByteArray& bytes) {
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size()) / 2);
    // An empty chunk has no buffer at all: memcpy must not be handed a null pointer, even for 0 bytes.
    if (!samples.empty()) std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// Reads to the end in chunks of `bytes`; returns the chunk sizes.
std::vector<qint64> ReadAll(AudioFile& file, qint64 bytes, QByteArray* all = nullptr) {
    std::vector<qint64> sizes;
    for (int guard = 0; guard < 100000; ++guard) {
        const QByteArray chunk = file.ReadChunk(bytes);
        if (chunk.isEmpty()) break;
        sizes.push_back(chunk.size());
        if (all) all->append(chunk);
    }
    return sizes;
}

class AudioFileTest : public ::testing::Test {
protected:
    // 2.5 s of stereo at 8000 Hz: 20000 frames, 80000 bytes.
    static constexpr int kRate = 8000;
    static constexpr int kChannels = 2;
    static constexpr int64_t kFrames = 20000;
    void SetUp() override {
        wav = Q(folder / "pattern.wav");
        ASSERT_TRUE(WriteSound(wav.toStdString(), SoundKind::Wav, kRate, kChannels, kFrames));
    }
    TempFolder folder;
    QString wav;
};

TEST_F(AudioFileTest, OpensAndTellsTheFormat) {
    AudioFile file;
    EXPECT_EQ(file.Status(), 0);
    EXPECT_EQ(file.Ready(), 0);  // nothing open yet
    file.Open(wav);
    EXPECT_EQ(file.Status(), 0);
    EXPECT_NE(file.Ready(), 0);
    EXPECT_EQ(file.SampleRate(), kRate);
    EXPECT_EQ(file.Channels(), kChannels);
    EXPECT_EQ(file.BytesPerFrame(), 4);
    EXPECT_EQ(file.TotalBytes(), kFrames * 4);
    EXPECT_TRUE(file.ErrorText().isEmpty());
    file.Close();
    EXPECT_EQ(file.Ready(), 0);
    EXPECT_TRUE(file.ReadChunk(4000).isEmpty());
    EXPECT_EQ(file.Seek(400), 0);
}

TEST_F(AudioFileTest, ChunksAreWholeFramesInOrderAndEmptyAtTheEnd) {
    const struct {
        qint64 request;
        std::vector<qint64> sizes;  // the chunks up to the end
    } cases[] = {
        {32000, {32000, 32000, 16000}},      // 1000 ms chunks of a 2.5 s file
        {30001, {30000, 30000, 20000}},      // rounded down to whole frames
        {80000, {80000}},                    // exactly the file
        {1 << 20, {80000}},                  // more than the file
        {3, {}},                             // less than a frame
        {0, {}},
        {-4, {}},
    };
    for (const auto& c : cases) {
        AudioFile file;
        file.Open(wav);
        QByteArray all;
        EXPECT_EQ(ReadAll(file, c.request, &all), c.sizes) << c.request;
        if (!c.sizes.empty()) {
            EXPECT_EQ(Samples(all), PatternFrames(0, kFrames, kChannels)) << c.request;
        }
        EXPECT_TRUE(file.ReadChunk(c.request).isEmpty());  // stays at the end
    }
}

TEST_F(AudioFileTest, SeeksByBytesToWholeFrames) {
    const struct {
        qint64 to;
        qint64 reached;
    } cases[] = {
        {0, 0},
        {32000, 32000},
        {32003, 32000},           // inside a frame: back to its start
        {79996, 79996},           // the last frame
        {80000, 80000},           // the end
        {500000, 80000},          // past the end: the end
        {-100, 0},
    };
    AudioFile file;
    file.Open(wav);
    ReadAll(file, 32000);  // at the end first: a seek must make the file readable again
    for (const auto& c : cases) {
        EXPECT_EQ(file.Seek(c.to), c.reached) << c.to;
        EXPECT_EQ(file.Position(), c.reached);
        const QByteArray chunk = file.ReadChunk(4000);
        const int64_t frame = c.reached / 4;
        const int64_t frames = std::min<int64_t>(1000, kFrames - frame);
        EXPECT_EQ(Samples(chunk), PatternFrames(frame, frames, kChannels)) << c.to;
    }
}

TEST(AudioFile, ReadsEachShippedKindOfFile) {
    TempFolder folder;
    const struct {
        SoundKind kind;
        const char* name;
        int rate;
        int channels;
    } cases[] = {
        {SoundKind::Wav, "tone.wav", 22050, 1},
        {SoundKind::Ogg, "tone.ogg", 44100, 2},
        {SoundKind::Mp3, "tone.mp3", 44100, 2},
        {SoundKind::Mp3, "mono.mp3", 22050, 1},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        ASSERT_TRUE(WriteSound(path, c.kind, c.rate, c.channels, c.rate * 3)) << c.name;  // 3 s
        AudioFile file;
        file.Open(QString::fromStdString(path));
        ASSERT_EQ(file.Status(), 0) << c.name << ": " << file.ErrorText().toStdString();
        ASSERT_NE(file.Ready(), 0) << c.name;
        EXPECT_EQ(file.SampleRate(), c.rate) << c.name;
        EXPECT_EQ(file.Channels(), c.channels) << c.name;
        const qint64 second = qint64(c.rate) * c.channels * 2;
        // Lossy encoders pad the end a little; the length stays within a tenth of a second.
        EXPECT_NEAR(file.TotalBytes(), 3 * second, second / 10) << c.name;

        const std::vector<qint64> sizes = ReadAll(file, second);
        qint64 sum = 0;
        for (qint64 s : sizes) sum += s;
        EXPECT_EQ(sum, file.TotalBytes()) << c.name;
        EXPECT_EQ(sizes.front(), second) << c.name;

        // Seeking back into the middle and reading on ends at the same place.
        EXPECT_EQ(file.Seek(second + 1), second) << c.name;
        qint64 rest = 0;
        for (qint64 s : ReadAll(file, second)) rest += s;
        EXPECT_EQ(rest, file.TotalBytes() - second) << c.name;
    }
}

TEST(AudioFile, FilesThatCannotBePlayedReportAndPlayNothing) {
    TempFolder folder;
    std::vector<unsigned char> noise(5000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>((i * 7919 + 13) % 251);
    folder.Write("empty.mp3", {});
    folder.Write("noise.mp3", noise);
    folder.Write("noise.wav", noise);
    folder.Write("noise.ogg", noise);
    const std::string text = "[Azan]\n0=not a sound\n";
    folder.Write("notes.wav", std::vector<unsigned char>(text.begin(), text.end()));
    std::filesystem::create_directories(folder / "folder.mp3");

    // The text names the cause: a file that is there is not said to be missing.
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{"missing.mp3", "does not exist"}, {"", "does not exist"},
                 {"empty.mp3", "not a sound file"}, {"noise.mp3", "not a sound file"},
                 {"noise.wav", "not a sound file"}, {"noise.ogg", "not a sound file"},
                 {"notes.wav", "not a sound file"}, {"folder.mp3", "not a file"}};
    for (const auto& [name, says] : cases) {
        AudioFile file;
        file.Open(*name ? Q(folder / name) : QString());
        EXPECT_NE(file.Status(), 0) << name;
        EXPECT_EQ(file.Ready(), 0) << name;
        EXPECT_TRUE(file.ErrorText().contains(QLatin1String(says))) << name << ": " << file.ErrorText().toStdString();
        EXPECT_TRUE(file.ReadChunk(4000).isEmpty()) << name;
        EXPECT_EQ(file.Seek(4000), 0) << name;
    }
}

TEST(AudioFile, DamagedFilesEndEarlyWithoutReadingPastTheData) {
    TempFolder folder;
    ASSERT_TRUE(WriteSound((folder / "whole.wav").string(), SoundKind::Wav, 8000, 1, 16000));
    ASSERT_TRUE(WriteSound((folder / "whole.mp3").string(), SoundKind::Mp3, 44100, 2, 44100 * 2));
    // Cut to a little more than half: the wav header still promises the whole length.
    const auto wav = folder.Read("whole.wav");
    folder.Write("cut.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + 44 + 18001));
    const auto mp3 = folder.Read("whole.mp3");
    folder.Write("cut.mp3", std::vector<unsigned char>(mp3.begin(), mp3.begin() + mp3.size() / 2));

    AudioFile file;
    file.Open(Q(folder / "cut.wav"));
    ASSERT_EQ(file.Status(), 0);
    QByteArray all;
    ReadAll(file, 16000, &all);
    EXPECT_EQ(all.size(), 18000);  // the whole frames that are there
    EXPECT_EQ(Samples(all), PatternFrames(0, 9000, 1));
    EXPECT_TRUE(file.ReadChunk(16000).isEmpty());

    file.Open(Q(folder / "cut.mp3"));
    if (file.Status() == 0) {
        qint64 sum = 0;
        for (qint64 s : ReadAll(file, 176400)) sum += s;
        EXPECT_LE(sum, file.TotalBytes());
        EXPECT_GT(sum, 0);
    }
}

TEST(AudioFile, PathRuleFindsTheAthanFolderInAnyCase) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Athan");
    ASSERT_TRUE(WriteSound((folder / "Athan" / "athan.wav").string(), SoundKind::Wav, 8000, 1, 800));
    AudioFile file;
    file.Open(QString::fromStdString(folder.Path()) + "athan\\ATHAN.WAV");
    EXPECT_EQ(file.Status(), 0);
    EXPECT_EQ(file.TotalBytes(), 1600);
}

TEST(AudioFile, AFileWithoutSoundIsOpenButNotReady) {
    TempFolder folder;
    ASSERT_TRUE(WriteSound((folder / "silent.wav").string(), SoundKind::Wav, 8000, 1, 0));
    AudioFile file;
    file.Open(Q(folder / "silent.wav"));
    EXPECT_EQ(file.Status(), 0);
    EXPECT_EQ(file.Ready(), 0);
    EXPECT_TRUE(file.ReadChunk(1000).isEmpty());
}

}  // namespace
}  // namespace dunel
