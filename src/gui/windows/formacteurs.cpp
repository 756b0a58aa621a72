/*
 * Shows the actors register as a frameless tool window: a caption band painted at the top and,
 * below it, a background panel with a lookup list, bound fields, a photo and a row of buttons.
 * LiaisonChamps carries values between the fields and the actors data set. The handlers write any
 * pending edit before moving, then reload the name list when names may have changed.
 * SuivreEnregistrement keeps the list selection and the buttons in step with the table, and
 * reloads the list when the table's connection or record count no longer matches it. Every handler
 * runs through Commande, so an exception ends in the error box.
 */
#include "formacteurs.h"

#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "formacteurs_liaison.h"
#include "formacteurs_photo.h"
#include "system/programme.h"
#include "widgets/bandeaulegende.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/editeurdate.h"
#include "widgets/erreurs.h"
#include "widgets/panneauimage.h"
#include "widgets/placementfenetre.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

const QString Legende = QStringLiteral(" - Acteurs - ");
const QString ChampNom = QStringLiteral("NomPrenom");
const QString ChampPhoto = QStringLiteral("Photo");
// The window's height is the caption band plus HauteurContenu, the background panel's height. The
// bottom buttons start at y 367 and are 26 high, so they end at 393, inside the 404.
constexpr int LargeurFenetre = 455;
constexpr int HauteurContenu = 404;

} // namespace

