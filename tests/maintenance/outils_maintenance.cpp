/*
 * Builds the Bac test folder. The constructor saves TMPDIR and XDG_DATA_HOME, creates the staging,
 * data-home and data folders under the temporary root, points both variables there, then opens a
 * Tdm on the program folder. The destructor drops that Tdm before putting the saved values back.
 * Remplir fills the catalogue and the data folder, which Contenu and Titres then read back.
 */
#include "outils_maintenance.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// Stops at the first step that fails and returns its Resultat; an empty cover skips the blob
// write, so the film is posted without a picture.
Resultat AjouterFilm(Table& films, const QString& titre, const QByteArray& couverture)
{
    Resultat r = films.Append();
    if (r)
        r = films.EcrireTexte(QStringLiteral("Titre"), titre);
    if (r && !couverture.isEmpty())
        r = films.EcrireBlob(QStringLiteral("BlobPicture"), couverture);
    if (r)
        r = films.Post();
    return r;
}

} // namespace

Bac::Bac()
{
    m_tmpdir = qgetenv("TMPDIR");
    m_xdg = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(racine() + QStringLiteral("tmp/kinobral/data"));
    QDir().mkpath(racine() + QStringLiteral("xdg"));
    QDir().mkpath(data());
    qputenv("TMPDIR", QFile::encodeName(racine() + QStringLiteral("tmp")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(racine() + QStringLiteral("xdg")));
    m_dm = std::make_unique<Tdm>(programme());
}

Bac::~Bac()
{
    m_dm.reset();
    qputenv("TMPDIR", m_tmpdir);
    qputenv("XDG_DATA_HOME", m_xdg);
}

void Bac::Remplir()
{
    // If the catalogue cannot be opened, nothing is added, not even the loose files below.
    if (!m_dm->OuvrirBase())
        return;
    // 300 * 1024 = 307200 bytes, each one set by the loop, so no uninitialized byte reaches the
    // blob.
    QByteArray couverture(300 * 1024, Qt::Uninitialized);
    for (int i = 0; i < couverture.size(); ++i)
        couverture[i] = static_cast<char>((i * 7919) ^ (i >> 5));
    (void)AjouterFilm(m_dm->tbFilms(), QStringLiteral("Amélie"), couverture);
    (void)AjouterFilm(m_dm->tbFilms(), QStringLiteral("Brazil"), QByteArray());
    Table& acteurs = m_dm->tbActeurs();
    if (acteurs.Append() && acteurs.EcrireTexte(QStringLiteral("NomPrenom"), QStringLiteral("Tautou Audrey")))
        (void)acteurs.Post();
    m_dm->tbFilms().First();
    EcrireFichier(data() + QStringLiteral("glossaire.dat"), "Zone|Code r\xe9gional du disque.\r\n");
    QDir().mkpath(data() + QStringLiteral("sous"));
    EcrireFichier(data() + QStringLiteral("sous/extra.txt"), "dans un sous-dossier");
    EcrireFichier(data() + QStringLiteral(".cache"), "cache");
    EcrireFichier(data() + QStringLiteral(".verrou"), "verrou");
}

QMap<QString, QByteArray> Bac::Contenu() const
{
    QMap<QString, QByteArray> contenu;
    // QDir::Hidden brings in .cache and .verrou, and Subdirectories reaches the file in sous,
    // keyed "sous/extra.txt" by relativeFilePath.
    QDirIterator it(data(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        contenu.insert(QDir(data()).relativeFilePath(chemin), LireFichier(chemin));
    }
    return contenu;
}

QStringList Bac::Titres()
{
    QStringList titres;
    (void)ChargerValeursDistinctes(m_dm->query(), QStringLiteral("Titre"), titres);
    return titres;
}
