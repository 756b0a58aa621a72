#pragma once

#include "query.h"
#include "resultat.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The statements behind the film list's groups and the home page, run on the data module's shared query.

// The distinct titles (field champTitre) of the films whose field champGroupe equals the value; a QDate
// is compared as a date, anything else as text. The query is closed when it returns.
Resultat ChargerTitresGroupe(Query& query, const QString& champTitre, const QString& champGroupe,
                             const QVariant& valeur, QStringList& liste);

// Opens the query on every film's Sortie, Titre and BlobPicture, latest release first, for the caller
// to step through; the caller closes it.
Resultat OuvrirDernieresSorties(Query& query);
