/*
 * Tests the language pack. GetLangString reads one key from a language's INI file under Lang, and
 * TranslateForm walks a form's controls and sets each caption and tool tip from the section named
 * after the form. The fixture writes kLanguageFile as Lang/Test.ini in a temporary app folder,
 * points a DataState at it, and builds controls as children of form with Add. Keys are the control
 * name plus an optional _index suffix, with TTIP before the suffix for tool tips. mainWindowHooks
 * is global, so it is cleared before and after each test to keep captured callbacks from leaking;
 * the last test checks the shipped language files.
 */
#include "data/language_pack.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "data/data_state.h"
#include "platform/forms.h"
#include "platform/ini_file.h"
#include "platform/skin_label.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

// Keys under [frmTest] that read "must not be used" belong to controls whose text TranslateForm
// must keep; [other] feeds GetLangString and the main window's movie captions.
const char* kLanguageFile = R"([frmTest]
frmTest=Test Window
Label1=First label
Label1TTIP=First tip
optType_3=Third option
optTypeTTIP_3=Third tip
optType_1=First option
cmdOK=&OK
chkBox=Check
Frame1=Group
mnuFile=&File
mnuFileExit=E&xit
lblCity=must not be used
lblTimeZone=must not be used
lblTime_0=must not be used
mnuLEnglish=must not be used
txtBox=must not be used
SkinLabel1=Skinned text

[other]
13=أوقات الصلاة
14=Kibla
)";

class LanguagePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file is written as the string's raw bytes, the UTF-8 Arabic included.
        folder.Write("Lang/Test.ini", {kLanguageFile, kLanguageFile + std::strlen(kLanguageFile)});
        state.AppFolder = folder.Path();
        state.LanguageName = "Test";
        // path is the file TranslateForm is given; LanguageFilePath builds it from the app folder
        // and the language name.
        path = LanguageFilePath(state.AppFolder, "Test");
        mainWindowHooks() = {};
    }
    void TearDown() override { mainWindowHooks() = {}; }

    // Controls are owned by form through their Qt parent, or by the given parent such as a group
    // box, so the test never deletes them; an index makes the control a member of a control array.
    template <class T>
    T* Add(const char* name, std::optional<int> index = std::nullopt, QWidget* parent = nullptr) {
        T* control = new T(parent ? parent : &form);
        control->setObjectName(name);
        if (index) SetControlIndex(control, *index);
        return control;
    }

    TempFolder folder;
    DataState state;
    std::string path;
    QWidget form;
};

TEST_F(LanguagePackTest, GetLangStringFallsBackAndRefusesNamesOutsideLang) {
    // Section names match without regard to letter case, and a missing key or section returns the
    // fallback.
    EXPECT_EQ(GetLangString(state, "other", "13", "Prayer Times"), "أوقات الصلاة");
    EXPECT_EQ(GetLangString(state, "OTHER", "14", "Qibla"), "Kibla");
    EXPECT_EQ(GetLangString(state, "other", "99", "fallback"), "fallback");
    EXPECT_EQ(GetLangString(state, "nosection", "13", "fallback"), "fallback");
    // A readable file one level above Lang, which the bad names below would reach if they were
    // used as paths.
    folder.Write("secret.ini", {'[', 'o', 't', 'h', 'e', 'r', ']', '\n', '1', '3', '=', 'x', '\n'});
    // Names with parent steps, either separator, a newline or nothing at all give no file path and
    // only the default.
    for (const char* name : {"../secret", "..", "a/b", "a\\b", "", "Te\nst"}) {
        DataState bad = state;
        bad.LanguageName = name;
        EXPECT_EQ(GetLangString(bad, "other", "13", "default"), "default") << name;
        EXPECT_EQ(LanguageFilePath(state.AppFolder, name), "") << name;
        EXPECT_FALSE(IsSafeLanguageName(name)) << name;
    }
    DataState missing = state;
    missing.LanguageName = "Nonexistent";
    EXPECT_EQ(GetLangString(missing, "other", "13", "Prayer Times"), "Prayer Times");
    // Letter case of the folder and the name does not matter.
    missing.LanguageName = "TEST";
    EXPECT_EQ(GetLangString(missing, "other", "14", "Qibla"), "Kibla");
}

