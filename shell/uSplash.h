// The splash window shown while the program starts: the logo (or a generated pattern) with the
// product name, version, release date and author, faded out after at least two seconds.
#pragma once

#include "uDForm.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <cstdint>

class QRect;

// The size a logo of Picture pixels is shown at in a work area of WorkArea pixels: halved while
// it is wider or higher than half the work area, else doubled while narrower than 200 or lower
// than 192 and then halved while it does not fit. One power-of-two factor for both sides, each
// side at least 1. An empty size when the picture cannot make a splash (empty, or scaled thinner
// than the texts' margins): the generated picture is shown instead.
QSize SplashLogoSize(QSize Picture, QSize WorkArea);
// The generated picture's size: 512 x 384 halved until it fits into half the work area.
QSize GeneratedSplashSize(QSize WorkArea);

// The texts drawn over the picture.
struct TSplashTexts {
    QString Title = {};    // product name, a blank and the version
    QString Release = {};  // the release date in the display format, or empty
    QString Author = {};   // empty: no "by" line
};
TSplashTexts ProgramSplashTexts();
// Builds the whole splash picture: the logo of LogoFile scaled (or the generated pattern when
// there is none or it is unusable), the texts and the frame.
void BuildSplashPicture(TDBitmap& Picture, const QString& LogoFile, QSize WorkArea, const TSplashTexts& Texts);

// What the splash does as time passes and the mouse moves: shows, then fades over 1.5 s.
class TSplashFade {
public:
    enum TAction { saNone, saAlpha, saClose };
    static constexpr std::uint32_t ShowMs = 2000;
    static constexpr std::uint32_t FadeMs = 1500;
    static constexpr int Alpha = 240;
    static constexpr int MouseDistance = 16;

    void Start(std::uint32_t Now);
    // One timer step; with saAlpha the window takes CurrentAlpha.
    TAction Tick(std::uint32_t Now);
    // Fading starts now (once).
    void StartFade(std::uint32_t Now);
    // The mouse was seen at Pos (screen coordinates).
    void MouseAt(QPoint Pos, std::uint32_t Now);
    // Whether a request to close is granted; a request while showing starts the fade instead.
    bool CloseQuery(std::uint32_t Now);
    std::uint32_t ShownFor(std::uint32_t Now) const { return Now - StartTime; }

    int State = 0;  // 0 showing, 1 fading
    std::uint32_t StartTime = 0;
    int CurrentAlpha = Alpha;
    int MoveCount = 0;
    int FirstX = 0;
    int FirstY = 0;
};

class TfSplash : public TDForm {
public:
    explicit TfSplash(QWidget* Owner);
    ~TfSplash() override;

    // Shows Picture in a window of its size, centred in Screen.
    void ShowPicture(const TDBitmap& Picture, const QRect& Screen);
    TSplashFade& Fade() { return FFade; }
    QTimer Timer1;
    // One timer step at the program clock.
    void Step();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    TSplashFade FFade;
};

// Shows the splash window with the logo of LogoFile (empty: the generated picture).
void ShowSplash(const QString& LogoFile);
// Nothing without a visible splash. Otherwise the cursors return to normal and fading starts
// now when the splash has been shown two seconds (with Fast: at once, and it closes).
void HideSplash(bool Fast);
// Frees a splash window that is still there (a program that ends before the fade is over).
void FreeSplash();
// The splash window, or null.
TfSplash* SplashForm();
// The logo of the start-up: the first "Logo." file in Folder, extensions tried from the end of
// the picture list; empty when there is none.
QString SplashLogoFile(const QString& Folder);
