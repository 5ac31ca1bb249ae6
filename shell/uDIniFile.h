// The settings file: sections of name=value lines held in memory, with typed reads and writes,
// read-or-write helpers and handlers that are called whenever everything is read or written.
#pragma once

#include "uDFile.h"
#include "uDIniFile_IO.h"
#include "uDateTime.h"
#include "uRWSettings.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>

struct TStringPair {
    QString Name;
    QString Value;
};
using TKeys = QList<TStringPair>;

// Keys.size() is the capacity; only the first KeyCount entries are used.
struct TIniSection {
    int KeyCount = 0;
    QString Name;
    TKeys Keys;
    int Reserved = 0;
};
using PIniSection = TIniSection*;

using TFileNames = QStringList;

// The sections in file order; duplicates are kept and every lookup finds the first.
class TIniSections {
public:
    int Count() const { return FSectionCount; }
    TIniSection& operator[](int Index) { return FSections[Index]; }
    const TIniSection& operator[](int Index) const { return FSections[Index]; }
    // Appends a section without keys, even when one of that name exists; its index.
    int Append(const QString& Name);
    int IndexOf(const QString& Name) const;
    void Delete(int Index);
    void Clear();
    // Sets the value of the first key of that name in the first section of that name,
    // appending the section or the key when missing.
    void Set(const QString& Section, const QString& Ident, const QString& Value);
    // Every key of Other set over this store, in Other's order.
    void Overlay(const TIniSections& Other);

private:
    int FSectionCount = 0;
    QList<TIniSection> FSections;
};

// Appends a key to the section, growing its capacity by powers of two; its index.
int AppendKey(TIniSection& Section, const QString& Ident, const QString& Value);
int KeyIndexOf(const TIniSection& Section, const QString& Ident);
void DeleteKey(TIniSection& Section, int Index);

// The settings text parsed line by line and appended to Sections.
void ParseIniText(QStringView Text, TIniSections& Sections);
// The text a save writes: an empty line, then the sections separated by empty lines, CR LF.
QString IniText(const TIniSections& Sections);

// A handler that reads (Save false) or writes (Save true) the values it owns. The object and
// the code together identify it, so two objects of one class are told apart.
struct TRWOptions {
    void* Object = nullptr;
    void (*Code)(void* Object, bool Save) = nullptr;

    bool operator==(const TRWOptions& Other) const = default;
    void operator()(bool Save) const { Code(Object, Save); }
};

// The handler that calls Method on Object.
template <auto Method, typename T>
TRWOptions MakeRWOptions(T* Object)
{
    return {Object, [](void* O, bool Save) { (static_cast<T*>(O)->*Method)(Save); }};
}
// The handler that calls a plain function.
template <void (*Function)(bool Save)>
TRWOptions MakeRWOptions()
{
    return {nullptr, [](void*, bool Save) { Function(Save); }};
}

// An enumeration stored by the names of its values; the key is the type name without "T".
struct TEnumInfo {
    QString TypeName;
    QStringList ValueNames;
};
QString EnumKey(const TEnumInfo& Type);

class TDIniFile : public TDFile, public TRWSettings {
public:
    // Nothing is read until the first access; from the first load on the file is watched for
    // changes by other programs.
    explicit TDIniFile(const QString& FileName);
    ~TDIniFile() override;
    TDIniFile(const TDIniFile&) = delete;
    TDIniFile& operator=(const TDIniFile&) = delete;

    bool FileSaved() const { return FFileSaved; }
    int SectionCount() const { return FSections.Count(); }

    // Reads the file (a non-empty FileName becomes the object's file) over what memory holds;
    // false when the file exists but cannot be read.
    bool LoadFromFile(const QString& FileName = QString());
    // Drops every section.
    void FreeData();
    // Save false: reads the file again and lets every handler read; Save true: lets every
    // handler write and saves the file.
    void RWData(bool Save) override;
    // Writes memory to the file unless the file exists and could not be read; true when the
    // file holds what memory holds afterwards. An unchanged file is not touched.
    bool Save();

    void RegisterRW(const TRWOptions& RWOptions);
    void UnregisterRW(const TRWOptions& RWOptions);