TEST_F(LanguagePackTest, TranslatesEachKindByNameIndexAndToolTip) {
    form.setObjectName("frmTest");
    auto label = Add<QLabel>("Label1");
    label->setToolTip("design tip");
    // Captions use optType_3 and tips use optTypeTTIP_3: the index suffix comes after TTIP.
    auto option3 = Add<QRadioButton>("optType", 3);
    option3->setToolTip("design tip 3");
    auto option1 = Add<QRadioButton>("optType", 1);
    option1->setToolTip("design tip 1");  // no key for it: cleared
    auto untipped = Add<QLabel>("Label2");  // no tool tip, no key: empty caption
    untipped->setText("design");
    auto button = Add<QPushButton>("cmdOK");
    auto check = Add<QCheckBox>("chkBox");
    auto frame = Add<QGroupBox>("Frame1");
    // Its key would be Label1_7, which the file lacks, so it ends with an empty caption even
    // though Label1 is present.
    auto nested = Add<QLabel>("Label1", 7, frame);  // a member of an array inside a frame
    auto skin = Add<SkinLabel>("SkinLabel1");
    auto menu = Add<QMenu>("mnuFile");
    auto exitItem = new QAction(menu);
    exitItem->setObjectName("mnuFileExit");

    // TranslateForm returns true once it can read the file; the window title comes from the key
    // named after the form itself.
    ASSERT_TRUE(TranslateForm(&form, path, state));
    EXPECT_EQ(form.windowTitle(), "Test Window");
    const struct {
        QObject* control;
        const char* caption;
        const char* tip;
    } cases[] = {
        {label, "First label", "First tip"},
        {option3, "Third option", "Third tip"},
        {option1, "First option", ""},
        {untipped, "", ""},
        {button, "&OK", ""},
        {check, "Check", ""},
        {frame, "Group", ""},
        {nested, "", ""},
        {menu, "&File", nullptr},
        {exitItem, "E&xit", nullptr},
    };
    // A null tip in the table leaves the tool tip unchecked, as for the menu and its action.
    for (const auto& c : cases) {
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(Caption(c.control), QString::fromUtf8(c.caption)) << name;
        if (c.tip) {
            EXPECT_EQ(ToolTip(c.control), QString::fromUtf8(c.tip)) << name;
        }
    }
    // HasCaption is false for a SkinLabel, so its translated text is read through Text().
    EXPECT_EQ(skin->Text(), "Skinned text");
}

TEST_F(LanguagePackTest, ComputedTextsAndOtherKindsAreKept) {
    form.setObjectName("frmTest");
    // Labels whose text the program computes keep it even where the file has keys for them.
    const char* kept[] = {"lblCity", "lblTimeZone", "lblTime", "lblTimeAnything", "lblQibla", "lblDepr",
                          "lblDepr1", "lblAlarm", "lblBegin", "lblEnd", "lblLocationLat", "lblLocationLon"};
    for (const char* name : kept) Add<QLabel>(name)->setText("computed");
    auto timeLabel = Add<QLabel>("lblTime", 0);
    timeLabel->setText("05:01 AM");
    auto languageItem = Add<QRadioButton>("mnuLEnglish");
    languageItem->setText("English");
    auto lowerCase = Add<QLabel>("lblcity");  // the skip compares case-sensitively, the file does not
    lowerCase->setText("computed");
    auto text = Add<QLineEdit>("txtBox");
    text->setText("typed");
    text->setToolTip("box tip");

    ASSERT_TRUE(TranslateForm(&form, path, state));
    for (const char* name : kept) EXPECT_EQ(Caption(FindControl(&form, name)), "computed") << name;
    EXPECT_EQ(timeLabel->text(), "05:01 AM");
    EXPECT_EQ(languageItem->text(), "English");
    // lblcity is not on the case-sensitive skip list, yet the file lookup finds lblCity, so it
    // takes that text.
    EXPECT_EQ(lowerCase->text(), "must not be used");
    EXPECT_EQ(text->text(), "typed");
    // A line edit keeps both its typed text and its tool tip, though the file has a txtBox key.
    EXPECT_EQ(text->toolTip(), "box tip");
}

TEST_F(LanguagePackTest, MissingSectionGivesTheWindowsNameAndEmptyCaptions) {
    form.setObjectName("frmOther");
    auto label = Add<QLabel>("Label1");
    label->setText("design");
    ASSERT_TRUE(TranslateForm(&form, path, state));
    // With no [frmOther] section the title falls back to the form's object name and the label's
    // caption is cleared.
    EXPECT_EQ(form.windowTitle(), "frmOther");
    EXPECT_EQ(label->text(), "");
}

TEST_F(LanguagePackTest, UnreadableOrEscapingFilesLeaveTheWindowAlone) {
    form.setObjectName("frmTest");
    form.setWindowTitle("Design");
    auto label = Add<QLabel>("Label1");
    label->setText("design");
    // A missing file, a path through "..", with either separator, and the empty path must all be
    // refused before any control changes.
    const std::string cases[] = {
        state.AppFolder + "Lang/Missing.ini",
        state.AppFolder + "Lang/../Lang/Test.ini",
        state.AppFolder + "Lang\\..\\Lang\\Test.ini",
        "",
    };
    for (const std::string& file : cases) {
        EXPECT_FALSE(TranslateForm(&form, file, state)) << file;
        EXPECT_EQ(form.windowTitle(), "Design") << file;
        EXPECT_EQ(label->text(), "design") << file;
    }
    // A null form is refused too.
    EXPECT_FALSE(TranslateForm(nullptr, path, state));
}

