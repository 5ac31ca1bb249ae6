// The update check: version numbers, when the check is due, and the check against a local HTTPS
// server whose test authority only this process trusts.
#include "../LogCapture.h"
#include "uMsg.h"
#include "uNewThread.h"
#include "uWebUpdate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// ---------------------------------------------------------------- version numbers

struct TParseCase {
    const char* Text;
    TVersionNumber Expected;
};

TEST(ParseVersion, FieldsStopAtTheFirstUnreadableOne)
{
    // An empty field counts as 0 and reading goes on, so "4..5" gives 4, 0, 5. An unreadable field
    // ends the reading and leaves the rest 0, so "2.?.5.6" loses its 5 and 6. The largest field is
    // 2147483647 although the fields are unsigned; one more is unreadable. Leading zeros do not
    // mean octal, and a fifth field is dropped.
    const TParseCase Cases[] = {
        {"1.0.47.23", {1, 0, 47, 23}},
        {"1.1", {1, 1, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"N/A", {0, 0, 0, 0}},
        {"2.?.5.6", {2, 0, 0, 0}},
        {"4..5", {4, 0, 5, 0}},
        {"1.0.48+build7", {1, 0, 48, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"010.08", {10, 8, 0, 0}},
        {"2147483647.0.0.2147483647", {2147483647u, 0, 0, 2147483647u}},
        {"2147483648.1", {0, 0, 0, 0}},
        {"3.-1.2", {3, 0, 0, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"010.08", {10, 8, 0, 0}},
    };
    for (const TParseCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(ParseVersion(QString::fromUtf8(C.Text)), C.Expected);
    }
}

TEST(CompareVersion, TheFirstDifferentFieldDecides)
{
    // Missing fields count as 0, which makes 1.0.47 equal to 1.0.47.0. A text without a number
    // parses to four zeros and so ranks below every real version here.
    const struct {
        const char* A;
        const char* B;
        int Expected;
    } Cases[] = {
        {"1.0.48.0", "1.0.47.23", 1},
        {"1.0.47.23", "1.0.47.23", 0},
        {"1.1", "1.0.47.23", 1},
        {"N/A", "1.0.47.23", -1},
        {"1.0.47", "1.0.47.0", 0},
        {"2147483647", "2147483646.9.9.9", 1},
        {"0.0.0.1", "0.0.0.2", -1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.A) + " vs " + C.B);
        EXPECT_EQ(CompareVersion(C.A, C.B), C.Expected);
        // The swapped call must give the opposite sign, and 0 must stay 0.
        EXPECT_EQ(CompareVersion(C.B, C.A), -C.Expected);
    }
}

TEST(IsVersionText, OnlyOneToFourNumbersWithAnOptionalPlusPart)
{
    // Stricter than ParseVersion, which makes numbers of nearly any text: "1..2", "N/A" and five
    // fields can be parsed but are no version text.
    const struct {
        const char* Text;
        bool Expected;
    } Cases[] = {
        {"1", true}, {"1.0.48.0", true}, {"1.2+git.abc", true}, {"2147483647.2147483647", true},
        {"", false}, {"N/A", false}, {"1.2.3.4.5", false}, {"1..2", false}, {".1", false},
        {"1.", false}, {"v1.2", false}, {"1.2 beta", false}, {"<html>", false}, {"2147483648", false},
        {"99999999999", false}, {"+1", false}, {"1,2", false}, {"-1", false}, {"1.2\n3", false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(IsVersionText(QString::fromUtf8(C.Text)), C.Expected);
    }
}

// ---------------------------------------------------------------- when the check is due

TEST(UpdateCheckDue, MoreThanThePeriodMustHavePassed)
{
    // Times are in days, so one second is 1 / 86400 and a difference can be compared directly with
    // the period.
    const TDateTime Now = 46000.5;
    const TDateTime Second = 1.0 / 86400;
    // The period itself is not enough; one second more is. A last check in the future, at infinity
    // or without a numeric value counts as due, as it could otherwise hold the check off for good.
    // NaN needs care, because every ordering comparison with it is false. Switching the check off
    // wins over any age.
    const struct {
        const char* Name;
        TDateTime Last;
        bool Enabled;
        int Period;
        bool Expected;
    } Cases[] = {
        {"exactly the period", Now - 14, true, 14, false},
        {"the period and one second", Now - 14 - Second, true, 14, true},
        {"switched off", Now - 400, false, 14, false},
        {"never checked", 0, true, 14, true},
        {"period 0, checked a second ago", Now - Second, true, 0, true},
        {"negative period counts as 0", Now - Second, true, -3, true},
        {"checked a day ago", Now - 1, true, 14, false},
        {"a last check in the future", Now + 30, true, 14, true},
        {"a last check that is no number", std::nan(""), true, 14, true},
        {"a last check at infinity", HUGE_VAL, true, 14, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(UpdateCheckDue(Now, C.Last, C.Enabled, C.Period), C.Expected);
    }
}

// ---------------------------------------------------------------- against a local server

// Answers every shown message with the next scripted index and keeps their filled texts.
class TAnsweringWindow : public TMsgWindow {
public:
    std::vector<int> Answers;
    QStringList Texts;
    std::vector<TMessageLevel> Levels;

    bool Visible() const override { return false; }
    // Stands in for the modal dialog and returns at once. The message is found by its index in the
    // history, and the answer goes back through that same item.
    void ShowModal(int Index) override
    {
        TIgnore& E = *MsgHistory().Item(Index);
        Texts << ReplaceParam(E.Text, E.Param);
        Levels.push_back(E.MsgType);
        // With no answer left, Res keeps the value it had. The tests use this for a question that
        // nobody answers.
        if (!Answers.empty()) {
            E.Res = Answers.front();
            Answers.erase(Answers.begin());
        }
    }
    void HistoryChanged(int) override {}
};

// The server of update_server.py, shared by the tests of this file.
struct TServer {
    QTemporaryDir Dir;
    QProcess Process;
    QString Trusted;    // https base address of the server the test authority signed
    QString Untrusted;  // and of the one signed by an authority nobody trusts
    QString Proxy;      // address of the plain proxy that tunnels to both

    // Empty when the server runs, else why not.
    QString Start()
    {
        Process.start(QStringLiteral("python3"), {QStringLiteral(UPDATE_SERVER), Dir.path()});
        if (!Process.waitForStarted(10000))
            return QStringLiteral("python3 did not start");
        const QDeadlineTimer Deadline(60000);
        while (!Process.canReadLine() && Process.state() == QProcess::Running && !Deadline.hasExpired())
            Process.waitForReadyRead(100);
        const QString Line = QString::fromUtf8(Process.readLine()).trimmed();
        const QStringList Parts = Line.split(u' ');
        if (Parts.size() != 4)
            return QStringLiteral("the server said \"%1\": %2").arg(Line, QString::fromUtf8(Process.readAllStandardError()));
        Trusted = QStringLiteral("https://127.0.0.1:%1/").arg(Parts[0]);
        Untrusted = QStringLiteral("https://127.0.0.1:%1/").arg(Parts[1]);
        Proxy = QStringLiteral("http://127.0.0.1:%1").arg(Parts[3]);
        const QList<QSslCertificate> Authority = QSslCertificate::fromPath(Parts[2]);
        if (Authority.isEmpty())
            return QStringLiteral("no test authority in ") + Parts[2];
        // Only this process trusts the test authority, and it trusts nothing else.
        QSslConfiguration Config = QSslConfiguration::defaultConfiguration();
        Config.setCaCertificates(Authority);
        QSslConfiguration::setDefaultConfiguration(Config);
        return {};
    }
    ~TServer()
    {
        Process.closeWriteChannel();
        if (!Process.waitForFinished(5000))
            Process.kill();
        Process.waitForFinished();
    }
};

class WebUpdate : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The loopback server is reached directly, whatever proxy the machine names.
        for (const char* Name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                                 "no_proxy", "NO_PROXY"})
            qunsetenv(Name);
        Server = new TServer;
        ServerProblem = Server->Start();
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(ServerProblem.isEmpty()) << ServerProblem.toStdString();
        MsgHistory().Clear();
        SetAnswerMode(iaNone);
        SetMsgWindow(Window);
        InstallMessageApi();
    }
    void TearDown() override
    {
        SetMsgWindow(nullptr);
        SetConfirmationHandler(nullptr);
        SetRetryHandler(nullptr);
        SetReportHandler(nullptr);
        SetLoggedReportHandler(nullptr);
        MsgHistory().Clear();
    }

    // Builds a check against one folder of the trusted server. OpenRelease only records the
    // address and holds this, so a check that uses the context has to end before the test does.
    TUpdateContext Context(const QString& Folder)
    {
        TUpdateContext C;
        C.WebBase = Server->Trusted + Folder + u'/';
        C.LocalVersion = QStringLiteral("1.0.47.23");
        C.InternalName = QStringLiteral("Corvane");
        C.Limits = Fast;
        C.OpenRelease = [this](const QString& URL) { Opened << URL; };
        return C;
    }
    // Runs the GUI thread's queue until Done or the deadline.
    static void WaitFor(const std::function<bool()>& Done, int Ms = 20000)
    {
        // Running out of time is no failure here. Callers have to check afterwards whether their
        // condition holds.
        const QDeadlineTimer Deadline(Ms);
        while (!Done() && !Deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static inline TServer* Server = nullptr;
    static inline QString ServerProblem;
    // Small bounds keep the failing cases quick.
    const TDownloadLimits Fast{1500, 3000, 4096, 5};
    std::shared_ptr<TAnsweringWindow> Window = std::make_shared<TAnsweringWindow>();
    QStringList Opened;
};

TEST_F(WebUpdate, PublishedVersionsGiveTheirMessages)
{
    // The folder name is also the version the server publishes there. Answer 0 accepts the
    // download and 1 declines it; without an answer nothing is opened. An equal version is
    // mentioned only when the user asked, whereas an older one on the web gives the warning in
    // both modes.
    const struct {
        const char* Folder;
        bool Explicit;
        std::vector<int> Answers;
        const char* Message;  // "" for none
        TMessageLevel Level;
        bool Opens;
    } Cases[] = {
        {"1.0.48.0", false, {0},
         "New version 1.0.48.0 is available. Your version is 1.0.47.23. Do you want to download it?",
         mlConfirmation, true},
        {"1.0.48.0", true, {1},
         "New version 1.0.48.0 is available. Your version is 1.0.47.23. Do you want to download it?",
         mlConfirmation, false},
        {"1.1", false, {}, "New version 1.1 is available. Your version is 1.0.47.23. Do you want to download it?",
         mlConfirmation, false},
        {"1.0.47.23", false, {}, "", mlNone, false},
        {"1.0.47.23", true, {}, "You are using the latest version 1.0.47.23.", mlInformation, false},
        {"1.0.46", false, {}, "You are using newer version 1.0.47.23 that version 1.0.46 on the web!", mlWarning, false},
        {"1.0.46", true, {}, "You are using newer version 1.0.47.23 that version 1.0.46 on the web!", mlWarning, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Folder) + (C.Explicit ? " explicit" : " automatic"));
        Window->Texts.clear();
        Window->Levels.clear();
        Window->Answers = C.Answers;
        Opened.clear();
        // True means that a version was received and understood, not that an update exists or was
        // accepted.
        EXPECT_TRUE(CheckForUpdate(C.Explicit, Context(C.Folder)));
        QCoreApplication::processEvents();
        if (*C.Message) {
            ASSERT_EQ(Window->Texts.size(), 1);
            EXPECT_EQ(Window->Texts[0], C.Message);
            EXPECT_EQ(Window->Levels[0], C.Level);
        } else
            EXPECT_TRUE(Window->Texts.isEmpty());
        // The release address is made from the base, the internal name and .zip, and it is opened
        // only after a yes.
        EXPECT_EQ(Opened, C.Opens ? QStringList{Server->Trusted + C.Folder + "/Corvane.zip"} : QStringList{});
    }
}

TEST_F(WebUpdate, DownloadsBreakingARuleFail)
{
    const struct {
        const char* Name;
        bool Untrusted;
        const char* Folder;
        const char* Error;  // a part of the reason
    } Cases[] = {
        {"redirect to http", false, "tohttp", "not https refused"},
        {"a server that drips", false, "drip", "No complete answer within 3000 ms"},
        {"a server that stays silent", false, "silent", "No answer for 1500 ms"},
        {"10 MB with its length", false, "big", "longer than 4096 bytes"},
        {"10 MB without a length", false, "stream", "longer than 4096 bytes"},
        {"status 404", false, "missing", "Not Found"},
        {"status 204", false, "empty", "HTTP status 204"},
        {"an unknown certificate authority", true, "1.0.48.0", "SSL handshake failed"},
        {"an endless status line", false, "endless-status", "More than 65536 bytes received"},
        {"endless header fields", false, "endless-headers", "More than 65536 bytes received"},
        {"an endless body without a length", false, "endless-body", "longer than 4096 bytes"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Base = (C.Untrusted ? Server->Untrusted : Server->Trusted) + C.Folder;
        const TDownload Result = DownloadFile(Base + "/version.txt", Fast);
        EXPECT_FALSE(Result.Ok);
        EXPECT_TRUE(Result.Data.isEmpty());
        EXPECT_FALSE(Result.Error.isEmpty());
        EXPECT_TRUE(Result.Error.contains(C.Error)) << Result.Error.toStdString();
    }
}

// The proxy is asked for a tunnel to each host; its answer counts against the same bound as the
// server's, before any certificate is seen.
TEST_F(WebUpdate, DownloadsGoThroughTheProxyOfTheEnvironment)
{
    const QString Closed = QStringLiteral("http://127.0.0.1:9");
    const struct {
        const char* Name;
        QString Proxy;
        const char* NoProxy;
        QString URL;
        const char* Error;  // a part of the reason, "" for success
    } Cases[] = {
        {"a tunnel to the server", Server->Proxy, "", Server->Trusted + "1.0.48.0/version.txt", ""},
        {"a redirect through the tunnel", Server->Proxy, "", Server->Trusted + "tohttps/version.txt", ""},
        {"the server exempted", Closed, "localhost,127.0.0.1", Server->Trusted + "1.0.48.0/version.txt", ""},
        {"everything exempted", Closed, "*", Server->Trusted + "1.0.48.0/version.txt", ""},
        {"a closed proxy", Closed, "example.org", Server->Trusted + "1.0.48.0/version.txt", "refused"},
        {"a proxy that refuses", Server->Proxy, "", "https://refused.test/version.txt", "status 403"},
        {"an endless status line of the proxy", Server->Proxy, "", "https://endless-status.test/version.txt",
         "More than 65536 bytes received"},
        {"endless header fields of the proxy", Server->Proxy, "", "https://endless-headers.test/version.txt",
         "More than 65536 bytes received"},
        {"an untrusted server behind the proxy", Server->Proxy, "", Server->Untrusted + "1.0.48.0/version.txt",
         "SSL handshake failed"},
        {"a proxy of another kind", "socks5://127.0.0.1:9", "", Server->Trusted + "1.0.48.0/version.txt",
         "no http proxy"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        qputenv("https_proxy", C.Proxy.toUtf8());
        qputenv("no_proxy", C.NoProxy);
        const TDownload Result = DownloadFile(C.URL, Fast);
        qunsetenv("https_proxy");
        qunsetenv("no_proxy");
        EXPECT_EQ(Result.Ok, !*C.Error) << Result.Error.toStdString();
        EXPECT_EQ(Result.Data, *C.Error ? "" : "1.0.48.0\n");
        EXPECT_TRUE(Result.Error.contains(C.Error)) << Result.Error.toStdString();
    }
}

TEST_F(WebUpdate, RedirectsToHttpsAreFollowed)
{
    const TDownload Result = DownloadFile(Server->Trusted + "tohttps/version.txt", Fast);
    EXPECT_TRUE(Result.Ok) << Result.Error.toStdString();
    // The line end is still there: DownloadFile returns the raw bytes and leaves trimming to its
    // callers.
    EXPECT_EQ(Result.Data, "1.0.48.0\n");
}

TEST_F(WebUpdate, AFailedCheckIsShownWhenExplicitAndOnlyLoggedWhenAutomatic)
{
    const TLogCapture Log;
    for (const char* Folder : {"html", "tohttp", "missing"}) {
        SCOPED_TRACE(Folder);
        Window->Texts.clear();
        const TUpdateContext C = Context(Folder);
        EXPECT_FALSE(CheckForUpdate(true, C));
        ASSERT_EQ(Window->Texts.size(), 1);
        // Only the end is compared, because the message begins with the reason, which differs
        // between the folders.
        EXPECT_TRUE(Window->Texts[0].endsWith(", can not receive project version from '" + C.WebBase + "version.txt'!"))
            << Window->Texts[0].toStdString();
        EXPECT_EQ(Window->Levels[0], mlWarning);
        // The explicit check above has left its message here; without clearing, the silence of the
        // automatic check could not be seen.
        Window->Texts.clear();
        EXPECT_FALSE(CheckForUpdate(false, C));
        EXPECT_TRUE(Window->Texts.isEmpty());
        EXPECT_TRUE(Log.Contains("can not receive project version from '" + C.WebBase + "version.txt'!"));
        EXPECT_TRUE(Opened.isEmpty());
    }
    EXPECT_TRUE(Window->Texts.filter("newer").isEmpty());
}

TEST_F(WebUpdate, ABaseThatIsNotHttpsIsNotConfiguredAndNeverContacted)
{
    const TLogCapture Log;
    // A real listening port, so that a contact with the plain http base would show up as a
    // connection.
    QTcpServer Listener;
    ASSERT_TRUE(Listener.listen(QHostAddress::LocalHost));
    const QString Plain = QStringLiteral("http://127.0.0.1:%1/").arg(Listener.serverPort());
    // The last base does use https but names no host, so checking the scheme alone would not be
    // enough.
    for (const QString& Base : {Plain, QString(), QStringLiteral("version/"), QStringLiteral("ftp://127.0.0.1/"),
                                QStringLiteral("file:///tmp/"), QStringLiteral("https:///")}) {
        SCOPED_TRACE(Base.toStdString());
        Window->Texts.clear();
        // A question mark is the result when there is no version to return.
        EXPECT_EQ(GetWebVersion(Base, Fast), "?");
        ASSERT_EQ(Window->Texts.size(), 1);
        EXPECT_TRUE(Window->Texts[0].startsWith("The update check is not configured")) << Window->Texts[0].toStdString();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(Listener.waitForNewConnection(100));
    // The log must not even show the beginning of a download; this also covers the bases that do
    // not point to the listener.
    EXPECT_FALSE(Log.Contains("Download file"));
}

TEST_F(WebUpdate, ExplicitCheckDisablesItsItemBeforeItStartsAndEnablesItWhenDone)
{
    std::vector<bool> ItemStates;
    std::optional<bool> Understood;
    // The hooks write to local variables by reference, so the test waits for the result of each
    // check before it moves on.
    TExplicitCheckHooks Hooks{[&](bool Enabled) { ItemStates.push_back(Enabled); },
                              [&](bool Result) { Understood = Result; }};
    Window->Answers = {0};
    ASSERT_TRUE(StartExplicitCheck(Context("1.0.48.0"), Hooks));
    // No events have been processed yet, so the item must have been disabled inside the call
    // itself.
    EXPECT_EQ(ItemStates, std::vector<bool>{false});
    EXPECT_TRUE(ExplicitCheckRunning());
    // Only one explicit check may run at a time. The refused call must not touch the item either,
    // which the exact list of states below confirms.
    EXPECT_FALSE(StartExplicitCheck(Context("1.0.48.0"), Hooks));
    WaitFor([&] { return Understood.has_value(); });
    ASSERT_TRUE(Understood.has_value());
    EXPECT_TRUE(*Understood);
    EXPECT_EQ(ItemStates, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ExplicitCheckRunning());
    // The result may arrive before the release is opened, so the opening gets a wait of its own.
    WaitFor([&] { return !Opened.isEmpty(); }, 2000);
    EXPECT_EQ(Opened, QStringList{Server->Trusted + "1.0.48.0/Corvane.zip"});

    // Without the reset the next wait would end at once with the result of the first check.
    Understood.reset();
    ASSERT_TRUE(StartExplicitCheck(Context("html"), Hooks));
    WaitFor([&] { return Understood.has_value(); });
    ASSERT_TRUE(Understood.has_value());
    EXPECT_FALSE(*Understood);
    EXPECT_EQ(ItemStates.back(), true);
}

TEST_F(WebUpdate, ShutdownStopsARunningCheckAndWaitsForIt)
{
    TUpdateContext C = Context("drip");
    // Bounds far beyond the join time: only the stop request can end the download in time.
    C.Limits = {120000, 120000, 4096, 5};
    std::optional<bool> Understood;
    // The hook for the item is left empty, which the check has to accept.
    ASSERT_TRUE(StartExplicitCheck(C, {{}, [&](bool Result) { Understood = Result; }}));
    // Gives the worker time to get into its download, so that the stop meets a running transfer.
    QThread::msleep(300);
    // The join may take 5 seconds, while the download's own limits are 120 seconds.
    EXPECT_EQ(ShutdownWorkers(5000), 0);
    EXPECT_EQ(LiveWorkers(), 0);
    // The result is delivered through the queue of the GUI thread, which has not run since the
    // start. A stopped check must still report, and it reports false.
    WaitFor([&] { return Understood.has_value(); }, 2000);
    ASSERT_TRUE(Understood.has_value());
    EXPECT_FALSE(*Understood);
}

TEST_F(WebUpdate, TheAutomaticCheckRunsBehindTheGuiThreadAndTellsEveryEnd)
{
    const TLogCapture Log;
    for (const char* Folder : {"1.0.47.23", "missing"}) {
        SCOPED_TRACE(Folder);
        Window->Texts.clear();
        bool Finished = false;
        StartAutomaticCheck(Context(Folder), [&] { Finished = true; });
        EXPECT_FALSE(Finished) << "the caller goes on at once";
        WaitFor([&] { return Finished; });
        EXPECT_TRUE(Finished);
        EXPECT_TRUE(Window->Texts.isEmpty());
    }
    EXPECT_TRUE(Log.Contains("can not receive project version from '" + Context("missing").WebBase + "version.txt'!"));
    // Stopped by the shutdown, the check has not ended and is not reported as if it had.
    TUpdateContext C = Context("drip");
    C.Limits = {120000, 120000, 4096, 5};
    bool Finished = false;
    StartAutomaticCheck(C, [&] { Finished = true; });
    QThread::msleep(300);
    EXPECT_EQ(ShutdownWorkers(5000), 0);
    WaitFor([&] { return Finished; }, 500);
    EXPECT_FALSE(Finished);
}

} // namespace
