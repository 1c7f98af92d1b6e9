// The connection rules on fixtures of the route table, the interfaces and the environment: a default
// route on an up interface is a LAN, a ppp link a modem, a proxy variable the proxy flag, and nothing
// up is offline.
#include <gtest/gtest.h>

#include "platform/connection_state.h"

namespace dunel {
namespace {

using namespace connection_flags;

// Without this headings line the rows are not read, as the last case shows.
const QByteArray kHeadings =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default route on eth0: destination and mask are both 00000000.
const QByteArray kEthDefault = "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
// A route on eth0 with a nonzero destination and mask, which on its own gives no connection.
const QByteArray kEthSubnet = "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
// A default route on ppp0.
const QByteArray kPppDefault = "ppp0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";

// A named interface with the two leading flags set (running among them) and the last two clear
// (pointToPoint among them). kLoopback differs from it only in the fourth flag.
NetworkInterfaceFacts Up(const char* name) { return {name, true, true, false, false}; }
const NetworkInterfaceFacts kLoopback{"lo", true, true, true, false};

// Each fixture holds the route table text, the interfaces, the environment variables, and a flag
// that adds kRasInstalled. connected is true in exactly the rows without kOffline. kConfigured
// appears when some non-loopback interface runs. A default route counts only on a listed interface
// that runs. A point-to-point link is a modem even without a route. Proxy names match in either
// case, and empty values and no_proxy do not count.
TEST(ConnectionRules, FlagsFromFixtures) {
    NetworkInterfaceFacts renamedPpp = Up("modem0");
    renamedPpp.pointToPoint = true;
    NetworkInterfaceFacts notRunning = Up("eth0");
    notRunning.running = false;
    const struct {
        const char* what;
        NetworkFacts facts;
        bool connected;
        int flags;
    } cases[] = {
        {"default route up", {kHeadings + kEthSubnet + kEthDefault, {kLoopback, Up("eth0")}, {}, false},
         true, kLan | kConfigured},
        {"default route on another interface", {kHeadings + kEthDefault, {kLoopback, Up("wlan0")}, {}, false},
         false, kConfigured | kOffline},
        {"up but no default route", {kHeadings + kEthSubnet, {kLoopback, Up("eth0")}, {}, false},
         false, kConfigured | kOffline},
        {"default route on an interface that does not run", {kHeadings + kEthDefault, {kLoopback, notRunning}, {}, false},
         false, kOffline},
        {"only ppp", {kHeadings + kPppDefault, {kLoopback, Up("ppp0")}, {}, true},
         true, kModem | kConfigured | kRasInstalled},
        {"a ppp link by its type", {kHeadings, {renamedPpp}, {}, false}, true, kModem | kConfigured},
        {"proxy variables", {kHeadings + kEthDefault, {Up("eth0")}, {{"https_proxy", "http://10.0.0.1:3128"}}, false},
         true, kLan | kProxy | kConfigured},
        {"upper-case proxy variable", {kHeadings, {}, {{"ALL_PROXY", "socks5://h:1080"}}, false},
         false, kProxy | kOffline},
        {"empty proxy variable and no_proxy", {kHeadings, {}, {{"http_proxy", ""}, {"no_proxy", "localhost"}}, false},
         false, kOffline},
        {"nothing", {kHeadings, {kLoopback}, {}, false}, false, kOffline},
        {"no route table", {{}, {Up("eth0")}, {}, false}, false, kConfigured | kOffline},
        {"damaged route table", {"eth0\n\t\t00000000\nx", {Up("eth0")}, {}, false}, false, kConfigured | kOffline},
        {"route table without headings", {kEthDefault, {Up("eth0")}, {}, false}, false, kConfigured | kOffline},
    };
    for (const auto& c : cases) {
        // ConnectionStateOf works only on the facts it is given, so each row is independent of
        // this machine.
        const ConnectedState state = ConnectionStateOf(c.facts);
        EXPECT_EQ(state.connected, c.connected) << c.what;
        EXPECT_EQ(state.flags, c.flags) << c.what;
    }
}

}  // namespace
}  // namespace dunel
