// The athan choice: which options can be chosen, what Save copies and stores, Browse, the previews.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include "app/tests/program_fixture.h"
#include "platform/audio/audio_file.h"
#include "platform/file_dialog.h"
#include "platform/skin_label.h"
#include "tests/support/sound_fixtures.h"
#include "tools/athan_choice.h"

namespace dunel {
namespace {

using testing::ProgramTest;
using testing::SoundKind;
using testing::WriteSound;
namespace fs = std::filesystem;

// The fixture fills the program's Athan folder with four files, each holding its own name. Reading
// a file then tells which recording was copied over it. Playback and pause hooks record calls
// instead of making sound.
class AthanChoiceTest : public ProgramTest {
protected:
    AthanChoiceTest() { skipFolders = {"skin", "help"}; }

    void SetUp() override {
        ProgramTest::SetUp();
        fs::create_directories(ProgramFile("Athan"));
        // Four small recordings told apart by their content.
        for (const char* name : {"athan.mp3", "athan1.mp3", "fagr_athan.mp3", "fagr_athan1.mp3"})
            WriteFile(ProgramFile(std::string("Athan/") + name), name);
        AppHooks& hooks = appHooks();
        // Play requests are recorded by path, and pauses are counted.
        hooks.PlayOrResume = [this](const std::string& path) { played.push_back(path); };
        hooks.PauseSound = [this] { ++pauses; };
    }

    static void WriteFile(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as bytes.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // For a file no Save has touched, this returns its own name.
    std::string Athan(const char* name) const { return ReadFile(ProgramFile(std::string("Athan/") + name)); }

    frmAthan& Open() {
        // Runs Form_Activate as showing the window would, so the options reflect the files and
        // registry at that moment.
        frmAthan& window = Forms::frmAthan();
        window.Form_Activate();
        return window;
    }

    // A user's recording outside the program folder.
    std::string UserSound(const char* name, SoundKind kind) {
        const std::string path = (folder / name).string();
        // A real recording of the given kind, so the window's playability check accepts it.
        EXPECT_TRUE(WriteSound(path, kind, 8000, 1, 8000));
        return path;
    }

    ScriptedFileDialogs dialogs;
    std::vector<std::string> played;
    int pauses = 0;
};

TEST_F(AthanChoiceTest, OptionsFollowTheRecordingsAndTheStoredChoice) {
    frmAthan& window = Open();
    EXPECT_TRUE(window.KessoFajr->isEnabled());
    EXPECT_FALSE(window.PemberkFajr->isEnabled());  // no second reciter is shipped
    EXPECT_TRUE(window.KessoAthan->isEnabled());
    EXPECT_FALSE(window.PemberkAthan->isEnabled());
    EXPECT_FALSE(window.OrvanelAthan->isEnabled());
    EXPECT_TRUE(window.KessoFajr->isChecked());  // nothing stored: the first reciter
    EXPECT_TRUE(window.KessoAthan->isChecked());
    // The Fajr browse button stays disabled until the custom Fajr option is chosen.
    EXPECT_FALSE(window.cmdBrowse[0]->isEnabled());
    EXPECT_EQ(stopSoundCalls, 0);  // opening the window leaves a playing athan alone
    Forms::Unload<frmAthan>();

    // Removing athan1.mp3 disables the first reciter for the other prayers; athan3.mp3 enables the
    // third. Stored type 3 then checks custom Fajr, and type 7 checks none of the other prayers'
    // options.
    fs::remove(ProgramFile("Athan/athan1.mp3"));
    fs::copy_file(ProgramFile("Athan/athan.mp3"), ProgramFile("Athan/athan3.mp3"));
    SetRegistry("Fajr Athan Type", "3");
    SetRegistry("Other Athan Type", "7");
    frmAthan& again = Open();
    EXPECT_FALSE(again.KessoAthan->isEnabled());
    EXPECT_TRUE(again.OrvanelAthan->isEnabled());
    EXPECT_TRUE(again.optCustomFajr->isChecked());
    EXPECT_TRUE(again.cmdBrowse[0]->isEnabled());
    for (QRadioButton* option : {again.KessoAthan, again.PemberkAthan, again.OrvanelAthan, again.optCustomAll})
        EXPECT_FALSE(option->isChecked());
}

TEST_F(AthanChoiceTest, SaveCopiesTheReciterAndAnUncheckedGroupCopiesNothing) {
    // Type 7 matches no option, so the other prayers' group has nothing checked.
    SetRegistry("Other Athan Type", "7");
    frmAthan& window = Open();
    window.AthanSettingSet->click();
    // Fajr's default first reciter copies fagr_athan1.mp3 over fagr_athan.mp3 and stores type 1.
    // The unchecked group leaves athan.mp3 and type 7 alone, and the window closes without a
    // message.
    EXPECT_EQ(Athan("fagr_athan.mp3"), "fagr_athan1.mp3");
    EXPECT_EQ(Athan("athan.mp3"), "athan.mp3");
    EXPECT_EQ(Registry("Fajr Athan Type"), "1");
    EXPECT_EQ(Registry("Other Athan Type"), "7");
    EXPECT_EQ(Forms::Loaded<frmAthan>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AthanChoiceTest, TheCustomOptionWithoutAFileSavesNothing) {
    frmAthan& window = Open();
    window.optCustomFajr->click();
    // Custom Fajr with no file chosen: Save warns, keeps the window open, and stores and copies
    // nothing for either group.
    window.AthanSettingSet->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "No custom file selected");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Forms::Loaded<frmAthan>(), &window);
    EXPECT_EQ(Athan("fagr_athan.mp3"), "fagr_athan.mp3");
    EXPECT_EQ(Athan("athan.mp3"), "athan.mp3");  // the other prayers' choice is not saved either
    EXPECT_EQ(Registry("Fajr Athan Type"), "<none>");
    EXPECT_EQ(Registry("Other Athan Type"), "<none>");
}

TEST_F(AthanChoiceTest, BrowseKeepsThePreviousFileOnCancelAndRefusesWhatCannotPlay) {
    const std::string wav = UserSound("mine.wav", SoundKind::Wav);
    frmAthan& window = Open();
    // cmdBrowse[1] belongs to the other prayers. A pick is stored in Custom Athan File1 and shown
    // in the label at once, before any Save.
    window.optCustomAll->click();
    ASSERT_TRUE(window.cmdBrowse[1]->isEnabled());
    dialogs.answer = QString::fromStdString(wav);
    window.cmdBrowse[1]->click();
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].title, "Open Audio Or Video File");
    EXPECT_EQ(ConvertDialogFilter(dialogs.requests[0].filter).size(), 11);
    EXPECT_EQ(Registry("Custom Athan File1"), wav);
    EXPECT_EQ(window.lblCustomOther->text().toStdString(), wav);

