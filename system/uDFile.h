// A file-backed object that saves itself every minute and, once saved, asks the user to reload
// when another program changes its file.
#pragma once

#include "uRWFile.h"

#include <cstdint>
#include <memory>

class QTimer;

class TDFile : public TRWFile {
public:
    static constexpr uint32_t DefaultSaveInterval = 60000;

    // The autosave timer runs from creation. A descendant binds itself to its file with Open
    // in its own constructor, once its RWData can run.
    TDFile();
    ~TDFile() override;

    uint32_t SaveInterval() const { return FSaveInterval; }

    // One autosave tick: writes the content and watches the file from then on. When another
    // program changed the watched file since, nothing is written: the next activation of the
    // application asks the user first.
    void AutoSave();

private:
    void Reload();

    uint32_t FSaveInterval = DefaultSaveInterval;
    std::unique_ptr<QTimer> FTimer;
};
