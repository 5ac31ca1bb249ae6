// Single instance across real processes: the second start hands its command line over and
// ends with 1, simultaneous starts give one first, a killed first leaves a lock that the next
// start takes over, oversized hand-overs are refused whole, and "-Exit" ends the first.
#include "uCommon.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs the probe program as real processes. Those of one test share a private runtime folder,
// where they find each other's lock and socket, and never meet those of another test.
class Instance : public ::testing::Test {
protected:
    std::unique_ptr<QProcess> Start(const QStringList& Args)
    {
        auto P = std::make_unique<QProcess>();
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        P->setProcessEnvironment(Env);
        P->start(QStringLiteral(INSTANCE_PROBE), Args);
        // A failed start is recorded but P is still returned, so callers can use the pointer
        // without a null check.
        EXPECT_TRUE(P->waitForStarted(5000));
        return P;
    }
    // Starts the first instance and waits until it holds the lock.
    std::unique_ptr<QProcess> StartFirst(const QStringList& Args = {})
    {
        auto P = Start(Args);
        EXPECT_TRUE(WaitForLine(*P, "handler"));
        return P;
    }
    // Searches only output not read before: whatever this call takes from the process is gone for
    // the next one. TimeoutMs is an upper bound, since a round counts as 100 ms even if data ends
    // it sooner.
    static bool WaitForLine(QProcess& P, const QByteArray& Line, int TimeoutMs = 10000)
    {
        QByteArray Seen;
        for (int Waited = 0; Waited < TimeoutMs; Waited += 100) {
            Seen += P.readAllStandardOutput();
            if (Seen.split('\n').contains(Line) || Seen.contains(Line + '\n'))
                return true;
            // Checked after the search, so a line printed just before the process ended is still
            // found.
            if (P.state() == QProcess::NotRunning)
                return false;
            P.waitForReadyRead(100);
        }
        return false;
    }
    // Gives the exit code, or -1 after a timeout and -2 after a crash. Both differ from the 0 of a
    // first and the 1 of a second start.
    static int Finish(QProcess& P, int TimeoutMs = 15000)
    {
        if (!P.waitForFinished(TimeoutMs)) {
            P.kill();
            P.waitForFinished();
            return -1;
        }
        return P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -2;
    }
    QString SocketPath() const
    {
        // Qt lists Unix sockets only when QDir::System is asked for.
        const QStringList Sockets = QDir(Runtime.path()).entryList({QStringLiteral("*.socket")},
                                                                  QDir::System);
        return Sockets.isEmpty() ? QString() : Runtime.path() + u'/' + Sockets.first();
    }
    QTemporaryDir Runtime;
};

} // namespace

TEST_F(Instance, SecondStartHandsItsLineOverAndEndsWithOne)
{
    auto First = StartFirst();
    auto Second = Start({QStringLiteral("-Log=Debug"), QStringLiteral("two words")});
    EXPECT_EQ(Finish(*Second), 1);
    // The line starts with the program's path, and only the argument with a space is quoted.
    const QByteArray Expected =
        "line:" + QByteArray(INSTANCE_PROBE) + " -Log=Debug \"two words\"";
    EXPECT_TRUE(WaitForLine(*First, Expected));
    First->kill();
    Finish(*First);
}

TEST_F(Instance, LinesHandedOverBeforeTheHandlerExistsWaitForIt)
{
    // The delay leaves a gap between the lines "first" and "handler", in which the second start
    // hands its line over.
    auto First = Start({QStringLiteral("--late=1500")});
    ASSERT_TRUE(WaitForLine(*First, "first"));
    auto Second = Start({QStringLiteral("-Minimized")});
    EXPECT_EQ(Finish(*Second), 1);
    QByteArray Out;
    while (!Out.contains("-Minimized") && First->waitForReadyRead(5000))
        Out += First->readAllStandardOutput();
    // If the line never came, its index is -1 and the comparison fails too.
    EXPECT_LT(Out.indexOf("handler"), Out.indexOf("line:")) << Out.constData();
    First->kill();
    Finish(*First);
}

