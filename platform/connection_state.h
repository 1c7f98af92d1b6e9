// The machine's internet connection as the connected-state flags describe it, computed from the
// network interfaces: an up interface that carries the default route is a LAN connection, one named
// ppp* a modem connection, a proxy in the environment (http_proxy, https_proxy, all_proxy) sets the
// proxy flag, and nothing up is offline. Replaceable for tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace dunel {

namespace connection_flags {
inline constexpr int kModem = 0x01;
inline constexpr int kLan = 0x02;
inline constexpr int kProxy = 0x04;
inline constexpr int kModemBusy = 0x08;
inline constexpr int kRasInstalled = 0x10;
inline constexpr int kOffline = 0x20;
inline constexpr int kConfigured = 0x40;
}  // namespace connection_flags

struct ConnectedState {
    bool connected = false;  // what the connected-state call itself returns
    int flags = 0;
};

// One network interface as the rules see it.
struct NetworkInterfaceFacts {
    QString name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool pointToPoint = false;  // a ppp link, whatever its name
};

// Everything the connection rules read of the machine, so that the rules can be fed fixtures.
struct NetworkFacts {
    QByteArray routeTable;  // the kernel's IPv4 routing table, as /proc/net/route holds it
    std::vector<NetworkInterfaceFacts> interfaces;
    std::map<std::string, std::string> environment;  // the proxy variables that are set
    bool dialerInstalled = false;                     // pppd
};

// The flags that the facts give.
ConnectedState ConnectionStateOf(const NetworkFacts& facts);
// The facts of this machine now.
NetworkFacts MachineNetworkFacts();

class ConnectionStateService {
public:
    virtual ~ConnectionStateService() = default;
    virtual ConnectedState Query() const = 0;
};

// The service in use: the machine's interfaces until another is installed.
const ConnectionStateService& ConnectionState();
// Installs a service (not owned); nullptr goes back to the machine's interfaces.
void SetConnectionStateService(const ConnectionStateService* service);

// Answers with a preset state. Installs itself while it lives.
class FakeConnectionState : public ConnectionStateService {
public:
    explicit FakeConnectionState(ConnectedState state);
    ~FakeConnectionState() override;
    FakeConnectionState(const FakeConnectionState&) = delete;
    FakeConnectionState& operator=(const FakeConnectionState&) = delete;

    ConnectedState Query() const override { return state; }
    ConnectedState state;

private:
    const ConnectionStateService* previous_;
};

}  // namespace dunel
