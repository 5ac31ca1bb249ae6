// The settings file object: loading, saving, the handlers and raw access to sections and keys.
#include "uDIniFile.h"

#include "uDIniFile_IO.h"
#include "uLog.h"
#include "uWatch.h"

namespace {

// The file's line structure must survive a save: a name or value with a line break would
// become lines of its own, a key with "=" or a leading "[" would read back as something else.
bool HasLineBreak(const QString& S)
{
    return S.contains(u'\r') || S.contains(u'\n');
}

bool SafeKey(const QString& Ident)
{
    return !HasLineBreak(Ident) && !Ident.contains(u'=') && !Ident.startsWith(u'[');
}

} // namespace

TDIniFile* MainIni = nullptr;

TDIniFile::TDIniFile(const QString& FileName)
{
    Open(FileName);
    FFileSaved = true;
}

TDIniFile::~TDIniFile()
{
    if (!FFileSaved)
        Save();
}

bool TDIniFile::LoadFromFile(const QString& FileName)
{
    if (!FileName.isEmpty())
        FFileName = FileName;
    TIniSections Read;
    if (ReadIniFile(FFileName, FFailure, Read) == irUnreadable) {
        FLoadFailed = true;
        return false;
    }
    // Values written while the file could not be read are newer than the file's.
    Read.Overlay(FSections);
    if (FSections.Count() == 0)
        FFileSaved = true;
    Loaded(Read);
    return true;
}

bool TDIniFile::EnsureLoaded()
{
    return FInMemory || LoadFromFile();
}

// Memory holds the file's content from now on; changes made by other programs are noticed from
// the first load, not only from the first autosave.
void TDIniFile::Loaded(TIniSections& Sections)
{
    FSections = std::move(Sections);
    FInMemory = true;
    FLoadFailed = false;
    if (FLoadedFileName != FFileName) {
        UnwatchFile(FLoadedFileName);
        FLoadedFileName = FFileName;
        WatchFile(FFileName, [this](const QString&) { RWData(false); });
    }
}

// A reload that fails keeps memory as it is, so the handlers read what they wrote, and no save
// goes over the file until it reads again.
void TDIniFile::Reload()
{
    if (FLoadedFileName != FFileName) {
        FSections.Clear();
        FInMemory = false;
        return;
    }
    TIniSections Read;
    if (ReadIniFile(FFileName, FFailure, Read) == irUnreadable) {
        FLoadFailed = true;
        return;
    }
    FFileSaved = true;
    Loaded(Read);
}

void TDIniFile::FreeData()
{
    FSections.Clear();
    FInMemory = true;
    FFileSaved = false;
}

void TDIniFile::RWData(bool Save)
{
    // A save can run an event loop (the retry question), in which the next autosave tick or
    // a reload could start: those wait for the next tick instead.
    if (FBusy) {
        MainLogAdd(QStringLiteral("Settings busy, skipped ") + (Save ? "saving " : "reading ") + FFileName, mlDebug);
        return;
    }
    FBusy = true;
    struct TBusyEnd {
        bool& Busy;
        ~TBusyEnd() { Busy = false; }
    } BusyEnd{FBusy};
    if (!Save && (FInMemory || FLoadedFileName != FFileName))
        Reload();
    CallHandlers(Save);
    if (Save)
        this->Save();
}

bool TDIniFile::Save()
{
    // Saving over a file that could not be read would lose every value it holds.
    if ((!FInMemory || FLoadFailed) && !LoadFromFile())
        return false;
    FFileSaved = WriteIniFile(FFileName, IniText(FSections));
    return FFileSaved;
}

void TDIniFile::CallHandlers(bool Save)
{
    // By index: a handler may unregister itself or another while the list is walked.
    for (qsizetype I = 0; I < FRWList.size(); ++I) {
        const TRWOptions Handler = FRWList[I];
        Handler(Save);
    }
}

void TDIniFile::RegisterRW(const TRWOptions& RWOptions)
{
    if (!RWOptions.Code)
        return;
    MainLogAdd(QStringLiteral("RegisterRW ") + QString::number(reinterpret_cast<quintptr>(RWOptions.Code)), mlDebug);
    FRWList.append(RWOptions);
    RWOptions(false);
}

void TDIniFile::UnregisterRW(const TRWOptions& RWOptions)
{
    if (!RWOptions.Code)
        return;
    MainLogAdd(QStringLiteral("UnregisterRW ") + QString::number(reinterpret_cast<quintptr>(RWOptions.Code)), mlDebug);
    RWOptions(true);
    FRWList.removeOne(RWOptions);
}

