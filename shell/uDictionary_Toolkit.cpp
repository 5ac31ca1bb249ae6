// The toolkit's own texts, such as the file dialogs and the standard buttons, in the language
// of the dictionary.
#include "uDictionary.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<QTranslator>& InstalledTranslator()
{
    static QPointer<QTranslator> Current;
    return Current;
}

} // namespace

QLocale::Language ToolkitLanguage(const QString& LanguageName)
{
    for (int L = QLocale::AnyLanguage + 1; L <= QLocale::LastLanguage; ++L) {
        const auto Language = QLocale::Language(L);
        if (Language != QLocale::English &&
            QLocale::languageToString(Language).compare(LanguageName, Qt::CaseInsensitive) == 0)
            return Language;
    }
    return QLocale::AnyLanguage;
}

QString ToolkitTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallToolkitTranslations(const QString& LanguageName, const QString& Folder)
{
    delete InstalledTranslator();
    const QLocale::Language Language = ToolkitLanguage(LanguageName);
    if (Language == QLocale::AnyLanguage || !QCoreApplication::instance())
        return false;
    auto* Translator = new QTranslator(QCoreApplication::instance());
    // "qt" is the toolkit's catalogue that pulls in the catalogues of its modules.
    if (!Translator->load(QLocale(Language), QStringLiteral("qt"), QStringLiteral("_"), Folder)) {
        delete Translator;
        return false;
    }
    QCoreApplication::installTranslator(Translator);
    InstalledTranslator() = Translator;
    return true;
}
