// A scratch "Languages" folder and settings file for the dictionary tests.
#pragma once

#include "uDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

class TLanguagesFolder {
public:
    TLanguagesFolder() { QDir(Dir.path()).mkpath("Languages"); }

    QString Path() const { return Dir.filePath("Languages") + '/'; }
    // Writes a language file of that name with Text as its UTF-8 content.
    void Write(const QString& Language, const QByteArray& Text) const
    {
        QFile File(Path() + Language + ".csv");
        if (File.open(QIODevice::WriteOnly))
            File.write(Text);
    }
    // A dictionary on this folder whose language is chosen by the settings file or, without a
    // stored one, by SystemLanguage.
    std::unique_ptr<TDictionary> Make(const QString& SystemLanguage, TDIniFile* Ini = nullptr) const
    {
        return std::make_unique<TDictionary>(TDictionarySources{Path(), SystemLanguage, Ini});
    }
    // A dictionary of one language file with Text as its content, already chosen.
    std::unique_ptr<TDictionary> Single(const QByteArray& Text) const
    {
        Write("Test", Text);
        return Make("Test");
    }

    QTemporaryDir Dir;
};
