// fQibla: the compass window. It shows the Qibla caption of the last year computation and draws a compass
// with a red needle at the bearing that computation left, on every repaint. The main window's menu opens
// it modally, the settings window's Qibla page without waiting.
#pragma once

#include <QSizeF>
#include <QString>

#include "app/form_access.h"
#include "tools/tool_window.h"
#include "app/qibla_panel.h"

class QLabel;

namespace dunel {

// Where the window's compass lies for a window of outer size `outer` (frame and title bar included, in
// pixels): centred across, above the lowest 2000 twips that the captions keep. The radius is 0 or less
// when the window is too low for a drawing.
QiblaPanelGeometry QiblaCompassGeometryOf(QSizeF outer, double bearing);

// The Arabic rewording of the engine's Qibla caption ("Qibla: 58 Degrees, 30 Minutes East of North"):
// degrees, minutes, east or west of north or south. `westWord` and `northWord` are the applied language's
// words, which the caption carries when that language is not English.
QString ArabicQiblaText(const QString& caption, const QString& westWord, const QString& northWord);

class fQibla : public ToolWindow {
    Q_OBJECT
public:
    fQibla();

    void Form_Load();
    void Form_Activate() override;
    void Form_Unload();
    void ArabicQiblaCaption();

    // Opens the window modally over the main window, or without waiting and without an owner.
    static void ShowModal();
    static void ShowModeless();

    QLabel* lblQibla;
    QLabel* lblNorth;
    QLabel* lblEast;
    QLabel* lblSouth;
    QLabel* lblWest;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceLabels();
    QiblaPanelGeometry Geometry() const;

    // The caption of the opening: the Arabic rewording always starts from it.
    QString openingCaption_;
};

namespace Forms {
inline dunel::fQibla& fQibla() { return Get<dunel::fQibla>(); }
}  // namespace Forms

}  // namespace dunel
