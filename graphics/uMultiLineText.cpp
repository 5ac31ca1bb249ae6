// Forms the lines of a caption, places them in a rectangle and draws them with Qt's painter.
#include "uMultiLineText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QString Ellipsis = QStringLiteral("...");

// A line before placing: its text and the accelerator's index in it.
struct TRawLine {
    QString Text;
    int AccelIndex = -1;
};

// The caption without its accelerator marks, and the index of the marked character.
TRawLine StripAccelerator(const QString& Text)
{
    TRawLine Result;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'&' && I + 1 < Text.size()) {
            ++I;
            if (Text[I] != u'&' && Result.AccelIndex < 0)
                Result.AccelIndex = int(Result.Text.size());
        } else if (Text[I] == u'&') {
            continue; // a lone mark at the very end marks nothing
        }
        Result.Text += Text[I];
    }
    return Result;
}

// The paragraphs between line ends; a carriage return and line feed count once.
std::vector<TRawLine> SplitParagraphs(const TRawLine& Caption)
{
    std::vector<TRawLine> Paragraphs(1);
    int Start = 0;
    const QString& Text = Caption.Text;
    for (int I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C != u'\r' && C != u'\n') {
            Paragraphs.back().Text += C;
            continue;
        }
        if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n')
            ++I;
        if (Caption.AccelIndex >= Start && Caption.AccelIndex < I)
            Paragraphs.back().AccelIndex = Caption.AccelIndex - Start;
        Paragraphs.emplace_back();
        Start = I + 1;
    }
    if (Caption.AccelIndex >= Start)
        Paragraphs.back().AccelIndex = Caption.AccelIndex - Start;
    return Paragraphs;
}

// Splits Line after Length characters, dropping Gap characters (the blank broken at).
TRawLine TakeHead(TRawLine& Line, int Length, int Gap)
{
    TRawLine Head{Line.Text.left(Length), Line.AccelIndex < Length ? Line.AccelIndex : -1};
    Line.Text.remove(0, Length + Gap);
    Line.AccelIndex = Line.AccelIndex >= Length + Gap ? Line.AccelIndex - Length - Gap : -1;
    return Head;
}

// Breaks an overlong line at its last blank, or before the character that made it too wide
// (keeping at least one character so that the text moves on).
TRawLine BreakLine(TRawLine& Line, int Width, const TTextMeasure& Measure)
{
    int Fitting = 1;
    while (Fitting < Line.Text.size() && Measure.Width(Line.Text.left(Fitting + 1)) <= Width)
        ++Fitting;
    const int Blank = int(Line.Text.lastIndexOf(u' ', Fitting));
    return Blank > 0 ? TakeHead(Line, Blank, 1) : TakeHead(Line, Fitting, 0);
}

std::vector<TRawLine> FormLines(const QString& Text, const TRect& Rect,
                                const TTextOptions& Options, const TTextMeasure& Measure)
{
    const TRawLine Caption = Options.ShowAccelChar ? StripAccelerator(Text) : TRawLine{Text};
    const int Width = Rect.Right - Rect.Left, Height = Rect.Bottom - Rect.Top;
    std::vector<TRawLine> Lines;
    for (TRawLine Rest : SplitParagraphs(Caption)) {
        while (Options.WordWrap && (int(Lines.size()) + 2) * Measure.LineHeight <= Height &&
               Rest.Text.size() > 1 && Measure.Width(Rest.Text) > Width)
            Lines.push_back(BreakLine(Rest, Width, Measure));
        Lines.push_back(Rest);
    }
    return Lines;
}

// Cuts characters from the end of an overlong line until it fits with "..." appended. The
// longest fitting head is searched by halving, so that a huge caption costs few measurements.
TRawLine Shorten(TRawLine Line, int Width, const TTextMeasure& Measure)
{
    if (Measure.Width(Line.Text) <= Width)
        return Line;
    qsizetype Fits = 0, TooLong = Line.Text.size();
    while (TooLong - Fits > 1) {
        const qsizetype Middle = (Fits + TooLong) / 2;
        if (Measure.Width(Line.Text.left(Middle) + Ellipsis) <= Width)
            Fits = Middle;
        else
            TooLong = Middle;
    }
    Line.Text.truncate(Fits);
    if (Line.AccelIndex >= Line.Text.size())
        Line.AccelIndex = -1;
    Line.Text += Ellipsis;
    return Line;
}

