/*
 * Turns facts about the machine's network into the connected-state flags, and chooses which
 * service answers queries. MachineNetworkFacts reads the routing table, Qt's interface list, the
 * proxy variables and whether pppd exists. ConnectionStateOf applies the rules to those facts
 * alone, so tests can feed it fixtures. FakeConnectionState installs itself and restores the
 * previously installed service when destroyed, so fakes that overlap must end in reverse order of
 * creation.
 */
#include "platform/connection_state.h"

#include <QFile>
#include <QNetworkInterface>
#include <QSet>
#include <cstdlib>

namespace dunel {

namespace {

constexpr const char* kProxyVariables[] = {"http_proxy", "https_proxy", "all_proxy",
                                           "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"};

// Names of the interfaces that carry a default route, from the kernel's IPv4 routing table.
QSet<QString> DefaultRouteInterfaces(const QByteArray& routeTable) {
    QSet<QString> names;
    const QList<QByteArray> lines = routeTable.split('\n');
    // Starts at the second line because the first one holds the column headings.
    for (qsizetype i = 1; i < lines.size(); ++i) {  // the first line holds the column headings
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() > 2 && fields[1] == "00000000") names.insert(QString::fromLatin1(fields[0]));
    }
    return names;
}

bool ProxyConfigured(const std::map<std::string, std::string>& environment) {
    for (const char* name : kProxyVariables) {
        const auto found = environment.find(name);
        // A variable that is set but empty does not count as a proxy.
        if (found != environment.end() && !found->second.empty()) return true;
    }
    return false;
}

class MachineConnectionState : public ConnectionStateService {
public:
    ConnectedState Query() const override { return ConnectionStateOf(MachineNetworkFacts()); }
};

MachineConnectionState machineState;
const ConnectionStateService* currentService = nullptr;

}  // namespace

ConnectedState ConnectionStateOf(const NetworkFacts& facts) {
    using namespace connection_flags;
    const QSet<QString> routed = DefaultRouteInterfaces(facts.routeTable);
    int flags = 0;
    bool anyUp = false;
    for (const NetworkInterfaceFacts& iface : facts.interfaces) {
        // A skipped interface counts for nothing, not even for kConfigured.
        if (iface.loopback || !iface.up || !iface.running) continue;
        anyUp = true;
        // A modem link takes precedence over the route test: a ppp0 that carries the default route
        // sets kModem only.
        if (iface.pointToPoint || iface.name.startsWith(QLatin1String("ppp"))) flags |= kModem;
        else if (routed.contains(iface.name)) flags |= kLan;
    }
    if (anyUp) flags |= kConfigured;
    if (ProxyConfigured(facts.environment)) flags |= kProxy;
    if (facts.dialerInstalled) flags |= kRasInstalled;
    // Only modem or LAN makes the state connected; a proxy alone does not. Example: with eth0 up
    // but no default route, the flags are kConfigured | kOffline = 0x60 and connected is false.
    const bool connected = (flags & (kModem | kLan)) != 0;
    if (!connected) flags |= kOffline;
    return ConnectedState{connected, flags};
}

NetworkFacts MachineNetworkFacts() {
    NetworkFacts facts;
    QFile routes(QStringLiteral("/proc/net/route"));
    // If the table cannot be read it stays empty, so no interface counts as LAN.
    if (routes.open(QIODevice::ReadOnly)) facts.routeTable = routes.readAll();
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto f = iface.flags();
        facts.interfaces.push_back({iface.name(), f.testFlag(QNetworkInterface::IsUp),
                                    f.testFlag(QNetworkInterface::IsRunning), f.testFlag(QNetworkInterface::IsLoopBack),
                                    iface.type() == QNetworkInterface::Ppp});
    }
    for (const char* name : kProxyVariables)
        if (const char* value = std::getenv(name)) facts.environment[name] = value;
    facts.dialerInstalled = QFile::exists(QStringLiteral("/usr/sbin/pppd"));
    return facts;
}

const ConnectionStateService& ConnectionState() { return currentService ? *currentService : machineState; }

void SetConnectionStateService(const ConnectionStateService* service) { currentService = service; }

FakeConnectionState::FakeConnectionState(ConnectedState s) : state(s), previous_(currentService) {
    SetConnectionStateService(this);
}

FakeConnectionState::~FakeConnectionState() { SetConnectionStateService(previous_); }

}  // namespace dunel