TEST_F(Instance, SimultaneousStartsGiveExactlyOneFirst)
{
    std::vector<std::unique_ptr<QProcess>> Starts;
    // The winner must outlive the start of the other five. If it ended earlier, a later one would
    // rightly become first as well.
    for (int I = 0; I < 6; ++I)
        Starts.push_back(Start({QStringLiteral("--life=3000")}));
    int Firsts = 0, Seconds = 0;
    for (auto& P : Starts) {
        const int Code = Finish(*P);
        // Timeouts and crashes count in neither sum, so they show as a total below six.
        Firsts += Code == 0;
        Seconds += Code == 1;
    }
    EXPECT_EQ(Firsts, 1);
    EXPECT_EQ(Seconds, 5);
}

TEST_F(Instance, LockOfAKilledFirstIsTakenOver)
{
    auto Killed = StartFirst();
    // A killed process can't clean up, so its lock stays behind. Finish waits until it is really
    // gone before the next one starts.
    Killed->kill();
    Finish(*Killed);
    auto Next = Start({QStringLiteral("--life=500")});
    EXPECT_TRUE(WaitForLine(*Next, "first"));
    EXPECT_EQ(Finish(*Next), 0);
}

TEST_F(Instance, OversizedHandOverIsRejectedWhole)
{
    auto First = StartFirst();
    QLocalSocket Socket;
    Socket.connectToServer(SocketPath());
    ASSERT_TRUE(Socket.waitForConnected(3000));
    // Built by hand, because EncodeHandOver refuses such a length: four bytes of big-endian size,
    // then the text.
    QByteArray Message(4, '\0');
    qToBigEndian(quint32(MaxHandOverBytes + 1), Message.data());
    // The text begins with -Exit, so a receiver that acted on the start of it would end and give
    // itself away. Six characters replace six, which keeps the size one above the limit.
    Message += QByteArray(MaxHandOverBytes + 1, 'x').replace(0, 6, "-Exit ");
    Socket.write(Message);
    Socket.waitForBytesWritten(3000);
    // The state is asked first, since waitForDisconnected fails on a socket that is already
    // closed.
    EXPECT_TRUE(Socket.state() == QLocalSocket::UnconnectedState ||
                Socket.waitForDisconnected(3000));
    // The first instance did not act on it and still takes a proper line.
    auto Second = Start({QStringLiteral("after")});
    EXPECT_EQ(Finish(*Second), 1);
    const QByteArray Out = First->readAllStandardOutput();
    EXPECT_FALSE(Out.contains("-Exit")) << Out.constData();
    EXPECT_TRUE(WaitForLine(*First, "line:" + QByteArray(INSTANCE_PROBE) + " after"));
    First->kill();
    Finish(*First);
}

TEST_F(Instance, ExitFromASecondStartEndsTheFirst)
{
    auto First = StartFirst();
    auto Second = Start({QStringLiteral("-Exit")});
    // The second start ends with 1 as after any hand-over, while the first must end by itself and
    // with 0.
    EXPECT_EQ(Finish(*Second), 1);
    EXPECT_EQ(Finish(*First), 0);
}

TEST(HandOver, MessagesAreFramedAndCapped)
{
    const QString Line = QStringLiteral("/opt/Corvane/Corvane -Log=\"Fatal Error\" \u00e9");
    const QByteArray Message = EncodeHandOver(Line);
    THandOverReader Whole;
    EXPECT_EQ(Whole.Feed(Message), THandOverReader::hsDone);
    EXPECT_EQ(Whole.Text(), Line);

    THandOverReader Bytewise;
    // The loop stops one byte early. Even a split length field gives hsMore, and only the last
    // byte completes the message.
    for (qsizetype I = 0; I + 1 < Message.size(); ++I)
        EXPECT_EQ(Bytewise.Feed(Message.sliced(I, 1)), THandOverReader::hsMore);
    EXPECT_EQ(Bytewise.Feed(Message.right(1)), THandOverReader::hsDone);
    EXPECT_EQ(Bytewise.Text(), Line);

    // An "a" takes one byte, so the limit itself still passes and one more gives an empty message.
    EXPECT_TRUE(EncodeHandOver(QString(MaxHandOverBytes + 1, u'a')).isEmpty());
    EXPECT_EQ(THandOverReader().Feed(EncodeHandOver(QString(MaxHandOverBytes, u'a'))),
              THandOverReader::hsDone);
    // The length field alone, 4294967295, is enough to refuse. The refusal is final, whatever is
    // fed afterwards.
    THandOverReader Huge;
    EXPECT_EQ(Huge.Feed(QByteArray("\xff\xff\xff\xff", 4)), THandOverReader::hsRejected);
    EXPECT_EQ(Huge.Feed("more"), THandOverReader::hsRejected);
}
