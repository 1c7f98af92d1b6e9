// The computer's time zone for one test: the local clock of a zone with daylight saving, put back when
// the object goes.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace dunel::testing {

class LocalZone {
public:
    explicit LocalZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (had_) qputenv("TZ", saved_);
        else qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool had_;
    QByteArray saved_;
};

}  // namespace dunel::testing