TFormActeurs::TFormActeurs(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_dm(dm)
{
    // The sheet's "#FormActeurs QPushButton" rule keys on this object name to narrow the padding
    // of every button in this window.
    setObjectName(QStringLiteral("FormActeurs"));
    setWindowTitle(Legende);
    setFixedSize(LargeurFenetre, HauteurBandeau + HauteurContenu);
    // Without a parent there is no program window to stay above: keep it above the desktop instead.
    if (parent == nullptr)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // The widgets must exist first: SuivreEnregistrement reads the combo box and the buttons, and
    // may fill the list from the table straight away.
    CreerComposants();
    SuivreEnregistrement();
    m_deplacement.SuivreBandeau(HauteurBandeau);
}

TFormActeurs::~TFormActeurs() = default;

void TFormActeurs::CreerComposants()
{
    // Placed at y = HauteurBandeau so the top strip stays free for the caption that paintEvent
    // draws. The controls below are children of this panel, so their coordinates are relative to
    // it.
    pnFond = new PanneauImage(this, QColor(239, 223, 182));
    pnFond->setObjectName(QStringLiteral("pnFondActeurs"));
    pnFond->setGeometry(0, HauteurBandeau, LargeurFenetre, HauteurContenu);
    pnFond->setImage(QPixmap(DossierProgramme() + QStringLiteral("images/interface/acteurs.png")));

    auto nommer = [](QWidget* w, const char* nom) { w->setObjectName(QLatin1String(nom)); };

    Label1 = new QLabel(QStringLiteral("Rechercher un acteur"), pnFond);
    nommer(Label1, "Label1");
    Label1->setGeometry(5, 1, 200, 15);

    bsSkinDBLookupComboBox1 = new QComboBox(pnFond);
    nommer(bsSkinDBLookupComboBox1, "bsSkinDBLookupComboBox1");
    bsSkinDBLookupComboBox1->setGeometry(3, 17, 338, 21);
    bsSkinDBLookupComboBox1->setMaxVisibleItems(16);

    bnFermer = new QPushButton(QStringLiteral("Fermer"), pnFond);
    nommer(bnFermer, "bnFermer");
    bnFermer->setGeometry(376, 14, 72, 24);

    auto ligne = [&](const char* nom, int y, int largeur, int longueur) {
        auto* editeur = new QLineEdit(pnFond);
        nommer(editeur, nom);
        editeur->setGeometry(104, y, largeur, 21);
        editeur->setMaxLength(longueur);
        return editeur;
    };
    bsSkinDBEdit1 = ligne("bsSkinDBEdit1", 55, 238, 200);
    bsSkinDBEdit2 = new EditeurDate(pnFond);
    nommer(bsSkinDBEdit2, "bsSkinDBEdit2");
    bsSkinDBEdit2->setGeometry(104, 82, 100, 21);
    bsSkinDBEdit3 = ligne("bsSkinDBEdit3", 109, 238, 200);

    dbImg = new QLabel(pnFond);
    nommer(dbImg, "dbImg");
    dbImg->setGeometry(350, 44, 96, 98);
    dbImg->setContextMenuPolicy(Qt::CustomContextMenu);

    bsSkinDBRichEdit1 = new QPlainTextEdit(pnFond);
    nommer(bsSkinDBRichEdit1, "bsSkinDBRichEdit1");
    bsSkinDBRichEdit1->setGeometry(18, 148, 414, 213);
    bsSkinDBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The biography editor's own scroll bar, kept always visible and given an object name like the
    // other controls.
    sbMemoResume = bsSkinDBRichEdit1->verticalScrollBar();
    nommer(sbMemoResume, "sbMemoResume");

    // Six buttons, each 70 wide, sit at x = 4, 78, ..., 374, a step of 74. The last one ends at
    // 444, inside the 455-pixel window.
    auto bouton = [&](const char* nom, const QString& texte, int x) {
        auto* b = new QPushButton(texte, pnFond);
        nommer(b, nom);
        b->setGeometry(x, 367, 70, 26);
        b->setAutoDefault(false);
        return b;
    };
    bnPrior = bouton("bnPrior", QStringLiteral("< Précédent"), 4);
    bnNext = bouton("bnNext", QStringLiteral("Suivant >"), 78);
    bnNew = bouton("bnNew", QStringLiteral("Nouveau"), 152);
    bnDelete = bouton("bnDelete", QStringLiteral("Supprimer"), 226);
    bnCancel = bouton("bnCancel", QStringLiteral("Annuler"), 300);
    bnValider = bouton("bnValider", QStringLiteral("Valider"), 374);

    pmPhoto = new QMenu(this);
    nommer(pmPhoto, "pmPhoto");
    Ajouterunephoto1 = pmPhoto->addAction(QStringLiteral("Ajouter/Modifier une photo"));
    Ajouterunephoto1->setObjectName(QStringLiteral("Ajouterunephoto1"));
    Supprimerlaphoto1 = pmPhoto->addAction(QStringLiteral("Supprimer la photo"));
    Supprimerlaphoto1->setObjectName(QStringLiteral("Supprimerlaphoto1"));

    // Tab order follows the page: the lookup list, the fields, the biography, then the buttons.
    setTabOrder(bsSkinDBLookupComboBox1, bsSkinDBEdit1);
    setTabOrder(bsSkinDBEdit1, bsSkinDBEdit2);
    setTabOrder(bsSkinDBEdit2, bsSkinDBEdit3);
    setTabOrder(bsSkinDBEdit3, bsSkinDBRichEdit1);
    bsSkinDBRichEdit1->setTabChangesFocus(true);

    m_liaison = new LiaisonChamps(m_dm.dsActeurs(), this);
    m_liaison->LierLigne(bsSkinDBEdit1, ChampNom);
    m_liaison->LierDate(bsSkinDBEdit2, QStringLiteral("DateDeNaissance"),
                        QStringLiteral("Date de naissance"));
    m_liaison->LierLigne(bsSkinDBEdit3, QStringLiteral("LieuDeNaissance"));
    m_liaison->LierImage(dbImg, ChampPhoto);
    m_liaison->LierMemo(bsSkinDBRichEdit1, QStringLiteral("Bibliographie"));
    connect(m_liaison, &LiaisonChamps::affiche, this, Commande(this, &TFormActeurs::SuivreEnregistrement));

    connect(bnPrior, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnPriorClick));
    connect(bnNext, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnNextClick));
    connect(bnNew, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnNewClick));
    connect(bnDelete, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnDeleteClick));
    connect(bnCancel, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnCancelClick));
    connect(bnValider, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnValiderClick));
    connect(bnFermer, &QPushButton::clicked, this, Commande(this, &TFormActeurs::bnFermerClick));
    connect(Ajouterunephoto1, &QAction::triggered, this,
            Commande(this, &TFormActeurs::Ajouterunephoto1Click));
    connect(Supprimerlaphoto1, &QAction::triggered, this,
            Commande(this, &TFormActeurs::Supprimerlaphoto1Click));
    // activated fires only when the user picks an entry, not on setCurrentIndex. So the selection
    // changes made by SuivreEnregistrement never start a move.
    connect(bsSkinDBLookupComboBox1, &QComboBox::activated, this,
            Commande(this, &TFormActeurs::bsSkinDBLookupComboBox1Change));
    // The photo menu opens at the clicked point, mapped to screen coordinates.
    // SuivreEnregistrement turns this request off while the table is closed.
    connect(dbImg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { pmPhoto->popup(dbImg->mapToGlobal(point)); });
}

