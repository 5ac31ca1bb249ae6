// The proxy of an https download, from the environment as command-line tools read it:
// https_proxy (or HTTPS_PROXY) names it, no_proxy (or NO_PROXY) the hosts reached directly.
#pragma once

#include <QByteArray>
#include <QString>

struct TProxy {
    bool Used = false;
    QString Host;
    quint16 Port = 0;
    QByteArray Authorization;  // the value of Proxy-Authorization, empty without credentials
    QString Error;             // a proxy setting that cannot be used, when not empty
};

// The proxy for Host from the two settings' values.
TProxy ChooseProxy(const QString& Host, const QString& ProxySetting, const QString& NoProxySetting);
// The proxy for Host from this process's environment.
TProxy ProxyFromEnvironment(const QString& Host);
