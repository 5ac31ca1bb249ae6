// The About window: an animated picture with the logo, sparks under the mouse, the version
// information or the run statistics in a grid, and the way to the System Info window.
#pragma once

#include "uDBitmap.h"
#include "uDForm.h"
#include "uDIniFile.h"
#include "uDTimer.h"
#include "uProjectInfo.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TDButton;
class TDImage;
class TDView;

// The logo's blend strength at step Q (0 … 127) of the 128-step cycle: rising, held, falling.
int AboutLogoEffect(int Q);

// The logo's strength and transition kind as the animation clock runs.
struct TAboutAnimation {
    int Effect = 0;  // 0 … 16
    int Typ = 0;     // 0 … 14
    bool Reset = false;
    // Updates Effect, and Typ once per cycle, for the animation clock Clock (program-clock counts).
    void Step(std::int64_t Clock);
};

// (k × Clock) div PerformanceFrequency.
std::int64_t AnimationTime(std::int64_t Clock, int K);

struct TSpark {
    int X = 0;
    int Y = 0;
    int Life = 0;
    TColor Color = clNone;
};
// Random numbers below the bound.
using TRandomBelow = std::function<int(int Bound)>;
// A spark at (X, Y) with a life of 160 … 270 and a fire colour.
TSpark NewSpark(int X, int Y, const TRandomBelow& Random);
// Each spark loses 10 of its life and falls 2 pixels, drifting 0 or 1 pixel right; sparks that
// leave the W x H picture or burn out are removed.
void MoveSparks(std::vector<TSpark>& Sparks, int W, int H, const TRandomBelow& Random);

// The logo of the About window: the picture of File doubled when it is less than half the
// view's width or height, halved when larger than the view; without a usable file a 64 x 64
// pattern chosen by the run count.
void LoadAboutLogo(TDBitmap& Logo, const QString& File, QSize View, std::uint32_t RunCount);
// The logo the Help menu passes: "Logo." or the internal name with the first existing
// extension of png, gif, jpg, jpeg and ico in Folder; empty when there is none.
QString AboutLogoFile(const QString& Folder, const QString& InternalName);
// A name with a blank before each upper-case letter that follows a lower-case one.
QString SpacedName(const QString& Name);

// The grid rows of the two views: name and value.
using TAboutRows = std::vector<std::pair<QString, QString>>;
TAboutRows VersionRows();
TAboutRows StatisticsRows();
// What each row of the version view opens, in the order of VersionRows: the web address, or
// "mailto:" and the e-mail address; empty for the other rows.
std::vector<QString> VersionRowAddresses();
// What the entry Name with the text Value opens, as above.
QString ProjectInfoAddress(TProjectInfoName Name, const QString& Value);

class TfAbout : public TDForm {
public:
    explicit TfAbout(QWidget* Owner = nullptr);
    ~TfAbout() override;

    // Loads the logo afresh from AboutFile.
    void LoadLogo(const QString& AboutFile);
    // One timer step: the System Info refresh, a spark at the mouse and a repaint.
    void Tick();
    // Paints the animation into the image view.
    void ImageAboutFill();
    // 0 version information, 1 statistics.
    int ViewInfo() const { return FViewInfo; }
    void SetViewInfo(int Value);
    const TAboutRows& Rows() const { return FRows; }
    TAboutAnimation& Animation() { return FAnimation; }
    const TDBitmap& BmpAbout() const { return FBmpAbout; }
    std::vector<TSpark>& Sparks() { return FSparks; }

    TDTimer Timer1;
    TDButton* ButtonOk;
    TDImage* ImageAbout;
    TDButton* ButtonSysInfo;
    TDButton* ButtonMemoryStatus;
    TDView* DViewAbout;
    TDButton* ButtonVersionInfo;
    TDButton* ButtonStatistics;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    TDButton* AddButton(const char* Name, const QString& Caption, const QRect& Place);
    void CreateControls();
    void FillView();
    void RWOptions(bool Save);
    void SysInfoClick();
    void OpenCurrentRow();
    void PaintLogoAndSparks(TDBitmap& Picture);
    void PaintTitleAndFrames(TDBitmap& Picture);
    bool ImageMouse(QEvent* Event);

    TAboutAnimation FAnimation;
    TDBitmap FBmpAbout;
    TDBitmap FPicture;  // the animation keeps blending over its last frame
    std::vector<TSpark> FSparks;
    TAboutRows FRows;
    std::vector<QString> FAddresses;  // what each row opens, empty for none
    int FViewInfo = 0;
    std::int64_t FLastRefresh = 0;
    QPoint FDragOffset;
    bool FDragging = false;
    TRWOptions FRW;
};

// Shows the About window with the logo of AboutFile. Modal: a modal window, freed afterwards.
// Not modal (the Help menu's "About..."): one window that stays on top, shown again on each call.
void ShowAbout(QWidget* Owner, const QString& AboutFile, bool Modal);
// The window of the not-modal form, or null.
TfAbout* AboutForm();
void FreeAboutForm();
