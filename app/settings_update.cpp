// The settings window's update check: its steps on lblInternetConnect and ProgressBar1, the notice
// downloaded into Dat/update.txt behind the message box with its Cancel, and the answer told in a message.
#include "app/settings_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

#include "app/app_state.h"
#include "app/maker_addresses.h"
#include "app/message_box.h"
#include "app/program_instance.h"
#include "app/update_check.h"
#include "data/connection_status.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/language_pack.h"
#include "engine/engine_state.h"
#include "platform/atomic_file.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// Downloads the notice behind the message box: the rest of the program goes on meanwhile, and the box's
// Cancel or close ends the wait. Nothing when the download failed or was cancelled (`cancelled` says).
std::optional<QByteArray> DownloadBehindTheBox(const QString& server, bool& cancelled) {
    QPointer<fMessage> box(&Forms::fMessage());
    appState().CancelRequested = 0;
    box->lblmessage1->SetText(GetLangString(QStringLiteral("Update"), QStringLiteral("Checking"),
                                            QStringLiteral("Looking for a newer version...")));
    box->lblmessage2->SetText(server);
    box->CmdCancel->setVisible(true);
    box->Shape1->setVisible(false);  // a wait for a server has no progress to draw
    box->Show();
    auto stopped = [&box] { return BoxCancelled(box) || ProgramEnded(); };
    QApplication::setOverrideCursor(Qt::BusyCursor);
    std::optional<QByteArray> notice = DownloadUpdateNotice(server, UpdateDeadlineMs(), stopped);
    QApplication::restoreOverrideCursor();
    cancelled = stopped();
    if (!box.isNull() && Forms::Loaded<fMessage>() == box.data()) Forms::Unload<fMessage>();
    return notice;
}

}  // namespace

void TavorinMainForm::Update() { VisitWebSiteLabel_Click(); }

void TavorinMainForm::VisitWebSiteLabel_Click() {
    // A timer's handler may run while the answer is awaited: one check at a time.
    static bool checking = false;
    if (checking) return;
    checking = true;
    struct Done {
        ~Done() { checking = false; }
    } done;
    const QString server = UpdateServerAddress();
    if (server.isEmpty()) {
        ShowMessage(GetLangString(QStringLiteral("Update"), QStringLiteral("NoAddress"),
                                  QStringLiteral("No update address is set, so Dunel cannot look for a newer "
                                                 "version."))
                        .toStdString(),
                    MessageIcon::Information);
        return;
    }
    const QString version = ProgramVersionText();
    lblInternetConnect->setVisible(true);
    ProgressBar1->setVisible(true);
    ProgressBar1->setValue(1);
    struct Step {
        const char* caption;
        bool (*query)();
    };
    static constexpr Step steps[] = {
        {"Checking for Lan Connection...", IsLanConnection},
        {"Checking for Modem Connection...", IsModemConnection},
        {"Checking for Connection Via Proxy...", IsProxyConnection},
        {"Checking for Any Internet Connection...", IsOnline},
        {"Checking if RAS is installed...", IsRasInstalled},
    };
    bool online = false;
    for (const Step& step : steps) {
        lblInternetConnect->setText(QString::fromLatin1(step.caption));
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        const bool answer = step.query();
        if (step.query == IsOnline) online = answer;
    }
    lblInternetConnect->setText(QStringLiteral("Checking connection type"));
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    const std::string status = GetConnectionStatusText();
    lblInternetConnect->setText(QString::fromStdString(status));
    ProgressBar1->setValue(10);

    if (!online) {
        ShowMessage(status);
        lblInternetConnect->setVisible(false);
    } else {
        AppState& app = appState();
        if (app.UpdateFilePath.empty()) app.UpdateFilePath = GetFullPath(dataState().AppFolder, "Dat\\update.txt");
        if (FileExists(app.UpdateFilePath)) RemoveFile(app.UpdateFilePath);

        bool cancelled = false;
        const std::optional<QByteArray> notice = DownloadBehindTheBox(server, cancelled);
        if (cancelled) {
            lblInternetConnect->setVisible(false);
            ProgressBar1->setVisible(false);
            return;
        }
        // The notice is kept in Dat as a record; the answer comes from what was downloaded, so that a
        // folder that cannot be written is not mistaken for a missing connection.
        if (notice) {
            std::string error;
            WriteFileAtomically(app.UpdateFilePath, std::vector<unsigned char>(notice->begin(), notice->end()), error);
        }
        const QString answer = notice ? LastNoticeLine(*notice) : QString();

        const QString msg = QStringLiteral("msg");
        if (answer.isEmpty()) {
            ShowMessage(GetLangString(msg, QStringLiteral("21"),
                                      QStringLiteral("Please check your internet connection and try again."))
                            .toStdString());
        } else if (answer == version) {
            ShowMessage(GetLangString(msg, QStringLiteral("22"), QStringLiteral("No software update available at this time."))
                            .toStdString());
        } else {
            const QString available = GetLangString(msg, QStringLiteral("19"), QStringLiteral("Update Available."));
            const QString download =
                GetLangString(msg, QStringLiteral("20"),
                              QStringLiteral("Please download the latest version of Tavorin Prayer Time Software from ") +
                                  MakerHomePage());
            ShowMessage((available + QString::fromLatin1(LineBreak) + download).toStdString());
        }
        lblInternetConnect->setVisible(false);
    }
    ProgressBar1->setVisible(false);
}

}  // namespace dunel
