// The shipped language files: every text the program passes through the dictionary has its
// entry in each of them, and no entry spoils another. The windows are built offscreen with a
// dictionary that records what passes; a new window or message joins the tables below.
#include "DictionaryFixture.h"
#include "IniTestSupport.h"

#include "uAPI.h"
#include "uAbout.h"
#include "fFind.h"
#include "uCSVFile.h"
#include "uCommon_Menu.h"
#include "uDLabel.h"
#include "uFiles.h"
#include "uInputFormat.h"
#include "uGColor.h"
#include "uGetInt.h"
#include "uMain.h"
#include "uDImage.h"
#include "uMain_Views.h"
#include "uMemorySettings.h"
#include "uMenus.h"
#include "uMsg.h"
#include "uMsgDlg.h"
#include "uOutputFormat.h"
#include "uReport.h"
#include "uResults.h"
#include "uSplash.h"
#include "uStrings.h"
#include "uTextFilter.h"
#include "uTranslateHook.h"
#include "ufOptions.h"
#include "ufSounds.h"
#include "ufSysInfo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every window of the program, made as the program makes it.
const struct {
    const char* Name;
    std::function<std::unique_ptr<QWidget>()> Make;
} Windows[] = {
    // The main window opens the Results window when it starts; the shell translates it.
    {"fMain", [] {
         static TMemorySettings Settings;
         auto Main = std::make_unique<TfMain>(Settings);
         AddCommonMenuItems(*Main->MainMenu1);
         TranslateWindow(Main.get());
         return std::unique_ptr<QWidget>(std::move(Main));
     }},
    // The plot windows open from the View menu.
    {"fSurfaceCharge", [] {
         static TMemorySettings Settings;
         auto Main = std::make_unique<TfMain>(Settings);
         Main->Views().SurfaceCharge1Click();
         Main->Views().Profile1Click();
         return std::unique_ptr<QWidget>(std::move(Main));
     }},
    {"fOptions", [] {
         return std::unique_ptr<QWidget>(std::make_unique<TfOptions>(QStringLiteral("Global Options"), GlobalOptions(),
                                                                     std::vector<TOptionTemplate>{}, nullptr,
                                                                     GlobalParams()));
     }},
    {"fAbout", [] { return std::unique_ptr<QWidget>(std::make_unique<TfAbout>()); }},
    {"fSplash", [] { return std::unique_ptr<QWidget>(std::make_unique<TfSplash>(nullptr)); }},
    {"fGetInt", [] { return std::unique_ptr<QWidget>(std::make_unique<TfGetInt>()); }},
    {"fGColor", [] { return std::unique_ptr<QWidget>(std::make_unique<TfGColor>()); }},
    {"fSounds", [] { return std::unique_ptr<QWidget>(std::make_unique<TfSounds>()); }},
    {"fSysInfo", [] { return std::unique_ptr<QWidget>(std::make_unique<TfSysInfo>()); }},
    {"fMsgDlg", [] { return std::unique_ptr<QWidget>(std::make_unique<TfMsgDlg>()); }},
    {"fFindDialog", [] {
         static TTextFilter Filter;
         return std::unique_ptr<QWidget>(std::make_unique<TfFindDialog>(Filter, nullptr));
     }},
};

