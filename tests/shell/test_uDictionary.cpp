// The dictionary: phrase matching, case and accelerators, the language file format and its
// limits, the language setting and the language list.
#include "DictionaryFixture.h"

#include "../LogCapture.h"
#include "IniTestSupport.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct TTranslateCase {
    const char* Line;
    const char* Expected;
};

const QByteArray Phrases = "Open\tÖffnen\n"
                           "Save,speichern\n"
                           "File;Datei\n"
                           "View Results,Ergebnisse anzeigen\n"
                           "View,Ansicht\n";

TEST(Dictionary, ReplacesWholePhrasesOnly)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(Phrases);
    const TTranslateCase Cases[] = {
        {"Open", "Öffnen"},
        {"Reopen", "Reopen"},              // inside a word
        {"Opening", "Opening"},
        {"Open.", "Öffnen."},               // punctuation and digits end a phrase
        {"Open2", "Öffnen2"},
        {"Open_x", "Open_x"},               // "_" belongs to a word
        {"/Open", "/Open"},                 // a path or unit
        {"x/Open", "x/Open"},
        {"ÄOpen", "ÄOpen"},                 // a neighbour beyond ASCII
        {"Open é", "Öffnen é"},
        {"O", "O"},                         // one character is never changed
        {"open", "Öffnen"},                 // English ignores case
        {"OPEN FILE", "Öffnen Datei"},
        {"Save", "Speichern"},              // a capital first letter stays capital
        {"save", "speichern"},
        {"Do Save", "Do speichern"},        // only at the start of the line
        {"&File", "Datei"},                 // accelerator marks go
        {"&&File", "&Datei"},               // a doubled one stays as one
        {"View Results", "Ergebnisse anzeigen"},
        {"View", "Ansicht"},
        {"Open, Save, View", "Öffnen, speichern, Ansicht"},
        {"", ""},
    };
    for (const TTranslateCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        EXPECT_EQ(D->Translate(QString::fromUtf8(C.Line)), QString::fromUtf8(C.Expected));
    }
}

// Ordered by the length of the translation, the long translation of "Log" would break the
// entry of the phrase that contains it.
TEST(Dictionary, TriesTheLongestEnglishPhraseFirst)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single("Log,Protokoll der Meldungen des Programms\n"
                                 "View Log File,Protokolldatei\n");
    EXPECT_EQ(D->Translate("View Log File"), "Protokolldatei");
    EXPECT_EQ(D->Translate("Log"), "Protokoll der Meldungen des Programms");
}

TEST(Dictionary, ReadsTheFileFormat)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single("# a comment line\n"
                                 "\n"
                                 "\"Hello, World\";\"Hallo, Welt\"\n"
                                 "\"Say \"\"Hi\"\"\",\"Sag \"\"Hallo\"\"\"\n"
                                 "Remove\n"
                                 "Tab\tTabulator\textra field\n"
                                 "Cut,Aus\"schnei,den\"\n"
                                 "#Comment,Kommentar\n");
    const TTranslateCase Cases[] = {
        {"Hello, World", "Hallo, Welt"},
        {"Say \"Hi\"", "Sag \"Hallo\""},
        {"Remove it", " it"},            // no second field: an empty translation
        {"Tab", "Tabulator"},
        {"Cut", "Ausschnei,den"},        // a quote inside a field starts a quoted stretch
        {"Comment", "Comment"},          // comment lines are no entries
    };
    for (const TTranslateCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        EXPECT_EQ(D->Translate(QString::fromUtf8(C.Line)), QString::fromUtf8(C.Expected));
    }
    EXPECT_EQ(D->EntryCount, 5);
}

// An empty English phrase matches everywhere without moving on: it must not hang the program.
TEST(Dictionary, SkipsEntriesWithoutAnEnglishPhrase)
{
    TLanguagesFolder Folder;
    TLogCapture Log;
    const auto D = Folder.Single(",Nichts\n\"\",Leer\nOpen,Öffnen\n");
    EXPECT_EQ(D->Translate("Open it"), "Öffnen it");
    EXPECT_EQ(D->EntryCount, 1);
    EXPECT_TRUE(Log.Contains("without an English phrase"));
}

