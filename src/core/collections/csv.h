#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// RFC 4180 text, as spreadsheets write it: fields separated by one character, quoted when they hold the
// separator, a quote (doubled inside) or a line break; records ended by CR LF or LF.

// The bytes as text: UTF-8 behind its byte-order mark, UTF-8 when the bytes are valid UTF-8,
// Windows-1252 otherwise.
QString DecoderTexteCsv(const QByteArray& octets);

// The separator of the header row: whichever of ',', ';' and tab it holds most outside quotes.
QChar DetecterSeparateur(const QString& texte);

// Calls `ligne` with each record, in order; returning false stops. A quote left open at the end of the
// text is a damaged file: false, and `erreurLigne` is the line where the open field started.
bool LireEnregistrementsCsv(const QString& texte, QChar separateur,
                            const std::function<bool(const QStringList& champs, qsizetype position)>& ligne,
                            int& erreurLigne);

// One field as written in a record.
QString ChampCsv(const QString& valeur, QChar separateur);
