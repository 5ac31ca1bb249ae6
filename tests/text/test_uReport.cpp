// Message level names and the replaceable report handler.
#include "uReport.h"

#include <gtest/gtest.h>

// Checks the text for each message level, where only "Fatal Error" has two words, and that an
// installed handler receives level and text unchanged.
TEST(Report, LevelNamesSplitCamelCase)
{
    const std::pair<TMessageLevel, const char*> Cases[] = {
        {mlConfirmation, "Confirmation"}, {mlDebug, "Debug"},     {mlInformation, "Information"},
        {mlWarning, "Warning"},           {mlError, "Error"},     {mlFatalError, "Fatal Error"},
        {mlNone, "None"}};
    for (const auto& [Level, Name] : Cases)
        EXPECT_EQ(MessageLevelToStr(Level), Name);
}

TEST(Report, InstalledHandlerReceivesTheMessage)
{
    TMessageLevel Seen = mlNone;
    QString Text;
    SetReportHandler([&](TMessageLevel L, const QString& T) { Seen = L; Text = T; });
    ReportMessage(mlWarning, "Out of memory");
    // The handler refers to local variables, so it must be removed before they go out of scope.
    SetReportHandler(nullptr);
    EXPECT_EQ(Seen, mlWarning);
    EXPECT_EQ(Text, "Out of memory");
}
