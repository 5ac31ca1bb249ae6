// The command line that draws without a window: a scene from the first start's values and the
// keys set on the line, written as a picture, the Results figures or the value grid.
#pragma once

#include "uMain_Keys.h"

#include <QString>
#include <QStringList>

class QTextStream;

struct TBatchJob {
    enum TKind { bkRun, bkHelp, bkVersion };
    TKind Kind = bkRun;
    QString ExportFile, ValuesFile;
    int Width = 1920, Height = 1080;
    TSceneValues Scene = FirstStartScene();
};

// Whether the arguments (without the program) ask for the command line instead of the window:
// any argument that starts with "--", or "-h".
bool IsBatchCommandLine(const QStringList& Arguments);
// The job of the arguments; raises EConvertError saying what is wrong and where.
TBatchJob ParseBatchArguments(const QStringList& Arguments);
// The usage lines, ended by a line break.
QString BatchUsage();
// The zoom at which the model's user area fits a Width x Height picture.
long double FittedZoom(const TFieldModel& Model, int Width, int Height);
// Parses and runs the arguments. 0 when every file was written (or the usage or version was
// printed on Out); 2 with one line "Corvane: ..." on Err for any bad input, and then no file
// is written or changed.
int RunBatch(const QStringList& Arguments, QTextStream& Out, QTextStream& Err);
