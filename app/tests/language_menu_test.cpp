// The Language submenu built from the Lang folder, its flags, and switching the language.
#include <QAction>
#include <QGuiApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QQuickItem>

#include "app/tests/program_fixture.h"
#include "platform/movie_control.h"

namespace dunel {
namespace {

using testing::ProgramTest;

// LanguageMenuTest lays out its own Lang folder before each start and reads the resulting mnuL
// captions.
class LanguageMenuTest : public ProgramTest {
protected:
    // Lang holds exactly these files, copied from the shipped ones (or written empty).
    void LangFolderWith(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto lang = ProgramFile("Lang");
        // Removing the folder first means only the listed files exist. An empty source writes a
        // file holding just an [other] header.
        std::filesystem::remove_all(lang);
        std::filesystem::create_directories(lang);
        for (const auto& [name, from] : files) {
            if (from.empty()) std::ofstream(lang / name) << "[other]\n";
            else std::filesystem::copy_file(std::filesystem::path(DUNEL_PROGRAM_DIR) / "Lang" / from, lang / name);
        }
    }

    QStringList Captions(const frmMain& main) const {
        QStringList captions;
        // The captions come in mnuL order, which is the menu order the tests compare.
        for (const QAction* item : main.mnuL) captions << item->text();
        return captions;
    }
};

TEST_F(LanguageMenuTest, ItemsFlagsAndTheCheckedLanguage) {
    // notes.txt is not an .ini file, so three items come from the three .ini files. Only English
    // and German have flags, which are indexed 1 and 2 under their exact file names.
    LangFolderWith({{"English.ini", "English.ini"}, {"English.bmp", "English.bmp"}, {"French.ini", "French.ini"},
                    {"German.ini", "German.ini"}, {"German.bmp", "German.bmp"}, {"notes.txt", ""}});
    PrepareSetUpProgram();
    SetRegistry("Language", "german");  // matched whatever its letter case
    frmMain& main = Start();
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));

    EXPECT_TRUE(main.LanguageMenuBuilt());
    EXPECT_EQ(main.LanguageCount(), 3);
    EXPECT_TRUE(dataState().UseLanguageFile);
    ASSERT_EQ(Captions(main), (QStringList{"English", "French", "German"}));
    EXPECT_EQ(main.FindFlagImage("English.bmp"), 1);
    EXPECT_EQ(main.FindFlagImage("German.bmp"), 2);
    EXPECT_EQ(main.FindFlagImage("French.bmp"), -1);
    EXPECT_EQ(main.FindFlagImage("english.bmp"), -1);  // keys match exactly
    // A flag shows only while its language is not the chosen one.
    EXPECT_FALSE(main.mnuL[0]->isChecked());
    // The unchosen English item shows its flag. French has no bitmap, so its icon is null even
    // though it is unchecked.
    EXPECT_FALSE(main.mnuL[0]->icon().isNull());
    EXPECT_TRUE(main.mnuL[1]->icon().isNull());
    EXPECT_TRUE(main.mnuL[2]->isChecked());
    EXPECT_TRUE(main.mnuL[2]->icon().isNull());
    EXPECT_EQ(main.Label1->text(), "Nächstes Gebet: ");

    const QString nextPrayer = main.lblNextAthan->text();
    // Choosing French moves the check mark and gives German its flag back. Captions change while
    // the computed next-prayer text stays the same.
    main.mnuL[1]->trigger();
    EXPECT_EQ(dataState().LanguageName, "French");
    EXPECT_TRUE(main.mnuL[1]->isChecked());
    EXPECT_FALSE(main.mnuL[2]->isChecked());
    EXPECT_FALSE(main.mnuL[2]->icon().isNull());
    EXPECT_EQ(main.Label1->text(), "Prochaine prière : ");
    EXPECT_EQ(main.mnuThanNow->text(), "L'adhan maintenant");
    EXPECT_EQ(main.lblNextAthan->text(), nextPrayer);  // computed texts are no captions
    EXPECT_EQ(main.Flash->Root()->property("azan").toString(), "Adhan");
    EXPECT_EQ(Registry("Language"), "german");  // only Exit stores the choice

