// The addresses that the program's links open: the maker's web site, the maker's mail address and the
// web designer's site. They are settings of the program, values under its registry key ("Home Page",
// "Mail Address", "Designer Page"), empty unless whoever installs the program sets them; a link without
// an address does nothing and shows greyed out, in the settings window and in the tray alike.
//
// A stored value is outside input: only an http or https address counts as a web address and only a
// plain mail address as a mail address, so that a value can open nothing but a web page or a new mail.
#pragma once

#include <QString>
#include <string>

namespace dunel {

inline constexpr const char* kHomePageSetting = "Home Page";
inline constexpr const char* kMailAddressSetting = "Mail Address";
inline constexpr const char* kDesignerPageSetting = "Designer Page";
// The web server that the update check asks for "/update/update.txt".
inline constexpr const char* kUpdateServerSetting = "Update Server";

// The address to open, or "" when none is set or the value is not an address of its kind.
QString MakerHomePage();
QString MakerMailLink();  // "mailto:" and the address
QString DesignerHomePage();
QString UpdateServerAddress();

// The checks on a stored value.
QString WebAddress(const std::string& value);
QString MailLink(const std::string& value);

// Which links have an address to open: the others are shown disabled.
struct LinkStates {
    bool homePage = false;
    bool mail = false;
    bool designerPage = false;
};
LinkStates CurrentLinkStates();

// Opens a link's address with the desktop's default program when the computer reports an internet
// connection, else says in a message why not. An empty address does nothing.
void OpenLink(const QString& address);

}  // namespace dunel
