// What every test process runs in: folders of its own (program, home, settings, data, cache,
// runtime and temporary), made fresh when the process starts and removed when it ends, so that no
// two test processes ever share a file; and the window-less defaults of the program's seams.
#pragma once

#include <QString>

class TTestServices {
public:
    // Made first thing in main, before anything reads the environment or the program folders.
    TTestServices();
    ~TTestServices();
    TTestServices(const TTestServices&) = delete;
    TTestServices& operator=(const TTestServices&) = delete;

    // The process's private folder, with a final "/"; empty before the services exist.
    static QString Root();
    // The program file the program folders are computed from: "program/" below Root.
    static QString ProgramFile();
};
