// The settings window's pages of the tools: the date conversion, the moon phases and the distance between
// two cities. Each says what its tool does and opens it; the conversion page keeps its help button.
#include "app/settings_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "app/app_hooks.h"
#include "app/named_control.h"

namespace dunel {

namespace {

// A page of a description and, below it, its buttons from the trailing edge.
QWidget* ToolPage(QLabel*& about, const char* aboutName, const char* text, QPushButton*& open, const char* openName,
                  const char* caption, const char* tip, const std::function<void()>& hook,
                  QPushButton* extra = nullptr) {
    auto page = new QWidget;
    about = Named(new QLabel(QString::fromLatin1(text), page), aboutName);
    about->setWordWrap(true);
    open = Named(new QPushButton(QString::fromLatin1(caption), page), openName);
    open->setToolTip(QString::fromLatin1(tip));
    // The hook is read at the click: the tools plug themselves in after the window is built.
    QObject::connect(open, &QPushButton::clicked, page, [hook = &hook] { CallHook(*hook); });
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    if (extra) {
        extra->setParent(page);
        buttons->addWidget(extra);
    }
    buttons->addWidget(open);
    auto layout = new QVBoxLayout(page);
    layout->addWidget(about);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

}  // namespace

QWidget* TavorinMainForm::BuildConversionPage() {
    KelvantorConversionHelp = Named(new QPushButton(QStringLiteral("Help")), "KelvantorConversionHelp");
    return ToolPage(lblDateConversionAbout, "lblDateConversionAbout",
                    "Convert a date from the Gregorian calendar to the Hijri calendar or back. Enter the day, "
                    "the month and the year, or start from today's date.",
                    cmdDateConversion, "cmdDateConversion", "Date Conversion", "Open the date converter",
                    appHooks().ShowDateConverter, KelvantorConversionHelp);
}

QWidget* TavorinMainForm::BuildMoonPhasesPage() {
    return ToolPage(lblMoonPhasesAbout, "lblMoonPhasesAbout",
                    "See the year's new moons, quarters and full moons with their Hijri months, the moon's rise "
                    "and set for any day and place, and the coming eclipses.",
                    cmdMoonPhases, "cmdMoonPhases", "Moon Phases", "Open the moon window", appHooks().ShowMoonPhases);
}

QWidget* TavorinMainForm::BuildDistancePage() {
    return ToolPage(lblDistanceAbout, "lblDistanceAbout",
                    "Find the distance between two cities, or from a city to Mecca, in kilometers, miles or "
                    "nautical miles.",
                    cmdDistance, "cmdDistance", "Calculate Distance", "Open the distance calculator",
                    appHooks().ShowDistance);
}

}  // namespace dunel
