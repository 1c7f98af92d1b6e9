#include "app/place_picker.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/named_control.h"
#include "app/program_icon.h"
#include "app/program_text.h"
#include "app/settings_window.h"
#include "app/stored_file_faults.h"
#include "app/wizard.h"
#include "data/angle_bands.h"
#include "data/coordinate_text.h"
#include "data/data_state.h"
#include "data/default_dst_days.h"
#include "data/language_pack.h"
#include "data/place_database.h"
#include "data/window_helpers.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

const char* const kDatabaseDamaged = "The place database could not be read; the list may be incomplete.";

int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void SelectRow(QListWidget* list, int row) {
    if (row < 0 || row >= list->count()) return;
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtCenter);
}

// The fills let the event loop run while they list, so that the message box's Cancel, the clock and
// the windows stay alive. Run after each of thousands of cities it would cost sixty times what the list
// itself costs, so it runs whenever 25 ms have passed, and at the first item when asked; the cancel flag
// is still read after every item. The bar is drawn into a message box that is up; without one nothing is
// loaded for it, so that no hidden box keeps an old bar.
class FillPace {
public:
    explicit FillPace(bool eventsAtFirstItem) {
        if (!eventsAtFirstItem) sinceEvents_.start();
    }

    // Draws the bar; true when the event loop is due to run (RunEvents), after the caller has put what it
    // read so far on show.
    bool ItemDone(double percent) {
        if (fMessage* box = Forms::Loaded<fMessage>()) box->Shape1->Draw(percent / 100);
        return !sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs;
    }
    void RunEvents() {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }

private:
    static constexpr qint64 kEventsEveryMs = 25;
    QElapsedTimer sinceEvents_;
};

bool Cancelled() { return appState().CancelRequested == -1; }

struct CityCoordinates {
    int16_t Latitude100 = 0;
    int16_t Longitude100 = 0;
};

// Cities of one country that read the same, province included, get their coordinates after the name.
// The list is in order of the names, so such cities stand next to each other. `names` and `coordinates`
// hold what was listed, row by row.
void TellSameNamesApart(QListWidget& cities, const QStringList& names, const std::vector<CityCoordinates>& coordinates) {
    const int count = std::min({cities.count(), static_cast<int>(names.size()), static_cast<int>(coordinates.size())});
    std::vector<int> repeated;
    for (int row = 1; row < count; ++row) {
        if (names[row] != names[row - 1]) continue;
        if (repeated.empty() || repeated.back() != row - 1) repeated.push_back(row - 1);
        repeated.push_back(row);
    }
    for (const int row : repeated) {
        const double latitude = HundredthsToDeg(coordinates[static_cast<std::size_t>(row)].Latitude100);
        const double longitude = HundredthsToDeg(coordinates[static_cast<std::size_t>(row)].Longitude100);
        // Left-to-right marks keep the figures in order inside Arabic captions.
        cities.item(row)->setText(names[row] + QStringLiteral(" (\u200e%1° %2, %3° %4\u200e)")
                                                   .arg(std::fabs(latitude), 0, 'f', 2)
                                                   .arg(QLatin1String(latitude < 0 ? "S" : "N"))
                                                   .arg(std::fabs(longitude), 0, 'f', 2)
                                                   .arg(QLatin1String(longitude < 0 ? "W" : "E")));
    }
}

}  // namespace

