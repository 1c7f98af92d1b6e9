// fCountry: the place picker. A list of the countries of the place database and, for the selected
// country, its cities. In its normal mode the choice becomes the working place at once (the settings
// window's place display, default Fajr angle and daylight-saving days follow); in distance mode it only
// goes to the distance calculator. A place in Egypt applies a fixed preset of the two angles.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/form_access.h"

class QListWidget;
class QPushButton;

namespace dunel {

class SkinLabel;

class fCountry : public QDialog {
    Q_OBJECT
public:
    fCountry();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void lstcountry_Click();
    void lstCountry_DblClick();
    void cmdOK_Click();

    // True: OK hands the place to the distance calculator instead of changing the working place. It
    // outlives the window, so every opener sets it.
    static inline bool bJustSelect = false;

    QListWidget* lstcountry;  // row i is country number i + 1
    QListWidget* lstcity;     // row i is city id FirstCityId + i
    QPushButton* cmdOK;
    SkinLabel* SkinLabel1;
    SkinLabel* SkinLabel2;

    // Rows the user has selected, -1 for none.
    int SelectedCountryRow() const;
    int SelectedCityRow() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool fillingCities_ = false;
};

namespace Forms {
inline dunel::fCountry& fCountry() { return Get<dunel::fCountry>(); }
}  // namespace Forms

// How an opener opens the picker.
struct PickerOpening {
    bool justSelect = false;     // distance mode
    bool progressBox = false;    // the message box shows the progress of the country list, with Cancel
    QWidget* owner = nullptr;    // shown modally over it; nullptr: shown without waiting, without owner
};

// Loads the picker, lists the countries (stopped by Cancel), selects the working city's country (which
// lists its cities) and shows the picker. False when the opening was cancelled, the place database
// could not be read, or another opening is still listing; the picker is then not shown.
bool OpenPlacePicker(const PickerOpening& opening);

// Where the picker hands a place chosen in distance mode: the wiring leads it to the distance calculator.
struct PlacePickerHooks {
    std::function<void(const std::string& placeName)> SetDistanceCity;
};
PlacePickerHooks& placePickerHooks();

// True when a place's full name names Egypt, in any letter case.
bool NamesEgypt(const QString& placeName);
// When the settings window's place names Egypt: Fajr 19.5 and Isha 17.75 degrees on the wizard's angle
// controls and then on the settings window's.
void ApplyEgyptPreset();

}  // namespace dunel
