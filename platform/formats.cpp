/*
 * Turns day fractions, dates and doubles into text in named formats, and reads typed numbers back,
 * taking designators, separators and names from the default QLocale. Every time format goes
 * through TimeOfDay, which reduces any fraction to a QTime. Non-finite numbers in the number
 * formats fall back to NumberText's words.
 */
#include "platform/formats.h"

#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstdio>

#include "platform/toolkit_calendar.h"

namespace dunel {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

QTime TimeOfDay(double dayFraction) {
    if (!std::isfinite(dayFraction)) return QTime(0, 0);
    // The sign is dropped and whole days are discarded: 1.25 gives 108000 seconds, which modulo
    // 86400 is 21600, or 06:00. A value that rounds up to 86400 seconds wraps to 00:00, and NaN or
    // infinity gives midnight.
    const double seconds = std::fmod(std::round(std::fabs(dayFraction) * kSecondsPerDay), double(kSecondsPerDay));
    return QTime(0, 0).addSecs(static_cast<int>(seconds));
}

// The locale's long time form with its time zone removed: "h:mm:ss AP t" becomes "h:mm:ss AP", and
// "H:mm:ss (t)" becomes "H:mm:ss" rather than "H:mm:ss ()".
QString LongTimePattern(const QLocale& locale) {
    const QString pattern = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : pattern) {
        // Quote marks flip the quoted state and are kept, so a 't' inside quotes survives.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        if (!quoted && c == u')' && out.endsWith(u'(')) {
            out.chop(1);
            continue;
        }
        out += c;
    }
    // Collapses the blank left where the zone stood, as in "h:mm:ss AP " to "h:mm:ss AP".
    return out.simplified();
}

QString AmPm(const QLocale& locale, const QTime& time) { return time.hour() < 12 ? locale.amText() : locale.pmText(); }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString WithLocaleDecimal(QString text, const QLocale& locale) {
    return text.replace(u'.', locale.decimalPoint());
}

}  // namespace

QString FormatTimeOfDay(double dayFraction, TimeFormat format) {
    const QLocale locale;
    const QTime t = TimeOfDay(dayFraction);
    switch (format) {
        case TimeFormat::MediumTime:
        case TimeFormat::HHMMAmPm: {
            // Hour 0 reads 12 and hour 17 reads 5, so 17:34 gives "05:34" followed by the PM text.
            const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            return TwoDigits(hour12) + u':' + TwoDigits(t.minute()) + u' ' + AmPm(locale, t);
        }
        case TimeFormat::LongTime: return locale.toString(t, LongTimePattern(locale));
        case TimeFormat::HMS:
            return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
    }
    return {};
}

QString FormatDate(QDate date, DateFormat format) {
    const QLocale locale;
    const QCalendar calendar = CurrentCalendar();
    switch (format) {
        case DateFormat::LongDate: return locale.toString(date, QLocale::LongFormat, calendar);
        case DateFormat::WeekdayName: return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
        case DateFormat::MonthNameYear: return locale.toString(date, u"MMMM yyyy", calendar);
        case DateFormat::DayMonth: {
            const DateParts parts = PartsOf(date);
            return TwoDigits(parts.day) + u' ' + TwoDigits(parts.month);
        }
    }
    return {};
}

QString FormatWhole(double value) {
    if (!std::isfinite(value)) return NumberText(value);
    const double rounded = std::round(value);  // halves away from zero
    // A negative zero, such as -0.4 rounds to, prints as "0". Group separators are removed, so
    // 1234567 stays "1234567".
    return QLocale().toString(rounded == 0 ? 0.0 : rounded, 'f', 0).remove(QLocale().groupSeparator());
}

QString FormatSignedHundredths(double value) {
    if (!std::isfinite(value)) return NumberText(value);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
    // A negative zero gets "+", so -0.0 gives "+0.00". The digits are written with a '.' that is
    // then swapped for the locale's decimal separator.
    const QString sign = std::signbit(value) && value != 0 ? QStringLiteral("-") : QStringLiteral("+");
    return sign + WithLocaleDecimal(QString::fromLatin1(digits), QLocale());
}

QString NumberText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Answered directly, so a negative zero is "0" as well.
    if (value == 0) return QStringLiteral("0");
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.15G", value);
    QString text = QString::fromLatin1(digits);
    // Exponents are written with at least two digits and a sign: 1E+20, 1E-05.
    return WithLocaleDecimal(text, QLocale());
}

std::optional<double> ReadNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QLocale locale;
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    // A leading plus that the locale rejects is retried without it, so "+3" reads as 3.
    if (!ok && trimmed.startsWith(u'+')) value = locale.toDouble(trimmed.mid(1), &ok);
    // Infinities and NaN count as no number.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace dunel