int FirstLineTop(const TRect& Rect, TTextLayout Layout, int BlockHeight)
{
    switch (Layout) {
    case tlBottom:
        return Rect.Bottom - BlockHeight;
    case tlCenter:
        return (Rect.Top + Rect.Bottom - BlockHeight) / 2;
    default:
        return Rect.Top;
    }
}

int LineLeft(const TRect& Rect, const TTextOptions& Options, int LineWidth)
{
    switch (Options.Alignment) {
    case taRightJustify:
        return Rect.Right - Options.Shadow - LineWidth;
    case taCenter:
        return (Rect.Left + Rect.Right - LineWidth) / 2;
    default:
        return Rect.Left;
    }
}

void DrawLine(QPainter& Canvas, const TTextLine& Line, int DX, int DY)
{
    TextOut(Canvas, Line.X + DX, Line.Y + DY, Line.Text);
    if (Line.AccelIndex < 0)
        return;
    const QFontMetrics Metrics = Canvas.fontMetrics();
    const int Left = Line.X + DX + Metrics.horizontalAdvance(Line.Text.left(Line.AccelIndex));
    const int Width = Metrics.horizontalAdvance(Line.Text.mid(Line.AccelIndex, 1));
    const int Top = Line.Y + DY + Metrics.ascent() + Metrics.underlinePos();
    Canvas.fillRect(QRect(Left, Top, Width, std::max(Metrics.lineWidth(), 1)), Canvas.pen().color());
}

void DrawShadow(QPainter& Canvas, const TTextLine& Line, const TTextOptions& Options)
{
    Canvas.save();
    Canvas.setPen(ColorToQColor(Options.ShadowColor));
    Canvas.setBackgroundMode(Qt::TransparentMode);
    const int Step = Options.Shadow > 0 ? -1 : 1;
    for (int Offset = Options.Shadow; Offset != 0; Offset += Step)
        DrawLine(Canvas, Line, Offset, Offset);
    Canvas.restore();
}

} // namespace

std::vector<TTextLine> LayoutMultiLineText(const QString& Text, const TRect& Rect,
                                           const TTextOptions& Options,
                                           const TTextMeasure& Measure)
{
    const std::vector<TRawLine> Lines = FormLines(Text, Rect, Options, Measure);
    const int Width = Rect.Right - Rect.Left;
    int Top = FirstLineTop(Rect, Options.Layout, int(Lines.size()) * Measure.LineHeight);
    std::vector<TTextLine> Placed;
    for (const TRawLine& Raw : Lines) {
        const TRawLine Line = Shorten(Raw, Width, Measure);
        Placed.push_back({Line.Text, LineLeft(Rect, Options, Measure.Width(Line.Text)), Top,
                          Line.AccelIndex, Line.Text != Raw.Text});
        Top += Measure.LineHeight;
    }
    return Placed;
}

bool DrawMultiLineText(QPainter& Canvas, const QString& Text, const TRect& Rect,
                       const TTextOptions& Options)
{
    bool Shortened = false;
    const QFontMetrics Metrics = Canvas.fontMetrics();
    const TTextMeasure Measure{[&Metrics](const QString& S) { return Metrics.horizontalAdvance(S); },
                               Metrics.size(Qt::TextSingleLine, QStringLiteral("W")).height()};
    for (const TTextLine& Line : LayoutMultiLineText(Text, Rect, Options, Measure)) {
        if (Options.Shadow != 0)
            DrawShadow(Canvas, Line, Options);
        DrawLine(Canvas, Line, 0, 0);
        Shortened = Shortened || Line.Shortened;
    }
    return Shortened;
}

void TextOut(QPainter& Canvas, int X, int Y, const QString& Text)
{
    Canvas.drawText(QPoint(X, Y + Canvas.fontMetrics().ascent()), Text);
}