    // The chosen language again: it stays chosen.
    main.mnuL[1]->trigger();
    // Triggering the checked item again does not uncheck it.
    EXPECT_TRUE(main.mnuL[1]->isChecked());
    EXPECT_EQ(dataState().LanguageName, "French");
}

TEST_F(LanguageMenuTest, WithoutLanguageFilesTheOneItemSaysNotAvailable) {
    // With a bitmap and no .ini file, one "Not Available" item appears, language files are off,
    // and English captions remain.
    LangFolderWith({{"English.bmp", "English.bmp"}});
    PrepareSetUpProgram();
    frmMain& main = Start();
    ASSERT_EQ(Captions(main), QStringList{"Not Available"});
    EXPECT_FALSE(dataState().UseLanguageFile);
    EXPECT_EQ(main.Label1->text(), "Next prayer: ");
    // Triggering that item sets LanguageName to its caption and shows no message.
    main.mnuL[0]->trigger();
    EXPECT_EQ(dataState().LanguageName, "Not Available");
    EXPECT_EQ(main.Label1->text(), "Next prayer: ");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LanguageMenuTest, AnUpperCaseExtensionStopsTheMenuWithAMessage) {
    // English sorts before Zulu, so its item is built before the upper-case extension stops the
    // build with a message naming that file.
    LangFolderWith({{"English.ini", "English.ini"}, {"Zulu.INI", ""}});
    PrepareSetUpProgram();
    frmMain& main = Start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Zulu.INI"), std::string::npos);
    EXPECT_FALSE(main.LanguageMenuBuilt());
    EXPECT_EQ(Captions(main), QStringList{"English"});  // the items made so far stay
}

TEST_F(LanguageMenuTest, ArabicLaysTheWindowsOutRightToLeft) {
    PrepareSetUpProgram();
    SetRegistry("Language", "Arabic");
    frmMain& main = Start();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(main.Flash->Root()->property("rightToLeft").toBool());
    // The item is found by caption because its position depends on which files are shipped.
    const int english = static_cast<int>(Captions(main).indexOf("English"));
    ASSERT_GE(english, 0);
    main.mnuL[english]->trigger();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(main.Flash->Root()->property("rightToLeft").toBool());
}

// Message boxes and the file dialog build their standard texts from the toolkit's translations.
TEST_F(LanguageMenuTest, TheToolkitsOwnTextsFollowTheChosenLanguage) {
    PrepareSetUpProgram();
    frmMain& main = Start();
    const auto cancelButton = [] {
        // A fresh box is built on each call, so its text comes from the translation installed at
        // that moment.
        QMessageBox box;
        return box.addButton(QMessageBox::Cancel)->text();
    };
    const auto lookIn = [] {
        QFileDialog dialog;
        // Only Qt's own dialog has lookInLabel; if the label is missing, the empty result fails
        // the comparison.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        return label ? label->text() : QString();
    };
    struct Case {
        const char* language;
        QString cancel;
        QString lookIn;
    };
    const Case cases[] = {
        {"Arabic", QStringLiteral(u"ألغِ"), QStringLiteral(u"اعثر في:")},
        {"German", QStringLiteral("Abbrechen"), QStringLiteral("Suchen in:")},
        {"French", QStringLiteral("Annuler"), QStringLiteral("Voir dans :")},
        {"Spanish", QStringLiteral("Cancelar"), QStringLiteral("Ver en:")},
        {"English", QStringLiteral("Cancel"), QStringLiteral("Look in:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const int item = static_cast<int>(Captions(main).indexOf(c.language));
        ASSERT_GE(item, 0);
        main.mnuL[item]->trigger();
        // Comparing as std::string makes a failure print both texts readably.
        EXPECT_EQ(cancelButton().toStdString(), c.cancel.toStdString());
        EXPECT_EQ(lookIn().toStdString(), c.lookIn.toStdString());
    }
}

}  // namespace
}  // namespace dunel
