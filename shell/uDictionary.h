// The translation of the user interface by phrase substitution, from one language file per
// language in the "Languages" folder of the program; the language menu and the translation of
// whole windows.
#pragma once

#include "uDIniFile.h"

#include <QLocale>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

struct TDictEntry {
    QString En;     // the English phrase
    QString Other;  // its translation
};

enum TLoaded { loNo, loProcess, loYes };

// Where a dictionary finds its languages and the system's choice.
struct TDictionarySources {
    QString LanguagesDir;    // with a trailing "/"
    QString SystemLanguage;  // the system's default language name, e.g. "German"
    TDIniFile* Ini = nullptr;
};

// The sources of the program's dictionary: the folder beside the program, the language of the
// system's locale and MainIni.
TDictionarySources ProgramDictionarySources();

class TDictionary {
public:
    // Limits that keep a damaged or hostile language file from eating the program.
    static constexpr std::int64_t MaxFileSize = 4 * 1024 * 1024;
    static constexpr int MaxPhraseLength = 1024;
    static constexpr int MaxEntryCount = 16384;
    // A translation may grow a line to this many times its length plus MaxGrowthSlack.
    static constexpr int MaxGrowthFactor = 16;
    static constexpr int MaxGrowthSlack = 4096;

    // Reads the language list and registers RWLanguage with Sources.Ini, which reads the
    // chosen language at once; without settings the system's language is chosen.
    explicit TDictionary(const TDictionarySources& Sources = ProgramDictionarySources());
    virtual ~TDictionary();
    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;

    // The settings handler: key "Language" in section "Options", holding the language name.
    void RWLanguage(bool Save);
    TRWOptions RWOptions() { return MakeRWOptions<&TDictionary::RWLanguage>(this); }

    // Appends the "Language" submenu with one radio item per language; nothing without
    // language files.
    void CreateLanguageMenu(QMenu* Menu);

    // Virtual so that a test can see every text that passes.
    virtual QString Translate(const QString& Line);
    void TranslateTexts(QString* Texts, int Count);
    // The captions of every item under Src, recursively.
    void TranslateMenu(QMenu* Src);
    void TranslateComponent(QObject* Component);
    // The window's caption (except the main window's) and every control it owns; a window is
    // translated once, however often this is called.
    void TranslateForm(QWidget* Form);

    // "English" for -1, the file name for a valid index, otherwise "Unknown".
    QString LanguageName(int Index) const;
    bool ValidLanguage() const { return LanguageIndex >= 0 && LanguageIndex < AvailableLanguageCount; }

    int LanguageIndex = 0;
    QStringList AvailableLanguages;
    int AvailableLanguageCount = 0;
    int DefaultLanguageIndex = -2;
    std::vector<TDictEntry> Entries;
    int EntryCount = 0;
    TLoaded Loaded = loNo;
    std::vector<std::int32_t> AIndex;
    std::vector<std::uint32_t> AValue;
    QMenu* LanguageMenuItem = nullptr;

private:
    void ReadLanguageList();
    void LoadEntries();
    bool ReadLanguageFile(const QString& FileName);
    void SortEntries();
    // One entry applied to Line, whose ASCII upper case Upper follows it; false when the line
    // outgrew Limit.
    bool ApplyEntry(const TDictEntry& Entry, const QString& UpperEn, QString& Line, QString& Upper,
                    qsizetype Limit) const;
    void CheckLanguageItem();
    void TranslateAction(QAction* Action);
    void TranslateOwned(QObject* Owner);

    TDictionarySources FSources;
    // The context of the menu's connections: they end with the dictionary, whichever goes first.
    std::unique_ptr<QObject> FMenuContext;
    std::vector<QString> FUpperEn;
    bool FGrowthLogged = false;
    // Readers of typed text translate their messages on whichever thread reads, and the first
    // translation loads the entries.
    QRecursiveMutex FTranslating;
};

// The dictionary of the process, created and freed by the start-up sequence.
extern TDictionary* Dictionary;

// Line in the chosen language: the dictionary's translation while it exists, else Line.
QString Translate(const QString& Line);

// Puts the dictionary behind the lower layers' seams for texts and whole windows.
void InstallDictionaryHooks();
void RemoveDictionaryHooks();

// The toolkit's language of a language file's name ("German"); AnyLanguage for English and for
// a name the toolkit does not know.
QLocale::Language ToolkitLanguage(const QString& LanguageName);
// Where the toolkit's own translations are installed.
QString ToolkitTranslationsFolder();
// Gives the toolkit's dialogs and standard buttons the language, replacing the one installed
// before; false, with the toolkit in English, when Folder has no translation for it.
bool InstallToolkitTranslations(const QString& LanguageName, const QString& Folder = ToolkitTranslationsFolder());
