// Conversions between the program's strings and byte texts: UTF-8, the system's 8-bit character
// set, and single-byte Central European code pages.
#pragma once

#include <QByteArray>
#include <QString>

QString Utf8ToText(const QByteArray& S);
// Without a byte-order mark.
QByteArray TextToUtf8(const QString& S);
// The system's 8-bit character set (the locale's; UTF-8 on current systems). Bytes that are not
// part of a well-formed UTF-8 sequence read as the Latin-1 characters of their codes.
QString AnsiToText(const QByteArray& S);
QByteArray TextToAnsi(const QString& S);

// Code pages of ConvertCodePage.
enum TCodePage { cpASCII, cpWindows1250, cpIBM852, cpISO8859_2, cpUTF8 };

// Single-byte text from one code page to another. Bytes below 80 hex stay; a character the
// target lacks is transliterated (accents stripped, typographic marks simplified); positions the
// source page leaves undefined stay unchanged.
QByteArray ConvertCodePage(const QByteArray& S, TCodePage From, TCodePage To);
