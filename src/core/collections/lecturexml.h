#pragma once

#include "resultat.h"

#include <QList>
#include <QString>
#include <QStringList>

class QXmlStreamReader;

// Pieces shared by the XML readers (Tellico, GCstar).

// The reader's failure in French: a premature end, a syntax fault, with the line where it stopped.
Resultat ErreurXml(const QXmlStreamReader& x, const QString& format);

// The content of the element the reader has just entered, as rows, the reader left on its end:
//   <a>text</a>                                      -> [[text]]
//   <as><a>x</a><a>y</a></as>                        -> [[x], [y]]
//   <as><a><column>x</column><column>r</column></a>  -> [[x, r]]    (Tellico's tables)
//   <as><line><col>x</col><col>r</col></line></as>   -> [[x, r]]    (GCstar's lists)
//   <d><year>2019</year><month>01</month><day>12</day></d> -> [[2019-01-12]]
QList<QStringList> LireLignes(QXmlStreamReader& x);
