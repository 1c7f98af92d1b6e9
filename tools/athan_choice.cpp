/*
 * The window for choosing an athan. Two groups of radio options, one for Fajr and one for the
 * other prayers, each pick a shipped recording or the user's own file. Form_Load checks the stored
 * choice, and Form_Activate reloads the custom file paths into dataState and the labels. Browse
 * accepts a file only after decoding a little of it. Save copies each group's chosen recording
 * over the fixed file that is played and stores the group's type only after that copy succeeds.
 * The preview buttons and every option click act on the player through appHooks.
 */
#include "tools/athan_choice.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/app_hooks.h"
#include "app/named_control.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/language_pack.h"
#include "data/window_helpers.h"
#include "platform/atomic_file.h"
#include "platform/audio/audio_file.h"
#include "platform/file_dialog.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"
#include "platform/skin_service.h"

namespace dunel {

namespace {

// Index of each group into cmdBrowse, kCustomFileSetting and DataState::CustomAthanFile.
constexpr int kFajrGroup = 0;
constexpr int kOtherGroup = 1;
// Registry value names of the custom files, indexed by group.
const char* const kCustomFileSetting[2] = {"Custom Athan File0", "Custom Athan File1"};

// Names such as Athan\\athan1.mp3 are relative to AppFolder, and GetFullPath turns them into full
// paths.
QString ProgramFile(const char* name) {
    return QString::fromStdString(GetFullPath(dataState().AppFolder, name));
}

bool ProgramFileExists(const char* name) { return FileExists(GetFullPath(dataState().AppFolder, name)); }

std::string Setting(const char* name, const char* fallback) {
    // Reads from, and the next helper writes to, the program's settings section under
    // HKEY_LOCAL_MACHINE through CRegister; fallback goes in as the default for a missing value.
    return CRegister().REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, fallback);
}

void SaveSetting(const char* name, const std::string& value) {
    CRegister().REGSaveSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, value);
}

