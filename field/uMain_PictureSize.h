// The size of a saved picture: the view's, the whole model's at the current zoom, or a width and
// height of the user's, and the row of controls the save dialog asks it with.
#pragma once

#include "uMain_Export.h"

#include <QWidget>

class QRadioButton;
class QSpinBox;
class TRWSettings;

enum TPictureSizeKind { pkVisible, pkWhole, pkCustom };

struct TPictureSize {
    TPictureSizeKind Kind = pkVisible;
    int Width = 1920, Height = 1080;
    // Reads or writes the choice under Section; stored sizes are limited to 1 .. MaxExportSide.
    void RW(TRWSettings& Settings, const QString& Section, bool Save);
};

// The visible frame of a ViewWidth x ViewHeight view drawn at Width x Height: zoomed so that the
// view's area fits, around the same centre.
TFieldFrame ScaledFrame(const TFieldFrame& Frame, int ViewWidth, int ViewHeight, int Width, int Height);

class TPictureSizeBox : public QWidget {
public:
    // ViewSize is shown beside the first choice.
    TPictureSizeBox(const TPictureSize& Size, QSize ViewSize, QWidget* Parent = nullptr);
    TPictureSize Value() const;

private:
    QRadioButton *FVisible, *FWhole, *FCustom;
    QSpinBox *FWidth, *FHeight;
};