fCountry::fCountry() : QDialog(nullptr) {
    setObjectName(QStringLiteral("fCountry"));
    setWindowIcon(ProgramIcon());
    resize(620, 440);

    SkinLabel1 = Named(new SkinLabel(QStringLiteral("Select Country"), this), "SkinLabel1");
    SkinLabel2 = Named(new SkinLabel(QStringLiteral("Select city"), this), "SkinLabel2");
    lstcountry = Named(new QListWidget(this), "lstcountry");
    lstcity = Named(new QListWidget(this), "lstcity");
    for (QListWidget* list : {lstcountry, lstcity}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);  // long lists lay out at once
    }
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setToolTip(QStringLiteral("Apply Country choice"));
    cmdOK->setDefault(true);

    auto countries = new QVBoxLayout;
    countries->addWidget(SkinLabel1);
    countries->addWidget(lstcountry);
    auto cities = new QVBoxLayout;
    cities->addWidget(SkinLabel2);
    cities->addWidget(lstcity);
    auto lists = new QHBoxLayout;
    lists->addLayout(countries, 2);
    lists->addLayout(cities, 3);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(lstcountry, &QListWidget::itemSelectionChanged, this, [this] { lstcountry_Click(); });
    connect(lstcountry, &QListWidget::itemDoubleClicked, this, [this] { lstCountry_DblClick(); });
    // A double click on a city chooses it, as OK does.
    connect(lstcity, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void fCountry::Form_Load() {
    SkinWindow(this);
    CenterForm(this);
    setWindowTitle(QStringLiteral("Chose a City"));
}

void fCountry::Form_Activate() {
    const DataState& data = dataState();
    if (data.UseLanguageFile) TranslateForm(this, LanguageFilePath(data.AppFolder, data.LanguageName));
}

void fCountry::Form_Unload() {
    // At the program's end the settings window may be gone already: it is not loaded again for this.
    TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
    if (!settings) return;
    settings->ReturnFromTool();
}

int fCountry::SelectedCountryRow() const { return SelectedRow(lstcountry); }

int fCountry::SelectedCityRow() const { return SelectedRow(lstcity); }

void fCountry::lstcountry_Click() {
    const int row = SelectedCountryRow();
    if (row < 0 || fillingCities_) return;
    fillingCities_ = true;
    QPointer<fCountry> self(this);
    lstcity->clear();
    // The country list is off while it fills, which would send the focus on to the city list: type-ahead
    // ("Egypt" letter by letter) needs it back where the user types.
    const bool typing = lstcountry->hasFocus();
    lstcountry->setEnabled(false);

    const DataState& data = dataState();
    OpenPlaceFiles();
    CountryRecord country;
    bool damaged = !ReadCountryName(static_cast<int16_t>(row + 1), country);
    const int first = country.FirstCityId;
    const int count = damaged ? 0 : country.CityCount;
    // Read from memory, a city list fills in a few milliseconds: a paint of its first city would be
    // painted over at once and cost more than the whole reading.
    FillPace pace(false);
    CityListReader reader(placeFiles());
    // The names and coordinates of every city read, row by row; the list gets the names in one insertion
    // each time the event loop is about to show it: one insertion per name would cost more than reading.
    QStringList names;
    std::vector<CityCoordinates> coordinates;
    names.reserve(std::max(count, 0));
    coordinates.reserve(static_cast<std::size_t>(std::max(count, 0)));
    qsizetype listed = 0;
    for (int id = first; id < first + count; ++id) {
        const std::optional<CityListReader::City> city = reader.Read(static_cast<int16_t>(id));
        if (!city) {
            damaged = true;
            break;
        }
        names.push_back(QString::fromUtf8(city->Text.data(), static_cast<qsizetype>(city->Text.size())));
        coordinates.push_back(CityCoordinates{city->Latitude100, city->Longitude100});
        if (Cancelled()) break;
        // Counted in floating point: a country of thousands of cities never overflows the percentage.
        if (!pace.ItemDone((id - first + 1) * 100.0 / count)) continue;
        lstcity->addItems(names.mid(listed));
        listed = names.size();
        pace.RunEvents();
        if (!self) {  // the picker was closed meanwhile
            ClosePlaceFiles();
            return;
        }
    }
    lstcity->addItems(names.mid(listed));
    if (!Cancelled() && !damaged) {
        const int working = data.WorkingSettings.CityId;
        SelectRow(lstcity, FindCountryOfCity(data.WorkingSettings.CityId) == row + 1 ? working - first : 0);
    }
    ClosePlaceFiles();
    if (!damaged) TellSameNamesApart(*lstcity, names, coordinates);
    lstcountry->setEnabled(true);
    if (typing) lstcountry->setFocus();
    setEnabled(true);
    fillingCities_ = false;
    if (damaged) ShowMessage(kDatabaseDamaged, MessageIcon::Exclamation);
}

void fCountry::lstCountry_DblClick() { cmdOK_Click(); }

void fCountry::cmdOK_Click() {
    // Possible only after a cancelled city list: with nothing selected there is no place to take.
    const int countryRow = SelectedCountryRow();
    const int cityRow = SelectedCityRow();
    if (countryRow < 0 || cityRow < 0 || fillingCities_) return;

    DataState& data = dataState();
    OpenPlaceFiles();
    CountryRecord country;
    if (!ReadCountryName(static_cast<int16_t>(countryRow + 1), country)) {
        ClosePlaceFiles();
        ShowMessage(kDatabaseDamaged, MessageIcon::Exclamation);
        return;
    }
    const auto chosen = static_cast<int16_t>(country.FirstCityId + cityRow);

    if (bJustSelect) {
        PlaceRecord place;
        const std::optional<std::string> name = ReadPlaceOrReport(chosen, place);
        if (!name) return;
        data.DistanceSettings = data.WorkingSettings;
        data.DistanceSettings.CityId = chosen;
        data.DistanceCity = place;
        CallHook(placePickerHooks().SetDistanceCity, *name);
        CityToDms(data.DistanceCity);
        ApplyEgyptPreset();
        Forms::Unload<fCountry>();
        return;
    }

    TavorinMainForm& settings = Forms::TavorinMainForm();
    SettingsRecord& working = data.WorkingSettings;
    // A program never set up holds city id 0 without having chosen it: choosing that city takes it.
    if (chosen != working.CityId || data.WorkingPlaceName.empty()) {
        PlaceRecord place;
        const std::optional<std::string> name = ReadPlaceOrReport(chosen, place);
        if (!name) return;
        working.CityId = chosen;
        data.WorkingPlace = place;
        data.WorkingPlaceName = *name;
        const QString placeName = QString::fromStdString(*name);
        if (frmMain* main = Forms::Loaded<frmMain>()) main->ShowPlaceName(placeName);
        settings.ShowZoneText(QString());
        settings.ShowPlaceOnSettings(data.WorkingPlace);
        LoadAnglesForLatitude(data.WorkingPlace.City.Latitude100);
        if (DefaultFajrAngle(data.CurrentAngleBand) > 0) settings.SetFajrDegrees(DefaultFajrAngle(data.CurrentAngleBand));
        int16_t first = 0;
        int16_t second = 0;
        DefaultDstDays(first, second);
        const bool south = data.WorkingPlace.City.Latitude100 < 0;
        working.DstBeginDay = south ? second : first;
        working.DstEndDay = south ? first : second;
        settings.ShowPlaceName(placeName);
        settings.SetDstControls();
    } else {
        ClosePlaceFiles();
    }
    if (settings.isVisible()) settings.FocusZoneBox();
    hide();
    ApplyEgyptPreset();
    Forms::Unload<fCountry>();
}

bool fCountry::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void fCountry::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}

