/*
 * Builds the lunar-month help window: a bold heading, a read-only text box and a Close button
 * stacked in a vertical layout. Form_Load translates and skins the window. Form_Activate
 * translates it again and fills the text box from the language file's frmRamadan / Text1 entry,
 * with an empty default. Close unloads the form.
 */
#include "tools/ramadan_help.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/named_control.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

frmRamadan::frmRamadan() {
    setObjectName(QStringLiteral("frmRamadan"));
    setWindowTitle(QStringLiteral("Help"));

    SkinLabel1 = Named(new SkinLabel(QStringLiteral("How to find the starting of any luner Month ( Example : Ramadan , "
                                                    "Zul-heggah )"),
                                     this),
                       "SkinLabel1");
    SkinLabel1->setWordWrap(true);
    QFont heading = SkinLabel1->font();
    heading.setBold(true);
    SkinLabel1->setFont(heading);
    Text1 = Named(new QPlainTextEdit(this), "Text1");
    Text1->setReadOnly(true);
    // Read-only but still selectable, so the help text can be copied.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    cmdClose = Named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    // As the default button, Close takes the Enter key.
    cmdClose->setDefault(true);

    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(SkinLabel1);
    // Stretch factor 1 gives the text box all the extra height when the window grows.
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    // The click goes through cmdClose_Click, which unloads the shared form.
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    resize(520, 360);
}

void frmRamadan::Form_Load() {
    TranslateFromLanguageFile(this);
    SkinWindow(this);
}

void frmRamadan::Form_Activate() {
    TranslateFromLanguageFile(this);
    Text1->setPlainText(GetLangString(QStringLiteral("frmRamadan"), QStringLiteral("Text1"), QString()));
}

void frmRamadan::cmdClose_Click() { Forms::Unload<frmRamadan>(); }

void ShowRamadanHelpOver(QWidget* owner) {
    ExecOwnedBy(&Forms::Get<frmRamadan>(), owner);
}

}  // namespace dunel
