// frmRamadan: the lunar-month help window, opened from the moon window. Its heading says what it
// answers; its text (how the first day of a lunar month follows from the new moon and the crescent's
// first sighting) comes from the language file and is empty without one.
#pragma once


#include "app/form_access.h"
#include "tools/tool_window.h"

class QPlainTextEdit;
class QPushButton;

namespace dunel {

class SkinLabel;

class frmRamadan : public ToolWindow {
    Q_OBJECT
public:
    frmRamadan();

    void Form_Load();
    void Form_Activate() override;
    void cmdClose_Click();

    SkinLabel* SkinLabel1;
    QPlainTextEdit* Text1;
    QPushButton* cmdClose;
};

// Loads the help window and shows it modally, owned by `owner`; returns when it is closed.
void ShowRamadanHelpOver(QWidget* owner);

}  // namespace dunel
