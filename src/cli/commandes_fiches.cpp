// The film sheet commands: titres, fiche, ajouter, supprimer.

#include "catalogue/schema.h"
#include "commandes.h"
#include "imaging/couverturejpeg.h"
#include "system/fichiers.h"
#include "system/messagesysteme.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>

namespace {

// Field names of the film record that the commands below use directly.
const QString ChampTitre = QStringLiteral("Titre");
const QString ChampImage = QStringLiteral("BlobPicture");

// Same linear search as in the export commands: nullptr when the name is absent.
const Commande* CommandeNommee(const char* nom)
{
    for (const Commande& c : Commandes()) {
        if (qstrcmp(c.nom, nom) == 0)
            return &c;
    }
    return nullptr;
}

QString FilmIntrouvable(const QString& titre)
{
    return QStringLiteral("Le film « %1 » n'existe pas dans le catalogue.").arg(titre);
}

// One "Champ=valeur" of ajouter, checked against the film record before the catalogue is touched.
struct Affectation
{
    // Points into the film schema's descriptions and is never null once added to the list.
    const DescriptionChamp* champ = nullptr;
    QString valeur;
};

} // namespace

// Prints the distinct titles, each escaped so that a title holding a line break still takes
// exactly one line.
int CommandeTitres(Contexte& contexte, const QStringList&)
{
    if (!contexte.OuvrirCatalogue(false))
        return Refuse;
    QStringList titres;
    const Resultat r = ChargerValeursDistinctes(contexte.dm().query(), ChampTitre, titres);
    if (!r)
        return contexte.Refuser(r);
    for (const QString& titre : titres)
        Contexte::Sortie(EchapperLigne(titre));
    return Fait;
}

// Prints every field in schema order. A binary field prints its size in bytes, so a 2048-byte
// cover gives BlobPicture=2048; text is escaped.
int CommandeFiche(Contexte& contexte, const QStringList& arguments)
{
    if (!contexte.OuvrirCatalogue(false))
        return Refuse;
    Table& films = contexte.dm().tbFilms();
    if (!films.Locate(ChampTitre, arguments.at(0)))
        return contexte.Refuser(FilmIntrouvable(arguments.at(0)));
    for (const DescriptionChamp& champ : SchemaFilms().champs) {
        const QString valeur = champ.type == TypeChamp::Binaire
                                   ? QString::number(films.Blob(champ.nom).size())
                                   : EchapperLigne(films.Texte(champ.nom));
        Contexte::Sortie(champ.nom + u'=' + valeur);
    }
    return Fait;
}

