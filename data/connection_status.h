// The internet connection as the web links and the update check ask for it (platform/connection_state.h
// supplies the flags).
#pragma once

#include <string>

namespace dunel {

bool IsModemConnection();
bool IsLanConnection();
bool IsProxyConnection();
bool IsRasInstalled();
// True when the connected-state call itself reports a connection.
bool IsOnline();

// "No internet connection." when offline; otherwise the pieces of the flags joined as they are:
// "Network connection configured." and a line break, "Connect via a LAN.", then ", and uses a proxy
// server." or ".", "Connect via a Modem.", "Connection offline.", "Modem is busy with a non-Internet
// connection.", "Remote Access Services are installed.".
std::string GetConnectionStatusText();

}  // namespace dunel
