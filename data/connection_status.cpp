/*
 * Answers each question with a fresh platform query, so two calls may see different states; the
 * flag tests read their bit whether or not a connection is reported.
 */
#include "data/connection_status.h"

#include "platform/connection_state.h"

namespace dunel {

namespace {
bool HasFlag(int flag) { return (ConnectionState().Query().flags & flag) != 0; }
}  // namespace

bool IsModemConnection() { return HasFlag(connection_flags::kModem); }
bool IsLanConnection() { return HasFlag(connection_flags::kLan); }
bool IsProxyConnection() { return HasFlag(connection_flags::kProxy); }
bool IsRasInstalled() { return HasFlag(connection_flags::kRasInstalled); }
bool IsOnline() { return ConnectionState().Query().connected; }

std::string GetConnectionStatusText() {
    using namespace connection_flags;
    const ConnectedState state = ConnectionState().Query();
    if (!state.connected) return "No internet connection.";
    const int f = state.flags;
    // Pieces join with no separator except the one line break after the configured sentence.
    std::string text;
    if (f & kConfigured) text += "Network connection configured.\r\n";
    if (f & kLan) text += "Connect via a LAN.";
    // Added whenever connected, LAN or not: with only the modem flag the text reads ".Connect via
    // a Modem."
    text += (f & kProxy) ? ", and uses a proxy server." : ".";
    if (f & kModem) text += "Connect via a Modem.";
    if (f & kOffline) text += "Connection offline.";
    if (f & kModemBusy) text += "Modem is busy with a non-Internet connection.";
    if (f & kRasInstalled) text += "Remote Access Services are installed.";
    return text;
}

}  // namespace dunel
