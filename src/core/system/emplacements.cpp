/*
 * Works out where the program reads its fixed files and keeps the user's own files.
 * EmplacementsPour looks only at the executable's folder: a writable data/ beside it means
 * portable, and a bin/ folder beside share/kinobral means installed. For the installed case the
 * XDG base folders come from DossierXdg. PreparerEmplacements then creates the installed program's
 * user folders and seeds the glossary once. Every folder returned ends with '/'.
 */
#include "emplacements.h"

#include "fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

QString AvecSeparateur(const QString& dossier)
{
    // cleanPath strips a trailing '/' except on the root "/", so the test only spares the root.
    const QString d = QDir::cleanPath(dossier);
    return d.endsWith(u'/') ? d : d + u'/';
}

QString DossierXdg(const char* variable, const QString& defaut)
{
    const QString v = qEnvironmentVariable(variable);
    // An unset or relative value falls back to the home folder, e.g. XDG_CONFIG_HOME unset with
    // home /home/u gives /home/u/.config/.
    return AvecSeparateur(QDir::isAbsolutePath(v) ? v : QDir::homePath() + u'/' + defaut);
}

bool DossierModifiable(const QString& chemin)
{
    // Creating files inside a folder needs both write and search permission on it.
    return QFileInfo(chemin).isDir() && ::access(QFile::encodeName(chemin).constData(), W_OK | X_OK) == 0;
}

Resultat CreerDossier(const QString& chemin)
{
    // mkpath also succeeds on an existing folder, so the writability check is what refuses an
    // existing read-only one.
    if (QDir().mkpath(chemin) && DossierModifiable(chemin))
        return Resultat::Succes();
    return Resultat::Echec(
        Erreur::EcritureImpossible,
        QStringLiteral("Impossible de créer le dossier « %1 ».").arg(QDir::toNativeSeparators(chemin)));
}

} // namespace

QString DossierDonneesUtilisateur()
{
    return DossierXdg("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString DossierConfigurationUtilisateur()
{
    return DossierXdg("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

DossiersProgramme EmplacementsPortables(const QString& dossier)
{
    const QString d = AvecSeparateur(QDir(dossier).absolutePath());
    return {d, d, d, false};
}

DossiersProgramme EmplacementsPour(const QString& dossierExecutable)
{
    const QDir executable(dossierExecutable);
    // A writable data/ beside the executable wins even inside a bin/ folder next to
    // share/kinobral.
    if (DossierModifiable(executable.filePath(QStringLiteral("data"))))
        return EmplacementsPortables(dossierExecutable);
    const QString partage = executable.absoluteFilePath(QStringLiteral("../share/kinobral"));
    // For example /usr/bin/kinobral with /usr/share/kinobral present gives programme
    // /usr/share/kinobral/.
    if (executable.dirName() == QLatin1String("bin") && QFileInfo(partage).isDir()) {
        DossiersProgramme e;
        e.programme = AvecSeparateur(partage);
        e.donnees = DossierDonneesUtilisateur() + QStringLiteral("kinobral/");
        e.configuration = DossierConfigurationUtilisateur() + QStringLiteral("kinobral/");
        e.installe = true;
        return e;
    }
    return EmplacementsPortables(dossierExecutable);
}

Resultat PreparerEmplacements(const DossiersProgramme& emplacements)
{
    if (!emplacements.installe)
        return Resultat::Succes();
    // The folders are made in order, and the first failure is returned without trying the rest.
    for (const QString& dossier :
         {emplacements.donnees + QStringLiteral("data"), emplacements.donnees + QStringLiteral("export"),
          emplacements.configuration}) {
        const Resultat r = CreerDossier(dossier);
        if (!r)
            return r;
    }
    // The delivered glossary becomes the user's own copy once; later versions never overwrite it.
    const QString glossaire = emplacements.donnees + QStringLiteral("data/glossaire.dat");
    const QString livre = emplacements.programme + QStringLiteral("data/glossaire.dat");
    // Nothing is copied when the user already has a glossary or no delivered copy exists.
    if (QFileInfo::exists(glossaire) || !QFileInfo::exists(livre))
        return Resultat::Succes();
    QByteArray octets;
    const Resultat lecture = LireFichierBorne(livre, 16 * 1024 * 1024, octets);
    if (!lecture)
        return lecture;
    return EcrireFichierSur(glossaire, octets);
}
