// The skinned label: a label with a text and an enabled state that the window's skin draws. Windows
// use it for the labels the skin draws, so that translation and skins can tell it apart.
#pragma once

#include <QLabel>

namespace dunel {

class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    SkinLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
};

}  // namespace dunel