void TFormActeurs::Afficher()
{
    show();
    raise();
    activateWindow();
}

void TFormActeurs::showEvent(QShowEvent* evenement)
{
    QWidget::showEvent(evenement);
    // Centred on the desktop the first time; afterwards it keeps the place the user gave it.
    if (!m_centree) {
        m_centree = true;
        Centrer();
    }
    // Run on every show, since the table may have moved or changed while the window was hidden.
    SuivreEnregistrement();
}

void TFormActeurs::Centrer()
{
    CentrerSurEcran(*this, size());
}

// Writes any pending change before a move. The edit state is read first, because writing ends it.
// Only an edit can have changed a name or added a record, so only then is the list reloaded.
// Returns false once the error has been shown, and callers then stay on the current record.
bool TFormActeurs::EcrireAvantDeplacement()
{
    const bool enEdition = m_liaison->EnEdition();
    if (!SignalerEchec(m_liaison->EcrireEnAttente()))
        return false;
    if (enEdition)
        ChargerListe();
    return true;
}

void TFormActeurs::bnPriorClick()
{
    if (EcrireAvantDeplacement())
        m_dm.tbActeurs().Prior();
}

void TFormActeurs::bnNextClick()
{
    if (EcrireAvantDeplacement())
        m_dm.tbActeurs().Next();
}

void TFormActeurs::bnNewClick()
{
    if (!EcrireAvantDeplacement())
        return;
    // The append happens only after pending edits are written. On success, focus goes to the name
    // field of the new record.
    if (SignalerEchec(m_dm.tbActeurs().Append()))
        bsSkinDBEdit1->setFocus();
}

void TFormActeurs::bnDeleteClick()
{
    Table& acteurs = m_dm.tbActeurs();
    if (acteurs.RecordCount() == 0)
        return;
    // At once, without a question: the register is a scratch pad beside the films.
    SignalerEchec(acteurs.Delete());
    // Reloaded even when the delete failed, so the list matches whatever the table now holds.
    ChargerListe();
}

void TFormActeurs::bnCancelClick()
{
    m_liaison->Annuler();
}

void TFormActeurs::bnValiderClick()
{
    if (!m_liaison->EnEdition())
        return;
    if (SignalerEchec(m_liaison->Poster()))
        ChargerListe();
}

void TFormActeurs::bnFermerClick()
{
    // Pending changes stay pending in the table until the next post, cancel or move.
    hide();
}

QString TFormActeurs::ChoisirPhoto()
{
    DialoguesFichier::Demande demande;
    demande.titre = QStringLiteral("Insérer une photo");
    demande.filtre = QStringLiteral("Photos Jpeg (*.jpg)|*.jpg");
    return DialoguesFichier::Choisir(this, demande);
}

void TFormActeurs::Ajouterunephoto1Click()
{
    const QString chemin = ChoisirPhoto();
    // An empty path means no file was chosen, and the record is left untouched.
    if (chemin.isEmpty())
        return;
    // The record goes into edit before the picture is read, so the blob can be written into it.
    if (!SignalerEchec(m_liaison->Editer()))
        return;
    // Any format the picture reader knows is taken, not only JPEG; it is kept as a bitmap (PNG).
    QByteArray photo;
    if (!SignalerEchec(ChargerPhoto(chemin, photo))) {
        // The picture could not be read: the bound fields are shown again from the record, and
        // nothing is written.
        m_liaison->Afficher();
        return;
    }
    if (!SignalerEchec(m_dm.tbActeurs().EcrireBlob(ChampPhoto, photo)))
        return;
    // Posted at once, with whatever else was typed in the record.
    if (SignalerEchec(m_liaison->Poster()))
        ChargerListe();
}

