#include "app/settings_window.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include "app/app_hooks.h"
#include "app/program_text.h"
#include "app/qibla_panel.h"
#include "data/data_state.h"
#include "data/help.h"
#include "engine/engine_state.h"

namespace dunel {

// The page shows what the last year computation left: the caption and the bearing; nothing is worked
// out here.
void TavorinMainForm::Qibla_Form_Load() {
    const int16_t l = dataState().AppliedSettings.Language;
    lblNorth->setText(ProgramQText(12, l));
    lblEast->setText(ProgramQText(13, l));
    lblSouth->setText(ProgramQText(14, l));
    lblWest->setText(ProgramQText(15, l));
    lblQibla->setText(QString::fromStdString(engineState().QiblaText));
    TavorinMainQiblaDirectionLabel->setText(lblQibla->text());
    Qibla_Form_Paint();
}

void TavorinMainForm::Qibla_Form_Paint() {
    QPixmap picture(QiblaPicture->size() * QiblaPicture->devicePixelRatioF());
    picture.setDevicePixelRatio(QiblaPicture->devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    DrawQiblaPanel(painter, QiblaPicture->size(), engineState().QiblaBearing);
    painter.end();
    QiblaPicture->setPixmap(picture);
}

// The button of the "Prayer Time" page brings the Qibla page to the front of this window.
void TavorinMainForm::cmdQibla_Click() {
    constexpr int kQiblaPage = 2;
    SSTab1->setCurrentIndex(kQiblaPage);
    Show();
}

void TavorinMainForm::QiblaForm_Click() { CallHook(appHooks().ShowQiblaCompassModeless); }

void TavorinMainForm::QiblaHelpButton_Click() { ShowHelpContext(kQiblaHelpContext); }

}  // namespace dunel
