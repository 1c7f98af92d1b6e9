#include "platform/connection_state.h"

#include <QFile>
#include <QNetworkInterface>
#include <QSet>
#include <cstdlib>

namespace dunel {

namespace {

// Names of the interfaces that carry a default route, from the kernel's IPv4 routing table.
QSet<QString> DefaultRouteInterfaces() {
    QSet<QString> names;
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
    routes.readLine();  // column headings
    while (!routes.atEnd()) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        if (fields.size() > 2 && fields[1] == "00000000") names.insert(QString::fromLatin1(fields[0]));
    }
    return names;
}

bool ProxyConfigured() {
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

class MachineConnectionState : public ConnectionStateService {
public:
    ConnectedState Query() const override {
        using namespace connection_flags;
        const QSet<QString> routed = DefaultRouteInterfaces();
        int flags = 0;
        bool anyUp = false;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
            const auto f = iface.flags();
            if (f.testFlag(QNetworkInterface::IsLoopBack) || !f.testFlag(QNetworkInterface::IsUp) ||
                !f.testFlag(QNetworkInterface::IsRunning))
                continue;
            anyUp = true;
            const bool modem = iface.name().startsWith(QLatin1String("ppp")) ||
                               iface.type() == QNetworkInterface::Ppp;
            if (modem) flags |= kModem;
            else if (routed.contains(iface.name())) flags |= kLan;
        }
        if (anyUp) flags |= kConfigured;
        if (ProxyConfigured()) flags |= kProxy;
        if (QFile::exists(QStringLiteral("/usr/sbin/pppd"))) flags |= kRasInstalled;
        const bool connected = (flags & (kModem | kLan)) != 0;
        if (!connected) flags |= kOffline;
        return ConnectedState{connected, flags};
    }
};

MachineConnectionState machineState;
const ConnectionStateService* currentService = nullptr;

}  // namespace

const ConnectionStateService& ConnectionState() { return currentService ? *currentService : machineState; }

void SetConnectionStateService(const ConnectionStateService* service) { currentService = service; }

FakeConnectionState::FakeConnectionState(ConnectedState s) : state(s), previous_(currentService) {
    SetConnectionStateService(this);
}

FakeConnectionState::~FakeConnectionState() { SetConnectionStateService(previous_); }

}  // namespace dunel
