// The settings file object: loading, saving, the handlers and raw access to sections and keys.
#include "uDIniFile.h"

#include "uDIniFile_IO.h"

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

TDIniFile::TDIniFile(const QString& FileName) : FFileName(FileName) {}

TDIniFile::~TDIniFile()
{
    if (!FFileSaved)
        Save();
}

bool TDIniFile::LoadFromFile(const QString& FileName)
{
    if (!FileName.isEmpty())
        FFileName = FileName;
    TIniSections Loaded;
    switch (ReadIniFile(FFileName, FFailure, Loaded)) {
    case irMissing:
        break;
    case irUnreadable:
        return false;
    case irRead:
        // Values written while the file could not be read are newer than the file's.
        Loaded.Overlay(FSections);
        FSections = std::move(Loaded);
        break;
    }
    if (FSections.Count() == 0)
        FFileSaved = true;
    FInMemory = true;
    return true;
}

bool TDIniFile::EnsureLoaded()
{
    return FInMemory || LoadFromFile();
}

// A reload that fails keeps memory as it is, so the handlers read what they wrote.
void TDIniFile::Reload()
{
    TIniSections Loaded;
    const TIniReadResult Result = ReadIniFile(FFileName, FFailure, Loaded);
    if (Result == irUnreadable)
        return;
    FSections = std::move(Loaded);
    FFileSaved = true;
    FInMemory = true;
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
        IniLog(mlDebug, QStringLiteral("Settings busy, skipped ") + (Save ? "saving " : "reading ") + FFileName);
        return;
    }
    FBusy = true;
    struct TBusyEnd {
        bool& Busy;
        ~TBusyEnd() { Busy = false; }
    } BusyEnd{FBusy};
    if (!Save && FInMemory)
        Reload();
    CallHandlers(Save);
    if (Save)
        this->Save();
}

bool TDIniFile::Save()
{
    // Saving over a file that could not be read would lose every value it holds.
    if (!EnsureLoaded())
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
    IniLog(mlDebug, QStringLiteral("RegisterRW ") + QString::number(reinterpret_cast<quintptr>(RWOptions.Code)));
    FRWList.append(RWOptions);
    RWOptions(false);
}

void TDIniFile::UnregisterRW(const TRWOptions& RWOptions)
{
    if (!RWOptions.Code)
        return;
    IniLog(mlDebug, QStringLiteral("UnregisterRW ") + QString::number(reinterpret_cast<quintptr>(RWOptions.Code)));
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
        IniLog(mlWarning, QStringLiteral("Settings section name with a line break refused: ") + Section.simplified());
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
        IniLog(mlWarning, QStringLiteral("Settings key refused: ") + Ident.simplified());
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
        IniLog(mlWarning, QStringLiteral("Settings value with a line break refused: [") + Section.simplified() +
                              "] " + Ident.simplified());
        return;
    }
    Changed();
    FSections.Set(Section, Ident, Value);
}
