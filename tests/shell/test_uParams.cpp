// Command-line tokens: quoting, switch prefixes, prefix matches of the names and the messages
// for tokens that name nothing.
#include "uParams.h"

#include "IniTestSupport.h"

#include <QDir>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// A table of the program's parameters whose handlers record name=value.
class Params : public ::testing::Test {
protected:
    // Each handler appends to Calls through the captured this, so Table's handlers are only valid
    // while this fixture object lives.
    Params()
    {
        // Registration order matters: the list test at the end expects Log, Help, Minimized, Exit
        // in just this order.
        for (const char* Name : {"Log", "Help", "Minimized", "Exit"})
            Table.RegisterParam(Name, QString("about ") + Name, [this, Name](const QString& V) {
                // Name points to a string literal, so keeping the bare pointer in the handler is
                // sound. A token without a value is recorded with nothing after the equals sign,
                // as in "Exit=".
                Calls << QString(Name) + "=" + V;
            });
    }
    // Calls starts empty for each line, but Reports and Log go on collecting over all runs of a
    // test.
    QStringList Run(const QString& Line)
    {
        Calls.clear();
        // The first token is skipped as the program, so a path has to stand before the tokens
        // under test.
        Table.ReadCommandLine("/usr/bin/Corvane " + Line);
        return Calls;
    }

    TParams Table;
    QStringList Calls;
    TReportCapture Reports;
    TLogCapture Log;
};

} // namespace

TEST_F(Params, TokensReachTheFirstNameTheyStartWith)
{
    // A value may follow the name directly or after "=", and the "=" is dropped: "-Log=Debug" and
    // "-LogDebug" both give "Log=Debug". Quotes may enclose the value or the whole token. Names
    // match in any case and without a switch prefix. The line "- x /" and the empty quoted token
    // must call nothing.
    const struct {
        const char* Line;
        QStringList Expected;
    } Cases[] = {
        {"-exit /EXIT", {"Exit=", "Exit="}},
        {"-Exitnow", {"Exit=now"}},
        {"-Log=Debug -LogDebug", {"Log=Debug", "Log=Debug"}},
        {"-Log=\"Fatal Error\"", {"Log=Fatal Error"}},
        {"\"-Log=Fatal Error\"", {"Log=Fatal Error"}},
        {"- x /", {}},
        {"help   minimized", {"Help=", "Minimized="}},
        {"\"\"", {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Line);
        EXPECT_EQ(Run(C.Line), C.Expected);
    }
    // Checked once after the loop: since Reports is not cleared between runs, a message from any
    // of the lines fails here.
    EXPECT_TRUE(Reports.Shown().isEmpty());
    EXPECT_TRUE(Log.Contains("\tI\tReading command line: /usr/bin/Corvane "));
}

TEST_F(Params, TheProgramItselfIsSkipped)
{
    // Run is not used because it would put its own path in front. "Exit" is a registered name that
    // would match even without a switch, so only skipping the first token explains the single
    // "Help=".
    Calls.clear();
    Table.ReadCommandLine("Exit -Help");
    EXPECT_EQ(Calls, QStringList({"Help="}));
}

TEST_F(Params, UnknownTokensAreReportedAndTheRestGoesOn)
{
    // Both bad tokens come before "-Exit", so its call proves that reading went on. The warnings
    // name the token without its switch: "-Bogus" is reported as "Bogus".
    EXPECT_EQ(Run("-Bogus 12 -Exit"), QStringList({"Exit="}));
    EXPECT_TRUE(Reports.Contains(mlWarning, "Illegal Bogus command line parameter."));
    EXPECT_TRUE(Reports.Contains(mlWarning, "Illegal 12 command line parameter."));
}

TEST_F(Params, CatchAllHandlersTakeFilesAndNumbersWithoutASwitch)
{
    QTemporaryDir Dir;
    const QString Old = QDir::currentPath();
    // The tokens are bare file names, which are looked up in the current folder.
    QDir::setCurrent(Dir.path());
    const QString Existing = "data.txt";
    WriteFileBytes(Existing, "x");
    // "--file" and "--number" are not names to type: they register handlers for tokens that match
    // no parameter.
    Table.RegisterParam("--file", "files", [this](const QString& V) { Calls << "file=" + V; });
    Table.RegisterParam("--number", "numbers", [this](const QString& V) { Calls << "number=" + V; });
    // The same name is given twice. Bare, it reaches the file handler; behind "-" it is an unknown
    // switch and gets the warning checked next.
    EXPECT_EQ(Run(Existing + " -" + Existing), QStringList({"file=" + Existing}));
    EXPECT_TRUE(Reports.Contains(mlWarning, "Illegal " + Existing + " command line parameter."));
    // With a file handler present, an unknown bare token is treated as a missing file and reported
    // with its full path, not as an illegal parameter.
    EXPECT_EQ(Run("missing.txt"), QStringList());
    EXPECT_TRUE(Reports.Contains(mlWarning, "Command line file " + QDir::current().filePath("missing.txt") + " not found."));
    // The current folder belongs to the whole process, so it is put back before Dir removes the
    // folder and later tests run.
    QDir::setCurrent(Old);
}

// A file manager passes absolute paths; "/" is a switch only before a registered name.
TEST_F(Params, WithAFileHandlerASlashStartsAPathUnlessANameFollows)
{
    QTemporaryDir Dir;
    // The blank in the first name forces quoting on the command line. The second file is called
    // Exit like a parameter, but its token starts with the folder's path, so it must still be
    // taken as a file.
    const QString Scene = Dir.filePath("lesson one.corvane"), Named = Dir.filePath("Exit");
    WriteFileBytes(Scene, "x");
    WriteFileBytes(Named, "x");
    Table.RegisterParam("--file", "files", [this](const QString& V) { Calls << "file=" + V; });
    const struct {
        QString Line;
        QStringList Expected;
        // Empty means that no warning is looked for, not that none may appear.
        QString Warning;
    } Cases[] = {
        {"/Exit /help -Minimized", {"Exit=", "Help=", "Minimized="}, {}},
        {"/Log=Debug /Exitnow", {"Log=Debug", "Exit=now"}, {}},
        {CommandLineFromArguments({Scene}), {"file=" + Scene}, {}},
        {Named, {"file=" + Named}, {}},
        {"/no/such/lesson.corvane", {}, "Command line file /no/such/lesson.corvane not found."},
        {"/Bogus", {}, "Command line file /Bogus not found."},
        {"-no/such/lesson.corvane", {}, "Illegal no/such/lesson.corvane command line parameter."},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Line.toStdString());
        EXPECT_EQ(Run(C.Line), C.Expected);
        if (!C.Warning.isEmpty())
            EXPECT_TRUE(Reports.Contains(mlWarning, C.Warning));
    }
}

