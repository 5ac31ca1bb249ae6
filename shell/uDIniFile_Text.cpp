// The sections of the settings file in memory, and the text they are read from and saved as.
#include "uDIniFile.h"

namespace {

// Arrays grow to the smallest power of two that holds Needed, and never below 8 entries, so
// appends stay cheap; removing entries never shrinks them.
template <typename T>
void Reserve(QList<T>& Array, int Needed)
{
    // The size of the array is its capacity. The live entries are counted apart, in FSectionCount
    // or KeyCount, so loops must stop at the count: slots past it are blank.
    if (Needed <= Array.size())
        return;
    qsizetype Capacity = 8;
    // For 9 entries the capacity goes from 8 to 16.
    while (Capacity < Needed)
        Capacity *= 2;
    Array.resize(Capacity);
}

const QString CRLF = QStringLiteral("\r\n");

// Nothing is trimmed and there is no comment syntax: spaces stay part of names and values, and a
// line starting with a semicolon becomes a key.
void ParseLine(QStringView Line, TIniSections& Sections)
{
    if (Line.isEmpty())
        return;
    if (Line.front() == u'[') {
        QStringView Name = Line.mid(1);
        // A heading without its closing bracket is accepted too.
        if (Name.endsWith(u']'))
            Name.chop(1);
        Sections.Append(Name.toString());
        return;
    }
    // A key needs a section to go into, so lines before the first heading are dropped.
    if (Sections.Count() == 0)
        return;
    // Only the first equals sign splits: "a=b=c" gives the name "a" and the value "b=c". A line
    // without one becomes a key with an empty value.
    const qsizetype Equal = Line.indexOf(u'=');
    const QStringView Name = Equal < 0 ? Line : Line.left(Equal);
    const QStringView Value = Equal < 0 ? QStringView() : Line.mid(Equal + 1);
    AppendKey(Sections[Sections.Count() - 1], Name.toString(), Value.toString());
}

} // namespace

// Duplicates are not checked, so a repeated heading makes a second section, while IndexOf finds
// only the first.
int TIniSections::Append(const QString& Name)
{
    Reserve(FSections, FSectionCount + 1);
    FSections[FSectionCount] = TIniSection{0, Name, {}, 0};
    return FSectionCount++;
}

int TIniSections::IndexOf(const QString& Name) const
{
    for (int I = 0; I < FSectionCount; ++I)
        if (FSections[I].Name == Name)
            return I;
    return -1;
}

void TIniSections::Delete(int Index)
{
    if (Index < 0 || Index >= FSectionCount)
        return;
    for (int I = Index; I + 1 < FSectionCount; ++I)
        FSections[I] = std::move(FSections[I + 1]);
    // The freed slot is blanked so that no old strings linger beyond the count.
    FSections[--FSectionCount] = TIniSection();
}

void TIniSections::Clear()
{
    FSections.clear();
    FSectionCount = 0;
}

void TIniSections::Set(const QString& Section, const QString& Ident, const QString& Value)
{
    int S = IndexOf(Section);
    if (S < 0)
        S = Append(Section);
    // The reference is taken only after Append, which may move the array to new memory.
    TIniSection& Sec = FSections[S];
    int K = KeyIndexOf(Sec, Ident);
    if (K < 0)
        K = AppendKey(Sec, Ident, QString());
    Sec.Keys[K].Value = Value;
}

// Values of Other win and its new keys are added, while a section of Other without keys is not
// created.
void TIniSections::Overlay(const TIniSections& Other)
{
    for (int S = 0; S < Other.Count(); ++S)
        for (int K = 0; K < Other[S].KeyCount; ++K)
            Set(Other[S].Name, Other[S].Keys[K].Name, Other[S].Keys[K].Value);
}

int AppendKey(TIniSection& Section, const QString& Ident, const QString& Value)
{
    Reserve(Section.Keys, Section.KeyCount + 1);
    Section.Keys[Section.KeyCount] = {Ident, Value};
    return Section.KeyCount++;
}

// Names must match in case, and the first of several equal keys wins.
int KeyIndexOf(const TIniSection& Section, const QString& Ident)
{
    for (int I = 0; I < Section.KeyCount; ++I)
        if (Section.Keys[I].Name == Ident)
            return I;
    return -1;
}

void DeleteKey(TIniSection& Section, int Index)
{
    if (Index < 0 || Index >= Section.KeyCount)
        return;
    for (int I = Index; I + 1 < Section.KeyCount; ++I)
        Section.Keys[I] = std::move(Section.Keys[I + 1]);
    Section.Keys[--Section.KeyCount] = TStringPair();
}

// Sections are added to those already present; nothing is cleared first.
void ParseIniText(QStringView Text, TIniSections& Sections)
{
    qsizetype Start = 0;
    const qsizetype Length = Text.size();
    while (Start < Length) {
        qsizetype End = Start;
        while (End < Length && Text[End] != u'\r' && Text[End] != u'\n')
            ++End;
        ParseLine(Text.mid(Start, End - Start), Sections);
        Start = End + 1;
        // CR, LF and the pair CR LF each end one line. In "a\r\nb" the line ends at 1, Start
        // becomes 2 and then skips the LF to 3.
        if (End + 1 < Length && Text[End] == u'\r' && Text[End + 1] == u'\n')
            ++Start;
    }
}

// Names and values go out unescaped, so a line break inside a value would be read back as a new
// line.
QString IniText(const TIniSections& Sections)
{
    QString Text = CRLF;
    for (int S = 0; S < Sections.Count(); ++S) {
        if (S > 0)
            Text += CRLF;
        Text += u'[' + Sections[S].Name + u']' + CRLF;
        for (int K = 0; K < Sections[S].KeyCount; ++K)
            Text += Sections[S].Keys[K].Name + u'=' + Sections[S].Keys[K].Value + CRLF;
    }
    return Text;
}
