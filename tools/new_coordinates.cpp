/*
 * A dialog where the user types a new city's country, state, city, latitude, longitude and time
 * zone, with North/South and East/West choices. Form_Load clears the eight boxes and skins the
 * window, and Form_Activate translates it. Add only shows a notice that the operation is not
 * available, and Close unloads the window. Unloading gives control back to the settings window
 * when that window is still loaded.
 */
#include "tools/new_coordinates.h"

#include <QEvent>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/named_control.h"
#include "app/settings_window.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "platform/message_service.h"
#include "platform/skin_service.h"

namespace dunel {

NewCoordinates::NewCoordinates() {
    setObjectName(QStringLiteral("NewCoordinates"));
    setWindowTitle(QStringLiteral("New Coordinates"));

    Frame1 = Named(new QGroupBox(QStringLiteral("New City Coordinates"), this), "Frame1");
    // One row per box in grid order. Box i is named Text followed by i + 1 and gets the tip of row
    // i.
    const struct {
        const char* label;
        const char* tip;
    } fields[8] = {
        {"Country", "Country Name Example: United States"}, {"State", "State Name Example: Texas"},
        {"City", "City Name Example: Houston"},             {"Latitude degrees", "Example: 29"},
        {"Latitude minutes", "Example: 45"},               {"Longitude degrees", "Example: 95"},
        {"Longitude minutes", "Example: 22"},              {"Time Zone", "Enter a +/- GMT value Example: -5"},
    };
    auto grid = new QGridLayout(Frame1);
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "Text" + QByteArray::number(i + 1);
        Text[i] = Named(new QLineEdit(Frame1), name.constData());
        Text[i]->setToolTip(QString::fromLatin1(fields[i].tip));
        grid->addWidget(Named(new QLabel(QString::fromLatin1(fields[i].label), Frame1), "lblField", i), i, 0);
        grid->addWidget(Text[i], i, 1);
    }
    optNorth = Named(new QRadioButton(QStringLiteral("North"), Frame1), "optNorth");
    optSouth = Named(new QRadioButton(QStringLiteral("South"), Frame1), "optSouth");
    optEast = Named(new QRadioButton(QStringLiteral("East"), Frame1), "optEast");
    optWest = Named(new QRadioButton(QStringLiteral("West"), Frame1), "optWest");
    // All four buttons share Frame1 and would otherwise exclude one another, so each pair gets its
    // own QButtonGroup. The first button of each pair starts checked.
    for (auto [a, b] : {std::pair{optNorth, optSouth}, std::pair{optEast, optWest}}) {
        auto group = new QButtonGroup(Frame1);
        group->addButton(a);
        group->addButton(b);
        a->setChecked(true);
    }
    auto latitudeSide = new QHBoxLayout;
    latitudeSide->addWidget(optNorth);
    latitudeSide->addWidget(optSouth);
    // Each hemisphere choice spans the degrees and minutes rows of its coordinate, rows 3–4 and
    // 5–6 of column 2.
    grid->addLayout(latitudeSide, 3, 2, 2, 1);
    auto longitudeSide = new QHBoxLayout;
    longitudeSide->addWidget(optEast);
    longitudeSide->addWidget(optWest);
    grid->addLayout(longitudeSide, 5, 2, 2, 1);

    Command1 = Named(new QPushButton(QStringLiteral("Add"), this), "Command1");
    Command1->setToolTip(QStringLiteral("Add your new city coordinates"));
    Command2 = Named(new QPushButton(QStringLiteral("&Close"), this), "Command2");
    Command2->setToolTip(QStringLiteral("Cancel operation and return to select a city window"));
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void NewCoordinates::Form_Load() {
    // Every load clears the boxes, so a reopened window starts empty.
    for (QLineEdit* box : Text) box->clear();
    SkinWindow(this);
}

void NewCoordinates::Form_Activate() { TranslateFromLanguageFile(this); }

void NewCoordinates::Command1_Click() {
    // Add stores nothing and only shows this information message.
    ShowMessage("This operation is not yet available in this Beta release", MessageIcon::Information);
}

// Close unloads the window, and Form_Unload then returns control to the settings window.
void NewCoordinates::Command2_Click() { Forms::Unload<NewCoordinates>(); }

// The settings window is given back to the user, at the program's end only when it is still there.
void NewCoordinates::Form_Unload() {
    TavorinMainForm* settings = Forms::Loaded<TavorinMainForm>();
    if (!settings) return;
    settings->ReturnFromTool();
}

}  // namespace dunel
