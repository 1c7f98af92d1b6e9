#include "platform/skin_service.h"

#include <QWidget>

namespace dunel {

namespace {

// Calm greens and sand: dark text on light ground for every window, so that long Arabic and Latin
// texts stay readable; group boxes and buttons set apart by a thin border.
constexpr const char* kCommonSkin = R"(
QWidget { color: #1d2b22; }
QDialog, QMainWindow, QWidget[skin="common"] { background-color: #f4f1e8; }
QGroupBox { border: 1px solid #8aa394; border-radius: 4px; margin-top: 1.2em; padding: 4px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 4px; color: #1f5b3a; }
QPushButton { background-color: #e3ecdf; border: 1px solid #6f8f7b; border-radius: 3px; padding: 3px 10px; }
QPushButton:hover { background-color: #d3e3cd; }
QPushButton:pressed { background-color: #bcd4b4; }
QPushButton:disabled, QLabel:disabled, QRadioButton:disabled, QCheckBox:disabled { color: #8c968f; }
dunel--SkinLabel { color: #1f5b3a; }
dunel--SkinLabel:disabled { color: #8c968f; }
QLineEdit, QComboBox, QListWidget, QPlainTextEdit, QTextEdit { background-color: #ffffff; border: 1px solid #9fb3a6; }
)";

constexpr const char* kMainFormSkinSheet = R"(
QWidget[skin="MainForm"] { background-color: #173324; }
QWidget[skin="MainForm"] QLabel { color: #f2e6c4; }
QMenu { background-color: #f4f1e8; color: #1d2b22; border: 1px solid #6f8f7b; }
QMenu::item:selected { background-color: #cfe0c8; }
QMenu::item:disabled { color: #8c968f; }
)";

void Apply(QWidget* window, const char* name, const char* sheet) {
    window->setProperty(kSkinProperty, QString::fromLatin1(name));
    window->setStyleSheet(QString::fromLatin1(sheet));
}

}  // namespace

QString CommonSkinStyleSheet() { return QString::fromLatin1(kCommonSkin); }

QString NamedSkinStyleSheet(const QString& skinName) {
    if (skinName == QLatin1String(kMainFormSkin)) return QString::fromLatin1(kMainFormSkinSheet);
    return {};
}

void SkinWindow(QWidget* window) {
    if (window) Apply(window, "common", kCommonSkin);
}

bool SkinWindow(QWidget* window, const QString& skinName) {
    if (!window || skinName != QLatin1String(kMainFormSkin)) return false;
    Apply(window, kMainFormSkin, kMainFormSkinSheet);
    return true;
}

}  // namespace dunel
