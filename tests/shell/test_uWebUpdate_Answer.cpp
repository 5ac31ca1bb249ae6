// The reader of one HTTP answer, fed in one piece and byte by byte, and the choice of the proxy.
#include "uWebUpdate_Answer.h"
#include "uWebUpdate_Proxy.h"

#include <gtest/gtest.h>

namespace {

struct TAnswerCase {
    const char* Name;
    QByteArray Bytes;
    bool Close;            // the connection ends after the bytes
    TAnswerState State;
    int Status;
    QByteArray Body;
    const char* Error;     // a part of the reason when it failed
};

void Expect(const THttpAnswer& A, const TAnswerCase& C)
{
    EXPECT_EQ(A.State(), C.State) << A.Error().toStdString();
    if (C.State != asFailed) {
        EXPECT_EQ(A.Status(), C.Status);
        EXPECT_EQ(A.Body(), C.Body);
    } else
        EXPECT_TRUE(A.Error().contains(C.Error)) << A.Error().toStdString();
}

TEST(HttpAnswer, FramingAndBrokenAnswersAlikeInOnePieceAndByteByByte)
{
    const TAnswerCase Cases[] = {
        {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, asDone, 200, "hello", ""},
        {"bare line ends", "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi", false, asDone, 200, "hi", ""},
        {"the end of the connection", "HTTP/1.1 200 OK\r\n\r\nto the end", true, asDone, 200, "to the end", ""},
        {"still open without a length", "HTTP/1.1 200 OK\r\n\r\nso far", false, asBody, 200, "so far", ""},
        {"chunks with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\n1.0.\r\nB\r\n48.0\nabcdef\r\n0\r\nT: 1\r\n\r\n",
         false, asDone, 200, "1.0.48.0\nabcdef", ""},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n1",
         false, asDone, 200, "1", ""},
        {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, asDone, 204, "", ""},
        {"a folded header field", "HTTP/1.1 200 OK\r\nContent-Length:\r\n 3\r\n\r\nabc", false, asDone, 200, "abc", ""},
        {"a status without a reason", "HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n", false, asDone, 404, "", ""},
        {"no HTTP answer", "SSH-2.0-OpenSSH\r\n\r\n", false, asFailed, 0, "", "no HTTP/1 answer"},
        {"a status of two digits", "HTTP/1.1 20 OK\r\n\r\n", false, asFailed, 0, "", "no HTTP/1 answer"},
        {"a header line without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, asFailed, 0, "", "malformed"},
        {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, asFailed, 0, "", "invalid length"},
        {"a huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false, asFailed, 0, "",
         "invalid length"},
        {"a length above the bound", "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n", false, asFailed, 0, "",
         "longer than 16 bytes"},
        {"a body above the bound", "HTTP/1.1 200 OK\r\n\r\n0123456789abcdefg", false, asFailed, 0, "",
         "longer than 16 bytes"},
        {"chunks above the bound", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n",
         false, asFailed, 0, "", "longer than 16 bytes"},
        {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         asFailed, 0, "", "malformed chunk"},
        {"a chunk longer than it said", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n", false,
         asFailed, 0, "", "malformed chunk"},
        {"closed within the length", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true, asFailed, 0, "",
         "before the answer was complete"},
        {"closed within the head", "HTTP/1.1 200 OK\r\nContent-", true, asFailed, 0, "", "before the answer"},
        {"closed without a byte", "", true, asFailed, 0, "", "without an answer"},
        {"bytes after the answer", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n12", false, asFailed, 0, "",
         "More bytes than the answer"},
    };
    for (const TAnswerCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        THttpAnswer Whole(16);
        Whole.Feed(C.Bytes);
        if (C.Close)
            Whole.Closed();
        Expect(Whole, C);
        THttpAnswer Bytewise(16);
        for (char Byte : C.Bytes)
            Bytewise.Feed(QByteArrayView(&Byte, 1));
        if (C.Close)
            Bytewise.Closed();
        Expect(Bytewise, C);
    }
}

TEST(HttpAnswer, AProxysAnswerEndsWithItsHeadAndGivesItsFields)
{
    THttpAnswer A(0, true);
    A.Feed("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\nContent-Length: 9\r\n\r\n");
    EXPECT_EQ(A.State(), asDone);
    EXPECT_EQ(A.Status(), 407);
    EXPECT_EQ(A.Reason(), "Proxy Authentication Required");
    EXPECT_EQ(A.Header("proxy-authenticate"), "Basic");
    EXPECT_EQ(A.Header("Location"), "");
}

TEST(ChooseProxy, TheSettingAndItsExemptions)
{
    const struct {
        const char* Host;
        const char* Proxy;
        const char* NoProxy;
        bool Used;
        const char* ProxyHost;
        quint16 Port;
        const char* Error;
    } Cases[] = {
        {"example.org", "", "", false, "", 0, ""},
        {"example.org", "http://proxy.local:3128", "", true, "proxy.local", 3128, ""},
        {"example.org", "proxy.local:3128/", "", true, "proxy.local", 3128, ""},
        {"example.org", "http://proxy.local", "", true, "proxy.local", 1080, ""},
        {"example.org", "http://proxy.local:3128", "example.org", false, "", 0, ""},
        {"www.Example.org", "http://proxy.local:3128", " .example.org ", false, "", 0, ""},
        {"www.example.org", "http://proxy.local:3128", "*.example.org", false, "", 0, ""},
        {"www.example.org", "http://proxy.local:3128", "example.org:443", false, "", 0, ""},
        {"badexample.org", "http://proxy.local:3128", "example.org", true, "proxy.local", 3128, ""},
        {"10.1.2.3", "http://proxy.local:3128", "localhost,10.0.0.0/8", false, "", 0, ""},
        {"11.1.2.3", "http://proxy.local:3128", "10.0.0.0/8", true, "proxy.local", 3128, ""},
        {"::1", "http://proxy.local:3128", "[::1]", false, "", 0, ""},
        {"example.org", "http://proxy.local:3128", "*", false, "", 0, ""},
        {"example.org", "http://proxy.local:3128", ",,", true, "proxy.local", 3128, ""},
        {"example.org", "https://proxy.local:3128", "", true, "", 0, "no http proxy"},
        {"example.org", "socks5://proxy.local", "", true, "", 0, "no http proxy"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Host) + " via " + C.Proxy + " except " + C.NoProxy);
        const TProxy P = ChooseProxy(C.Host, C.Proxy, C.NoProxy);
        EXPECT_EQ(P.Used, C.Used);
        EXPECT_EQ(P.Host, C.ProxyHost);
        EXPECT_EQ(P.Port, C.Port);
        EXPECT_TRUE(P.Error.contains(C.Error)) << P.Error.toStdString();
        EXPECT_EQ(P.Error.isEmpty(), !*C.Error);
    }
}

TEST(ChooseProxy, CredentialsBecomeABasicAuthorization)
{
    EXPECT_EQ(ChooseProxy("example.org", "http://ann:s%40cret@proxy.local:3128", "").Authorization,
              "Basic " + QByteArray("ann:s@cret").toBase64());
    EXPECT_TRUE(ChooseProxy("example.org", "http://proxy.local:3128", "").Authorization.isEmpty());
}

} // namespace
