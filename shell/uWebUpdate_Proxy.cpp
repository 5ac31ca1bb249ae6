/*
 * Decides whether a download goes direct or through an http proxy and gives the answer as one
 * TProxy. ProxyFromEnvironment reads the settings and hands them to ChooseProxy, which works from
 * its arguments alone. An empty setting or a bypassed host leaves Used false; a setting that
 * cannot be used leaves Used true with Error filled, so a caller has to look at both.
 */
#include "uWebUpdate_Proxy.h"

#include <QHostAddress>
#include <QStringList>
#include <QUrl>

namespace {

// Without a port the setting means the usual port of web proxies.
constexpr quint16 DefaultProxyPort = 1080;

// The lower-case variable wins; one that holds only blanks counts as unset.
QString Setting(const char* Lower, const char* Upper)
{
    const QString Value = qEnvironmentVariable(Lower).trimmed();
    return Value.isEmpty() ? qEnvironmentVariable(Upper).trimmed() : Value;
}

// One entry of no_proxy: "*" for every host, a subnet such as 10.0.0.0/8, or a name that also
// covers the names below it (".example.org", "*.example.org" and "example.org" alike).
bool Matches(const QString& Host, QString Entry)
{
    if (Entry == u'*')
        return true;
    if (Entry.contains(u'/')) {
        const QHostAddress Address(Host);
        const auto Subnet = QHostAddress::parseSubnet(Entry);
        return !Address.isNull() && Subnet.second >= 0 && Address.isInSubnet(Subnet);
    }
    // "[::1]:8080" becomes "::1" and "example.org:8080" becomes "example.org". Several colons
    // without brackets are an IPv6 address, which is kept whole.
    if (Entry.startsWith(u'[')) {
        Entry = Entry.mid(1, Entry.indexOf(u']') - 1);
    } else if (Entry.count(u':') == 1)
        Entry.truncate(Entry.indexOf(u':'));
    while (Entry.startsWith(u'*') || Entry.startsWith(u'.'))
        Entry.remove(0, 1);
    return !Entry.isEmpty() && (Host == Entry || Host.endsWith(u'.' + Entry));
}

bool Bypassed(const QString& Host, const QString& NoProxySetting)
{
    const QString Name = Host.toLower();
    for (const QString& Entry : NoProxySetting.toLower().split(u',', Qt::SkipEmptyParts))
        if (Matches(Name, Entry.trimmed()))
            return true;
    return false;
}

} // namespace

TProxy ChooseProxy(const QString& Host, const QString& ProxySetting, const QString& NoProxySetting)
{
    TProxy Proxy;
    if (ProxySetting.isEmpty() || Bypassed(Host, NoProxySetting))
        return Proxy;
    Proxy.Used = true;
    const QUrl Url(ProxySetting.contains(QLatin1String("://")) ? ProxySetting : QLatin1String("http://") + ProxySetting);
    if (!Url.isValid() || Url.host().isEmpty() || Url.scheme().toLower() != QLatin1String("http")) {
        Proxy.Error = QStringLiteral("The proxy \"%1\" is no http proxy").arg(ProxySetting);
        return Proxy;
    }
    Proxy.Host = Url.host();
    Proxy.Port = quint16(Url.port(DefaultProxyPort));
    if (!Url.userName().isEmpty())
        Proxy.Authorization = "Basic " + (Url.userName() + u':' + Url.password()).toUtf8().toBase64();
    return Proxy;
}

TProxy ProxyFromEnvironment(const QString& Host)
{
    return ChooseProxy(Host, Setting("https_proxy", "HTTPS_PROXY"), Setting("no_proxy", "NO_PROXY"));
}
