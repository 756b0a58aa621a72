#pragma once

#include "resultat.h"

#include <QString>
#include <QStringList>

// The user's default mail account, the mail window's starting settings.
struct CompteMessagerie
{
    QString serveur;   // SMTP host
    QString adresse;   // sender address
    QString nomCompte; // user name for the SMTP server
    QString port;      // the server's port; empty when the account does not say
};

// From the default profile of the user's Thunderbird (profiles.ini, then the profile's prefs.js): the default
// account's first identity, its SMTP server's host and user name. Empty fields when there is none.
// `dossierThunderbird` defaults to ~/.thunderbird.
CompteMessagerie LireCompteMessagerie(const QString& dossierThunderbird = QString());

// The recipient history of Config.ini: one address a line, alphabetical. An absent file is an empty history.
QStringList LireHistoriqueAdresses(const QString& cheminConfig);

// Adds the address to the history unless it is there already (letter case ignored), keeping the
// alphabetical order, and rewrites the file only then. `ajoutee` tells whether it was added.
Resultat MemoriserAdresse(const QString& cheminConfig, QStringList& historique, const QString& adresse,
                          bool* ajoutee = nullptr);

// The settings of the last send that went through, the default account where the desktop has none.
// They live in their own small file beside Config.ini, whose format is fixed; an absent or unreadable
// file gives empty fields.
inline const QString FichierDernierCompte = QStringLiteral("Courriel.ini");
CompteMessagerie LireDernierCompte(const QString& chemin);
Resultat MemoriserDernierCompte(const QString& chemin, const CompteMessagerie& compte);
