/*
 * Reads the link addresses from the program's registry settings and lets through only values of
 * the right kind, for web or mail links. Each getter reads its setting again on every call, so a
 * changed value counts at once.
 */
#include "app/maker_addresses.h"

#include <QRegularExpression>
#include <QUrl>

#include "app/desktop_actions.h"
#include "data/connection_status.h"
#include "data/cregister.h"
#include "platform/message_service.h"

namespace dunel {

namespace {

std::string Setting(const char* name) {
    return CRegister().REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), name, "");
}

}  // namespace

QString WebAddress(const std::string& value) {
    const QUrl url(QString::fromStdString(value).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QString MailLink(const std::string& value) {
    static const QRegularExpression plainAddress(QStringLiteral(R"(^[^\s@?&/\\:<>"',;]+@[^\s@?&/\\:<>"',;]+\.[^\s@?&/\\:<>"',;]+$)"));
    const QString address = QString::fromStdString(value).trimmed();
    if (!plainAddress.match(address).hasMatch()) return {};
    return QStringLiteral("mailto:") + address;
}

QString MakerHomePage() { return WebAddress(Setting(kHomePageSetting)); }

QString MakerMailLink() { return MailLink(Setting(kMailAddressSetting)); }

QString DesignerHomePage() { return WebAddress(Setting(kDesignerPageSetting)); }

QString UpdateServerAddress() { return WebAddress(Setting(kUpdateServerSetting)); }

LinkStates CurrentLinkStates() {
    return {!MakerHomePage().isEmpty(), !MakerMailLink().isEmpty(), !DesignerHomePage().isEmpty()};
}

void OpenLink(const QString& address) {
    // An empty address returns before the connection check, so no message shows for it.
    if (address.isEmpty()) return;
    if (!IsOnline()) {
        ShowMessage(GetConnectionStatusText());
        return;
    }
    OpenIt(address);
}

}  // namespace dunel
