// Damaged and hostile settings files, made when a test needs them (the large ones are never
// kept in the repository).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The settings a damaged file could give the main window: every kind of absurd value at once.
inline QByteArray WorstIniFile()
{
    return "\xEF\xBB\xBF\r\n[fMain]\r\nWindowState=7\r\nWidth=99999999999\r\nHeight=-5\r\nLeft=-2147483648\r\n"
           "Top=2147483647\r\n\r\n[PanelM.ScrollImageM]\r\nZoom=abc\r\nOffsetX=1e999\r\nOffsetY=nan\r\n"
           "DisplayMode=99\r\nCenter=x\r\nGrateColor=-1\r\n\r\n[Options]\r\nAlpha=\r\nEpsilonR=)(\r\nView=99\r\n"
           "Show=-5\r\nResults=2\r\n\r\n[fResults]\r\nLeft=99999999999\r\nTop=-99999999999\r\n"
           "\r\n[Statistics]\r\nRunCount=-1\r\nRunTime=abc\r\nReadBytes=99999999999999999999999\r\n";
}

// Name and content of each hostile file.
inline QList<QPair<QString, QByteArray>> HostileIniFiles()
{
    QByteArray Binary(4096, '\0');
    uint32_t Seed = 12345;
    for (char& C : Binary) {
        Seed = Seed * 1103515245u + 12345u;
        C = char(Seed >> 24);
    }
    QByteArray Sections;
    for (int I = 0; I < 100000; ++I)
        Sections += "[S" + QByteArray::number(I) + "]\nKey=" + QByteArray::number(I) + "\n";
    return {
        {"empty", ""},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"binary", Binary},
        {"invalid UTF-8", "[fMain]\nWidth=\xC3\x28\xFF\xFE\n"},
        {"UTF-16 mark", "\xFF\xFE[\0f\0M\0a\0i\0n\0]\0"},
        {"a 50 MB line", "[fMain]\nZoom=" + QByteArray(50 * 1024 * 1024, '7')},
        {"100000 sections", Sections},
        {"worst values", WorstIniFile()},
        {"out-of-range enumerations", "[fMain]\nWindowState=255\n[PanelM.ScrollImageM]\nDisplayMode=1,000\n"},
    };
}
