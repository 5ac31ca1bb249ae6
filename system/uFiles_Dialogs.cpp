// File and folder dialogs on QFileDialog, and the override cursor.
#include "uFiles_Dialogs.h"

#include "uFiles.h"
#include "uTranslateHook.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include <algorithm>

namespace {

// Shared by SetEndOperationSound and EndLongOperation; created on first use, so it is ready even
// for a call made during static initialisation.
std::function<void()>& EndSound()
{
    static std::function<void()> Sound;
    return Sound;
}

QString Chosen(QFileDialog& Dialog)
{
    const QStringList Files = Dialog.selectedFiles();
    return Files.isEmpty() ? QString() : Files.first();
}

} // namespace

namespace {

// The toolkit's own dialog lays its controls out in a grid; the extra controls take a row of
// their own below them and are given back before the dialog goes.
class TExtraRow {
public:
    TExtraRow(QFileDialog& Dialog, QWidget* Extra) : FExtra(Extra)
    {
        if (!Extra)
            return;
        // Must come before layout() is asked for, since a native dialog has no grid to put the
        // controls in.
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Remembered before addWidget, which makes the dialog the parent of Extra.
        FParent = Extra->parentWidget();
        if (auto* Grid = qobject_cast<QGridLayout*>(Dialog.layout()))
            Grid->addWidget(Extra, Grid->rowCount(), 0, 1, Grid->columnCount());
    }
    ~TExtraRow()
    {
        // Without this the dialog, as parent, would delete the caller's widget when it is
        // destroyed.
        if (FExtra)
            FExtra->setParent(FParent);
    }
    TExtraRow(const TExtraRow&) = delete;
    TExtraRow& operator=(const TExtraRow&) = delete;

private:
    QWidget* FExtra;
    QWidget* FParent = nullptr;
};

} // namespace

bool SelectFile(QString& FileName, const QString& Title, const QString& Filter, bool Save, int* FilterIndex,
                QWidget* Extra)
{
    QFileDialog Dialog(QApplication::activeWindow(), Title);
    // Declared after Dialog and so destroyed before it on each return, which hands Extra back in
    // time.
    const TExtraRow Row(Dialog, Extra);
    Dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList Filters = DialogNameFilters(Filter.isEmpty() ? FilterAll() : Filter);
    Dialog.setNameFilters(Filters);
    // Index 0 needs no selection, as the dialog starts with its first filter; an index out of
    // range is ignored.
    if (FilterIndex && *FilterIndex > 0 && *FilterIndex < Filters.size())
        Dialog.selectNameFilter(Filters[*FilterIndex]);
    const QString Full = ExpandDir(FileName);
    Dialog.setDirectory(ExistingDir(QFileInfo(Full).path()));
    Dialog.selectFile(QFileInfo(Full).fileName());
    // Cancelling leaves FileName and FilterIndex as they were.
    if (Dialog.exec() != QDialog::Accepted || Chosen(Dialog).isEmpty())
        return false;
    FileName = ShortDir(Chosen(Dialog));
    // indexOf gives -1 for a filter not in the list, which is reported as 0.
    if (FilterIndex)
        *FilterIndex = std::max(0, int(Filters.indexOf(Dialog.selectedNameFilter())));
    return true;
}

bool SelectFolder(QString& Dir, const QString& Title)
{
    QFileDialog Dialog(QApplication::activeWindow(), QStringLiteral("Select ") + TranslateText(Title) + u'.');
    Dialog.setFileMode(QFileDialog::Directory);
    Dialog.setOption(QFileDialog::ShowDirsOnly);
    Dialog.setDirectory(ExistingDir(Dir));
    if (Dialog.exec() != QDialog::Accepted || Chosen(Dialog).isEmpty())
        return false;
    // Stored as a full path, unlike the shortened name SelectFile returns.
    Dir = Chosen(Dialog);
    if (!Dir.endsWith(u'/'))
        Dir += u'/';
    return true;
}

// Qt keeps override cursors on a stack, and each call adds one.
void BeginLongOperation(bool Background)
{
    QApplication::setOverrideCursor(Background ? Qt::BusyCursor : Qt::WaitCursor);
}

void EndLongOperation(bool Sound)
{
    // An empty function must not be called, as std::function would throw.
    if (Sound && EndSound())
        EndSound()();
    // Empties the whole stack, so one call ends any number of nested BeginLongOperation calls.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Replaces the earlier sound; an empty function turns it off.
void SetEndOperationSound(std::function<void()> Sound)
{
    EndSound() = std::move(Sound);
}