    // Raw access.
    void AddSection(const QString& Section);
    void EmptySection(const QString& Section);
    void DeleteSection(const QString& Section);
    void DeleteValue(const QString& Section, const QString& Ident);
    void AddValue(int SectionIndex, const QString& Ident);
    int GetSectionIndex(const QString& Section);
    PIniSection GetSection(const QString& Section);
    QString GetSectionName(int SectionIndex) const;
    int GetValueIndex(int SectionIndex, const QString& Ident);
    int GetValueIndex(const TIniSection* Section, const QString& Ident);
    QString GetKeyValue(int SectionIndex, int ValueIndex) const;
    bool SectionExists(const QString& Section);
    bool ValueExists(const QString& Section, const QString& Ident);
    // One line name=value per key of the section; an empty list when there is none.
    void ReadSection(const QString& Section, QStringList& Strings);
    // Deletes every section of that name.
    void EraseSection(const QString& Section) override;

    // Typed reads never raise: a value that does not convert keeps the default, with a warning
    // in the log. A write that would break the file's line structure is refused with a warning.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default);
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    bool ReadBool(const QString& Section, const QString& Ident, bool Default);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    int32_t ReadNum(const QString& Section, const QString& Ident, int32_t Default);
    int64_t ReadNum(const QString& Section, const QString& Ident, int64_t Default);
    long double ReadNum(const QString& Section, const QString& Ident, long double Default);
    void WriteNum(const QString& Section, const QString& Ident, int32_t Value);
    void WriteNum(const QString& Section, const QString& Ident, int64_t Value);
    void WriteNum(const QString& Section, const QString& Ident, long double Value);
    TDateTime ReadDate(const QString& Section, const QString& Ident, TDateTime Default);
    void WriteDate(const QString& Section, const QString& Ident, TDateTime Value);
    TDateTime ReadTime(const QString& Section, const QString& Ident, TDateTime Default);
    void WriteTime(const QString& Section, const QString& Ident, TDateTime Value);
    TDateTime ReadDateTime(const QString& Section, const QString& Ident, TDateTime Default);
    void WriteDateTime(const QString& Section, const QString& Ident, TDateTime Value);

    // Read-or-write: Save writes Value, otherwise Value becomes the stored value with Value
    // as the default.
    void RWString(const QString& Section, const QString& Ident, QString& Value, bool Save) override;
    void RWFileName(const QString& Section, const QString& Ident, QString& Value, bool Save);
    void RWMultilineString(const QString& Section, const QString& Ident, QString& Value, bool Save);
    void RWBool(const QString& Section, const QString& Ident, bool& Value, bool Save) override;
    // A byte Boolean read as true gets all bits set.
    void RWBool(const QString& Section, const QString& Ident, uint8_t& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, int8_t& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, uint8_t& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, int16_t& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, uint16_t& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, int& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, uint32_t& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, qint64& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, float& Value, bool Save);
    void RWNum(const QString& Section, const QString& Ident, double& Value, bool Save) override;
    void RWNum(const QString& Section, const QString& Ident, long double& Value, bool Save) override;
    void RWPoint(const QString& Section, const QString& Ident, QPoint& Value, bool Save);
    void RWDate(const QString& Section, const QString& Ident, TDateTime& Value, bool Save);
    void RWTime(const QString& Section, const QString& Ident, TDateTime& Value, bool Save);
    void RWDateTime(const QString& Section, const QString& Ident, TDateTime& Value, bool Save);
    // Only a stored name of a value, or the ordinal of a value, changes Value.
    void RWEnum(const QString& Section, const QString& Ident, const QStringList& ValueNames, int& Value,
                bool Save) override;
    void RWEnum(const QString& Section, const TEnumInfo& Type, int& Value, bool Save);
    // "Count" and the keys "0", "1", … of Section; Ident takes no part.
    void RWFileNames(const QString& Section, const QString& Ident, TFileNames& Values, bool Save);
    // "LineCount" and "Line0", "Line1", …; reading appends to Val.
    void RWStrings(const QString& Section, QStringList& Val, bool Save);
    long double RWFGF(const QString& Section, const QString& Ident, long double SaveVal, long double DefVal,
                      bool Save);

private:
    bool EnsureLoaded();
    void Reload();
    void CallHandlers(bool Save);
    void Changed();
    // The first key of that name in the first section of that name, or nullptr.
    const TStringPair* FindValue(const QString& Section, const QString& Ident);

    void Loaded(TIniSections& Sections);

    bool FInMemory = false;
    // The last reading of the file failed: nothing is saved over it until it reads.
    bool FLoadFailed = false;
    // The file whose content memory holds.
    QString FLoadedFileName;
    bool FFileSaved = true;
    bool FBusy = false;
    TIniReadFailure FFailure;
    TIniSections FSections;
    QList<TRWOptions> FRWList;
};

// The program's settings, from start-up to shutdown; none before and after.
extern TDIniFile* MainIni;