// Closed from its frame or with Escape: unloaded, as the toolkit does with a closed window.
void fCountry::reject() {
    if (Forms::Loaded<fCountry>() == this) Forms::Unload<fCountry>();
    else QDialog::reject();
}

bool OpenPlacePicker(const PickerOpening& opening) {
    // A second opening while the first still lists countries would add every country twice.
    static bool listing = false;
    if (listing) return false;
    listing = true;
    AppState& app = appState();
    // A cancel that ended an earlier list is no cancel of this one.
    app.CancelRequested = 0;

    fCountry::bJustSelect = opening.justSelect;
    QPointer<fCountry> picker(&Forms::fCountry());
    // A picker still open from an earlier opening starts again from empty lists: the rows are the keys.
    picker->lstcity->clear();
    picker->lstcountry->clear();

    const int16_t language = dataState().WorkingSettings.Language;
    if (opening.progressBox) {
        fMessage& box = Forms::fMessage();
        box.lblmessage1->SetText(ProgramQText(57, language));
        box.lblmessage2->SetText(ProgramQText(1, language));
        box.CmdCancel->setVisible(true);
        box.Show();
    }

    bool damaged = !OpenCountryFiles();
    const int n = CountryCount();
    // The opening's progress box answers Cancel from the first country on.
    FillPace pace(true);
    for (int k = 1; k <= n && picker; ++k) {
        CountryRecord country;
        const std::optional<std::string> name = ReadCountryName(static_cast<int16_t>(k), country);
        if (!name) {
            damaged = true;
            break;
        }
        picker->lstcountry->addItem(QString::fromStdString(*name));
        if (Cancelled()) break;
        if (pace.ItemDone(k * 100.0 / n)) pace.RunEvents();
    }
    if (opening.progressBox) Forms::Unload<fMessage>();

    bool shown = false;
    if (damaged) ShowMessage(kDatabaseDamaged, MessageIcon::Exclamation);
    if (app.CancelRequested != 0 || damaged || n == 0 || !picker) {
        if (picker) Forms::Unload<fCountry>();
    } else {
        // A working city that no country covers selects nothing: the user picks a country.
        SelectRow(picker->lstcountry, FindCountryOfCity(dataState().WorkingSettings.CityId) - 1);
        shown = picker != nullptr;
        listing = false;
        if (picker && opening.owner) {
            if (QWindow* owner = opening.owner->window()->windowHandle()) {
                picker->winId();
                picker->windowHandle()->setTransientParent(owner);
            }
            picker->exec();
        } else if (picker) {
            picker->show();
            picker->raise();
            picker->activateWindow();
        }
    }
    listing = false;
    CloseCountryFiles();
    return shown;
}

PlacePickerHooks& placePickerHooks() {
    static PlacePickerHooks hooks;
    return hooks;
}

bool NamesEgypt(const QString& placeName) { return placeName.toLower().contains(QLatin1String("egypt")); }

void ApplyEgyptPreset() {
    TavorinMainForm& settings = Forms::TavorinMainForm();
    if (!NamesEgypt(settings.lblCity->Text())) return;
    if (frmWizard* wizard = Forms::Loaded<frmWizard>()) wizard->angleBlock->ApplyEgyptPreset();
    settings.ApplyEgyptPreset();
}

}  // namespace dunel
