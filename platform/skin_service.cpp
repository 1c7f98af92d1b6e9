#include "platform/skin_service.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QWidget>

namespace dunel {

namespace {

// The main window: dark green ground, sand-coloured captions, light menus. Its rules reach only the
// window's own labels and menus, its children: a dialog opened over the face is a child window too, and
// its labels, its children's, keep the system's colours (pale sand on a dialog's grey cannot be read).
constexpr const char* kMainFormSkinSheet = R"(
QWidget[skin="MainForm"] { background-color: #173324; }
QWidget[skin="MainForm"] > QLabel { color: #f2e6c4; }
QWidget[skin="MainForm"] > QMenu { background-color: #f4f1e8; color: #1d2b22; border: 1px solid #6f8f7b; }
QWidget[skin="MainForm"] > QMenu::item:selected { background-color: #cfe0c8; }
QWidget[skin="MainForm"] > QMenu::item:disabled { color: #8c968f; }
)";

// Calm greens and sand: dark text on light ground for every window, so that long Arabic and Latin
// texts stay readable; group boxes and buttons set apart by a thin border. It follows the main
// window's rules, so that a window of the common skin opened inside the main window keeps its own
// colours where the rules weigh the same.
constexpr const char* kCommonSkin = R"(
QWidget[skin="common"], QWidget[skin="common"] QWidget { color: #1d2b22; }
QWidget[skin="common"], QWidget[skin="common"] QDialog, QWidget[skin="common"] QMainWindow { background-color: #f4f1e8; }
QWidget[skin="common"] QGroupBox { border: 1px solid #8aa394; border-radius: 4px; margin-top: 1.2em; padding: 4px; }
QWidget[skin="common"] QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 4px; color: #1f5b3a; }
QWidget[skin="common"] QGroupBox[heading="true"] { border: none; }
QWidget[skin="common"] QPushButton { background-color: #e3ecdf; border: 1px solid #6f8f7b; border-radius: 3px; padding: 3px 10px; }
QWidget[skin="common"] QPushButton:hover { background-color: #d3e3cd; }
QWidget[skin="common"] QPushButton:pressed { background-color: #bcd4b4; }
QWidget[skin="common"] QPushButton:disabled, QWidget[skin="common"] QLabel:disabled,
QWidget[skin="common"] QRadioButton:disabled, QWidget[skin="common"] QCheckBox:disabled { color: #8c968f; }
QWidget[skin="common"] dunel--SkinLabel { color: #1f5b3a; }
QWidget[skin="common"] dunel--SkinLabel:disabled { color: #8c968f; }
QWidget[skin="common"] QLineEdit, QWidget[skin="common"] QComboBox, QWidget[skin="common"] QListWidget,
QWidget[skin="common"] QPlainTextEdit, QWidget[skin="common"] QTextEdit { background-color: #ffffff; border: 1px solid #9fb3a6; }
)";

// Last and as weighty as a skin's label rule, so that a link keeps its looks in a skinned window too.
constexpr const char* kLinkSheet = R"(
QWidget QWidget[link="true"] { color: #1a5fb4; text-decoration: underline; }
)";

void InstallApplicationSkin() {
    static const QString sheet = ApplicationStyleSheet();
    if (qApp && qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
}

// Rules that select on a property are matched when a widget is polished: widgets polished before the
// property changed are polished again and told of the change, so that group boxes and buttons take the
// skin's margins and paddings into their sizes, as a style sheet set on the window would have done.
void Repolish(QWidget* top) {
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_WState_Polished)) {
            // A widget not polished yet takes the skin when it is, except the frame of a group box, which
            // it works out when it is made and again only on a change of style: without the skin's title
            // room, an untitled box draws its border through what it holds.
            if (!qobject_cast<QGroupBox*>(widget)) continue;
            widget->ensurePolished();
        }
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &changed);
        widget->updateGeometry();
        widget->update();
    }
}

void Mark(QWidget* widget, const char* property, const QVariant& value) {
    InstallApplicationSkin();
    if (widget->property(property) == value) return;
    widget->setProperty(property, value);
    Repolish(widget);
}

}  // namespace

QString CommonSkinStyleSheet() { return QString::fromLatin1(kCommonSkin); }

QString NamedSkinStyleSheet(const QString& skinName) {
    if (skinName == QLatin1String(kMainFormSkin)) return QString::fromLatin1(kMainFormSkinSheet);
    return {};
}

QString ApplicationStyleSheet() {
    return QString::fromLatin1(kMainFormSkinSheet) + QString::fromLatin1(kCommonSkin) + QString::fromLatin1(kLinkSheet);
}

void SkinWindow(QWidget* window) {
    if (window) Mark(window, kSkinProperty, QStringLiteral("common"));
}

bool SkinWindow(QWidget* window, const QString& skinName) {
    if (!window || skinName != QLatin1String(kMainFormSkin)) return false;
    Mark(window, kSkinProperty, QString::fromLatin1(kMainFormSkin));
    return true;
}

void SkinAsHeading(QGroupBox* box) {
    if (box) Mark(box, "heading", true);
}

void SkinAsLink(QWidget* label) {
    if (label) Mark(label, "link", true);
}

}  // namespace dunel
