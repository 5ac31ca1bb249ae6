// The interface of a run log: a line at a level, stamped now or at a given time.
#pragma once

#include "uDateTime.h"
#include "uReport.h"

#include <QString>

class TLogger {
public:
    virtual ~TLogger() = default;
    virtual void Add(const QString& Line, TMessageLevel MessageLevel) = 0;
    virtual void Add(TDateTime LogTime, const QString& Line, TMessageLevel MessageLevel) = 0;
};
