// The picture's accessibility interface: the owner's description and read-out, offered as the
// graphic's description, value and read-only text.
#include "uDAccessible_Picture.h"

#include "uDImage.h"

#include <QAccessibleWidget>

namespace {

// Nothing is stored here: each query calls the owner's OnDescribe or OnReadOut again, so the
// answers follow the picture without any refresh.
class TPictureAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TPictureAccessible(TDImage* Image) : QAccessibleWidget(Image, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The text interface is the second base and lies at another address than the first; the
        // cast yields the pointer that the caller will take back from void*.
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text T) const override
    {
        // Without an OnDescribe handler the description comes from the widget. The value has no
        // such fallback: without OnReadOut it is empty.
        if (T == QAccessible::Description && Image()->OnDescribe)
            return Image()->OnDescribe();
        if (T == QAccessible::Value)
            return ReadOut();
        return QAccessibleWidget::text(T);
    }

    // The read-out as read-only text without a selection.
    QString text(int StartOffset, int EndOffset) const override { return ReadOut().mid(StartOffset, EndOffset - StartOffset); }
    // Counted on a fresh read-out, as in text(), so the two agree only while the owner's answer
    // stays the same.
    int characterCount() const override { return int(ReadOut().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* StartOffset, int* EndOffset) const override { *StartOffset = *EndOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* StartOffset, int* EndOffset) const override
    {
        *StartOffset = *EndOffset = 0;
        return {};
    }

private:
    TDImage* Image() const { return static_cast<TDImage*>(widget()); }
    QString ReadOut() const { return Image()->OnReadOut ? Image()->OnReadOut() : QString(); }
};

} // namespace

QAccessibleInterface* NewPictureAccessible(TDImage* Image)
{
    return new TPictureAccessible(Image);
}

void TDImage::AccessibleChanged()
{
    // With no assistive technology active, the owner's OnReadOut is not called at all.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent Described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&Described);
    // This event carries the new read-out itself, while the description event only tells readers
    // to ask again.
    QAccessibleValueChangeEvent Value(this, OnReadOut ? OnReadOut() : QString());
    QAccessible::updateAccessibility(&Value);
}
