// Message boxes and file dialogs opened over the face: they wear the system's colours, not the face's,
// whichever language the face wore before.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "app/program_icon.h"
#include "app/tests/program_fixture.h"
#include "platform/qt_message_box.h"
#include "tests/support/while_modal_shown.h"

namespace dunel {
namespace {

using testing::ProgramTest;

// WCAG's contrast ratio of two colours: 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DialogsOverFaceTest : public ProgramTest {
protected:
    frmMain& ShowFace() {
        PrepareSetUpProgram();
        frmMain& main = Start();
        TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
        main.show();
        return main;
    }

    void ChooseLanguage(frmMain& main, const QString& name) {
        for (QAction* item : main.mnuL)
            if (item->text() == name) item->trigger();
        ASSERT_EQ(dataState().LanguageName, name.toStdString());
    }

    // With the face the active window, `open` shows a modal dialog that `look` sees.
    static void WhileShown(frmMain& face, const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
        face.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&face));
        EXPECT_TRUE(testing::WhileModalShown(open, look));
    }

    // Every label of the dialog reads in the colours a window of its own would have: those of the system.
    static void ExpectSystemColours(QDialog& dialog, const frmMain& face, const char* what) {
        EXPECT_EQ(dialog.parentWidget(), &face) << what;  // it is the face's dialog
        QWidget plain;
        QLabel reference(QStringLiteral("text"), &plain);
        reference.ensurePolished();
        const QColor systemText = reference.palette().color(QPalette::WindowText);
        const QColor ground = dialog.palette().color(QPalette::Window);
        int labels = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible()) continue;
            ++labels;
            const QColor text = label->palette().color(label->foregroundRole());
            EXPECT_EQ(text, systemText) << what << ": " << label->text().toStdString();
            EXPECT_GE(Contrast(text, ground), 4.5) << what << ": " << label->text().toStdString();
        }
        EXPECT_GT(labels, 0) << what;
    }
};

TEST_F(DialogsOverFaceTest, MessageBoxesAndTheSaveAsDialogReadInTheSystemsColoursInEveryLanguage) {
    frmMain& main = ShowFace();
    QtMessageBoxService boxes;
    desktop.dateTimeToolInstalled = false;  // the face's clock then answers with a message
    for (const QString language : {"English", "Arabic", "English"}) {
        SCOPED_TRACE(language.toStdString());
        ChooseLanguage(main, language);
        SetMessageService(&boxes);
        WhileShown(main, [&] { main.Flash_FSCommand(QStringLiteral("IDC_FS_Clock"), QString()); }, [&](QDialog& box) {
            EXPECT_TRUE(qobject_cast<QMessageBox*>(&box));
            ExpectSystemColours(box, main, "message box");
        });
        WhileShown(main, [&] { main.mnuExport_Click(); }, [&](QDialog& dialog) {
            EXPECT_TRUE(qobject_cast<QFileDialog*>(&dialog));
            ExpectSystemColours(dialog, main, "Save As");
        });
        SetMessageService(&messages);
    }
}

}  // namespace
}  // namespace dunel

namespace dunel {
namespace {

// A message that comes when no window of the program is active (the update check's answer after its
// progress box closed) has no window to take an icon from: it wears the program's, not the system's blank one.
TEST_F(DialogsOverFaceTest, AMessageWithoutAnActiveWindowWearsTheProgramsIcon) {
    ShowFace();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Dunel"), QStringLiteral("text"));
    ASSERT_EQ(box.parentWidget(), nullptr);
    ASSERT_FALSE(box.windowIcon().isNull());
    EXPECT_EQ(box.windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
}

}  // namespace
}  // namespace dunel
