/*
 * Builds the window's four menus and its tray pop-up, and holds the handlers their items call.
 * AddMenuItem names and wires each item, and items with no handler are hidden by MakeUnavailable.
 * Most handlers pass the choice to a hook of appHooks() or to another form, while Exit saves the
 * language and ends the program. The tray pop-up refreshes its check mark and link states each
 * time it opens, so BuildMenus must run before that menu is shown.
 */
#include "app/main_window.h"

#include <QAction>
#include <QMenu>

#include "app/app_hooks.h"
#include "app/desktop_actions.h"
#include "app/movie_face.h"
#include "app/program_instance.h"
#include "app/settings_window.h"
#include "app/tray_icon.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/help.h"
#include "platform/forms.h"

namespace dunel {

// The object name comes from Latin-1 text and the caption from UTF-8. A null handler leaves the
// item unconnected, and with this as context the connection ends with the window.
QAction* frmMain::AddMenuItem(QMenu* menu, const char* name, const char* caption, void (frmMain::*handler)()) {
    auto action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (handler) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

namespace {

// Each menu is a child of the window, which deletes it; it is attached nowhere here, so the caller
// adds it to a parent menu or pops it up itself.
QMenu* NewMenu(QWidget* owner, const char* name, const char* caption) {
    auto menu = new QMenu(QString::fromUtf8(caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// An item that can never be chosen is left out of sight.
void MakeUnavailable(QAction* item) {
    item->setEnabled(false);
    item->setVisible(false);
}

}  // namespace

void frmMain::BuildMenus() {
    mnuAthan = NewMenu(this, "mnuAthan", "Athan");
    mnuThanNow = AddMenuItem(mnuAthan, "mnuThanNow", "Athan Now", &frmMain::mnuThanNow_Click);
    mnuExport = AddMenuItem(mnuAthan, "mnuExport", "Export Prayer Calender", &frmMain::mnuExport_Click);
    mnuAthan->addSeparator();
    mnuExit = AddMenuItem(mnuAthan, "mnuExit", "Exit", &frmMain::mnuExit_Click);

    mnuSettings = NewMenu(this, "mnuSettings", "Settings");
    mnumSettings = AddMenuItem(mnuSettings, "mnumSettings", "Settings", &frmMain::mnumSettings_Click);
    // Change City has no handler, so it is kept disabled and hidden rather than offered as an item
    // that does nothing.
    mnuChangeCity = AddMenuItem(mnuSettings, "mnuChangeCity", "Change City", nullptr);
    MakeUnavailable(mnuChangeCity);
    mnuAthanSettings = AddMenuItem(mnuSettings, "mnuAthanSettings", "Athan Settings", &frmMain::mnuAthanSettings_Click);
    mnuPrayerTimes = AddMenuItem(mnuSettings, "mnuPrayerTimes", "Prayer Times", &frmMain::mnuPrayerTimes_Click);
    mnuChangeLanguage = NewMenu(this, "mnuChangeLanguage", "Language");
    mnuSettings->addMenu(mnuChangeLanguage);
    // The language submenu starts with one checkable placeholder, "-", at control index 0; its
    // position in mnuL equals the index passed to mnuL_Click.
    QAction* first = mnuChangeLanguage->addAction(QStringLiteral("-"));
    first->setObjectName(QStringLiteral("mnuL"));
    SetControlIndex(first, 0);
    first->setCheckable(true);
    connect(first, &QAction::triggered, this, [this] { mnuL_Click(0); });
    mnuL.append(first);
    mnuWizard = AddMenuItem(mnuSettings, "mnuWizard", "Configuration Wizard", &frmMain::mnuWizard_Click);

    mnuTools = NewMenu(this, "mnuTools", "Tools");
    mnuDateConversion = AddMenuItem(mnuTools, "mnuDateConversion", "Date Conversion", &frmMain::mnuDateConversion_Click);
    mnuQibla = AddMenuItem(mnuTools, "mnuQibla", "Qibla", &frmMain::mnuQibla_Click);
    mnuDistance = AddMenuItem(mnuTools, "mnuDistance", "Distance between 2 cities", &frmMain::mnuDistance_Click);
    mnuMoonPhases = AddMenuItem(mnuTools, "mnuMoonPhases", "Moon Phases", &frmMain::mnuMoonPhases_Click);

    mnuHelp = NewMenu(this, "mnuHelp", "Help");
    mnuAbout = AddMenuItem(mnuHelp, "mnuAbout", "About Us", &frmMain::mnuAbout_Click);
    mnuHelpIndex = AddMenuItem(mnuHelp, "mnuHelpIndex", "Help Index", &frmMain::mnuHelpIndex_Click);
    mnuUpdate = AddMenuItem(mnuHelp, "mnuUpdate", "Update", &frmMain::mnuUpdate_Click);

    // The tray menu: a menu of this window that only the notification-area icon opens.
    mnuPopup = NewMenu(this, "mnuPopup", "Popup");
    // Athan, Moon Phases and Qibla have no handler here and are hidden; Export and Help reuse the
    // main menu's handlers, so both menus do the same thing.
    mnuPopAthan = AddMenuItem(mnuPopup, "mnuPopAthan", "&Athan", nullptr);
    MakeUnavailable(mnuPopAthan);
    mnuPopMoonPhases = AddMenuItem(mnuPopup, "mnuPopMoonPhases", "&Moon Phases", nullptr);
    MakeUnavailable(mnuPopMoonPhases);
    mnuPopShow = AddMenuItem(mnuPopup, "mnuPopShow", "&Prayer Time", &frmMain::mnuPopShow_Click);
    // Checkable so that the aboutToShow handler below can mirror whether the window is visible.
    mnuPopShow->setCheckable(true);
    mnuPopQibla = AddMenuItem(mnuPopup, "mnuPopQibla", "&Qibla", nullptr);
    MakeUnavailable(mnuPopQibla);
    mnuPopExport = AddMenuItem(mnuPopup, "mnuPopExport", "E&xport", &frmMain::mnuExport_Click);
    mnuPopHelp = AddMenuItem(mnuPopup, "mnuPopHelp", "&Help", &frmMain::mnuHelpIndex_Click);
    mnuPopVisitWebSite = AddMenuItem(mnuPopup, "mnuPopVisitWebSite", "&Visit Our Site", &frmMain::mnuPopVisitWebSite_Click);
    mnuPopEmailUS = AddMenuItem(mnuPopup, "mnuPopEmailUS", "&Email Us", &frmMain::mnuPopEmailUS_Click);
    mnuPopup->addSeparator();
    mnuPopExit = AddMenuItem(mnuPopup, "mnuPopExit", "&Exit", &frmMain::mnuExit_Click);
    // The check mark of "Prayer Time" says whether the window is in sight, however it got there; the
    // links follow the addresses set meanwhile.
    ShowTrayLinkStates();
    connect(mnuPopup, &QMenu::aboutToShow, this, [this] {
        mnuPopShow->setChecked(isVisible());
        ShowTrayLinkStates();
    });
}

// A null menu is ignored, and the point in window coordinates is mapped to the screen. Example:
// right to left, a menu 40 pixels wider than kMenuButtonWidth moves 40 pixels left, so the two
// right edges meet.
void frmMain::PopupMenuAt(QMenu* menu, int x, int y) {
    if (!menu) return;
    QPoint at(x, y);
    // Right to left, the menu lines up with its button's right edge, as it lines up with the left one
    // left to right.
    if (isRightToLeft()) at.rx() += kMenuButtonWidth - menu->sizeHint().width();
    menu->popup(mapToGlobal(at));
}

void frmMain::mnuThanNow_Click() { appHooks().Notifier(-1); }

void frmMain::mnuExport_Click() { CallHook(appHooks().ExportTimetable); }

void frmMain::mnuExit_Click() {
    // At once: chosen while the program waits (the alarm, an athan's first seconds), the program ends
    // only when the wait is over.
    StopPlay();
    // Writes back the name Form_Load took from the settings window's check, so a name that check
    // refused is never saved; the tray icon is then removed before EndProgram.
    CRegister().REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Language", dataState().LanguageName);
    RemoveTrayIcon();
    EndProgram();
}

// Settings opens the settings window owned by this one, without going through a hook.
void frmMain::mnumSettings_Click() { Forms::TavorinMainForm().ShowOwnedBy(this); }

void frmMain::mnuAthanSettings_Click() { CallHook(appHooks().ShowAthanChoice); }

void frmMain::mnuPrayerTimes_Click() { CallHook(appHooks().ShowDayView); }

void frmMain::mnuChangeLanguage_Click() {}  // the languages are the items of mnuL

void frmMain::mnuWizard_Click() { CallHook(appHooks().ShowWizard, this); }

void frmMain::mnuDateConversion_Click() { CallHook(appHooks().ShowDateConverter); }

void frmMain::mnuQibla_Click() { CallHook(appHooks().ShowQiblaCompass); }

void frmMain::mnuDistance_Click() { CallHook(appHooks().ShowDistance); }

void frmMain::mnuMoonPhases_Click() { CallHook(appHooks().ShowMoonPhases); }

void frmMain::mnuAbout_Click() { CallHook(appHooks().ShowAbout); }

// Help goes straight to the help index context; the tray's Help item leads here too.
void frmMain::mnuHelpIndex_Click() { ShowHelpContext(kHelpIndexContext); }

void frmMain::mnuUpdate_Click() { CallHook(appHooks().CheckForUpdate); }

}  // namespace dunel
