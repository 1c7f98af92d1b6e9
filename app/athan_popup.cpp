#include "app/athan_popup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/program_icon.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/language_pack.h"
#include "platform/forms.h"
#include "platform/movie_control.h"
#include "platform/qt_message_box.h"

namespace dunel {

namespace {

// The slide, in twips: a step every 50 ms, until the bottom edge is less than
// the allowance below the full-screen client area.
constexpr int kSlideIntervalMs = 50;
constexpr double kSlideStepTwips = 40;
constexpr double kBottomAllowanceTwips = 400;

QRect WorkArea(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// H: the bottom of the full-screen client area, which is the work area less one title bar. The title
// bar is taken as the slide's allowance, so the pop-up comes to rest on the bottom of the work area.
int FullScreenBottom(const QRect& area) { return area.y() + area.height() - TwipsToPixels(kBottomAllowanceTwips); }
// W: the right edge of the work area.
int FullScreenRight(const QRect& area) { return area.x() + area.width(); }

}  // namespace

frmAzan::frmAzan() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAzan"));
    // The window lists show the program's name; the pop-up itself has no title bar.
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setWindowIcon(ProgramIcon());
    // Announcing a prayer must not take the keyboard from what the user is typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kMovieWidth, kMovieHeight);

    Flash = new MovieControl(this);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->SetScaleMode(MovieControl::ScaleMode::ExactFit);
    Flash->setGeometry(0, 0, kMovieWidth, kMovieHeight);
    connect(Flash, &MovieControl::FSCommand, this, &frmAzan::Flash_FSCommand);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kSlideIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &frmAzan::Timer1_Timer);
}

void frmAzan::Form_Load() {
    AppState& app = appState();
    Flash->LoadMovie(0, QString::fromStdString(GetFullPath(dataState().AppFolder, "Azan.qml")));
    Park();
    app.AthanPlaying = false;
    app.FlashPlayerWnd = Flash->PlayerWindow();
    HookAzanPlayerWindow(true);
}

void frmAzan::Form_Unload() { CallHook(appHooks().StopSound); }

void frmAzan::HookAzanPlayerWindow(bool on) { Flash->GuardContextMenu(on); }

void frmAzan::SetAzanText() {
    const QString text =
        iCurTime == -1 ? QString() : GetLangString(QStringLiteral("Azan"), QString::number(iCurTime), QString());
    Flash->SetVariable(QStringLiteral("_root.character_textField"), text);
}

void frmAzan::ShowMe() {
    appState().AthanPlaying = true;
    show();
    Park();
    Timer1->start();
    Flash->Play();
}

void frmAzan::Timer1_Timer() {
    Timer1->setInterval(kSlideIntervalMs);
    const int H = FullScreenBottom(WorkArea(this));
    if (top_ + height() - TwipsToPixels(kBottomAllowanceTwips) >= H) {
        top_ -= TwipsToPixels(kSlideStepTwips);
        move(x(), top_);
        return;
    }
    Timer1->stop();
    SetTopmost(true);
    show();
}

void frmAzan::Flash_FSCommand(const QString& command, const QString&) {
    if (command != QLatin1String("IDC_FS_Stop")) return;
    appState().AthanPlaying = false;
    Timer1->stop();
    top_ = -FullScreenBottom(WorkArea(this));
    move(x(), top_);
    SetTopmost(false);
    // Out of sight for sure: a window manager may keep a window from leaving the screen.
    hide();
    if (frmMain* main = Forms::Loaded<frmMain>()) main->StopPlay();
}

void frmAzan::Athan_Sound_Click() {
    CallHook(appHooks().PlayOrResume, GetFullPath(dataState().AppFolder, "Athan\\athan.mp3"));
}

void frmAzan::Fagr_Athan_Sound_Click() {
    CallHook(appHooks().PlayOrResume, GetFullPath(dataState().AppFolder, "Athan\\fagr_athan.mp3"));
}

int frmAzan::ParkedTop() const { return FullScreenBottom(WorkArea(this)); }

int frmAzan::ParkedLeft() const { return FullScreenRight(WorkArea(this)) - width(); }

bool frmAzan::Topmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void frmAzan::Park() {
    top_ = ParkedTop();
    move(ParkedLeft(), top_);
}

void frmAzan::SetTopmost(bool on) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == windowFlags()) return;
    // Changed on the platform window in place: setWindowFlags would hide and recreate it.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) window->setFlags(flags);
    if (on) raise();
}

}  // namespace dunel
