// Whether a text matches a search pattern, with letter case and diacritic marks ignored on
// request and a word-prefix mode ("t i m p" finds "this is my pen").
#pragma once

#include "uRowFilter.h"

#include <QString>

class TTextFilter : public TRowFilter {
public:
    TTextFilter();

    // Empty pattern, case and marks ignored, whole words off, intelligent mode on; then OnUpdate.
    void Clear();

    QString Pattern() const { return FPattern; }
    void SetPattern(const QString& Value) { Change(FPattern, Value); }
    bool IgnoreCaseSensitive() const { return FIgnoreCaseSensitive; }
    void SetIgnoreCaseSensitive(bool Value) { Change(FIgnoreCaseSensitive, Value); }
    bool IgnoreDiacriticMarks() const { return FIgnoreDiacriticMarks; }
    void SetIgnoreDiacriticMarks(bool Value) { Change(FIgnoreDiacriticMarks, Value); }
    // Kept for the dialog; it takes no part in matching.
    bool WholeWords() const { return FWholeWords; }
    void SetWholeWords(bool Value) { Change(FWholeWords, Value); }
    bool IntelligentMode() const { return FIntelligentMode; }
    void SetIntelligentMode(bool Value) { Change(FIntelligentMode, Value); }

    bool IsEmpty() const override { return FPattern.isEmpty(); }
    // Without intelligent mode the text must start with the pattern. With it, a one-character
    // pattern must be the text's first character; a longer one may occur anywhere, or each of
    // its words must start the text's word at the same place.
    bool Accept(const QString& Text) const override;
    // The text as it is compared: marks removed and upper-cased as the options say.
    virtual QString Normalize(const QString& Text) const;

private:
    template <typename T>
    void Change(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        if (OnUpdate)
            OnUpdate();
    }

    QString FPattern;
    bool FIgnoreCaseSensitive = true;
    bool FIgnoreDiacriticMarks = true;
    bool FWholeWords = false;
    bool FIntelligentMode = true;
};

// The characters of the Central European code page mapped to plain ASCII (accented letters
// to their base letter, typographic marks to their plain forms); every other character stays.
QString StripDiacriticMarks(const QString& Text);