// Works in three phases: check every argument, read every file, then open, append, write and post.
// A failure before Append leaves the catalogue untouched.
int CommandeAjouter(Contexte& contexte, const QStringList& arguments)
{
    const Commande* commande = CommandeNommee("ajouter");
    QList<Affectation> affectations;
    QSet<QString> vus;
    for (const QString& argument : arguments) {
        // -1 means there is no '=' and 0 means the name is empty, so both "Titre" and "=x" are
        // refused.
        const qsizetype egal = argument.indexOf(u'=');
        if (egal <= 0)
            return MauvaisArguments(
                QStringLiteral("« %1 » n'est pas de la forme Champ=valeur.").arg(argument), commande);
        const QString nom = argument.left(egal);
        const DescriptionChamp* champ = SchemaFilms().Champ(nom);
        if (!champ)
            return MauvaisArguments(QStringLiteral("Champ inconnu : %1").arg(nom), commande);
        if (champ->autoIncrement)
            return MauvaisArguments(
                QStringLiteral("Le champ '%1' est numéroté par le catalogue.").arg(champ->nom), commande);
        // Duplicates are detected on the schema's field name, as stored in vus.
        if (vus.contains(champ->nom))
            return MauvaisArguments(QStringLiteral("Le champ '%1' est donné deux fois.").arg(champ->nom),
                                    commande);
        vus.insert(champ->nom);
        QString valeur = argument.mid(egal + 1);
        // A binary value must be empty, which clears the field, or @ followed by a file name.
        if (champ->type == TypeChamp::Binaire && !valeur.isEmpty() && !valeur.startsWith(u'@'))
            return MauvaisArguments(
                QStringLiteral("Le champ '%1' attend le nom d'un fichier après @.").arg(champ->nom),
                commande);
        affectations.append({champ, valeur});
    }

    // Files are read before anything is written, so that a bad one leaves no half-made film.
    QHash<QString, QByteArray> fichiers;
    for (const Affectation& a : affectations) {
        // Only binary fields with a file name need reading.
        if (a.champ->type != TypeChamp::Binaire || a.valeur.isEmpty())
            continue;
        // Bounded: a device or a FIFO named as the file is refused, not read for ever.
        QByteArray octets;
        // mid(1) strips the @ sign.
        const Resultat lu = LireFichierBorne(a.valeur.mid(1), LimiteImage, octets);
        // A missing file is reported with the path as given and the system's text for ENOENT.
        if (lu.est(Erreur::Introuvable))
            return contexte.Refuser(QStringLiteral("Impossible de lire le fichier « %1 » : %2")
                                        .arg(a.valeur.mid(1), MessageSysteme(ENOENT)));
        if (!lu)
            return contexte.Refuser(lu);
        // A cover goes through the editor's rule: every reader of the catalogue decodes JPEG.
        if (a.champ->nom == ChampImage) {
            QByteArray jpeg;
            const Resultat r = CouvertureEnJpeg(octets, a.valeur.mid(1), jpeg);
            if (!r)
                return contexte.Refuser(r);
            octets = jpeg;
        }
        // Each key is unique because the vus check refused any repeated field.
        fichiers.insert(a.champ->nom, octets);
    }

    // The catalogue, and with it the lock, is opened only after every file has been read.
    if (!contexte.OuvrirCatalogue(true))
        return Refuse;
    Table& films = contexte.dm().tbFilms();
    // The editor's title rule; a missing or empty title is left to the store, whose message names the
    // field.
    for (const Affectation& a : affectations) {
        // The title check is skipped for a missing or empty title. The value is unescaped first,
        // so the check sees the same text that will be stored.
        if (a.champ->nom != ChampTitre || a.valeur.isEmpty())
            continue;
        const Resultat titre = VerifierTitreNouveau(films, DeschapperLigne(a.valeur));
        if (!titre)
            return contexte.Refuser(titre);
    }
    // From here on, every failure calls Cancel so that no half-filled record is posted.
    Resultat r = films.Append();
    if (!r)
        return contexte.Refuser(r);
    for (const Affectation& a : affectations) {
        // An empty binary value clears the field; otherwise the bytes read earlier are written.
        if (a.champ->type == TypeChamp::Binaire)
            r = a.valeur.isEmpty() ? films.Effacer(a.champ->nom)
                                   : films.EcrireBlob(a.champ->nom, fichiers.value(a.champ->nom));
        else
            r = films.EcrireTexte(a.champ->nom, DeschapperLigne(a.valeur));
        if (!r) {
            films.Cancel();
            return contexte.Refuser(r);
        }
    }
    r = films.Post();
    if (!r) {
        films.Cancel();
        return contexte.Refuser(r);
    }
    return Fait;
}

// Takes the lock, makes the named film current, then deletes it.
int CommandeSupprimer(Contexte& contexte, const QStringList& arguments)
{
    if (!contexte.OuvrirCatalogue(true))
        return Refuse;
    Table& films = contexte.dm().tbFilms();
    if (!films.Locate(ChampTitre, arguments.at(0)))
        return contexte.Refuser(FilmIntrouvable(arguments.at(0)));
    const Resultat r = films.Delete();
    return r ? Fait : contexte.Refuser(r);
}
