// frmAthan: the athan choice. The notifier always plays Athan/fagr_athan.mp3 (Fajr) and Athan/athan.mp3
// (the other prayers); choosing a recording copies it over one of them. The choice is kept in the
// registry values "Fajr Athan Type" and "Other Athan Type", the user's own files in "Custom Athan File0"
// and "Custom Athan File1". The preview buttons play through the main window's player.
#pragma once

#include <array>
#include <string>

#include "app/form_access.h"
#include "tools/tool_window.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace dunel {

class SkinLabel;

class frmAthan : public ToolWindow {
    Q_OBJECT
public:
    frmAthan();

    void Form_Load();
    void Form_Activate() override;
    void Form_QueryUnload();
    void Form_Unload();

    void KessoFajr_Click();
    void PemberkFajr_Click();
    void optCustomFajr_Click();
    void KessoAthan_Click();
    void PemberkAthan_Click();
    void OrvanelAthan_Click();
    void optCustomAll_Click();
    void cmdBrowse_Click(int index);
    void AthanSettingSet_Click();
    void Picture__Click(int index);
    void cmdClose_Click();

    QGroupBox* Frame1;  // Fajr
    QRadioButton* KessoFajr;
    QRadioButton* PemberkFajr;
    QRadioButton* optCustomFajr;
    QGroupBox* Frame2;  // the other prayers
    QRadioButton* KessoAthan;
    QRadioButton* PemberkAthan;
    QRadioButton* OrvanelAthan;
    QRadioButton* optCustomAll;
    std::array<QPushButton*, 2> cmdBrowse;
    SkinLabel* lblCustomFajr;
    SkinLabel* lblCustomOther;
    std::array<QToolButton*, 7> Picture_{};  // 1..6; 0 is unused
    QPushButton* AthanSettingSet;
    QPushButton* cmdClose;

private:
    void StopPreview();
};

namespace Forms {
inline dunel::frmAthan& frmAthan() { return Get<dunel::frmAthan>(); }
}  // namespace Forms

// Shows the athan choice modally (the main window's menu).
void ShowAthanChoice();

// The Browse dialog's filter.
QString AthanFileFilter();

}  // namespace dunel
