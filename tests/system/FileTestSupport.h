// A scratch folder and a recorder of the question and report seams for the file tests.
#pragma once

#include "uAPI.h"
#include "uReport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void WriteRaw(const QString& Name, const QByteArray& Bytes)
{
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

inline QByteArray ReadRaw(const QString& Name)
{
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

// Answers every retry question with the next of RetryAnswers (then Ignore) and keeps every
// question and report; the defaults come back at the end of the test.
class TSeamRecorder {
public:
    TSeamRecorder()
    {
        SetRetryHandler([this](const QString& Text, const QString& Name) {
            Retries.append(Text + u'|' + Name);
            return !RetryAnswers.isEmpty() && RetryAnswers.takeFirst();
        });
        SetReportHandler([this](TMessageLevel Level, const QString& Text) {
            Reports.append(MessageLevelToStr(Level) + u'|' + Text);
        });
        SetConfirmationHandler([this](const QString& Text, uint32_t) {
            Questions.append(Text);
            return Answers.isEmpty() ? int(mbCancel) : Answers.takeFirst();
        });
    }
    ~TSeamRecorder()
    {
        SetRetryHandler(nullptr);
        SetReportHandler(nullptr);
        SetConfirmationHandler(nullptr);
    }

    QList<bool> RetryAnswers;
    QList<int> Answers;
    QStringList Retries;
    QStringList Reports;
    QStringList Questions;
};

class ScratchFolder : public ::testing::Test {
protected:
    QString Path(const QString& Name) const { return Dir.path() + u'/' + Name; }
    QStringList Entries() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir Dir;
    TSeamRecorder Seams;
};
