// The links of the settings window's pages and its help buttons. A link opens its address with the
// desktop's default program, only when the computer reports an internet connection (OpenLink).
#include "app/settings_window.h"

#include <QFont>
#include <QString>

#include "app/click_label.h"
#include "app/maker_addresses.h"
#include "data/help.h"

namespace dunel {

// A link without an address would do nothing when clicked: it shows so. The message paragraph that
// leads to the web site stays readable, only without its link look.
void TavorinMainForm::ShowLinkStates() {
    const LinkStates live = CurrentLinkStates();
    for (ClickLabel* link : {emailUsLabel, AboutEmailLabel, ContactUsEmail, Image2, Image5, Image6})
        link->setEnabled(live.mail);
    AboutHttpLabel->setEnabled(live.homePage);
    AboutByLabel->setEnabled(live.designerPage);
    QFont font = Label3->font();
    font.setUnderline(live.homePage);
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
