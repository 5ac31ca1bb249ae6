// The dictionary's language list, language files, settings and phrase substitution.
#include "uDictionary.h"

#include "uCSVFile.h"
#include "uFiles.h"
#include "uLog.h"
#include "uSorts.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <QFileInfo>
#include <QLocale>
#include <QWidget>

TDictionary* Dictionary = nullptr;

namespace {

const QString OptionsSection = QStringLiteral("Options");
const QString LanguageKey = QStringLiteral("Language");
// The system reports its language name in at most this many characters.
constexpr int MaxSystemLanguageLength = 260;

QChar AsciiUpper(QChar C)
{
    return C >= u'a' && C <= u'z' ? QChar(C.unicode() - 32) : C;
}

// Upper case for ASCII letters only, so that positions stay those of the original.
QString AsciiUpperCase(QString S)
{
    for (QChar& C : S)
        C = AsciiUpper(C);
    return S;
}

bool IsAsciiLetter(QChar C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// A phrase stands on its own when the characters around it are plain ASCII and no part of a
// word; a phrase after "/" is part of a path or a unit.
bool StandsAlone(const QString& Line, qsizetype Pos, qsizetype Length)
{
    const QChar Before = Pos > 0 ? Line[Pos - 1] : QChar(u' ');
    const QChar After = Pos + Length < Line.size() ? Line[Pos + Length] : QChar(u' ');
    for (QChar C : {Before, After})
        if (IsAsciiLetter(C) || C == u'_' || C.unicode() >= 128)
            return false;
    return Before != u'/';
}

bool UsableEntry(const QStringList& Fields)
{
    return Fields.size() == 2 && !Fields[0].isEmpty() && Fields[0].size() <= TDictionary::MaxPhraseLength &&
           Fields[1].size() <= TDictionary::MaxPhraseLength;
}

int IndexOfIgnoringCase(const QStringList& Names, const QString& Name)
{
    const QString Upper = AsciiUpperCase(Name);
    for (int I = 0; I < Names.size(); ++I)
        if (AsciiUpperCase(Names[I]) == Upper)
            return I;
    return -1;
}

} // namespace

TDictionarySources ProgramDictionarySources()
{
    return {ExeDir() + QStringLiteral("Languages/"),
            QLocale::languageToString(QLocale::system().language()).left(MaxSystemLanguageLength), MainIni};
}

TDictionary::TDictionary(const TDictionarySources& Sources) : FSources(Sources)
{
    ReadLanguageList();
    if (FSources.Ini)
        FSources.Ini->RegisterRW(RWOptions());
    else
        RWLanguage(false);
}

TDictionary::~TDictionary() = default;

void TDictionary::ReadLanguageList()
{
    AvailableLanguages.clear();
    AvailableLanguageCount = 0;
    if (!DirectoryExistsEx(FSources.LanguagesDir))
        return;
    TReadDirOptions Options;
    Options.Sorted = true;
    Options.Extensions = {QStringLiteral("csv")};
    QStringList Names;
    int Count = 0;
    ReadDir(Names, Count, FSources.LanguagesDir, Options);
    for (const QString& Name : Names)
        AvailableLanguages += DelFileExt(Name);
    AvailableLanguageCount = int(AvailableLanguages.size());
}

QString TDictionary::LanguageName(int Index) const
{
    if (Index == -1)
        return QStringLiteral("English");
    if (Index >= 0 && Index < AvailableLanguageCount)
        return AvailableLanguages[Index];
    return QStringLiteral("Unknown");
}

void TDictionary::RWLanguage(bool Save)
{
    QString Value;
    if (Save) {
        Value = LanguageName(LanguageIndex);
    } else {
        Value = FSources.SystemLanguage;
        DefaultLanguageIndex = -2;
        if (Value == QStringLiteral("English"))
            DefaultLanguageIndex = -1;
        else if (const int Found = IndexOfIgnoringCase(AvailableLanguages, Value); Found >= 0)
            DefaultLanguageIndex = Found;
    }
    if (FSources.Ini)
        FSources.Ini->RWString(OptionsSection, LanguageKey, Value, Save);
    if (Save)
        return;
    LanguageIndex = IndexOfIgnoringCase(AvailableLanguages, Value);
    CheckLanguageItem();
}

void TDictionary::LoadEntries()
{
    Loaded = loProcess;
    Entries.clear();
    FUpperEn.clear();
    EntryCount = 0;
    const QString FileName = FSources.LanguagesDir + AvailableLanguages[LanguageIndex] + QStringLiteral(".csv");
    if (!ReadLanguageFile(FileName))
        Entries.clear();
    EntryCount = int(Entries.size());
    for (const TDictEntry& Entry : Entries)
        FUpperEn.push_back(AsciiUpperCase(Entry.En));
    SortEntries();
    Loaded = loYes;
}

// Entries with an empty English phrase would match everywhere without moving on, and overlong
// phrases or files only come from damaged files: both are left out, with one log line.
bool TDictionary::ReadLanguageFile(const QString& FileName)
{
    const QFileInfo Info(FileName);
    if (!Info.isFile())
        return false;
    if (Info.size() > MaxFileSize) {
        MainLogAdd(QStringLiteral("Language file %1 is larger than %2 bytes; it is not used.")
                       .arg(FileName).arg(MaxFileSize), mlWarning);
        return false;
    }
    TCSVFile File(2);
    if (!File.Open(FileName))
        return false;
    int Skipped = 0;
    while (!File.Eof()) {
        const QStringList Fields = File.ReadLine();
        if (!UsableEntry(Fields)) {
            // The end of the file reads as one line of empty fields.
            Skipped += Fields.size() == 2 && !(Fields[0].isEmpty() && Fields[1].isEmpty());
            continue;
        }
        if (int(Entries.size()) >= MaxEntryCount) {
            MainLogAdd(QStringLiteral("Language file %1 has more than %2 entries; the rest is ignored.")
                           .arg(FileName).arg(MaxEntryCount), mlWarning);
            break;
        }
        Entries.push_back({Fields[0], Fields[1]});
    }
    if (Skipped > 0)
        MainLogAdd(QStringLiteral("Language file %1: %2 lines without an English phrase or too long are ignored.")
                       .arg(FileName).arg(Skipped), mlWarning);
    return true;
}

// The longest English phrase goes first, so that a phrase inside a longer one does not break
// the longer one's entry.
void TDictionary::SortEntries()
{
    AIndex.resize(std::size_t(EntryCount));
    AValue.resize(std::size_t(EntryCount));
    for (int I = 0; I < EntryCount; ++I) {
        AIndex[std::size_t(I)] = I;
        AValue[std::size_t(I)] = std::uint32_t(Entries[std::size_t(I)].En.size());
    }
    SortCardinals(ssStable, soDescending, AIndex.data(), AValue.data(), std::uint32_t(EntryCount));
}

bool TDictionary::ApplyEntry(const TDictEntry& Entry, const QString& UpperEn, QString& Line, QString& Upper,
                             qsizetype Limit) const
{
    qsizetype P = 0;
    while (P + 1 < Line.size()) {
        const qsizetype Q = Upper.indexOf(UpperEn, P);
        if (Q < 0)
            return true;
        if (!StandsAlone(Line, Q, UpperEn.size())) {
            P = Q + UpperEn.size();
            continue;
        }
        QString Replacement = Entry.Other;
        if (Q == 0 && !Replacement.isEmpty() && Line[0] != Replacement[0] && !(Line[0] >= u'a' && Line[0] <= u'z'))
            Replacement[0] = Replacement[0].toUpper();
        Line.replace(Q, UpperEn.size(), Replacement);
        if (Line.size() > Limit)
            return false;
        // Upper case keeps every position, so the replaced part alone changes.
        Upper.replace(Q, UpperEn.size(), AsciiUpperCase(Replacement));
        P = Q + Replacement.size();
    }
    return true;
}

// Later entries also search what earlier ones inserted, so a faulty file could let a line grow
// without end: past the limit the line stays English, and the first such line is logged.
QString TDictionary::Translate(const QString& Line)
{
    const QMutexLocker Lock(&FTranslating);
    if (!ValidLanguage())
        return Line;
    if (Loaded == loNo)
        LoadEntries();
    if (Loaded != loYes)
        return Line;
    QString Result = RemoveAccelerators(Line);
    const qsizetype Limit = qsizetype(MaxGrowthFactor) * Result.size() + MaxGrowthSlack;
    QString Upper = AsciiUpperCase(Result);
    for (const std::int32_t I : AIndex)
        if (!ApplyEntry(Entries[std::size_t(I)], FUpperEn[std::size_t(I)], Result, Upper, Limit)) {
            if (!FGrowthLogged)
                MainLogAdd(QStringLiteral("The translation of \"%1\" grows beyond %2 characters; the text stays "
                                          "untranslated. The language file repeats its own phrases.")
                               .arg(Line.left(80)).arg(Limit), mlWarning);
            FGrowthLogged = true;
            return Line;
        }
    return Result;
}

void TDictionary::TranslateTexts(QString* Texts, int Count)
{
    if (!ValidLanguage())
        return;
    for (int I = 0; I < Count; ++I)
        Texts[I] = Translate(Texts[I]);
}

QString Translate(const QString& Line)
{
    return Dictionary ? Dictionary->Translate(Line) : Line;
}

void InstallDictionaryHooks()
{
    SetTranslateHandler([](const QString& Line) { return Translate(Line); });
    SetTranslateWindowHandler([](QObject* Window) {
        if (auto* Form = qobject_cast<QWidget*>(Window); Form && Dictionary)
            Dictionary->TranslateForm(Form);
    });
}

void RemoveDictionaryHooks()
{
    SetTranslateHandler({});
    SetTranslateWindowHandler({});
}