// Texts made at run time. A message whose arguments are put in before it reaches the message
// window is listed by the parts around its arguments.
QStringList RunTimeTexts()
{
    QStringList Texts = {
        // the language menu
        "Language", "Default", "English",
        // the message window
        "Never Show", "Terminate", "No message found.",
        // the main window's notices on the scene
        "Wires A and B lie outside the wedge:", "Wire %1 lies outside the wedge:",
        "the figures do not describe a wire between grounded sides.",
        "Wires A and B coincide: their charges cancel and the capacitances are undefined.",
        "Wires A and B touch: the figures hold only for wires apart from each other.",
        "Image charges stop at %1 per wire for this angle: the wedge sides are only approximately at 0 V.",
        "The image charges do not solve this wedge exactly (%1 images inside it): the sides keep up to %2 % of |FiA|.",
        "Switch to Exact (conformal)",
        // what screen readers are told of the picture
        "Wires and lines", "Potential", "Field strength", "wedge %1°, wire A at %2 m, %3 m, wire B at %4 m, %5 m",
        "Colours from %1 to %2", "%1 from %2 to %3",
        // the read-out in the metal beyond the wedge sides
        "in the conductor",
        // the Results window's energy and induced charge
        "The image charges do not add up to zero: the induced charge is unbounded.",
        "A wire on a grounded side: the capacitance matrix is undefined.",
        "The induced charge does not converge for this scene.",
        // a picture opened as a scene
        "The picture carries no scene.",
        // a choice of the View menu read from a file or the command line
        "0 or 1 is expected", "one of %1 is expected",
        // the user's colour range
        "Minimum", "Maximum", "A number is needed", "The limit must be a finite number",
        "The minimum must be below the maximum", "A logarithmic range needs a minimum above zero",
        // the plots' context menu
        "Export PNG...", "Export SVG...", "Export CSV...", "Portable Network Graphics", "Scalable Vector Graphics",
        "Export Plot",
        // the voltmeter's read-out
        "Voltmeter: click the first probe point.", "Voltmeter: click the second probe point.",
        "Probe %1 lies outside the field.",
        // the profile's notices
        "The profile segment has no length.",
        "Parts of the segment lie outside the wedge or inside a wire: they are left out.",
        // the picture's zoom dialogs, the sounds grid, durations
        "Zoom To (×1000)", "Grate Color", "Yes", "No", "day", "days", "week", "weeks", "year", "years",
        // messages of the shell
        "A command line of more than %1 bytes was handed over and ignored.",
        "No private folder for the instance lock; another start of the program may run beside this one.",
        "Cannot create the instance lock %1.", "Cannot listen for later starts of the program on %1.",
        // a failed open of a file or address
        "%2 cannot be started, so %1 is not opened.", "%1 cannot be opened: it does not exist.",
        "%1 cannot be opened: a tool that %2 needs is not installed.", "No program opens %1.",
        "%1 cannot be opened: %2 ended with code %3.",
        // messages of the lower layers, by their parts
        "Settings file", "cannot be read; it is left as it is and the settings are not saved.",
        "has been modified", "outside of the application", "Reload it?",
        "The button picture", "cannot be read.", "Command line file", "not found.",
        "Illegal", "command line parameter.", "Unsupported charset.", "File is too large.",
        "File cannot be read.", "Parsing", "Parsing file",
        // scenes: the history's steps, the presets' notes, the files and their problems
        "Undo %1", "Redo %1", "Colour Scale", "Drag of Wire A", "Drag of Wire B", "Drag of the Side", "Preset %1",
        "A right-angled corner: each wire has three images, four charges per wire.",
        "Two wires over a ground plane: each wire has one mirror image below the plane.",
        "A 60° wedge: each wire has five images, six charges per wire.",
        "A 45° wedge: each wire has seven images, eight charges per wire.",
        "Near the apex of a wedge under 180° the field is weak: the corner is shielded.",
        "Opposite wires mirrored about the bisector: the bisector is a line of zero potential.",
        "180° / 72° is no whole number: the images do not close, so the exact solution is shown.",
        "Two close opposite wires form a line dipole: around them the potential falls off as 1/r.",
        "Open Scene", "Corvane Scene", "The scene %1 cannot be opened. %2",
        "The scene %1 has changes that are not saved. Save them?", "Line %1, key %2: %3.", "%1 is no number",
        "%1 is no whole number", "%1 is outside %2 … %3", "the scene was written by a newer version of the program",
        "The file holds no section [Scene]: it is no scene.",
        "The section [Scene] has no key FormatVersion: it is no scene.",
        "The file has %1 bytes, more than a scene can have: it is no scene.",
        "The file is damaged: it holds bytes that are no text.", "The file cannot be read.",
        // the picture and the figures saved to files
        "Save Picture", "Save Results", "Visible Picture", "Whole Model at the Current Zoom",
        "Comma-Separated Values", "The picture cannot be saved: %1",
        // the update check, by its parts
        "%1, can not receive project version from %2!", "New version", "is available. Your version is",
        "Do you want to download it?", "You are using newer version", "that version", "on the web!",
        "You are using the latest version",
    };
    // the options dialog's colour editor, which may show any named colour
    Texts += "No color given.";
    for (TColor C : NamedColors())
        Texts += ColorReadableName(C);
    for (int Level = mlConfirmation; Level <= mlNone; ++Level)
        Texts += MessageLevelToStr(TMessageLevel(Level));
    for (int Button = 0; Button < MsgButtonCount; ++Button)
        Texts += MsgButtonCaption(TMessageButton(Button));
    return Texts;
}