    // An empty answer is a cancelled dialog; the earlier pick stays in the registry and in the
    // data state.
    dialogs.answer.clear();  // cancelled
    window.cmdBrowse[1]->click();
    EXPECT_EQ(Registry("Custom Athan File1"), wav);
    EXPECT_EQ(dataState().CustomAthanFile[1], wav);

    // A file holding only text and a path that does not exist are each refused. Each message names
    // its own cause, and the earlier pick is kept.
    const std::string text = (folder / "notes.mp3").string();
    WriteFile(text, "not a sound at all, only words");
    const std::string gone = (folder / "gone.mp3").string();
    for (const std::string& bad : {text, gone}) {
        messages.shown.clear();
        dialogs.answer = QString::fromStdString(bad);
        window.cmdBrowse[1]->click();
        ASSERT_EQ(messages.shown.size(), 1u) << bad;
        EXPECT_NE(messages.shown[0].text.find("cannot be played"), std::string::npos);
        // The cause: a file that is there holds no sound; only the other one is missing.
        const bool saysMissing = messages.shown[0].text.find("does not exist") != std::string::npos;
        EXPECT_EQ(saysMissing, bad == gone) << messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].text.find("not a sound file") != std::string::npos, bad == text);
        EXPECT_EQ(Registry("Custom Athan File1"), wav);
        EXPECT_EQ(window.lblCustomOther->text().toStdString(), wav);
    }
}

TEST_F(AthanChoiceTest, AUsersWavOrOggPlaysFromTheAthanFile) {
    for (SoundKind kind : {SoundKind::Wav, SoundKind::Ogg}) {
        // The same file is chosen for both groups, which stores types 3 for Fajr and 4 for the
        // other prayers.
        const std::string source = UserSound(kind == SoundKind::Wav ? "mine.wav" : "mine.ogg", kind);
        frmAthan& window = Open();
        window.optCustomAll->click();
        window.optCustomFajr->click();
        dialogs.answer = QString::fromStdString(source);
        window.cmdBrowse[0]->click();
        window.cmdBrowse[1]->click();
        window.AthanSettingSet->click();
        EXPECT_EQ(Forms::Loaded<frmAthan>(), nullptr);
        EXPECT_EQ(Registry("Fajr Athan Type"), "3");
        EXPECT_EQ(Registry("Other Athan Type"), "4");
        for (const char* name : {"athan.mp3", "fagr_athan.mp3"}) {
            // The athan files get the source bytes unchanged under their .mp3 names, and still
            // open as audio by their content.
            EXPECT_EQ(Athan(name), ReadFile(source));
            AudioFile file;
            file.Open(QString::fromStdString(ProgramFile(std::string("Athan/") + name).string()));
            EXPECT_EQ(file.Status(), 0) << name;
            EXPECT_EQ(file.SampleRate(), 8000);
            EXPECT_FALSE(file.ReadChunk(1600).isEmpty());
        }
        for (const auto& entry : fs::directory_iterator(ProgramFile("Athan")))
            EXPECT_EQ(entry.path().filename().string().find(".mp3."), std::string::npos);  // no temporary left
    }
}

