// Command-line parameters: registration, tokens and their handlers.
#include "uParams.h"

#include "uAPI.h"
#include "uLog.h"
#include "uReport.h"
#include "uStrings.h"

#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

// Splits the command line into tokens and passes each to a registered handler. ReadParameter tells
// switches from files, CallNamed looks for a registered name at the start of the token, and
// CallCatchAll hands the rest to the file or number handler or reports it. Parameters must be
// registered before the line is read, because tokens are matched against the table as it stands.
// The remaining functions build the help text and turn an argument list back into one line.
QStringList SplitTokens(const QString& CommandLine)
{
    QStringList Tokens;
    QString Token;
    bool Quoted = false;
    for (const QChar C : CommandLine) {
        // The quote marks stay in the token and only keep spaces from splitting it; ReadParameter
        // and CallNamed remove them later.
        if (C == u'"')
            Quoted = !Quoted;
        if (C == u' ' && !Quoted) {
            // A run of spaces adds no empty tokens.
            if (!Token.isEmpty())
                Tokens.append(Token);
            Token.clear();
        } else {
            Token += C;
        }
    }
    if (!Token.isEmpty())
        Tokens.append(Token);
    return Tokens;
}

} // namespace

void TParams::RegisterParam(const QString& Name, const QString& Description, TParamProcedure Handler)
{
    const QString Stored = RemoveChar(Name, u' ');
    if (Stored.isEmpty())
        return;
    // The two catch-all handlers are remembered by position and left out of the search by name.
    if (Stored == QLatin1String("--file"))
        FFileHandler = int(FParams.size());
    else if (Stored == QLatin1String("--number"))
        FNumberHandler = int(FParams.size());
    FParams.append({Stored, Description, std::move(Handler)});
}

void TParams::ReadCommandLine(const QString& CommandLine)
{
    MainLogAdd(QStringLiteral("Reading command line: ") + CommandLine, mlInformation);
    const QStringList Tokens = SplitTokens(CommandLine);
    // Token 0 is the program itself. Tokens of a single character are skipped, such as a lone "-".
    for (qsizetype I = 1; I < Tokens.size(); ++I)
        if (Tokens[I].size() >= 2)
            ReadParameter(Tokens[I]);
}

void TParams::ReadParameter(QString Token)
{
    Token = RemoveQuotes(Token);
    if (Token.isEmpty())
        return;
    // A file manager passes absolute paths: "/" marks a parameter only when a registered name
    // follows and no file of that path exists.
    if (Token.front() == u'/' && FFileHandler >= 0 && (QFileInfo::exists(Token) || !NamesParameter(Token.mid(1)))) {
        CallCatchAll(Token, false);
        return;
    }
    const bool Switch = Token.front() == u'-' || Token.front() == u'/';
    if (Switch) {
        Token.remove(0, 1);
        if (Token.isEmpty())
            return;
    }
    if (!CallNamed(Token))
        CallCatchAll(Token, Switch);
}

bool TParams::NamesParameter(const QString& Token) const
{
    for (int I = 0; I < FParams.size(); ++I)
        if (I != FFileHandler && I != FNumberHandler && Token.startsWith(FParams[I].Name, Qt::CaseInsensitive))
            return true;
    return false;
}

bool TParams::CallNamed(const QString& Token)
{
    // The first registered name that starts the token wins, whatever its case. If one name begins
    // with another, the longer must be registered first to be reached.
    for (int I = 0; I < FParams.size(); ++I) {
        if (I == FFileHandler || I == FNumberHandler || !Token.startsWith(FParams[I].Name, Qt::CaseInsensitive))
            continue;
        // The value follows the name with or without "=": for the name "Log", both "Log=3" and
        // "Log3" give "3".
        QString Value = Token.mid(FParams[I].Name.size());
        if (Value.startsWith(u'='))
            Value.remove(0, 1);
        // A failing handler is logged and the token still counts as handled, so the tokens after
        // it are read.
        try {
            FParams[I].Handler(RemoveQuotes(Value));
        } catch (const std::exception& E) {
            LogException(E, QStringLiteral("TParams"));
        }
        return true;
    }
    return false;
}

void TParams::CallCatchAll(const QString& Token, bool Switch)
{
    // Once a file handler is registered, a token that is not a switch ends here, so the number
    // handler does not see it. The handler gets the token as given; the absolute path serves the
    // check and the warning.
    if (FFileHandler >= 0 && !Switch) {
        const QString Path = QFileInfo(Token).absoluteFilePath();
        if (QFileInfo::exists(Path))
            FParams[FFileHandler].Handler(Token);
        else
            ReportMessage(mlWarning, QStringLiteral("Command line file %1 not found.").arg(Path));
    } else if (FNumberHandler >= 0 && !Switch && Token.front().isDigit()) {
        FParams[FNumberHandler].Handler(Token);
    } else {
        ReportMessage(mlWarning, QStringLiteral("Illegal %1 command line parameter.").arg(Token));
    }
}

QString TParams::ParametersText() const
{
    QString Text = QStringLiteral("Parameter\tDescription\n") + QString(78, u'-') + u'\n';
    for (const TParam& P : FParams)
        Text += P.Name + QStringLiteral("\t\t") + P.Description + u'\n';
    return Text + u'.';
}

TParams& Params()
{
    static TParams Table;
    return Table;
}

void RegisterParam(const QString& Name, const QString& Description, TParamProcedure Handler)
{
    Params().RegisterParam(Name, Description, std::move(Handler));
}

void ReadCommandLine(const QString& CommandLine)
{
    Params().ReadCommandLine(CommandLine);
}

namespace {

QString& CommandLineUsage()
{
    static QString Usage;
    return Usage;
}

} // namespace

void SetCommandLineUsage(const QString& Usage)
{
    CommandLineUsage() = Usage;
}

QString ParametersHelp()
{
    const QString& Usage = CommandLineUsage();
    return Usage.isEmpty() ? Params().ParametersText() : Params().ParametersText() + QStringLiteral("\n\n") + Usage;
}

void ShowParameters()
{
    ReportMessage(mlInformation, ParametersHelp());
}

void PrintParameters()
{
    std::fputs(qPrintable(ParametersHelp() + u'\n'), stdout);
    std::fflush(stdout);
}

QStringList AbsoluteFileArguments(const QStringList& Arguments)
{
    QStringList Result = Arguments;
    for (qsizetype I = 1; I < Result.size(); ++I) {
        const QString& A = Result[I];
        // Options and names of no existing file stay as they are. The others are resolved against
        // the current directory, so they still hold if it changes later.
        if (!A.isEmpty() && A.front() != u'-' && A.front() != u'/' && QFileInfo::exists(A))
            Result[I] = QFileInfo(A).absoluteFilePath();
    }
    return Result;
}

QString CommandLineFromArguments(const QStringList& Arguments)
{
    QStringList Quoted;
    // Quotes keep an argument with spaces in one piece when SplitTokens reads the line again; an
    // empty argument becomes a pair of quotes instead of vanishing.
    for (const QString& A : Arguments)
        Quoted.append(A.isEmpty() || A.contains(u' ') ? u'"' + A + u'"' : A);
    return Quoted.join(u' ');
}

void RegisterLogParam()
{
    RegisterParam(QStringLiteral("Log"), QStringLiteral("Logging level: Log[") + LogLevelNames() + u']',
                  [](const QString& Value) {
                      // With no main log set, the value is dropped.
                      if (TLog* Log = MainLog.load())
                          Log->SetLoggingLevel(LogLevelFromText(Value));
                  });
}
