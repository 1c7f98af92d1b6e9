/*
 * Lays out and paints the Qibla compass window. QiblaCompassGeometryOf turns the window's outer
 * size and the engine's bearing into a centre and a radius. paintEvent draws the compass from that
 * geometry on each repaint, and PlaceLabels sets the four direction words and the caption around
 * the same geometry, so the drawing and the labels stay in step. Form_Load fills the direction
 * words from the program texts and keeps the engine's caption in openingCaption_. Form_Activate
 * translates the window and, for an Arabic language, rebuilds the caption from openingCaption_
 * through ArabicQiblaText.
 */
#include "tools/qibla_compass.h"

#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "app/named_control.h"
#include "app/program_text.h"
#include "app/settings_window.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "engine/engine_state.h"
#include "platform/forms.h"
#include "tools/tool_window.h"

namespace dunel {

namespace {

constexpr double kCaptionTwips = 2000;  // the lowest part of the window, left to the captions
// Length of the compass ticks; PlaceLabels also adds it to the labels' reach so the words clear
// the ticks.
constexpr double kTickTwips = 120;
// Pixels of space between the compass and the labels, and between the south label and the caption.
constexpr int kLabelGap = 4;
const CompassLook kWindowLook{QColor(255, 0, 0), 0.15};

// Converts a length in twips to pixels by dividing by kTwipsPerPixel.
double Px(double twips) { return twips / kTwipsPerPixel; }

}  // namespace

QiblaPanelGeometry QiblaCompassGeometryOf(QSizeF outer, double bearing) {
    // The centre is half the width across, and half of the height left above the captions' part
    // down. If Px(kCaptionTwips) came to 130, a 400 by 470 frame would give centre (200, 170) and
    // radius 136. A frame lower than the captions' part gives a negative y, and so a radius of 0
    // or less.
    const QPointF centre(outer.width() / 2, (outer.height() - Px(kCaptionTwips)) / 2);
    return CompassGeometryOf(centre, 0.8 * centre.y(), bearing);
}

QString ArabicQiblaText(const QString& caption, const QString& westWord, const QString& northWord) {
    const QStringList w = caption.split(u' ');
    // A caption with fewer words gives empty strings for the degrees and minutes instead of
    // indexing past the list.
    const auto word = [&w](int i) { return i < w.size() ? w[i] : QString(); };
    // The caption of a language other than English carries that language's words: a west of Mecca in
    // Arabic must not read as east.
    const auto is = [](const QString& found, const char* english, const QString& applied) {
        // The English word matches in any letter case; the applied word must match exactly, and an
        // empty one never matches.
        return found.toLower() == QLatin1String(english) || (!applied.isEmpty() && found == applied);
    };
    // Words split on single spaces: in "Qibla: 58 Degrees, 30 Minutes East of North", index 1 is
    // 58, 3 is 30, 5 is East (not west, so east) and 7 is North. A caption too short to reach
    // index 5 or 7 counts as west or north.
    const bool west = w.size() <= 5 || is(w[5], "west", westWord);
    const bool north = w.size() <= 7 || is(w[7], "north", northWord);
    return QStringLiteral("القبلة: ") + word(1) + u' ' + QStringLiteral("درجة و ") + word(3) +
           QStringLiteral(" دقيقة الى ") + (west ? QStringLiteral("الغرب") : QStringLiteral("الشرق")) +
           QStringLiteral(" من ") + (north ? QStringLiteral("الشمال") : QStringLiteral("الجنوب"));
}

fQibla::fQibla() : ToolWindow() {
    setObjectName(QStringLiteral("fQibla"));
    setWindowTitle(QStringLiteral("Qibla"));
    resize(400, 470);
    setMinimumSize(260, 300);

    lblQibla = Named(new QLabel(this), "lblQibla");
    lblQibla->setAlignment(Qt::AlignCenter);
    lblQibla->setWordWrap(true);
    lblNorth = Named(new QLabel(QStringLiteral("North"), this), "lblNorth");
    lblEast = Named(new QLabel(QStringLiteral("East"), this), "lblEast");
    lblSouth = Named(new QLabel(QStringLiteral("South"), this), "lblSouth");
    lblWest = Named(new QLabel(QStringLiteral("West"), this), "lblWest");
    lblNorth->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblSouth->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // AlignAbsolute keeps left and right literal under a right-to-left layout, so the east word
    // stays on the right and the west word on the left.
    lblEast->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    lblWest->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    QFont bold = lblQibla->font();
    bold.setBold(true);
    lblQibla->setFont(bold);
}

void fQibla::Form_Load() {
    // The settings window is enabled again, if it is loaded, as soon as this window loads.
    if (TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>()) settings->setEnabled(true);
    CenterForm(this);
    setWindowTitle(QStringLiteral("Tavorin Prayer Time Software "));
    // Program texts 12 to 15 are the direction words in the applied language. ArabicQiblaCaption
    // also uses 15 and 12 as the west and north words.
    const int16_t l = dataState().AppliedSettings.Language;
    lblNorth->setText(ProgramQText(12, l));
    lblEast->setText(ProgramQText(13, l));
    lblSouth->setText(ProgramQText(14, l));
    lblWest->setText(ProgramQText(15, l));
    // The caption is kept apart because the Arabic rewording later replaces the label's text.
    openingCaption_ = QString::fromStdString(engineState().QiblaText);
    lblQibla->setText(openingCaption_);
    PlaceLabels();
}

void fQibla::Form_Activate() {
    const DataState& data = dataState();
    // Translation runs first, so the Arabic caption is the last text set on the label.
    TranslateFromLanguageFile(this);
    if (IsArabicLanguage(data.LanguageName)) ArabicQiblaCaption();
    PlaceLabels();
}

void fQibla::ArabicQiblaCaption() {
    const int16_t l = dataState().AppliedSettings.Language;
    // Always rewords the caption kept at load, never the label's current text, so repeated
    // activations give the same result.
    lblQibla->setText(ArabicQiblaText(openingCaption_, ProgramQText(15, l), ProgramQText(12, l)));
}

void fQibla::Form_Unload() {
    TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
    // With no settings window loaded there is nothing to return to.
    if (!settings) return;
    settings->ReturnFromTool();
}

void fQibla::ShowModal() { ShowToolWindowModal<fQibla>(); }

void fQibla::ShowModeless() {
    // Uses the shared instance: it shows the window, brings it to the front and gives it focus
    // without blocking the caller.
    fQibla& window = Forms::fQibla();
    window.show();
    window.raise();
    window.activateWindow();
}

QiblaPanelGeometry fQibla::Geometry() const {
    // Passes the frame's outer size, title bar included, as QiblaCompassGeometryOf expects.
    return QiblaCompassGeometryOf(frameGeometry().size(), engineState().QiblaBearing);
}

void fQibla::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    const QiblaPanelGeometry g = Geometry();
    // Stops before any drawing when the window is too low.
    if (g.radius <= 0) return;  // a window lower than the captions' part has no room for a compass
    QPainter painter(this);
    DrawCompass(painter, g, Px(kTickTwips), kWindowLook);
}