QString AthanText(const char* key, const char* fallback) {
    // Looks the key up in the language file's frmAthan section; the English text passed in is the
    // fallback.
    return GetLangString(QStringLiteral("frmAthan"), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// Why the file cannot serve as an athan, or "" when our audio layer plays it.
QString WhyNotPlayable(const QString& path) {
    AudioFile file;
    file.Open(path);
    // A nonzero status means Open failed, and its error text becomes the reason shown to the user.
    if (file.Status() != 0) return file.ErrorText();
    // Opening alone is not enough: the file must be ready and must yield data for 64 frames, so a
    // header with no sound still fails. With 4 bytes per frame, 256 bytes are asked for.
    if (!file.Ready() || file.ReadChunk(qint64(file.BytesPerFrame()) * 64).isEmpty())
        return QStringLiteral("The file holds no sound.");
    return {};
}

// Put in place whole, so that a failed copy never leaves half a recording where the athan is played
// from. The reason when it failed, else "".
QString CopyRecording(const QString& source, const QString& destination) {
    std::string error;
    // Empty on success, so callers only test isEmpty.
    if (CopyFileAtomically(source.toStdString(), destination.toStdString(), error)) return {};
    return QString::fromStdString(error);
}

QRadioButton* NewOption(QWidget* parent, const char* name, const char* caption) {
    return Named(new QRadioButton(QString::fromLatin1(caption), parent), name);
}

}  // namespace

QString AthanFileFilter() {
    // Each entry is a caption followed by its patterns, each part ending in "|"; the patterns
    // within one entry are separated by ";".
    return QStringLiteral(
        "All upported formats (*.*)|*.wav;*.mp3;*.mp2;*.mp1;*.mpeg;*.vox;*.raw;*.pcm;*.gsm;*adpcm;*.g726;*.g721;"
        "*.g723;*.ogg;*.mpc;*.mp+;*.dss|"
        "Wav files (*.wav)|*.wav|"
        "MPEG files (*.mp3;*.mp2;*.mp1;*.mpeg)|*.mp3;*.mp2;*.mp1;*.mpeg|"
        "Dialogic ADPCM files (*.vox)|*.vox|"
        "Raw files (*.raw;*.pcm;*.gsm;*adpcm)|*.raw;*.pcm;*.gsm;*adpcm|"
        "CCUIT G726 files (*.g726)|*.g726|"
        "CCUIT G721 files (*.g721)|*.g721|"
        "CCUIT G723 files (*.g723)|*.g723|"
        "Ogg Vorbis files (*.ogg)|*.ogg|"
        "MPPlus files (*.mpc;*.mp+)|*.mpc;*.mp+|"
        "DSS files (*.dss)|*.dss|");
}

frmAthan::frmAthan() {
    setObjectName(QStringLiteral("frmAthan"));
    setWindowTitle(QStringLiteral("Athan Settings"));

    Frame1 = Named(new QGroupBox(QStringLiteral("Fajr Prayer Athan:"), this), "Frame1");
    KessoFajr = NewOption(Frame1, "KessoFajr", "Kesso, Harram-Mekkah");
    PemberkFajr = NewOption(Frame1, "PemberkFajr", "Pemberk, Harram-Madinah");
    optCustomFajr = NewOption(Frame1, "optCustomFajr", "Custom File");
    Frame2 = Named(new QGroupBox(QStringLiteral("Zuhr, Asr, Maghrib and Isha Prayer Athan:"), this), "Frame2");
    KessoAthan = NewOption(Frame2, "KessoAthan", "Kesso, Harram-Mekkah");
    PemberkAthan = NewOption(Frame2, "PemberkAthan", "Pemberk, Harram-Madinah");
    OrvanelAthan = NewOption(Frame2, "OrvanelAthan", "Orvanel, Harram-Mekkah");
    optCustomAll = NewOption(Frame2, "optCustomAll", "Custom File");

    QGroupBox* frames[2] = {Frame1, Frame2};
    for (int i = 0; i < 2; ++i) {
        cmdBrowse[i] = Named(new QPushButton(QStringLiteral("Browse"), frames[i]), "cmdBrowse", i);
        // Browse starts disabled. Form_Load and the option handlers enable it only while the
        // Custom File option of its group is checked.
        cmdBrowse[i]->setEnabled(false);
        connect(cmdBrowse[i], &QPushButton::clicked, this, [this, i] { cmdBrowse_Click(i); });
    }
    lblCustomFajr = Named(new SkinLabel(Frame1), "lblCustomFajr");
    lblCustomOther = Named(new SkinLabel(Frame2), "lblCustomOther");
    for (SkinLabel* label : {lblCustomFajr, lblCustomOther}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The labels show the chosen path; they are selectable so that it can be copied.
        label->setMinimumWidth(300);
        label->setFrameShape(QFrame::StyledPanel);
    }

    const QStyle::StandardPixmap icons[3] = {QStyle::SP_MediaPlay, QStyle::SP_MediaPause, QStyle::SP_MediaStop};
    const char* tips[3] = {"Listen to athan", "Pause athan", "Stop athan"};
    // Buttons 1 to 3 go in the frame of the other prayers and 4 to 6 in the Fajr frame. (index -
    // 1) % 3 picks play, pause or stop, so 5 gives 1, the pause icon and tip.
    for (int index = 1; index <= 6; ++index) {
        QWidget* frame = index <= 3 ? Frame2 : Frame1;
        auto button = Named(new QToolButton(frame), "Picture_", index);
        button->setIcon(style()->standardIcon(icons[(index - 1) % 3]));
        button->setToolTip(QString::fromLatin1(tips[(index - 1) % 3]));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] { Picture__Click(index); });
        // Index 0 of Picture_ stays null.
        Picture_[index] = button;
    }

    AthanSettingSet = Named(new QPushButton(QStringLiteral("&Save"), this), "AthanSettingSet");
    AthanSettingSet->setDefault(true);
    cmdClose = Named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    // One frame: the options, the user's file with its Browse button, the preview buttons.
    auto lay_out = [](QGroupBox* frame, std::initializer_list<QRadioButton*> options, QPushButton* browse,
                      SkinLabel* label, QToolButton* const* preview) {
        // Each option takes a whole row across both columns, then the label sits beside Browse,
        // then the preview row follows; for Fajr that is options on rows 0 to 2, label and Browse
        // on row 3 and previews on row 4. Column 0 stretches so that the label takes the width.
        auto grid = new QGridLayout(frame);
        int row = 0;
        for (QRadioButton* option : options) grid->addWidget(option, row++, 0, 1, 2);
        grid->addWidget(label, row, 0);
        grid->addWidget(browse, row++, 1);
        auto previews = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) previews->addWidget(preview[i]);
        previews->addStretch();
        grid->addLayout(previews, row, 0, 1, 2);
        grid->setColumnStretch(0, 1);
    };
    // &Picture_[4] hands the lambda buttons 4, 5 and 6, and &Picture_[1] below gives Frame2
    // buttons 1, 2 and 3.
    lay_out(Frame1, {KessoFajr, PemberkFajr, optCustomFajr}, cmdBrowse[kFajrGroup], lblCustomFajr, &Picture_[4]);
    lay_out(Frame2, {KessoAthan, PemberkAthan, OrvanelAthan, optCustomAll}, cmdBrowse[kOtherGroup], lblCustomOther,
            &Picture_[1]);

    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AthanSettingSet);
    buttons->addWidget(cmdClose);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);

    connect(KessoFajr, &QRadioButton::clicked, this, [this] { KessoFajr_Click(); });
    connect(PemberkFajr, &QRadioButton::clicked, this, [this] { PemberkFajr_Click(); });
    connect(optCustomFajr, &QRadioButton::clicked, this, [this] { optCustomFajr_Click(); });
    connect(KessoAthan, &QRadioButton::clicked, this, [this] { KessoAthan_Click(); });
    connect(PemberkAthan, &QRadioButton::clicked, this, [this] { PemberkAthan_Click(); });
    connect(OrvanelAthan, &QRadioButton::clicked, this, [this] { OrvanelAthan_Click(); });
    connect(optCustomAll, &QRadioButton::clicked, this, [this] { optCustomAll_Click(); });
    connect(AthanSettingSet, &QPushButton::clicked, this, [this] { AthanSettingSet_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmAthan::Form_Load() {
    // We ship only the first reciter: an option whose recordings are missing cannot be chosen.
    KessoAthan->setEnabled(ProgramFileExists("Athan\\athan1.mp3"));
    PemberkAthan->setEnabled(ProgramFileExists("Athan\\athan2.mp3"));
    OrvanelAthan->setEnabled(ProgramFileExists("Athan\\athan3.mp3"));
    // KessoFajr is not checked for a file here and always stays enabled.
    PemberkFajr->setEnabled(ProgramFileExists("Athan\\fagr_athan2.mp3"));
    SkinWindow(this);

    // Checked from the stored choice without the options' handlers: opening the window must not stop
    // an athan that is playing.
    const std::string fajrType = Setting("Fajr Athan Type", "1");
    // A missing value reads as "1", while an unknown stored value checks no option in the group.
    if (fajrType == "1") KessoFajr->setChecked(true);
    else if (fajrType == "2") PemberkFajr->setChecked(true);
    else if (fajrType == "3") optCustomFajr->setChecked(true);
    // Browse is set here because setChecked does not emit clicked, so the option handlers that
    // would set it do not run.
    cmdBrowse[kFajrGroup]->setEnabled(optCustomFajr->isChecked());
    const std::string otherType = Setting("Other Athan Type", "1");
    if (otherType == "1") KessoAthan->setChecked(true);
    else if (otherType == "2") PemberkAthan->setChecked(true);
    else if (otherType == "3") OrvanelAthan->setChecked(true);
    else if (otherType == "4") optCustomAll->setChecked(true);
    cmdBrowse[kOtherGroup]->setEnabled(optCustomAll->isChecked());
    // Sized after the options and the skin are in place, then centred.
    adjustSize();
    CenterForm(this);
}

void frmAthan::Form_Activate() {
    DataState& data = dataState();
    TranslateFromLanguageFile(this);
    SkinLabel* labels[2] = {lblCustomFajr, lblCustomOther};
    for (int i = 0; i < 2; ++i) {
        // Read again from the settings on each activation, so DataState and the labels follow the
        // stored paths; a missing value gives an empty path.
        data.CustomAthanFile[i] = Setting(kCustomFileSetting[i], "");
        labels[i]->SetText(QString::fromStdString(data.CustomAthanFile[i]));
    }
}

// Closing the window stops any preview, and Form_Unload does the same.
void frmAthan::Form_QueryUnload() { StopPreview(); }

void frmAthan::Form_Unload() { Form_QueryUnload(); }

// Each option change calls this, so switching the choice ends the preview of the old recording.
void frmAthan::StopPreview() { CallHook(appHooks().StopSound); }

void frmAthan::KessoFajr_Click() {
    StopPreview();
    cmdBrowse[kFajrGroup]->setEnabled(false);
}

// Both shipped Fajr options act alike: they stop the preview and disable Browse.
void frmAthan::PemberkFajr_Click() { KessoFajr_Click(); }

void frmAthan::optCustomFajr_Click() {
    StopPreview();
    cmdBrowse[kFajrGroup]->setEnabled(true);
}

void frmAthan::KessoAthan_Click() {
    StopPreview();
    cmdBrowse[kOtherGroup]->setEnabled(false);
}

// All three shipped options of the other prayers share KessoAthan_Click.
void frmAthan::PemberkAthan_Click() { KessoAthan_Click(); }
void frmAthan::OrvanelAthan_Click() { KessoAthan_Click(); }

void frmAthan::optCustomAll_Click() {
    StopPreview();
    cmdBrowse[kOtherGroup]->setEnabled(true);
}

void frmAthan::cmdBrowse_Click(int index) {
    // Only indices 0 and 1 have a Browse button; any other value is ignored.
    if (index != kFajrGroup && index != kOtherGroup) return;
    FileDialogRequest request;
    request.title = QStringLiteral("Open Audio Or Video File");
    request.filter = AthanFileFilter();
    const QString chosen = FileDialogs().GetOpenFileName(request);
    // An empty name leaves the stored path and the label as they were.
    if (chosen.isEmpty()) return;
    // A file we cannot decode would let the prayer pass in silence.
    const QString why = WhyNotPlayable(chosen);
    if (!why.isEmpty()) {
        ShowMessage((AthanText("msgCannotPlay", "This file cannot be played as an athan:") + u'\n' +
                     QDir::toNativeSeparators(chosen) + u'\n' + why)
                        .toStdString(),
                    MessageIcon::Exclamation);
        return;
    }
    const std::string path = chosen.toStdString();
    // The path goes into DataState and the registry at once, before Save; Save then reads it back
    // from DataState.
    dataState().CustomAthanFile[index] = path;
    SaveSetting(kCustomFileSetting[index], path);
    (index == kFajrGroup ? lblCustomFajr : lblCustomOther)->SetText(chosen);
}

void frmAthan::AthanSettingSet_Click() {
    const DataState& data = dataState();
    // Holds one line for each failed copy, so the failures of both groups appear in a single
    // message.
    QStringList failures;
    // The stored type changes only when its recording was really copied.
    auto choose = [&failures](const QString& source, const QString& destination, const char* setting, const char* type) {
        const QString error = CopyRecording(source, destination);
        if (error.isEmpty()) SaveSetting(setting, type);
        else failures << QDir::toNativeSeparators(source) + QStringLiteral(": ") + error;
    };
    auto reportFailures = [&failures] {
        if (failures.isEmpty()) return;
        ShowMessage((AthanText("msgCopyFailed", "The recording could not be copied:") + u'\n' + failures.join(u'\n'))
                        .toStdString(),
                    MessageIcon::Exclamation);
    };
    auto noCustomFile = [] {
        ShowMessage(GetLangString(QStringLiteral("msg"), QStringLiteral("23"), QStringLiteral("No custom file selected"))
                        .toStdString(),
                    MessageIcon::Exclamation);
    };

    const char* const fajrType = "Fajr Athan Type";
    // The shipped and custom Fajr choices are all copied onto this one file.
    const QString fajrDestination = ProgramFile("Athan\\fagr_athan.mp3");
    if (KessoFajr->isChecked()) {
        choose(ProgramFile("Athan\\fagr_athan1.mp3"), fajrDestination, fajrType, "1");
    } else if (PemberkFajr->isChecked()) {
        choose(ProgramFile("Athan\\fagr_athan2.mp3"), fajrDestination, fajrType, "2");
    } else if (optCustomFajr->isChecked()) {
        // The test uses the label, which Form_Activate and Browse keep equal to the stored path.
        // Returning here skips the other group entirely, so that group is not saved and the window
        // stays open.
        if (lblCustomFajr->Text().isEmpty()) {
            noCustomFile();
            return;
        }
        choose(QString::fromStdString(data.CustomAthanFile[kFajrGroup]), fajrDestination, fajrType, "3");
    }

    const char* const otherType = "Other Athan Type";
    const QString otherDestination = ProgramFile("Athan\\athan.mp3");
    if (KessoAthan->isChecked()) {
        choose(ProgramFile("Athan\\athan1.mp3"), otherDestination, otherType, "1");
    } else if (PemberkAthan->isChecked()) {
        choose(ProgramFile("Athan\\athan2.mp3"), otherDestination, otherType, "2");
    } else if (OrvanelAthan->isChecked()) {
        choose(ProgramFile("Athan\\athan3.mp3"), otherDestination, otherType, "3");
    } else if (optCustomAll->isChecked()) {
        if (lblCustomOther->Text().isEmpty()) {
            // A Fajr copy failure is reported before the missing-file message, because returning
            // here skips the report at the end; a Fajr copy that succeeded stays saved.
            reportFailures();
            noCustomFile();
            return;
        }
        choose(QString::fromStdString(data.CustomAthanFile[kOtherGroup]), otherDestination, otherType, "4");
    }

    // After a failed copy the window stays open, so the user can choose again.
    reportFailures();
    // The window closes only when every copy made in this call succeeded.
    if (failures.isEmpty()) Forms::Unload<frmAthan>();
}

void frmAthan::Picture__Click(int index) {
    const DataState& data = dataState();
    QString path;
    // 1 and 4 play the checked recording of the other prayers and of Fajr. 2 and 5 pause, and 3
    // and 6 stop, the same player whichever frame they sit in.
    switch (index) {
        case 1:
            if (KessoAthan->isChecked()) path = ProgramFile("Athan\\athan1.mp3");
            else if (PemberkAthan->isChecked()) path = ProgramFile("Athan\\athan2.mp3");
            else if (OrvanelAthan->isChecked()) path = ProgramFile("Athan\\athan3.mp3");
            else path = QString::fromStdString(data.CustomAthanFile[kOtherGroup]);
            break;
        case 4:
            if (KessoFajr->isChecked()) path = ProgramFile("Athan\\fagr_athan1.mp3");
            else if (PemberkFajr->isChecked()) path = ProgramFile("Athan\\fagr_athan2.mp3");
            else path = QString::fromStdString(data.CustomAthanFile[kFajrGroup]);
            break;
        case 2:
        case 5: CallHook(appHooks().PauseSound); return;
        case 3:
        case 6: CallHook(appHooks().StopSound); return;
        default: return;
    }
    // An empty path, such as a custom file never chosen, plays nothing.
    if (!path.isEmpty()) CallHook(appHooks().PlayOrResume, path.toStdString());
}

void frmAthan::cmdClose_Click() { Forms::Unload<frmAthan>(); }

// exec returns only once the window is closed.
void ShowAthanChoice() { Forms::frmAthan().exec(); }

}  // namespace dunel
