// The moon window's rise-and-set page: the place (the program's current place or one typed in), its
// zone, the daylight-saving box, and Calculate with its checks, messages and failure step.
#include "tools/moon_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <map>

#include "app/program_text.h"
#include "app/settings_window.h"
#include "data/coordinate_text.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "engine/angles.h"
#include "engine/moon_rise_set.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// Looks a text up in the language table by section and key, with the English fallback used when
// the table has none. All three arguments are read as Latin-1.
QString Lang(const char* section, const char* key, const char* fallback) {
    return GetLangString(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(fallback));
}

// A number typed by the user as a 16-bit whole number (nearest, ties to even); nothing for a text that
// is no number or a value that overflows.
std::optional<int16_t> ReadInt16(const QString& text) {
    const std::optional<double> value = ReadNumber(text);
    // The bounds reach half a unit past the 16-bit range so that values rounding into it get
    // through. With ties to even, 32767.4 becomes 32767, but 32767.5 becomes 32768, which the
    // check below refuses.
    if (!value || !std::isfinite(*value) || *value < -32768.5 || *value > 32767.5) return std::nullopt;
    const int32_t whole = RoundHalfEven(*value);
    if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return static_cast<int16_t>(whole);
}

// The settings window writes the hemisphere word in the text table's working language; the English
// reading alone would take "Sud" or "Westen" for north and east.
bool ParseCoordinateCaption(const QString& caption, bool latitude, int16_t& degrees, int16_t& minutes) {
    const std::string text = caption.toStdString();
    if (!(latitude ? ParseLatitudeText(text, degrees, minutes) : ParseLongitudeText(text, degrees, minutes)))
        return false;
    // The hemisphere word is the sixth space-separated field of the caption. QStringList::value
    // gives an empty text when the caption has fewer fields, and an empty text never matches a
    // non-empty local word.
    const QString word = caption.split(u' ').value(5).toLower();
    // Program text 14 for latitude or 15 for longitude, in the working language, is the word that
    // turns the parsed values negative when it matches.
    const QString localWord = ProgramQText(latitude ? 14 : 15, dataState().WorkingSettings.Language).toLower();
    // English words are left to the parse calls above. A matching local word negates degrees and
    // minutes together, so 30 and 15 become -30 and -15.
    if (word != QLatin1String(latitude ? "south" : "west") && !localWord.isEmpty() && word == localWord) {
        degrees = static_cast<int16_t>(-degrees);
        minutes = static_cast<int16_t>(-minutes);
    }
    return true;
}

// Hours and minutes are written without padding, so 5 hours and 7 minutes reads "5:7:" followed by
// the seconds as NumberText writes them.
QString ResultText(const char* prefix, int16_t hours, int16_t minutes, double seconds) {
    return QString::fromLatin1(prefix) + QString::number(hours) + u':' + QString::number(minutes) + u':' + NumberText(seconds);
}

}  // namespace

bool DaylightSavingCovers(const SettingsRecord& settings, int dayOfYear) {
    if (settings.DstOn != 1) return false;
    // With begin 300 and end 60 the span wraps over New Year: day 10 passes the second test and
    // day 200 fails both.
    if (settings.DstBeginDay <= settings.DstEndDay)
        return dayOfYear >= settings.DstBeginDay && dayOfYear <= settings.DstEndDay;
    return dayOfYear >= settings.DstBeginDay || dayOfYear <= settings.DstEndDay;
}

bool ZoneTextAcceptedWhileTyping(const QString& text) {
    // The current locale's decimal separator is escaped so that a "." in the pattern matches only
    // itself. In a comma locale "-1," is kept and "1.5" is not.
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    return QRegularExpression(QStringLiteral("^[+-]?[0-9]*(%1[0-9]*)?$").arg(separator)).match(text).hasMatch();
}

// The place boxes, their labels and the hemisphere frames are live only while Custom Location is
// chosen. The current-place path turns them off and writes the read values into them.
void Moon_Phases::SetCustomPlaceEnabled(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{Frame3, Frame4, txtLongH, txtLongM, txtLatH, txtLatM, txtTimeZone})
        control->setEnabled(enabled);
    for (SkinLabel* label : {SkinLabel8, SkinLabel7, SkinLabel6, SkinLabel5, SkinLabel4}) label->SetEnabled(enabled);
}

std::optional<MoonPlace> Moon_Phases::CurrentPlace() const {
    const TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
    // The current place is read from the settings window's controls, so nothing can be read while
    // that window is not loaded.
    if (!settings) return std::nullopt;
    MoonPlace place;
    if (!ParseCoordinateCaption(settings->EnglishLongitudeCaption(), false, place.LongH, place.LongM) ||
        !ParseCoordinateCaption(settings->EnglishLatitudeCaption(), true, place.LatH, place.LatM))
        return std::nullopt;
    // The zone is taken as any number here. Only the typed place gets the ±12 range check.
    const std::optional<double> zone = ReadNumber(settings->ZoneText());
    if (!zone) return std::nullopt;
    place.Zone = *zone;
    return place;
}