TEST(CommandLine, RelativeFileArgumentsBecomeAbsoluteForTheHandOver)
{
    QTemporaryDir Dir;
    const QString Old = QDir::currentPath();
    QDir::setCurrent(Dir.path());
    WriteFileBytes("a.corvane", "x");
    // Only "a.corvane" changes, being a relative name of an existing file. The program, the
    // switches and the missing file must pass through as they are.
    EXPECT_EQ(AbsoluteFileArguments({"Corvane", "a.corvane", "-Exit", "/Help", "missing.corvane"}),
              QStringList({"Corvane", QDir(Dir.path()).filePath("a.corvane"), "-Exit", "/Help", "missing.corvane"}));
    QDir::setCurrent(Old);
}

TEST_F(Params, TheNumberHandlerTakesDigitsWhenNoFileHandlerExists)
{
    Table.RegisterParam("--number", "numbers", [this](const QString& V) { Calls << "number=" + V; });
    // Digits alone reach the handler, "-13" counts as an unknown switch, and "x1" must not be
    // passed on as a number.
    EXPECT_EQ(Run("12 -13 x1"), QStringList({"number=12"}));
    EXPECT_TRUE(Reports.Contains(mlWarning, "Illegal 13 command line parameter."));
}

TEST_F(Params, AHandlerThatRaisesIsLoggedAndTheNextTokenRuns)
{
    Table.RegisterParam("Boom", "raises", [](const QString&) { throw std::runtime_error("boom"); });
    // The exception must not leave ReadCommandLine, or Exit would not run. Boom records nothing
    // itself, so only "Exit=" is expected.
    EXPECT_EQ(Run("-Boom -Exit"), QStringList({"Exit="}));
    EXPECT_TRUE(Log.Contains("\tF\t"));
    EXPECT_TRUE(Log.Contains("boom"));
}

TEST_F(Params, TheListShowsEveryParameterInOrder)
{
    // The expected text has a rule of 78 dashes, two tabs between name and description, and a
    // closing line with a single dot.
    EXPECT_EQ(Table.ParametersText(), "Parameter\tDescription\n" + QString(78, '-') +
                                          "\nLog\t\tabout Log\nHelp\t\tabout Help\nMinimized\t\tabout Minimized\n"
                                          "Exit\t\tabout Exit\n.");
}

TEST(CommandLine, ArgumentsWithBlanksAreQuoted)
{
    // Quotes go round the whole argument, and only where it has a blank or is empty. Without them
    // the empty argument would vanish from the line.
    EXPECT_EQ(CommandLineFromArguments({"/opt/my app/Corvane", "-Log=Fatal Error", "-Exit", ""}),
              "\"/opt/my app/Corvane\" \"-Log=Fatal Error\" -Exit \"\"");
}

TEST(CommandLine, TheLogOptionSetsTheLevelOfTheProgramsLog)
{
    TLogCapture Log;
    RegisterLogParam();
    const struct {
        const char* Token;
        // Level names match in any case and a number works too. The last case follows "-Log0", so
        // mlInformation shows that an unknown word sets that level instead of leaving mlNone in
        // place.
        TMessageLevel Expected;
    } Cases[] = {{"-Log=debug", mlDebug}, {"-Log=\"FATAL ERROR\"", mlFatalError}, {"-Log0", mlNone}, {"-Logxyz", mlInformation}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Token);
        ReadCommandLine(QString("Corvane ") + C.Token);
        EXPECT_EQ(MainLog.load()->LoggingLevel(), C.Expected);
    }
}