// Typed texts that make the readers of numbers say each thing they say.
QStringList FaultyInputs()
{
    QStringList Inputs = {"(1", "2*foo", "5000", "1e99999", "1e4000", "sin(1;2;3)", "'abc", "1 § 2", "max(1", "1 2",
                          "1+", "sin(1 2)", "1:x", "", "abs(", "(1;2)"};
    Inputs += QString(300, u'(') + "1";
    Inputs += QString("x ").repeated(120);
    return Inputs;
}

// Symbols and units read the same in every language.
const QSet<QString> Neutral = {
    "A", "B", "AB", "E", "Fi", "RB", "X", "Y", "RGB", "<", ">", "/", "Corvane",
    "Alpha [°]", "Epsilon r", "Tau [C/m]", "A [x1, y1]", "B [x2, y2]", "Fi [V]", "C [F/m]",
    "EAB [V/m]", "F [N/m]", "Sig [C/m^2]", "[x1; 0]", "[x2; 0]", "[(x1 + x2) / 2; 0]",
    "W' [J/m]", "Cij [F/m]", "Fi1, U, Fi2 [V]", "|E| [V/m]",
    "OS Id", "CPU Id", "Up", "Down",
    // the recording dictionary's own language, as the language menu shows it
    "Record (Default)",
};

// A dictionary without entries whose language is valid: texts pass unchanged and are kept.
class TRecordingDictionary : public TDictionary {
public:
    explicit TRecordingDictionary(const TDictionarySources& Sources) : TDictionary(Sources) {}
    QString Translate(const QString& Line) override
    {
        const QString Text = RemoveAccelerators(Line).trimmed();
        if (!Text.isEmpty() && !Neutral.contains(Text) && Text.contains(QRegularExpression("[A-Za-z]")))
            Seen.insert(Text);
        return TDictionary::Translate(Line);
    }
    QSet<QString> Seen;
};

QSet<QString> TextsOfTheProgram()
{
    TLanguagesFolder Folder;
    Folder.Write("Record", "");
    TRecordingDictionary Recorder({Folder.Path(), "Record", nullptr});
    Dictionary = &Recorder;
    InstallDictionaryHooks();
    SetReportHandler([](TMessageLevel, const QString&) {});
    for (const auto& W : Windows) {
        SCOPED_TRACE(W.Name);
        W.Make();
    }
    for (const QString& Text : RunTimeTexts())
        Translate(Text);
    for (const QString& Typed : FaultyInputs()) {
        TParserMessages Messages;
        TextToReal(Typed, ifDisplay, &Messages, 1, 2, 1000);
        TextToMs(Typed, 0, 0, 1000, ifDisplay, &Messages);
        Messages.ToString();
    }
    RemoveDictionaryHooks();
    SetReportHandler({});
    Dictionary = nullptr;
    return Recorder.Seen;
}

QStringList ShippedLanguages()
{
    return QDir(LANGUAGES_DIR).entryList({"*.csv"}, QDir::Files, QDir::Name);
}

std::vector<TDictEntry> ReadEntries(const QString& File)
{
    std::vector<TDictEntry> Entries;
    TCSVFile Csv(2);
    if (!Csv.Open(File))
        return Entries;
    while (!Csv.Eof()) {
        const QStringList Fields = Csv.ReadLine();
        if (!Fields[0].isEmpty())
            Entries.push_back({Fields[0], Fields[1]});
    }
    return Entries;
}