// Each entry also searches what the entries before it inserted; a chain that doubles the line
// at every step would grow it beyond any memory.
TEST(Dictionary, CapsTheGrowthOfALineAndLogsItOnce)
{
    TLanguagesFolder Folder;
    TLogCapture Log;
    QByteArray Chain;
    constexpr int Steps = 40;
    for (int I = 0; I < Steps; ++I) {
        const QByteArray Word(Steps + 1 - I, 'w'), Next(Steps - I, 'w');
        Chain += Word + ',' + Next + ' ' + Next + '\n';
    }
    const auto D = Folder.Single(Chain);
    const QString Line(Steps + 1, u'w');
    EXPECT_EQ(D->Translate(Line), Line);
    EXPECT_EQ(D->Translate(Line), Line);
    EXPECT_EQ(Log.Count("grows beyond"), 1);
}

TEST(Dictionary, CapsTheFileSizeThePhraseLengthAndTheEntryCount)
{
    TLogCapture Log;
    {
        TLanguagesFolder Folder;
        QByteArray Big = "Open,Öffnen\n";
        Big += QByteArray(TDictionary::MaxFileSize, '#');
        const auto D = Folder.Single(Big);
        EXPECT_EQ(D->Translate("Open"), "Open");
        EXPECT_EQ(D->EntryCount, 0);
        EXPECT_TRUE(Log.Contains("is larger than"));
    }
    {
        TLanguagesFolder Folder;
        const QByteArray Long(TDictionary::MaxPhraseLength + 1, 'x');
        const auto D = Folder.Single(Long + ",y\nOpen," + Long + "\nSave,Sichern\n");
        EXPECT_EQ(D->Translate("Save"), "Sichern");
        EXPECT_EQ(D->EntryCount, 1);
    }
    {
        TLanguagesFolder Folder;
        QByteArray Many;
        for (int I = 0; I <= TDictionary::MaxEntryCount; ++I)
            Many += "w" + QByteArray::number(I) + ",x\n";
        const auto D = Folder.Single(Many);
        D->Translate("w0");
        EXPECT_EQ(D->EntryCount, TDictionary::MaxEntryCount);
        EXPECT_TRUE(Log.Contains("more than"));
    }
}

TEST(Dictionary, LeavesTextsAloneWithoutALanguage)
{
    TLanguagesFolder Folder;
    Folder.Write("German", "Open,Öffnen\n");
    const auto D = Folder.Make("English");
    EXPECT_EQ(D->LanguageIndex, -1);
    EXPECT_EQ(D->Translate("&Open"), "&Open");
    QString Texts[] = {"Open", "&Save"};
    D->TranslateTexts(Texts, 2);
    EXPECT_EQ(Texts[1], "&Save");
    EXPECT_EQ(D->Loaded, loNo);
}

TEST(Dictionary, MissingFolderOrFileGivesEnglish)
{
    TLanguagesFolder Folder;
    const auto NoFolder = std::make_unique<TDictionary>(TDictionarySources{Folder.Dir.filePath("None/"), "German", nullptr});
    EXPECT_EQ(NoFolder->AvailableLanguageCount, 0);
    EXPECT_EQ(NoFolder->LanguageIndex, -1);

    Folder.Write("German", "Open,Öffnen\n");
    const auto D = Folder.Make("German");
    ASSERT_EQ(D->LanguageIndex, 0);
    QFile::remove(Folder.Path() + "German.csv");
    EXPECT_EQ(D->Translate("Open"), "Open");
    EXPECT_EQ(D->Loaded, loYes);
}

TEST(Dictionary, FreeTranslateAndTheSeamsFollowTheDictionary)
{
    TLanguagesFolder Folder;
    EXPECT_EQ(Translate("Open"), "Open");
    auto D = Folder.Single("Open,Öffnen\n");
    Dictionary = D.get();
    InstallDictionaryHooks();
    EXPECT_EQ(Translate("Open"), "Öffnen");
    EXPECT_EQ(TranslateText("Open"), "Öffnen");
    Dictionary = nullptr;
    EXPECT_EQ(TranslateText("Open"), "Open");
    RemoveDictionaryHooks();
}

