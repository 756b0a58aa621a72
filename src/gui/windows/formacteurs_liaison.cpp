/*
 * Binds editors to the current record of a table through its data source. Each Lien holds an
 * editor, its field name, its kind and whether the user has typed in it since it was last shown.
 * Keystrokes go through Saisie, which flags the link and puts the table into Edit. The texts reach
 * the table only in EcrireEditeurs, which the source calls through its ecrireEditeurs hook before
 * a post. Afficher and MontrerChamp refresh the editors from the fields and skip the ones typed in
 * while editing. The shared m_occupe flag, raised by Occupation around each write, keeps the
 * source's change notices and the memo's textChanged from feeding back into the editors in the
 * middle of a write.
 */
#include "formacteurs_liaison.h"

#include "catalogue/formes.h"
#include "catalogue/sourcedonnees.h"
#include "catalogue/table.h"
#include "formacteurs_photo.h"
#include "widgets/editeurdate.h"
#include "widgets/erreurs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

// Restores the flag even when a store call throws.
class Occupation
{
public:
    // The guard restores the previous value instead of clearing the flag, so guards can nest.
    // Poster holds the flag around Post, the table calls EcrireEditeurs, and that raises it again.
    // Leaving the inner guard must not lower it while Post is still running.
    explicit Occupation(bool& drapeau) : m_drapeau(drapeau), m_avant(drapeau) { m_drapeau = true; }
    ~Occupation() { m_drapeau = m_avant; }
    Occupation(const Occupation&) = delete;
    Occupation& operator=(const Occupation&) = delete;

private:
    bool& m_drapeau;
    bool m_avant;
};

} // namespace

LiaisonChamps::LiaisonChamps(SourceDonnees& source, QObject* parent) : QObject(parent), m_source(source)
{
    // Refreshes the editors for changes made elsewhere, such as moves or another view. Changes
    // this layer makes under the guard are skipped here, and the layer refreshes afterwards where
    // it needs to.
    connect(&m_source, &SourceDonnees::donneesChangees, this, [this] {
        if (!m_occupe)
            Afficher();
    });
    // With this hook the source can flush the typed texts into the fields before any post, whoever
    // asks for the post.
    m_source.ecrireEditeurs = [this] { return EcrireEditeurs(); };
}

LiaisonChamps::~LiaisonChamps()
{
    // The hook captures this object, so it is cleared before the binding goes away.
    m_source.ecrireEditeurs = nullptr;
}

Table& LiaisonChamps::table() const
{
    return m_source.table();
}

bool LiaisonChamps::EnEdition() const
{
    const Table::Etat etat = table().EtatTable();
    return etat == Table::Etat::Edition || etat == Table::Etat::Insertion;
}

void LiaisonChamps::LierLigne(QLineEdit* editeur, const QString& champ)
{
    // The lambda captures the index, not a reference. A later push_back may reallocate m_liens and
    // move the Lien, so the lambda looks the link up again on each keystroke.
    const size_t indice = m_liens.size();
    m_liens.push_back({editeur, champ, Lien::Sorte::Ligne, false, QString()});
    // textEdited comes from the user only, never from setText.
    connect(editeur, &QLineEdit::textEdited, this,
            [this, indice] { ExecuterCommande([&] { Saisie(m_liens[indice]); }); });
    // The initial display is written with the flag raised, like every other write into the
    // editors.
    Occupation occupation(m_occupe);
    MontrerChamp(m_liens.back());
}

void LiaisonChamps::LierDate(EditeurDate* editeur, const QString& champ, const QString& libelle)
{
    // A date editor goes in as a Ligne link. Its non-empty libelleDate is what TexteEditeur and
    // EcrireEditeurs use to tell it apart as a date.
    LierLigne(editeur, champ);
    m_liens.back().libelleDate = libelle;
}

void LiaisonChamps::LierMemo(QPlainTextEdit* editeur, const QString& champ)
{
    const size_t indice = m_liens.size();
    m_liens.push_back({editeur, champ, Lien::Sorte::Memo, false, QString()});
    // Unlike textEdited, textChanged also fires on setPlainText, hence the m_occupe test. Without
    // it, MontrerChamp's own setPlainText would count as typing.
    connect(editeur, &QPlainTextEdit::textChanged, this, [this, indice] {
        if (!m_occupe)
            ExecuterCommande([&] { Saisie(m_liens[indice]); });
    });
    Occupation occupation(m_occupe);
    MontrerChamp(m_liens.back());
}

void LiaisonChamps::LierImage(QLabel* image, const QString& champ)
{
    image->setScaledContents(true); // the photo is stretched to the frame
    // No signal is connected for a picture: the photo commands write its field themselves.
    m_liens.push_back({image, champ, Lien::Sorte::Image, false, QString()});
    Occupation occupation(m_occupe);
    MontrerChamp(m_liens.back());
}

void LiaisonChamps::Saisie(Lien& lien)
{
    lien.modifie = true;
    // When the table is already editing or inserting, only the flag needs setting.
    if (EnEdition())
        return;
    // Edit runs under the guard. Otherwise the source's change notice would refresh this editor
    // from the field and wipe the character just typed.
    Resultat r;
    {
        Occupation occupation(m_occupe);
        r = table().Edit();
    }
    // SignalerEchec reports a failed Edit. The editors are then reset to the stored values.
    if (!SignalerEchec(r)) {
        // The keystroke cannot be kept: the editors show the record as it is.
        lien.modifie = false;
        Afficher();
        return;
    }
    // Tells the window that the table's state changed (buttons, list) without touching the
    // editors.
    emit affiche();
}

