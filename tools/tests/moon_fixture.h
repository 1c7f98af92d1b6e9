// The moon window's tests: the program started on Cairo (zone +2), the tool windows plugged in, and
// steps that act in a modal window while its opener waits.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <ostream>

#include "app/program_wiring.h"
#include "app/tests/program_fixture.h"
#include "platform/com/server_library.h"
#include "tools/moon_window.h"

// gtest shows texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace dunel::testing {

class MoonTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        PrepareSetUpProgram();
        Start();
        PlugToolWindows();
    }

    TavorinMainForm& Settings() { return Forms::TavorinMainForm(); }
    void SetZoneText(const char* zone) { Settings().txtTimeZone->setText(QString::fromLatin1(zone)); }
    void SetToday(int year, int month = 6, int day = 1) { clock.Set(QDateTime(QDate(year, month, day), QTime(12, 0))); }

    // Registers the built calendar server into the test's registry store.
    void RegisterKelvantor() {
        std::string error;
        ASSERT_EQ(com::CallRegistrationExport(DUNEL_PROGRAM_DIR "/libKelvantor.so", false, &error), com::S_OK) << error;
    }
};

// Runs `act` on the first modal window that comes up while `open` waits, then lets `open` return.
inline void WhileModal(const std::function<void()>& open, const std::function<void()>& act) {
    QTimer::singleShot(0, act);
    open();
}

inline QStringList Lines(const QPlainTextEdit* box) {
    QStringList lines = box->toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace dunel::testing
