/*
 * Reads the calendar server's date texts back into day, month and year, and asks the server's
 * Converter for the Hijri date of a Gregorian date and whether a date is in its calendar.
 * SplitDateText cuts a text into weekday, day, month words, year and era. The two readers then
 * check the month against their own table and the era against their marks. ServerHijriDate and
 * ServerHasDate each create a Converter for their one question, call it by member name with year,
 * month and day, and read the answer through the same readers.
 */
#include "tools/converter_dates.h"

#include <QStringList>
#include <iterator>

#include "common/calendar_names.h"
#include "platform/com/object_client.h"
#include "platform/com/variant.h"
#include "tools/date_converter.h"

namespace dunel {

namespace {

// 1-based number of `name` in `table`, 0 when it is none of them.
template <std::size_t N>
int NumberOf(const char* const (&table)[N], const QString& name) {
    // A linear search where entry i is number i + 1, so the first name in the table is 1.
    for (std::size_t i = 0; i < N; ++i)
        if (name == QLatin1String(table[i])) return static_cast<int>(i + 1);
    return 0;
}

// Weekday, day, month name (one or more words), year, era.
struct DateTextParts {
    QString weekday;
    int day = 0;
    QString month;
    int year = 0;
    QString era;
};

std::optional<DateTextParts> SplitDateText(const std::string& text) {
    // The text is split on single spaces, so a double space leaves an empty word that either fails
    // the day or year reading or is joined back into the month.
    const QStringList words = QString::fromStdString(text).split(u' ');
    // Five words is the least a text can have: weekday, day, one month word, year and era.
    if (words.size() < 5) return std::nullopt;
    DateTextParts parts;
    bool dayOk = false;
    bool yearOk = false;
    parts.weekday = words.front();
    parts.day = words[1].toInt(&dayOk);
    // Every word between the day and the year belongs to the month; in a six-word text, mid(2, 2)
    // rejoins words 2 and 3 as the month.
    parts.month = words.mid(2, words.size() - 4).join(u' ');
    parts.year = words[words.size() - 2].toInt(&yearOk);
    parts.era = words.back();
    // Only the weekday is checked here; each caller checks the month and the era against its own
    // calendar.
    if (!dayOk || !yearOk || NumberOf(calendar_names::kWeekdays, parts.weekday) == 0) return std::nullopt;
    return parts;
}

std::optional<DateParts> HijriOf(const com::LateBoundObject& converter, QDate gregorian) {
    const com::CallResult answer = converter.Call(
        "CalculateHijri", {com::IntVariant(gregorian.year()), com::IntVariant(gregorian.month()), com::IntVariant(gregorian.day())});
    // A failed call gives nothing, and so does a successful call whose text does not read as a
    // Hijri date.
    if (!answer.Succeeded()) return std::nullopt;
    return ReadHijriDateText(answer.text);
}

}  // namespace

std::optional<DateParts> ReadHijriDateText(const std::string& text) {
    const std::optional<DateTextParts> parts = SplitDateText(text);
    if (!parts) return std::nullopt;
    const int month = NumberOf(calendar_names::kHijriMonths, parts->month);
    // A year below 1 is refused, because the era carries which side of the Hijra the year lies on.
    if (month == 0 || parts->year < 1) return std::nullopt;
    if (parts->era == QLatin1String("A.H.")) return DateParts{parts->day, month, parts->year};
    // A year before the Hijra is kept as a negative number, so 5 B.H. becomes -5.
    if (parts->era == QLatin1String("B.H.")) return DateParts{parts->day, month, -parts->year};
    return std::nullopt;
}

std::optional<DateParts> ReadGregorianDateText(const std::string& text) {
    const std::optional<DateTextParts> parts = SplitDateText(text);
    if (!parts || parts->era != QLatin1String("C.E.")) return std::nullopt;
    const int month = NumberOf(calendar_names::kGregorianMonths, parts->month);
    if (month == 0) return std::nullopt;
    return DateParts{parts->day, month, parts->year};
}

std::optional<DateParts> ServerHijriDate(QDate gregorian) {
    const com::LateBoundObject converter = com::LateBoundObject::Create(kConverterProgId);
    // Callers take an empty result to mean that the server cannot be asked.
    if (converter.IsEmpty()) return std::nullopt;
    return HijriOf(converter, gregorian);
}

std::optional<bool> ServerHasDate(const DateParts& date, bool hijri) {
    const com::LateBoundObject converter = com::LateBoundObject::Create(kConverterProgId);
    if (converter.IsEmpty()) return std::nullopt;
    const auto arguments = {com::IntVariant(date.year), com::IntVariant(date.month), com::IntVariant(date.day)};
    // A Gregorian date passes when the server's Hijri conversion of it succeeds.
    if (!hijri) return converter.Call("CalculateHijri", arguments).Succeeded();
    const com::CallResult gregorian = converter.Call("CalculateGregorian", arguments);
    // A refused or unreadable conversion is an answer of false, not an empty result, because the
    // server was asked.
    if (!gregorian.Succeeded()) return false;
    const std::optional<DateParts> day = ReadGregorianDateText(gregorian.text);
    if (!day) return false;
    const std::optional<DateParts> back = HijriOf(converter, QDate(day->year, day->month, day->day));
    // The date passes only when the round trip gives back the same day, month and year; a date the
    // server shifts on the way fails.
    return back && back->day == date.day && back->month == date.month && back->year == date.year;
}

}  // namespace dunel
