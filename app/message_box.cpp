#include "app/message_box.h"

#include "app/program_text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/program_icon.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {
const QString kMessageBoxCaption = QStringLiteral("Tavorin Prayer Time Software ");
}  // namespace

ProgressShape::ProgressShape(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Shape1"));
    setFixedHeight(14);
}

void ProgressShape::Draw(double fraction) {
    if (!std::isfinite(fraction)) return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction <= drawn_) return;
    const int before = static_cast<int>(drawn_ * width());
    drawn_ = fraction;
    if (static_cast<int>(drawn_ * width()) != before) update();
}

void ProgressShape::paintEvent(QPaintEvent*) {
    // A pale trough in a dark frame with a strong green bar: a full bar reads as full, not as an empty
    // white box on the window's light ground.
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1f, 0x5b, 0x3a));
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    p.fillRect(inside, QColor(0xe4, 0xec, 0xe0));
    const int width = static_cast<int>(std::lround(drawn_ * inside.width()));
    if (width > 0) p.fillRect(QRect(inside.left(), inside.top(), width, inside.height()), QColor(0x2e, 0x8b, 0x57));
}

fMessage::fMessage() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("fMessage"));
    setWindowIcon(ProgramIcon());
    setFixedSize(440, 160);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ProgramPixmap(48));
    Image1->setAlignment(Qt::AlignTop);

    lblmessage1 = new SkinLabel(this);
    lblmessage1->setObjectName(QStringLiteral("lblmessage1"));
    lblmessage1->setWordWrap(true);
    QFont bold = lblmessage1->font();
    bold.setBold(true);
    lblmessage1->setFont(bold);
    lblmessage2 = new SkinLabel(this);
    lblmessage2->setObjectName(QStringLiteral("lblmessage2"));
    lblmessage2->setWordWrap(true);

    Shape1 = new ProgressShape(this);

    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setToolTip(QStringLiteral("Cancel Operation"));
    // The alarm's close button takes the cancel button's place; only one of them shows at a time.
    cmdAlarmClose = new QPushButton(QStringLiteral("Close"), this);
    cmdAlarmClose->setObjectName(QStringLiteral("cmdAlarmClose"));
    cmdAlarmClose->setVisible(false);
    // Playing the athan from a progress box surprises more than it helps: the button stays hidden.
    Athan_Sound = new QPushButton(QStringLiteral("Hudrel Athan"), this);
    Athan_Sound->setObjectName(QStringLiteral("Athan_Sound"));
    Athan_Sound->setVisible(false);

    auto texts = new QVBoxLayout;
    texts->addWidget(lblmessage1);
    texts->addWidget(lblmessage2);
    texts->addStretch();
    texts->addWidget(Shape1);
    auto top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addSpacing(8);
    top->addLayout(texts, 1);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Athan_Sound);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(cmdAlarmClose);
    auto layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdAlarmClose, &QPushButton::clicked, this, [this] { cmdAlarmClose_Click(); });
    connect(Athan_Sound, &QPushButton::clicked, this, [this] { Athan_Sound_Click(); });
}

void fMessage::Form_Load() {
    CenterForm(this);
    setWindowTitle(kMessageBoxCaption);
    CmdCancel->setText(ProgramQText(27, dataState().AppliedSettings.Language));
    appState().CancelRequested = 0;
    SkinWindow(this);
}

void fMessage::Form_Activate() {
    if (!dataState().UseLanguageFile) return;
    // The two lines say what is happening (the year being computed, the alarm time); the language
    // file's fixed texts would replace them, so they are kept and only the rest is translated.
    const QString first = lblmessage1->Text();
    const QString second = lblmessage2->Text();
    TranslateForm(this, CurrentLanguageFilePath());
    lblmessage1->SetText(first);
    lblmessage2->SetText(second);
}

void fMessage::Form_Unload() {
    if (!keepSoundOnUnload_) CallHook(appHooks().StopSound);
}

void fMessage::UnloadKeepingSound() {
    if (Forms::Loaded<fMessage>() != this) return;
    keepSoundOnUnload_ = true;
    Forms::Unload<fMessage>();
}

void fMessage::CmdCancel_Click() {
    appState().CancelRequested = -1;
    CallHook(appHooks().StopSound);
}

void fMessage::cmdAlarmClose_Click() {
    appState().CancelRequested = -1;
    Forms::Unload<fMessage>();
}

void fMessage::Athan_Sound_Click() {
    CallHook(appHooks().PlayOrResume, GetFullPath(dataState().AppFolder, "Athan\\athan.mp3"));
}

void fMessage::Fagr_Athan_Sound_Click() {
    CallHook(appHooks().PlayOrResume, GetFullPath(dataState().AppFolder, "Athan\\fagr_athan.mp3"));
}

bool BoxCancelled(const QPointer<fMessage>& box) {
    // An unloaded box is no longer the loaded one even before Qt deletes it.
    return appState().CancelRequested != 0 || box.isNull() || Forms::Loaded<fMessage>() != box.data();
}

void fMessage::Show() {
    show();
    raise();
}

bool fMessage::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

void fMessage::closeEvent(QCloseEvent* event) {
    // Closed from its frame: unloaded, as the toolkit does with a window closed by its user.
    event->ignore();
    if (Forms::Loaded<fMessage>() == this) Forms::Unload<fMessage>();
}

}  // namespace dunel