// The direction words sit around the compass, east on the right whatever the direction of the writing;
// the caption fills the part below it.
void fQibla::PlaceLabels() {
    // Uses the same geometry as paintEvent, so the words line up with the drawn circle.
    const QiblaPanelGeometry g = Geometry();
    const double cx = g.centre.x();
    const double cy = g.centre.y();
    // Radius clamped to zero, plus the ticks and the gap. For example, a radius of 136 with
    // 8-pixel ticks gives 136 + 8 + 4 = 148.
    const double reach = std::max(0.0, g.radius) + Px(kTickTwips) + kLabelGap;
    const int h = fontMetrics().height();
    // The north and south labels are half the window wide and centred on the compass.
    const int across = width() / 2;
    // The north label ends kLabelGap above the circle's top, without the tick length that the
    // other three labels keep.
    lblNorth->setGeometry(int(cx - across / 2), int(cy - g.radius - kLabelGap - h), across, h);
    lblSouth->setGeometry(int(cx - across / 2), int(cy + reach), across, h);
    // The east label runs from past the ticks to the right edge; its width is clamped at 0 on a
    // narrow window.
    lblEast->setGeometry(int(cx + reach), int(cy - h / 2), std::max(0, int(width() - cx - reach)), h);
    lblWest->setGeometry(0, int(cy - h / 2), std::max(0, int(cx - reach)), h);
    // The caption starts kLabelGap below the bottom of the south label.
    const int captionTop = int(cy + reach) + h + kLabelGap;
    // The caption keeps 8-pixel side margins and stays at least one line tall, even when the
    // window leaves less room.
    lblQibla->setGeometry(8, captionTop, width() - 16, std::max(h, height() - captionTop - 4));
    // The direction words are hidden when there is no compass; the caption stays visible.
    for (QLabel* label : {lblNorth, lblEast, lblSouth, lblWest}) label->setVisible(g.radius > 0);
}

void fQibla::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Label positions depend on the window size, so they are set again after each resize.
    PlaceLabels();
}

}  // namespace dunel
