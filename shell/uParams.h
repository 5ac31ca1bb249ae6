// The command line: parameters registered by the parts that understand them, each with a
// description and a handler of its value, and the processing of a whole command line.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

using TParamProcedure = std::function<void(const QString& Value)>;

// The registered parameters in registration order. The names "--file" and "--number" register
// the handlers of tokens that name no parameter: an existing file, or a number. While a file
// handler exists, a token starting with "/" is a path unless a registered name follows the "/"
// and no file of that path exists.
class TParams {
public:
    // The name is kept without blanks; an empty name is ignored.
    void RegisterParam(const QString& Name, const QString& Description, TParamProcedure Handler);
    // Splits the line at blanks outside double quotes, skips the first token (the program) and
    // every token shorter than two characters, and handles the others in order.
    void ReadCommandLine(const QString& CommandLine);
    // "Parameter", a tab, "Description", a ruler, one line per parameter and ".".
    QString ParametersText() const;

private:
    void ReadParameter(QString Token);
    bool NamesParameter(const QString& Token) const;
    bool CallNamed(const QString& Token);
    void CallCatchAll(const QString& Token, bool Switch);

    struct TParam {
        QString Name;
        QString Description;
        TParamProcedure Handler;
    };
    QList<TParam> FParams;
    int FFileHandler = -1;
    int FNumberHandler = -1;
};

// The program's own parameter table.
TParams& Params();
void RegisterParam(const QString& Name, const QString& Description, TParamProcedure Handler);
void ReadCommandLine(const QString& CommandLine);
// The usage of the options that run without a window, shown after the registered parameters;
// set by the program before its command line is read.
void SetCommandLineUsage(const QString& Usage);
// The registered parameters' list, then a blank line and that usage when there is one.
QString ParametersHelp();
// Shows ParametersHelp as an information message.
void ShowParameters();
// Writes ParametersHelp on the standard output, for a start from a terminal.
void PrintParameters();

// The "Log" option: its value sets the level of the program's log.
void RegisterLogParam();

// The arguments with each one that names an existing file by a relative path made absolute, so
// that a running instance that is handed them over finds the same files.
QStringList AbsoluteFileArguments(const QStringList& Arguments);

// One command line from the program's arguments: arguments with blanks are put in double quotes.
QString CommandLineFromArguments(const QStringList& Arguments);
