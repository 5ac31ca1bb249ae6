// The "System Info" window: the system, the processor, its load, clock and speed figure, the
// program clock and the memory table.
#pragma once

#include "uDForm.h"
#include "uSysInfo.h"

class QComboBox;
class QLineEdit;
class TDButton;

// The sizes the speed loop's buffer can take: 2^j bytes for j = 2, 3, … while below half of
// Available bytes and j < 30.
QStringList SpeedBufferSizes(std::uint64_t Available);

class TfSysInfo : public TDForm {
public:
    explicit TfSysInfo(QWidget* Parent = nullptr);

    // Shows the figures of Info.
    void Fill(const TSysInfo& Info);

    QLineEdit* EditOS;
    QLineEdit* EditCPU;
    QLineEdit* EditCPUUsage;
    QLineEdit* EditCPUFrequency;
    QLineEdit* EditDuron;
    QComboBox* ComboBoxSize;
    QLineEdit* EditCounter;
    QLineEdit* edMU;
    QLineEdit* edMF;
    QLineEdit* edMT;
    QLineEdit* edFU;
    QLineEdit* edFF;
    QLineEdit* edFT;
    TDButton* ButtonOk;

private:
    QLineEdit* AddRow(const char* Name, const QString& Caption, int Top, int Width = 176);
    QLineEdit* AddCell(const char* Name, int Left, int Top);
    void CreateMemoryTable();
};

// Makes the window on first use (owned by Owner), fills it and shows it modally.
void ShowSysInfo(const TSysInfo& Info, QWidget* Owner);
// Refills the window when it exists and is visible.
void UpdateSysInfoWindow(const TSysInfo& Info);
// The window, or null before the first ShowSysInfo.
TfSysInfo* SysInfoForm();
void FreeSysInfoForm();
