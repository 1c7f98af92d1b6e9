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

    QString Text() const { return paragraph_ ? words_ : text(); }
    void SetText(const QString& text);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // A paragraph of wrapped lines that stay apart: each line is at least a fifth more than a line of
    // the label's font, with as much room left under the last one. A script set in a fallback font
    // whose lines are closer than its letters reach (Arabic beside a Latin interface font) would
    // otherwise have its lines run into each other. Text() stays the words as given.
    void SetParagraph();

private:
    bool paragraph_ = false;
    QString words_;
};

}  // namespace dunel
