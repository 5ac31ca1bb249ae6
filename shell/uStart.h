// The life of the process: what exists before the main window, what is done to the main window
// once it exists, and the order of tear-down.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

// Runs before any window exists and creates the log, MainIni and the dictionary. False when another instance runs: this process has handed
// its command line over and ends with exit code 1.
bool Startup(const QStringList& Arguments);
// Processes the command line on the main window that now exists and finishes the first run;
// the automatic update check starts in the background once the main loop runs.
void AfterMainFormCreated(QWidget* Form, const QStringList& Arguments);
// Writes the settings (unless the close of the last window did, while the event loop ran),
// frees the main window while settings and log still exist, then frees the settings file and
// the log.
void Shutdown(QWidget*& MainForm);

// Worker threads get this long to finish before Shutdown frees what they may use.
inline constexpr int WorkerJoinMs = 5000;