TEST_F(AthanChoiceTest, AFailedCopyIsReportedAndTheStoredTypeStays) {
    // The user's file is deleted between Browse and Save, so its copy fails and the error is
    // reported.
    const std::string wav = UserSound("mine.wav", SoundKind::Wav);
    SetRegistry("Other Athan Type", "1");
    frmAthan& window = Open();
    window.optCustomAll->click();
    dialogs.answer = QString::fromStdString(wav);
    window.cmdBrowse[1]->click();
    fs::remove(wav);  // the user's file went away before Save
    window.AthanSettingSet->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("could not be copied"), std::string::npos);
    // The other prayers' type stays 1 and athan.mp3 is unchanged, while Fajr's copy and type 1 are
    // saved; the window stays open.
    EXPECT_EQ(Registry("Other Athan Type"), "1");
    EXPECT_EQ(Registry("Fajr Athan Type"), "1");  // Fajr's copy went through
    EXPECT_EQ(Athan("athan.mp3"), "athan.mp3");
    EXPECT_EQ(Forms::Loaded<frmAthan>(), &window);
}

// The athan files may be links: Save writes the file a link leads to and the link stays, as for every
// file the program saves. A pipe given as the user's file is refused at once, not waited on.
TEST_F(AthanChoiceTest, SaveWritesThroughALinkAndRefusesAPipe) {
    for (const char* name : {"athan", "fagr_athan"}) {
        const fs::path file = ProgramFile(std::string("Athan/") + name + ".mp3");
        fs::remove(file);
        // Each athan file becomes a relative link to its numbered recording.
        fs::create_symlink(std::string(name) + "1.mp3", file);
    }
    const std::string wav = UserSound("mine.wav", SoundKind::Wav);
    SetRegistry("Custom Athan File0", wav);
    SetRegistry("Custom Athan File1", wav);
    SetRegistry("Fajr Athan Type", "3");
    SetRegistry("Other Athan Type", "4");
    // Saving both custom choices gives no message; the links survive, and both each link and its
    // target hold the wav.
    Open().AthanSettingSet->click();
    EXPECT_TRUE(messages.shown.empty());
    for (const char* name : {"athan", "fagr_athan"}) {
        EXPECT_TRUE(fs::is_symlink(ProgramFile(std::string("Athan/") + name + ".mp3"))) << name;
        EXPECT_TRUE(Athan((std::string(name) + ".mp3").c_str()) == ReadFile(wav)) << name;
        EXPECT_TRUE(Athan((std::string(name) + "1.mp3").c_str()) == ReadFile(wav)) << name;
    }

    const fs::path pipe = folder / "pipe.wav";
    // A named pipe given as the other prayers' file: Save reports a failed copy rather than
    // blocking.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    SetRegistry("Custom Athan File1", pipe.string());
    frmAthan& window = Open();
    window.AthanSettingSet->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("could not be copied"), std::string::npos);
    // athan.mp3 still holds the wav from the previous save, and the window stays open.
    EXPECT_TRUE(Athan("athan.mp3") == ReadFile(wav));
    EXPECT_EQ(Forms::Loaded<frmAthan>(), &window);
}

TEST_F(AthanChoiceTest, PreviewsPlayTheCheckedRecordingAndStopOnEveryOptionAndOnClose) {
    // A stored custom Fajr path is handed to playback as it is, without the file existing.
    SetRegistry("Custom Athan File0", "/music/fajr.ogg");
    frmAthan& window = Open();
    window.Picture_[1]->click();
    window.Picture_[4]->click();
    window.optCustomFajr->click();
    EXPECT_EQ(stopSoundCalls, 1);
    window.Picture_[4]->click();
    window.Picture_[2]->click();
    window.Picture_[5]->click();
    window.Picture_[6]->click();
    // The six preview clicks give three plays, in order: the first reciter for the other prayers,
    // the first reciter for Fajr, then the stored custom Fajr path.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], ProgramFile("Athan/athan1.mp3").string());
    EXPECT_EQ(played[1], ProgramFile("Athan/fagr_athan1.mp3").string());
    EXPECT_EQ(played[2], "/music/fajr.ogg");
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(stopSoundCalls, 2);
    // Each option click stops playback once, so these two clicks take the count from 2 to 4, and
    // closing adds one more.
    window.KessoAthan->click();
    window.KessoFajr->click();
    EXPECT_EQ(stopSoundCalls, 4);
    window.close();
    EXPECT_EQ(stopSoundCalls, 5);
    EXPECT_EQ(Forms::Loaded<frmAthan>(), nullptr);
}

TEST_F(AthanChoiceTest, EveryLanguageNamesEveryControl) {
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        dataState().UseLanguageFile = true;
        dataState().LanguageName = language;
        frmAthan& window = Open();
        EXPECT_FALSE(window.windowTitle().isEmpty()) << language;
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            // Preview buttons are named Picture_ and are checked by their tooltips; every other
            // button by its text.
            const bool picture = button->objectName() == QLatin1String("Picture_");
            EXPECT_NE(picture ? button->toolTip() : button->text(), QString())
                << language << " " << button->objectName().toStdString();
        }
        // Every group box must also have a title in every language.
        for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) EXPECT_NE(frame->title(), QString()) << language;
        Forms::Unload<frmAthan>();
    }
}

}  // namespace
}  // namespace dunel
