// A reader of delimited text lines: tab, comma or semicolon separated fields with double-quote
// quoting, comment lines starting with "#".
#pragma once

#include "uFile.h"

#include <QStringList>

class TCSVFile {
public:
    // ColumnCount fields per line; 0 takes as many as the line has.
    explicit TCSVFile(int ColumnCount);
    ~TCSVFile();
    TCSVFile(const TCSVFile&) = delete;
    TCSVFile& operator=(const TCSVFile&) = delete;

    bool Open(const QString& FileName);
    bool Close();
    // True at the end of the file and when no file is open.
    bool Eof() const;
    // The fields of the next line that is neither empty nor (without AcceptRemark) a comment;
    // ColumnCount empty fields at the end of the file.
    QStringList ReadLine();
    // Lines returned so far.
    int LineIndex() const { return FLineIndex; }

    bool AcceptRemark = false;

private:
    bool NextLine(QString& Line);

    TFile FFile;
    int FColumnCount;
    int FLineIndex = 0;
};

// The fields of one line, ColumnCount as above.
QStringList SplitCSVLine(const QString& Line, int ColumnCount);
