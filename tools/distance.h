// frmDistance: the distance calculator. Two places, City A and City B (or Mecca), each given in degrees,
// minutes and seconds with a hemisphere for its latitude and its longitude, typed or taken from the place
// picker; Calculate gives the distance on the Earth's ellipsoid in kilometres, miles or nautical miles.
#pragma once

#include <QString>
#include <array>
#include <string>

#include "app/form_access.h"
#include "tools/tool_window.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dunel {

class SkinLabel;

// The hemisphere options, in the order in which the calculation runs their handlers.
enum Hemisphere { kCityAEast, kCityAWest, kCityANorth, kCityASouth, kCityBEast, kCityBWest, kCityBNorth, kCityBSouth };

class frmDistance : public ToolWindow {
    Q_OBJECT
public:
    frmDistance();

    void Form_Load();
    void CityAEast_Click() { Hemisphere_Click(kCityAEast); }
    void CityAWest_Click() { Hemisphere_Click(kCityAWest); }
    void CityANorth_Click() { Hemisphere_Click(kCityANorth); }
    void CityASouth_Click() { Hemisphere_Click(kCityASouth); }
    void CityBEast_Click() { Hemisphere_Click(kCityBEast); }
    void CityBWest_Click() { Hemisphere_Click(kCityBWest); }
    void CityBNorth_Click() { Hemisphere_Click(kCityBNorth); }
    void CityBSouth_Click() { Hemisphere_Click(kCityBSouth); }
    void cmdCalcDistance_Click();
    void cmdCityA_Click();
    void cmdCityB_Click();
    void OptionDistanceToMecca_Click();
    void OptionTwoCities_Click();
    void cmdDistanceClear_Click();
    void cmdClose_Click();

    static void ShowModal();

    // The full name of the place last chosen in the picker; it outlives the window.
    static inline std::string sCity;

    QLineEdit* txtDegALong;
    QLineEdit* txtMinALong;
    QLineEdit* txtSecALong;
    QLineEdit* txtDegALat;
    QLineEdit* txtMinALat;
    QLineEdit* txtSecALat;
    QLineEdit* txtDegBLong;
    QLineEdit* txtMinBLong;
    QLineEdit* txtSecBLong;
    QLineEdit* txtDegBLat;
    QLineEdit* txtMinBLat;
    QLineEdit* txtSecBLat;
    QRadioButton* CityAEast;
    QRadioButton* CityAWest;
    QRadioButton* CityANorth;
    QRadioButton* CityASouth;
    QRadioButton* CityBEast;
    QRadioButton* CityBWest;
    QRadioButton* CityBNorth;
    QRadioButton* CityBSouth;
    QPushButton* cmdCityA;
    QPushButton* cmdCityB;
    SkinLabel* lblCityA;
    SkinLabel* lblCityB;
    QRadioButton* OptionTwoCities;
    QRadioButton* OptionDistanceToMecca;
    QGroupBox* frameDistanceMetrics;
    QRadioButton* optKilometers;
    QRadioButton* optMiles;
    QRadioButton* optNauticalMiles;
    QPushButton* cmdCalcDistance;
    QLineEdit* txtDistanceRsult;
    QLabel* metricsLabel;
    QPushButton* cmdDistanceClear;
    QPushButton* cmdClose;

private:
    struct HemisphereOption {
        QRadioButton* option;
        std::array<QLineEdit*, 3> boxes;  // degrees, minutes, seconds
        int sign;
        QString message;
        QButtonGroup* group;
        int partner;    // the other option of the group
        bool selected;  // as the handlers left it: the group's exclusivity unselects the partner first
    };

    QGroupBox* BuildCityFrame(const char* frameName, const char* caption, int first, QPushButton*& cityButton,
                              SkinLabel*& cityLabel, const char* buttonName, const char* labelName);
    void Hemisphere_Click(int index);
    void Deselect(int index);
    // Selects an option and runs its handler, also when it was selected already.
    void Select(QRadioButton* option);
    void TakePickedCity(SkinLabel* label, std::array<QLineEdit*, 3> lon, QRadioButton* east, QRadioButton* west,
                        std::array<QLineEdit*, 3> lat, QRadioButton* north, QRadioButton* south);
    std::array<QLineEdit*, 12> CoordinateBoxes() const;

    std::array<HemisphereOption, 8> hemispheres_{};
};

namespace Forms {
inline dunel::frmDistance& frmDistance() { return Get<dunel::frmDistance>(); }
}  // namespace Forms

}  // namespace dunel