struct TLanguageCase {
    const char* Name;
    const char* SystemLanguage;
    const char* Stored;  // null: no stored language
    int LanguageIndex;
    int DefaultLanguageIndex;
};

// The folder holds Czech and German, listed in that order.
TEST(DictionaryLanguage, ChoosesTheStoredOrTheSystemLanguage)
{
    const TLanguageCase Cases[] = {
        {"English system, nothing stored", "English", nullptr, -1, -1},
        {"system language with a file", "German", nullptr, 1, 1},
        {"system language in another case", "gERMAN", nullptr, 1, 1},
        {"system language without a file", "French", nullptr, -1, -2},
        {"a stored choice wins", "German", "czech", 0, 1},
        {"stored English", "German", "English", -1, 1},
        {"stored language whose file is gone", "English", "Klingon", -1, -1},
    };
    for (const TLanguageCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLanguagesFolder Folder;
        Folder.Write("German", "Open,Öffnen\n");
        Folder.Write("Czech", "Open,Otevřít\n");
        TDIniFile Ini(Folder.Dir.filePath("Corvane.ini"));
        if (C.Stored)
            Ini.WriteString("Options", "Language", C.Stored);
        const auto D = Folder.Make(C.SystemLanguage, &Ini);
        EXPECT_EQ(D->AvailableLanguages, QStringList({"Czech", "German"}));
        EXPECT_EQ(D->LanguageIndex, C.LanguageIndex);
        EXPECT_EQ(D->DefaultLanguageIndex, C.DefaultLanguageIndex);
        Ini.UnregisterRW(D->RWOptions());
    }
}

TEST(DictionaryLanguage, SavesTheLanguageName)
{
    TLanguagesFolder Folder;
    Folder.Write("German", "Open,Öffnen\n");
    TDIniFile Ini(Folder.Dir.filePath("Corvane.ini"));
    const auto D = Folder.Make("English", &Ini);
    const struct { int Index; const char* Stored; } Cases[] = {{0, "German"}, {-1, "English"}, {7, "Unknown"}};
    for (const auto& C : Cases) {
        D->LanguageIndex = C.Index;
        D->RWLanguage(true);
        EXPECT_EQ(Ini.ReadString("Options", "Language", ""), C.Stored);
    }
    D->LanguageIndex = 0;
    Ini.UnregisterRW(D->RWOptions());
    EXPECT_EQ(Ini.ReadString("Options", "Language", ""), "German");
}

} // namespace

// The toolkit's standard buttons follow the chosen language; English, and a language the
// toolkit does not know, leave them English.
TEST(ToolkitTranslations, StandardButtonsSpeakTheChosenLanguage)
{
    const struct {
        const char* Language;
        bool Installed;
        const char* Cancel;
    } Cases[] = {
        {"German", true, "Abbrechen"}, {"czech", true, "Zrušit"}, {"French", true, "Annuler"},
        {"Spanish", true, "Cancelar"}, {"English", false, "Cancel"}, {"Record", false, "Cancel"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Language);
        EXPECT_EQ(InstallToolkitTranslations(QString::fromUtf8(C.Language)), C.Installed);
        const QDialogButtonBox Box(QDialogButtonBox::Cancel);
        EXPECT_EQ(RemoveAccelerators(Box.button(QDialogButtonBox::Cancel)->text()), QString::fromUtf8(C.Cancel));
    }
    EXPECT_FALSE(InstallToolkitTranslations("German", "/nonexistent/"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

// Readers of typed text translate their messages on the thread that reads: the first
// translations, which load the entries, may come from several threads at once.
TEST(Dictionary, TranslatesFromSeveralThreadsAtOnce)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(Phrases);
    std::vector<std::thread> Readers;
    std::atomic<int> Wrong = 0;
    for (int T = 0; T < 4; ++T)
        Readers.emplace_back([&] {
            for (int I = 0; I < 200; ++I)
                Wrong += D->Translate("View Results") != QString::fromUtf8("Ergebnisse anzeigen");
        });
    for (std::thread& Reader : Readers)
        Reader.join();
    EXPECT_EQ(Wrong, 0);
}