void Moon_Phases::optCurrentLocation_Click() {
    SetCustomPlaceEnabled(false);
    if (const std::optional<MoonPlace> place = CurrentPlace()) {
        // A place less than a degree west or south has its sign on the minutes alone.
        if (place->LongH < 0 || place->LongM < 0) optWest->setChecked(true);
        if (place->LatH < 0 || place->LatM < 0) optSouth->setChecked(true);
        // The boxes show magnitudes and the sign lives in the West and South buttons, so -0° -30'
        // shows 0 and 30 with West checked.
        txtLongH->setText(QString::number(std::abs(place->LongH)));
        txtLongM->setText(QString::number(std::abs(place->LongM)));
        txtLatH->setText(QString::number(std::abs(place->LatH)));
        txtLatM->setText(QString::number(std::abs(place->LatM)));
        txtTimeZone->setText(NumberText(place->Zone));
        // Recording the new zone as the last good text keeps the typing guard from putting back an
        // older zone.
        lastGoodZoneText_ = txtTimeZone->text();
    }

    // The box is cleared first and checked again only when the chosen date lies in the saved
    // daylight-saving span.
    chkDayLightSaving->setChecked(false);
    // An unreadable box counts as 0. A year, month or day of 0 makes the QDate invalid, so the box
    // stays unchecked.
    const auto number = [](const QComboBox* box) { return ReadInt16(box->currentText()).value_or(0); };
    const QDate date(number(cboYear), number(cboMonth), number(cboDay));
    if (date.isValid() && DaylightSavingCovers(dataState().WorkingSettings, date.dayOfYear()))
        chkDayLightSaving->setChecked(true);
}

// This only enables the boxes; they keep whatever the current place last wrote into them.
void Moon_Phases::optCustomLocation_Click() { SetCustomPlaceEnabled(true); }

std::optional<MoonPlace> Moon_Phases::CustomPlace() const {
    // Boxes holding only spaces count as empty. The first empty box stops the check with the
    // fill-in message.
    for (const QLineEdit* box : {txtLongH, txtLongM, txtLatH, txtLatM, txtTimeZone}) {
        if (!box->text().trimmed().isEmpty()) continue;
        Message message{Lang("msg", "1", "Please, Fill all text boxes first").toStdString(),
                        Lang("msg", "2", "Input Error").toStdString(), MessageIcon::Exclamation, MessageButtons::Ok};
        Messages().Show(message);
        return std::nullopt;
    }
    MoonPlace place;
    const auto longH = ReadInt16(txtLongH->text()), longM = ReadInt16(txtLongM->text());
    const auto latH = ReadInt16(txtLatH->text()), latM = ReadInt16(txtLatM->text());
    const std::optional<double> zone = ReadNumber(txtTimeZone->text());
    // A box whose text is no number ends the check here without a message; cmdCalculate_Click then
    // shows Input Error in the result labels.
    if (!longH || !longM || !latH || !latM || !zone) return std::nullopt;
    // The South and West signs go onto degrees and minutes alike, as MoonPlace expects.
    const int16_t east = optWest->isChecked() ? -1 : 1;
    const int16_t north = optSouth->isChecked() ? -1 : 1;
    place.LongH = static_cast<int16_t>(*longH * east);
    place.LongM = static_cast<int16_t>(*longM * east);
    place.LatH = static_cast<int16_t>(*latH * north);
    place.LatM = static_cast<int16_t>(*latM * north);
    place.Zone = *zone;

    // The checks run in this order and only the first failing one is reported: latitude 95 with
    // minutes 70 reports key 3 alone.
    const char* fault = nullptr;
    if (place.LatH < -90 || place.LatH > 90) fault = "3";
    else if (place.LongH < -180 || place.LongH > 180) fault = "5";
    else if (place.LatM < -59 || place.LatM > 59 || place.LongM < -59 || place.LongM > 59) fault = "6";
    else if (place.Zone < -12 || place.Zone > 12) fault = "7";
    if (!fault) return place;
    // These are the English texts for each message key, used when the language table has no text
    // for it.
    static const std::map<std::string, const char*> defaults = {{"3", "Latitude range is 0 to 90"},
                                                                {"5", "Longitude range is 0 to 180"},
                                                                {"6", "Minites rang is 0 to 59"},
                                                                {"7", "Time Zone range is -12 to 12"}};
    Messages().Show(Message{Lang("msg", fault, defaults.at(fault)).toStdString(),
                            Lang("msg", "4", "Input Error").toStdString(), MessageIcon::None, MessageButtons::Ok});
    return std::nullopt;
}

void Moon_Phases::ShowInputError() {
    const QString text = Lang("msg", "4", "Input Error");
    // Both labels show the same text, so no earlier result stays on screen after a failure.
    lblMoonRise->SetText(text);
    lblMoonSet->SetText(text);
}

void Moon_Phases::cmdCalculate_Click() {
    // CustomPlace may already have shown a message box; a failed place then also marks the result
    // labels.
    const std::optional<MoonPlace> place = optCurrentLocation->isChecked() ? CurrentPlace() : CustomPlace();
    const std::optional<int16_t> year = ReadInt16(cboYear->currentText());
    const std::optional<int16_t> month = ReadInt16(cboMonth->currentText());
    const std::optional<int16_t> day = ReadInt16(cboDay->currentText());
    if (!place || !year || !month || !day) return ShowInputError();
    std::optional<MoonRiseSetTimes> times =
        CalcMoonRiseSet(*year, *month, *day, place->LatH, place->LatM, place->LongH, place->LongM, place->Zone);
    // An empty result from the computation is reported the same way as bad input.
    if (!times) return ShowInputError();
    // The saved hour is added without a wrap: 23 becomes 24.
    if (chkDayLightSaving->isChecked()) {
        ++times->RiseHours;
        ++times->SetHours;
    }
    lblMoonRise->SetText(ResultText("Moon Rise at:", times->RiseHours, times->RiseMinutes, times->RiseSeconds));
    lblMoonSet->SetText(ResultText("Moon Set at:", times->SetHours, times->SetMinutes, times->SetSeconds));
}

}  // namespace dunel
