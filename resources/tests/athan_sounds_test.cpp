// The placeholder athan sounds that the build puts into the program folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/audio/audio_file.h"

namespace dunel {
namespace {

const QString kAthan = QStringLiteral(DUNEL_PROGRAM_DIR "/Athan/");

// Whether the file's tags carry `text`, in Latin-1 or in UTF-16 with the byte-order mark LAME writes.
bool TagsSay(const QByteArray& head, const QString& text) {
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return head.contains(text.toLatin1()) || head.contains(utf16);
}

QByteArray Decoded(const QString& name) {
    AudioFile file;
    file.Open(kAthan + name);
    return file.ReadChunk(file.TotalBytes());
}

TEST(AthanSounds, TheFourPlaceholdersPlayForTensOfSecondsAndSayWhatTheyAre) {
    for (const char* name : {"athan.mp3", "fagr_athan.mp3", "athan1.mp3", "fagr_athan1.mp3"}) {
        AudioFile file;
        file.Open(kAthan + name);
        ASSERT_EQ(file.Status(), 0) << name << ": " << file.ErrorText().toStdString();
        ASSERT_NE(file.Ready(), 0) << name;
        const double seconds = double(file.TotalBytes()) / file.BytesPerFrame() / file.SampleRate();
        EXPECT_GT(seconds, 20) << name;
        EXPECT_LT(seconds, 60) << name;

        QFile raw(kAthan + name);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_TRUE(TagsSay(raw.read(4096), "not a recorded athan")) << name << ": the tags must say so";
    }
    EXPECT_NE(Decoded("athan.mp3"), Decoded("fagr_athan.mp3"));  // Fajr has its own
    EXPECT_EQ(Decoded("athan.mp3"), Decoded("athan1.mp3"));      // the first choice is the default
}

TEST(AthanSounds, TheRecitersWeCannotShipAreAbsent) {
    for (const char* name : {"athan2.mp3", "athan3.mp3", "fagr_athan2.mp3"})
        EXPECT_FALSE(QFileInfo::exists(kAthan + name)) << name;
}

}  // namespace
}  // namespace dunel