void TFormActeurs::Supprimerlaphoto1Click()
{
    Table& acteurs = m_dm.tbActeurs();
    // No record at all: there is no photo to remove.
    if (!m_liaison->EnEdition() && acteurs.RecordCount() == 0)
        return;
    if (!SignalerEchec(m_liaison->Editer()))
        return;
    // The photo field is cleared inside an edit and posted at once, the same way a photo is added.
    if (!SignalerEchec(acteurs.Effacer(ChampPhoto)))
        return;
    if (SignalerEchec(m_liaison->Poster()))
        ChargerListe();
}

void TFormActeurs::bsSkinDBLookupComboBox1Change(int indice)
{
    if (indice < 0)
        return;
    // Read before the write below, because writing may reload the list (ChargerListe clears and
    // refills it), and indice could then point at another name.
    const QString nom = bsSkinDBLookupComboBox1->itemText(indice);
    if (!EcrireAvantDeplacement()) {
        // The write failed and the table did not move, so the selection is put back on the current
        // record.
        SuivreEnregistrement();
        return;
    }
    // The list holds the names in the table's order, so the place picked is the record's place; the
    // name confirms it (and finds the record should the list be behind the table).
    Table& acteurs = m_dm.tbActeurs();
    acteurs.Positionner(indice);
    // Example: the user picks item 3. If record 3's name differs from the text picked, Locate
    // finds the record by that name instead.
    if (acteurs.Texte(ChampNom) != nom)
        acteurs.Locate(ChampNom, nom);
    SuivreEnregistrement();
}

// Refills the lookup list from the table's names, leaving it empty when the table is closed. It
// also records the connection and record count the list was built from.
void TFormActeurs::ChargerListe()
{
    Table& acteurs = m_dm.tbActeurs();
    QStringList noms;
    Resultat r = Resultat::Succes();
    if (acteurs.EstOuverte())
        r = acteurs.ListerTextes(ChampNom, noms);
    {
        // Blocks the combo box's signals while it is cleared and refilled.
        const QSignalBlocker blocage(bsSkinDBLookupComboBox1);
        bsSkinDBLookupComboBox1->clear();
        bsSkinDBLookupComboBox1->addItems(noms);
    }
    // SuivreEnregistrement compares against these two values. They now match the table, so its
    // call below does not come back here.
    m_connexionListe = acteurs.connexion().get();
    m_nombreListe = acteurs.RecordCount();
    // Any listing error is shown only after the combo box has been refilled.
    SignalerEchec(r);
    SuivreEnregistrement();
}

void TFormActeurs::SuivreEnregistrement()
{
    Table& acteurs = m_dm.tbActeurs();
    // The table was reopened (a restore) or changed size under the list.
    if (acteurs.connexion().get() != m_connexionListe || acteurs.RecordCount() != m_nombreListe) {
        ChargerListe();
        return;
    }
    // Every control that reads or moves the table is enabled only while the table is open.
    // bnFermer is not in this list, so it stays usable.
    const bool ouverte = acteurs.EstOuverte();
    for (QWidget* w :
         {static_cast<QWidget*>(bsSkinDBLookupComboBox1), static_cast<QWidget*>(bnPrior),
          static_cast<QWidget*>(bnNext), static_cast<QWidget*>(bnNew), static_cast<QWidget*>(bnDelete),
          static_cast<QWidget*>(bnCancel), static_cast<QWidget*>(bnValider)})
        w->setEnabled(ouverte);
    dbImg->setContextMenuPolicy(ouverte ? Qt::CustomContextMenu : Qt::NoContextMenu);
    // A record being inserted has no place in the list yet, so -1 clears the selection. Otherwise
    // the list row is the table position.
    const int indice = acteurs.EtatTable() == Table::Etat::Insertion ? -1 : acteurs.Position();
    // A position past the end of the list leaves the selection as it is: with 5 names, position 5
    // fails this test. The value -1 always passes.
    if (indice < bsSkinDBLookupComboBox1->count()) {
        const QSignalBlocker blocage(bsSkinDBLookupComboBox1);
        bsSkinDBLookupComboBox1->setCurrentIndex(indice);
    }
}

void TFormActeurs::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    // Only the caption band is painted here; pnFond covers the rest of the window.
    BandeauLegende::Peindre(peintre, *this, Legende, HauteurBandeau);
}
