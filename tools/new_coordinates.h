// NewCoordinates: a form for typing in a new city by hand (names, coordinates, zone). Adding cities is
// not available yet: its only action says so. No window opens it today.
#pragma once

#include <array>

#include "app/form_access.h"
#include "tools/tool_window.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dunel {

class NewCoordinates : public ToolWindow {
    Q_OBJECT
public:
    NewCoordinates();

    void Form_Load();
    void Form_Activate() override;
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();

    QGroupBox* Frame1;
    // Country, state, city, latitude degrees and minutes, longitude degrees and minutes, time zone.
    std::array<QLineEdit*, 8> Text{};
    QRadioButton* optNorth;
    QRadioButton* optSouth;
    QRadioButton* optEast;
    QRadioButton* optWest;
    QPushButton* Command1;  // Add
    QPushButton* Command2;  // Close
};

}  // namespace dunel
