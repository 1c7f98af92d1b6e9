// The settings window's update check: its steps on lblInternetConnect and ProgressBar1, the notice
// downloaded into Dat/update.txt behind the message box with its Cancel while the program goes on, and the
// answer told in a message.
#include "app/settings_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/maker_addresses.h"
#include "app/message_box.h"
#include "app/update_check.h"
#include "data/connection_status.h"
#include "data/data_state.h"
#include "data/file_helpers.h"
#include "data/language_pack.h"
#include "engine/engine_state.h"
#include "platform/atomic_file.h"
#include "platform/http_transfer.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// One check at a time: from the click to the end of its message.
bool checking = false;

// The box with its Cancel stands while the server is asked; the rest of the program goes on meanwhile.
QPointer<fMessage> ShowWaitBox(const QString& server) {
    QPointer<fMessage> box(&Forms::fMessage());
    appState().CancelRequested = 0;
    box->lblmessage1->SetText(GetLangString(QStringLiteral("Update"), QStringLiteral("Checking"),
                                            QStringLiteral("Looking for a newer version...")));
    box->lblmessage2->SetText(server);
    box->CmdCancel->setVisible(true);
    box->Shape1->setVisible(false);  // a wait for a server has no progress to draw
    box->Show();
    return box;
}

void TellTheAnswer(const std::optional<QByteArray>& notice) {
    AppState& app = appState();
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
    } else if (answer == ProgramVersionText()) {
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
}

}  // namespace

void TavorinMainForm::Update() { VisitWebSiteLabel_Click(); }

void TavorinMainForm::VisitWebSiteLabel_Click() {
    if (checking) return;
    const QString server = UpdateServerAddress();
    if (server.isEmpty()) {
        ShowMessage(GetLangString(QStringLiteral("Update"), QStringLiteral("NoAddress"),
                                  QStringLiteral("No update address is set, so Dunel cannot look for a newer "
                                                 "version."))
                        .toStdString(),
                    MessageIcon::Information);
        return;
    }
    checking = true;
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
        ProgressBar1->setVisible(false);
        checking = false;
        return;
    }
    AppState& app = appState();
    if (app.UpdateFilePath.empty()) app.UpdateFilePath = GetFullPath(dataState().AppFolder, "Dat\\update.txt");
    if (FileExists(app.UpdateFilePath)) RemoveFile(app.UpdateFilePath);

    // The transfer belongs to this window: closing the program drops it at once, whatever it waits for.
    auto* transfer = new HttpTransfer(this);
    const QPointer<fMessage> box = ShowWaitBox(server);
    // The box's Cancel, its close or another use of the box ends the wait at once.
    connect(box->CmdCancel, &QPushButton::clicked, transfer, &HttpTransfer::Cancel);
    connect(box, &QObject::destroyed, transfer, &HttpTransfer::Cancel);
    // Dropped with the window before its end (the program closing): the next check may run.
    auto ended = std::make_shared<bool>(false);
    connect(transfer, &QObject::destroyed, [ended] {
        if (*ended) return;
        QApplication::restoreOverrideCursor();
        checking = false;
    });
    connect(transfer, &HttpTransfer::finished, this, [this, transfer, box, ended] {
        *ended = true;
        const bool cancelled = transfer->Result().outcome == HttpTransferResult::Outcome::Cancelled;
        const std::optional<QByteArray> notice = DownloadedUpdateNotice(*transfer);
        transfer->deleteLater();
        QApplication::restoreOverrideCursor();
        if (!box.isNull()) {
            box->disconnect(transfer);
            box->CmdCancel->disconnect(transfer);
            if (Forms::Loaded<fMessage>() == box.data()) Forms::Unload<fMessage>();
        }
        if (!cancelled) TellTheAnswer(notice);
        lblInternetConnect->setVisible(false);
        ProgressBar1->setVisible(false);
        checking = false;
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    StartUpdateNoticeDownload(*transfer, server, UpdateDeadlineMs());
}

}  // namespace dunel