Resultat LiaisonChamps::Editer()
{
    // When the table is already in Edit or Insert, this succeeds without a second Edit call.
    if (EnEdition())
        return Resultat::Succes();
    Occupation occupation(m_occupe);
    return table().Edit();
}

QString LiaisonChamps::TexteEditeur(const Lien& lien) const
{
    switch (lien.sorte) {
    case Lien::Sorte::Ligne:
        // Only a Ligne link with a label is a date, which is what makes the static_cast to
        // EditeurDate hold.
        if (!lien.libelleDate.isEmpty()) {
            // The mask's slashes alone are an empty date.
            const auto* date = static_cast<EditeurDate*>(lien.editeur);
            return date->estVide() ? QString() : date->text();
        }
        return static_cast<QLineEdit*>(lien.editeur)->text();
    case Lien::Sorte::Memo:
        return static_cast<QPlainTextEdit*>(lien.editeur)->toPlainText();
    case Lien::Sorte::Image:
        // Pictures carry no text. EcrireEditeurs skips them before reaching this.
        break;
    }
    return QString();
}

Resultat LiaisonChamps::EcrireEditeurs()
{
    Occupation occupation(m_occupe);
    // The loop stops at the first failure. Links earlier in m_liens are then already in the edit
    // buffer and later ones are not.
    for (const Lien& lien : m_liens) {
        if (!lien.modifie || lien.sorte == Lien::Sorte::Image)
            continue;
        QDate date;
        const QString texte = TexteEditeur(lien);
        // An empty date passes and is written as empty. Text that Formes::LireDate cannot read,
        // such as '31/02/1990', is refused with the field's label, and nothing more is written.
        if (!lien.libelleDate.isEmpty() && !texte.isEmpty() && !Formes::LireDate(texte, date)) {
            return Resultat::Echec(Erreur::ChampObligatoire,
                                   QStringLiteral("'%1' n'est pas une date correcte pour le champ « %2 » "
                                                  "(jj/mm/aaaa).")
                                       .arg(texte, lien.libelleDate));
        }
        const Resultat r = table().EcrireTexte(lien.champ, TexteEditeur(lien));
        if (!r)
            return r;
    }
    return Resultat::Succes();
}

Resultat LiaisonChamps::Poster()
{
    if (!EnEdition())
        return Resultat::Succes();
    Resultat r;
    {
        Occupation occupation(m_occupe);
        r = table().Post(); // the table asks EcrireEditeurs first
    }
    // A refused post leaves the table where it was, and the editors with what was typed.
    Afficher();
    return r;
}

Resultat LiaisonChamps::EcrireEnAttente()
{
    if (!EnEdition())
        return Resultat::Succes();
    const Resultat r = EcrireEditeurs();
    if (!r)
        return r;
    // Nothing written since Edit or "Nouveau": dropped, as the table does on its own moves.
    if (!table().Modifie()) {
        Annuler();
        return Resultat::Succes();
    }
    // Poster checks EnEdition again, and the table's Post writes the editors once more through the
    // hook. That second write finds the same texts.
    return Poster();
}

void LiaisonChamps::Annuler()
{
    {
        Occupation occupation(m_occupe);
        // Once Cancel has put the table back to browsing, Afficher shows every link again,
        // including the ones typed in, and clears their flags.
        table().Cancel();
    }
    Afficher();
}

void LiaisonChamps::MontrerChamp(Lien& lien)
{
    const Table& t = table();
    // While the table is closed, each editor is disabled and emptied.
    const bool ouverte = t.EstOuverte();
    lien.editeur->setEnabled(ouverte);
    switch (lien.sorte) {
    case Lien::Sorte::Ligne: {
        auto* editeur = static_cast<QLineEdit*>(lien.editeur);
        const QString texte = ouverte ? t.Texte(lien.champ) : QString();
        // setText runs only on a real change. An editor already showing the value keeps its
        // cursor, and a new value is shown from its start.
        if (editeur->text() != texte) {
            editeur->setText(texte);
            editeur->setCursorPosition(0);
        }
        break;
    }
    case Lien::Sorte::Memo: {
        auto* editeur = static_cast<QPlainTextEdit*>(lien.editeur);
        const QString texte = ouverte ? t.Texte(lien.champ) : QString();
        if (editeur->toPlainText() != texte)
            editeur->setPlainText(texte);
        break;
    }
    case Lien::Sorte::Image: {
        auto* image = static_cast<QLabel*>(lien.editeur);
        // A closed table, a null field or a blob that DecoderPhoto cannot turn into an image all
        // give a null QImage, which clears the label.
        const QImage photo = ouverte && !t.EstNul(lien.champ) ? DecoderPhoto(t.Blob(lien.champ)) : QImage();
        if (photo.isNull())
            image->clear();
        else
            image->setPixmap(QPixmap::fromImage(photo));
        break;
    }
    }
    // An editor just shown matches its field, so it no longer counts as typed in.
    lien.modifie = false;
}

void LiaisonChamps::Afficher()
{
    Occupation occupation(m_occupe);
    const bool edition = EnEdition();
    for (Lien& lien : m_liens) {
        // While editing, what the user typed stays until it is posted or dropped.
        if (edition && lien.modifie)
            continue;
        MontrerChamp(lien);
    }
    // The signal is emitted while the flag is still raised. A slot that writes into the editors is
    // therefore not taken for typing.
    emit affiche();
}