void TDIniFile::Changed()
{
    FFileSaved = false;
}

void TDIniFile::AddSection(const QString& Section)
{
    if (HasLineBreak(Section)) {
        MainLogAdd(QStringLiteral("Settings section name with a line break refused: ") + Section.simplified(), mlWarning);
        return;
    }
    FSections.Append(Section);
    Changed();
}

void TDIniFile::EmptySection(const QString& Section)
{
    if (TIniSection* Sec = GetSection(Section); Sec && Sec->KeyCount > 0) {
        while (Sec->KeyCount > 0)
            DeleteKey(*Sec, Sec->KeyCount - 1);
        Changed();
    }
}

void TDIniFile::DeleteSection(const QString& Section)
{
    const int Index = GetSectionIndex(Section);
    if (Index >= 0) {
        FSections.Delete(Index);
        Changed();
    }
}

void TDIniFile::DeleteValue(const QString& Section, const QString& Ident)
{
    TIniSection* Sec = GetSection(Section);
    const int Index = GetValueIndex(Sec, Ident);
    if (Index >= 0) {
        DeleteKey(*Sec, Index);
        Changed();
    }
}

void TDIniFile::AddValue(int SectionIndex, const QString& Ident)
{
    if (SectionIndex < 0 || SectionIndex >= FSections.Count())
        return;
    if (!SafeKey(Ident)) {
        MainLogAdd(QStringLiteral("Settings key refused: ") + Ident.simplified(), mlWarning);
        return;
    }
    AppendKey(FSections[SectionIndex], Ident, QString());
    Changed();
}

int TDIniFile::GetSectionIndex(const QString& Section)
{
    EnsureLoaded();
    return FSections.IndexOf(Section);
}

PIniSection TDIniFile::GetSection(const QString& Section)
{
    const int Index = GetSectionIndex(Section);
    return Index < 0 ? nullptr : &FSections[Index];
}

QString TDIniFile::GetSectionName(int SectionIndex) const
{
    if (SectionIndex < 0 || SectionIndex >= FSections.Count())
        return QString();
    return FSections[SectionIndex].Name;
}

int TDIniFile::GetValueIndex(int SectionIndex, const QString& Ident)
{
    EnsureLoaded();
    if (SectionIndex < 0 || SectionIndex >= FSections.Count())
        return -1;
    return KeyIndexOf(FSections[SectionIndex], Ident);
}

int TDIniFile::GetValueIndex(const TIniSection* Section, const QString& Ident)
{
    EnsureLoaded();
    return Section ? KeyIndexOf(*Section, Ident) : -1;
}

QString TDIniFile::GetKeyValue(int SectionIndex, int ValueIndex) const
{
    if (SectionIndex < 0 || SectionIndex >= FSections.Count())
        return QString();
    const TIniSection& Sec = FSections[SectionIndex];
    if (ValueIndex < 0 || ValueIndex >= Sec.KeyCount)
        return QString();
    return Sec.Keys[ValueIndex].Value;
}

bool TDIniFile::SectionExists(const QString& Section)
{
    return GetSectionIndex(Section) >= 0;
}

bool TDIniFile::ValueExists(const QString& Section, const QString& Ident)
{
    return FindValue(Section, Ident) != nullptr;
}

void TDIniFile::EraseSection(const QString& Section)
{
    while (SectionExists(Section))
        DeleteSection(Section);
}

void TDIniFile::ReadSection(const QString& Section, QStringList& Strings)
{
    Strings.clear();
    if (const TIniSection* Sec = GetSection(Section))
        for (int K = 0; K < Sec->KeyCount; ++K)
            Strings.append(Sec->Keys[K].Name + u'=' + Sec->Keys[K].Value);
}

const TStringPair* TDIniFile::FindValue(const QString& Section, const QString& Ident)
{
    const TIniSection* Sec = GetSection(Section);
    const int Index = GetValueIndex(Sec, Ident);
    return Index < 0 ? nullptr : &Sec->Keys[Index];
}

QString TDIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default)
{
    const TStringPair* Pair = FindValue(Section, Ident);
    return Pair ? Pair->Value : Default;
}

void TDIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    EnsureLoaded();
    if (HasLineBreak(Section) || !SafeKey(Ident) || HasLineBreak(Value)) {
        MainLogAdd(QStringLiteral("Settings value with a line break refused: [") + Section.simplified() +
                              "] " + Ident.simplified(), mlWarning);
        return;
    }
    Changed();
    FSections.Set(Section, Ident, Value);
}
