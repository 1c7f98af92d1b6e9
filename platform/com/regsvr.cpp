// The registrar: registers a server library for the user (or, with -u, unregisters it) by calling its
// DllRegisterServer or DllUnregisterServer.
//
//   regsvr [-u] <library>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/com/server_library.h"

int main(int argc, char** argv) {
    bool unregister = false;
    int first = 1;
    if (argc == 3 && std::strcmp(argv[1], "-u") == 0) {
        unregister = true;
        first = 2;
    }
    if (argc - first != 1) {
        std::fprintf(stderr, "usage: %s [-u] <library>\n", argv[0]);
        return 2;
    }
    // An absolute path, so that the library found is the one named, not one on the search path.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(argv[first], ec).lexically_normal().string();
    std::string error;
    const dunel::com::HRESULT hr = dunel::com::CallRegistrationExport(path, unregister, &error);
    if (dunel::com::Failed(hr)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    std::printf("%s %s\n", unregister ? "Unregistered" : "Registered", path.c_str());
    return 0;
}