TEST_F(LanguagePackTest, MainWindowHooksGetTheFileAndTheMovieCaptions) {
    std::string menuFile;
    std::vector<std::pair<QString, QString>> variables;
    // The hooks record what TranslateForm hands the main window.
    mainWindowHooks().SetMenuBar = [&](const std::string& file) { menuFile = file; };
    mainWindowHooks().SetMovieVariable = [&](const QString& n, const QString& v) { variables.emplace_back(n, v); };

    form.setObjectName("frmTest");
    TranslateForm(&form, path, state);
    EXPECT_TRUE(menuFile.empty());  // only for the main window

    form.setObjectName("frmMain");
    // The captions come from the current language, not from the file passed in.
    folder.Write("Lang/Other.ini", {'[', 'f', 'r', 'm', 'M', 'a', 'i', 'n', ']', '\n'});
    const std::string other = LanguageFilePath(state.AppFolder, "Other");
    ASSERT_TRUE(TranslateForm(&form, other, state));
    // SetMenuBar gets the path passed to TranslateForm.
    EXPECT_EQ(menuFile, other);
    ASSERT_EQ(variables.size(), 2u);
    // qibla comes from [other] 14 and prayer_time from [other] 13 of state's language, Test, in
    // that order.
    EXPECT_EQ(variables[0], std::make_pair(QString("qibla"), QString("Kibla")));
    EXPECT_EQ(variables[1], std::make_pair(QString("prayer_time"), QString("أوقات الصلاة")));
}

TEST_F(LanguagePackTest, ControlHelpers) {
    auto single = Add<QLabel>("Label1");
    auto member = Add<QLabel>("Label1", 3);
    auto zero = Add<QLabel>("Label1", 0);
    // Index 0 gives "_0", so an array's first member differs from a lone control.
    EXPECT_EQ(ControlIndexSuffix(single), "");
    EXPECT_EQ(ControlIndexSuffix(member), "_3");
    EXPECT_EQ(ControlIndexSuffix(zero), "_0");
    EXPECT_FALSE(HasToolTip(single));
    single->setToolTip("tip");
    EXPECT_TRUE(HasToolTip(single));
    EXPECT_TRUE(HasCaption(single));
    EXPECT_FALSE(HasCaption(Add<SkinLabel>("SkinLabel1")));
    // A line edit has no caption either, matching TranslateForm leaving its text alone.
    EXPECT_FALSE(HasCaption(Add<QLineEdit>("Text1")));
}

// The shipped language files: every key the program reads, in every language, and a flag beside each.
TEST(ShippedLanguageFiles, HoldEveryKeyInEveryLanguage) {
    // Keys the program reads from [other], [msg] and [Azan]; [msg] skips 8 and 18.
    const QStringList other = {"Fajr", "Zuhr", "Asr", "Maghrib", "Isha", "1", "2", "3", "4", "5", "6", "7",
                               "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    const QStringList msg = {"1", "2", "3", "4", "5", "6", "7", "9", "10", "11", "12",
                             "13", "14", "15", "16", "17", "19", "20", "21", "22", "23", "24"};
    const QStringList azan = {"0", "1", "2", "3", "4", "5"};
    // DUNEL_PROGRAM_DIR is a string macro joined to the literal, giving the program folder's Lang.
    const std::string lang = DUNEL_PROGRAM_DIR "/Lang/";
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        const auto file = IniFile::Load(lang + language + ".ini");
        ASSERT_TRUE(file) << language;
        const auto check = [&](const char* section, const QStringList& keys) {
            for (const QString& key : keys) {
                const auto value = file->Value(QString::fromLatin1(section), key);
                // A value must exist, be non-empty and hold no U+FFFD, which would stand for text
                // that failed to decode.
                EXPECT_TRUE(value && !value->isEmpty() && !value->contains(QChar::ReplacementCharacter))
                    << language << " [" << section << "] " << key.toStdString();
            }
        };
        check("other", other);
        check("msg", msg);
        check("Azan", azan);
        check("frmRamadan", {"Text1"});
        // Each language needs a .bmp flag beside its .ini.
        EXPECT_TRUE(QFileInfo(QString::fromStdString(lang + language + ".bmp")).isFile()) << language;
    }
    // The English file holds the defaults that the windows quote.
    DataState english;
    // The empty fallbacks below make a missing English key fail instead of passing by default.
    english.AppFolder = DUNEL_PROGRAM_DIR "/";
    english.LanguageName = "English";
    EXPECT_EQ(GetLangString(english, "other", "13", ""), "Prayer Times");
    EXPECT_EQ(GetLangString(english, "msg", "6", ""), "Minites rang is 0 to 59");
    EXPECT_EQ(GetLangString(english, "other", "19", ""), "&Finish");
}

}  // namespace
}  // namespace dunel