class ShippedLanguage : public ::testing::TestWithParam<QString> {
protected:
    std::unique_ptr<TDictionary> Load() const
    {
        return std::make_unique<TDictionary>(TDictionarySources{LANGUAGES_DIR, DelFileExt(GetParam()), nullptr});
    }
    std::vector<TDictEntry> Entries() const { return ReadEntries(QStringLiteral(LANGUAGES_DIR) + GetParam()); }
    // The language as the program's dictionary, while the test lasts.
    void Install()
    {
        FInstalled = Load();
        Dictionary = FInstalled.get();
        InstallDictionaryHooks();
    }
    void TearDown() override
    {
        RemoveDictionaryHooks();
        Dictionary = nullptr;
        FInstalled.reset();
    }

private:
    std::unique_ptr<TDictionary> FInstalled;
};

TEST(ShippedLanguages, GermanCzechFrenchAndSpanishAreThere)
{
    EXPECT_EQ(ShippedLanguages(), QStringList({"Czech.csv", "French.csv", "German.csv", "Spanish.csv"}));
}

TEST_P(ShippedLanguage, HasAnEntryForEveryTextOfTheProgram)
{
    QSet<QString> Known;
    for (const TDictEntry& E : Entries())
        Known.insert(E.En.toUpper());
    QStringList Missing;
    for (const QString& Text : TextsOfTheProgram())
        if (!Known.contains(Text.toUpper()))
            Missing += Text;
    Missing.sort();
    EXPECT_TRUE(Missing.isEmpty()) << GetParam().toStdString() << " lacks:\n" << Missing.join('\n').toStdString();
}

// Later entries search what earlier ones inserted, and a window translated before its owner
// sees a second pass: each translation must survive both unchanged.
TEST_P(ShippedLanguage, EveryEntryGivesItsOwnTranslationAndKeepsIt)
{
    const auto D = Load();
    ASSERT_TRUE(D->ValidLanguage());
    const std::vector<TDictEntry> All = Entries();
    ASSERT_GT(All.size(), 100u);
    QStringList Faults;
    for (const TDictEntry& E : All) {
        const QString Once = D->Translate(E.En);
        if (Once.compare(E.Other, Qt::CaseInsensitive) != 0 || Once.mid(1) != E.Other.mid(1))
            Faults += E.En + " -> " + Once + " (expected " + E.Other + ")";
        else if (D->Translate(Once) != Once)
            Faults += E.En + ": a second pass gives " + D->Translate(Once);
    }
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
}

// Further fields are ignored, so an unquoted "," or ";" would cut a phrase short unseen.
TEST_P(ShippedLanguage, HasTwoFieldsOnEveryLine)
{
    TCSVFile Csv(0);
    ASSERT_TRUE(Csv.Open(QStringLiteral(LANGUAGES_DIR) + GetParam()));
    QStringList Faults;
    while (!Csv.Eof()) {
        const QStringList Fields = Csv.ReadLine();
        if (Fields.size() != 2 && !(Fields.size() == 1 && Fields[0].isEmpty()))
            Faults += Fields.join(" | ");
    }
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
}

TEST_P(ShippedLanguage, HasNoEmptyOrRepeatedEntries)
{
    QSet<QString> Seen;
    QStringList Faults;
    for (const TDictEntry& E : Entries()) {
        if (E.Other.trimmed().isEmpty())
            Faults += E.En + ": no translation";
        if (Seen.contains(E.En.toUpper()))
            Faults += E.En + ": repeated";
        Seen.insert(E.En.toUpper());
    }
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
}

// The colour editor reads back every colour name it shows: no two colours share a name.
TEST_P(ShippedLanguage, EveryColourNameReadsBackAsItsColour)
{
    Install();
    QStringList Faults;
    for (TColor C : NamedColors()) {
        std::int32_t Value = 0;
        QString Message;
        const QString Name = ColorEditText(std::int32_t(C));
        if (!ColorFromText(Name, Value, Message) || TColor(Value) != C)
            Faults += Name;
    }
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
}

