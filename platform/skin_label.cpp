#include "platform/skin_label.h"

#include <QFontMetrics>
#include <cmath>

namespace dunel {

void SkinLabel::SetText(const QString& text) {
    if (!paragraph_) {
        setText(text);
        return;
    }
    words_ = text;
    const int lineSpacing = fontMetrics().lineSpacing();
    const int lineHeight = static_cast<int>(std::lround(lineSpacing * 1.2));
    // Qt gives a line's extra height above it: the same extra under the last line keeps its marks below.
    setContentsMargins(0, 0, 0, lineHeight - lineSpacing);
    setText(QStringLiteral("<p style=\"white-space:pre-wrap; line-height:%1px; -qt-line-height-type:minimum\">%2</p>")
                .arg(lineHeight)
                .arg(text.toHtmlEscaped()));
}

void SkinLabel::SetParagraph() {
    if (paragraph_) return;
    const QString words = text();
    paragraph_ = true;
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    SetText(words);
}

}  // namespace dunel
