// The links of the settings window's pages and its help buttons. A link opens its address with the
// desktop's default program, only when the computer reports an internet connection.
#include "app/settings_window.h"

#include <QFont>
#include <QString>

#include "app/click_label.h"
#include "app/desktop_actions.h"
#include "app/maker_addresses.h"
#include "data/connection_status.h"
#include "data/help.h"
#include "platform/message_service.h"

namespace dunel {

namespace {

void OpenLink(const QString& address) {
    if (address.isEmpty()) return;
    if (!IsOnline()) {
        ShowMessage(GetConnectionStatusText());
        return;
    }
    OpenIt(address);
}

}  // namespace

// A link without an address would do nothing when clicked: it shows so. The message paragraph that
// leads to the web site stays readable, only without its link look.
void TavorinMainForm::ShowLinkStates() {
    const bool web = !MakerHomePage().isEmpty();
    const bool mail = !MakerMailLink().isEmpty();
    for (ClickLabel* link : {emailUsLabel, AboutEmailLabel, ContactUsEmail, Image2, Image5, Image6}) link->setEnabled(mail);
    AboutHttpLabel->setEnabled(web);
    AboutByLabel->setEnabled(!DesignerHomePage().isEmpty());
    QFont font = Label3->font();
    font.setUnderline(web);
    Label3->setFont(font);
}

void TavorinMainForm::AboutUpdateButton_Click() { OpenLink(MakerHomePage()); }
void TavorinMainForm::emailUsLabel_Click() { OpenLink(MakerMailLink()); }
void TavorinMainForm::AboutByLabel_Click() { OpenLink(DesignerHomePage()); }

void TavorinMainForm::AboutHttpLabel_Click() { AboutUpdateButton_Click(); }
void TavorinMainForm::Label3_Click() { AboutUpdateButton_Click(); }

void TavorinMainForm::AboutEmailLabel_Click() { emailUsLabel_Click(); }
void TavorinMainForm::ContactUsEmail_Click() { emailUsLabel_Click(); }
void TavorinMainForm::Image2_Click() { emailUsLabel_Click(); }
void TavorinMainForm::Image5_Click() { emailUsLabel_Click(); }
void TavorinMainForm::Image6_Click() { emailUsLabel_Click(); }

void TavorinMainForm::AthanSettingHelp_Click() { ShowHelpContext(kHelpIndexContext); }
void TavorinMainForm::KelvantorConversionHelp_Click() { ShowHelpContext(kDateConversionHelpContext); }

}  // namespace dunel