// The capacitances and forces are per metre of wire, in every language.
TEST_P(ShippedLanguage, ResultsShowTheirUnitsPerMetreOfWire)
{
    Install();
    TMemorySettings Settings;
    const auto Main = std::make_unique<TfMain>(Settings);
    ASSERT_NE(Main->Results(), nullptr);
    const struct {
        const char* Label;
        const char* Caption;
    } Headings[] = {{"DLabel9", "C [F/m]"}, {"LabelF", "F [N/m]"}, {"DLabel10", "EAB [V/m]"}};
    for (const auto& H : Headings) {
        SCOPED_TRACE(H.Label);
        const auto* Label = Main->Results()->findChild<TDLabel*>(QLatin1String(H.Label));
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->Caption(), H.Caption);
    }
}

// The desktop shows the program's name, description and search words in each language the
// program speaks.
TEST_P(ShippedLanguage, TheDesktopEntryAndTheAppStreamMetadataSpeakIt)
{
    const QLocale::Language Language = ToolkitLanguage(DelFileExt(GetParam()));
    ASSERT_NE(Language, QLocale::AnyLanguage);
    const QString Code = QLocale(Language).name().section(u'_', 0, 0);
    const QDir Desktop(DESKTOP_DIR);
    const QStringList Entries = Desktop.entryList({"*.desktop"}), Metadatas = Desktop.entryList({"*.metainfo.xml"});
    ASSERT_EQ(Entries.size(), 1);
    ASSERT_EQ(Metadatas.size(), 1);
    QFile Entry(Desktop.filePath(Entries[0])), Metadata(Desktop.filePath(Metadatas[0]));
    ASSERT_TRUE(Entry.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Metadata.open(QIODevice::ReadOnly));
    const QString EntryText = QString::fromUtf8(Entry.readAll()), MetadataText = QString::fromUtf8(Metadata.readAll());
    for (const char* Key : {"GenericName", "Comment", "Keywords"}) {
        SCOPED_TRACE(Key);
        EXPECT_TRUE(EntryText.contains(QStringLiteral("\n%1[%2]=").arg(QLatin1String(Key), Code)));
    }
    const QString Lang = QStringLiteral(" xml:lang=\"%1\">").arg(Code);
    EXPECT_TRUE(MetadataText.contains("<summary" + Lang));
    EXPECT_EQ(MetadataText.count("<p" + Lang), MetadataText.count("<p>")) << "every paragraph of the description";
}

// Alt and a letter reach every menu item of the main window and of the picture's zoom menu,
// whatever the language: the letters are chosen once the menus are translated.
QStringList AcceleratorFaults(QWidget& Menu)
{
    SetMenuAccelerators(Menu);
    QStringList Faults;
    QSet<QString> Keys;
    for (QAction* Item : Menu.actions()) {
        if (Item->isSeparator() || !Item->isVisible())
            continue;
        const QString Key = QKeySequence::mnemonic(Item->text()).toString();
        // Three zoom steps "1:2", "1:1", "2:1" share two digits: a caption of digits and signs
        // may go without.
        const QString Caption = Item->text();
        const bool HasLetter = std::any_of(Caption.begin(), Caption.end(), [](QChar C) { return C.isLetter(); });
        if (Key.isEmpty() && HasLetter)
            Faults += Item->text() + ": no letter";
        else if (Keys.contains(Key))
            Faults += Item->text() + ": " + Key + " taken";
        Keys.insert(Key);
        if (Item->menu())
            Faults += AcceleratorFaults(*Item->menu());
    }
    return Faults;
}

QStringList MainWindowAcceleratorFaults()
{
    static TMemorySettings Settings;
    TfMain Main(Settings);
    AddCommonMenuItems(*Main.MainMenu1);
    TranslateWindow(&Main);
    return AcceleratorFaults(*Main.MainMenu1) + AcceleratorFaults(*Main.ScrollImageM->PopupMenu());
}

TEST(MenuAccelerators, EveryItemHasALetterOfItsOwnInEnglish)
{
    const QStringList Faults = MainWindowAcceleratorFaults();
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
}

TEST_P(ShippedLanguage, EveryMenuItemHasALetterOfItsOwn)
{
    Install();
    const QStringList Faults = MainWindowAcceleratorFaults();
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, ::testing::ValuesIn(ShippedLanguages().toVector()),
                         [](const auto& Info) { return DelFileExt(Info.param).toStdString(); });

} // namespace
