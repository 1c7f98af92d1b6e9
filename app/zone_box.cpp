// The zone boxes: their key-by-key guard and their build.
#include "app/zone_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include "app/named_control.h"
#include "engine/angles.h"

namespace dunel {

namespace {

constexpr int kLargestZoneWhileTyping = 13;  // rounded hours the box refuses at once

class ZoneBoxValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return ZoneTextWhileTyping(input); }
};

}  // namespace

QValidator::State ZoneTextWhileTyping(const QString& text) {
    QString rest = text.trimmed();
    if (rest.isEmpty()) return QValidator::Intermediate;
    if (rest.front() == u'+' || rest.front() == u'-') rest.remove(0, 1);
    if (rest.isEmpty()) return QValidator::Intermediate;
    // Only digits and one separator may follow the sign: no exponent, no group separator, no blank.
    const QChar point = QLocale().decimalPoint().front();
    bool seenPoint = false;
    for (const QChar c : rest) {
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == point && !seenPoint) {
            seenPoint = true;
            continue;
        }
        return QValidator::Invalid;
    }
    if (rest == point) return QValidator::Intermediate;
    QString number = rest;
    if (number.endsWith(point)) number.chop(1);
    number.replace(point, u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Beyond the zones the rounding below is not defined for: a pasted row of digits is refused here.
    if (!ok || std::fabs(value) >= kLargestZoneWhileTyping ||
        std::abs(RoundHalfEven(value)) >= kLargestZoneWhileTyping)
        return QValidator::Invalid;
    return rest.endsWith(point) ? QValidator::Intermediate : QValidator::Acceptable;
}

void GuardZoneBox(QLineEdit* box) { box->setValidator(new ZoneBoxValidator(box)); }

ZoneBoxControls NewZoneBox(QWidget* parent) {
    ZoneBoxControls zone;
    zone.caption = Named(new QLabel(QStringLiteral("GMT"), parent), "lblGMT");
    zone.box = Named(new QLineEdit(parent), "txtTimeZone");
    zone.box->setToolTip(QStringLiteral("GMT Value for chosen city"));
    zone.box->setMaximumWidth(80);
    zone.box->setLayoutDirection(Qt::LeftToRight);  // a zone reads as a number in every language
    GuardZoneBox(zone.box);
    return zone;
}

}  // namespace dunel
