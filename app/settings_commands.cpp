/*
 * Handles three settings window commands: showing the window, playing the athan on demand, and the
 * start-up check box, which creates or removes the desktop start-up shortcut and then stores the
 * choice as registry value "ADD TO STARTUP".
 */
#include "app/settings_window.h"

#include <QCheckBox>

#include "data/cregister.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/startup_shortcut.h"
#include "platform/message_service.h"

namespace dunel {

void TavorinMainForm::cmdSettings_Click() { Show(); }

// Index 6 is neither sunrise (1) nor the alarm (7), so sub04F9 takes the prayer pop-up and athan
// path.
void TavorinMainForm::cmdAthan_Click() { sub04F9(6); }

void TavorinMainForm::chkAddToStartup_Click() {
    const CRegister registry;
    const bool on = chkAddToStartup->isChecked();
    if (on) {
        const IoResult made = CreateStartupShortcut(AutostartFolder(), GetFullPath(dataState().AppFolder, kExecutableName));
        if (!made) {
            // The choice is stored only when the desktop can follow it.
            ShowMessage("The program could not be added to the desktop's start-up:\r\n" + made.error,
                        MessageIcon::Exclamation);
            return;
        }
    } else {
        RemoveStartupShortcut();
    }
    // Stored as "1" or "0"; a removal always gets here.
    registry.REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "ADD TO STARTUP", on ? "1" : "0");
}

}  // namespace dunel
