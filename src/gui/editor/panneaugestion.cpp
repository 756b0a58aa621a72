/*
 * Builds the film sheet editor: the constructor makes every editor at a fixed place, fills the
 * lists, wires the cover menu and the two buttons to their actions, chains the tab order, then
 * empties the editors and hides the panel until a command opens it. Captions are not widgets;
 * paintEvent draws them from two tables, placed where the editors leave room. Saisie reads all
 * editors into a ValeursSaisie and AfficherSaisie writes one back; lists carry indexes, and the
 * title passes through LignesCrLf when read and LignesLf when shown. The cover's bytes live in
 * m_image and change only through DefinirImage, which also refreshes the picture and the
 * delete-photo action.
 */
#include "panneaugestion.h"

#include "catalogue/schema.h"
#include "champssaisie.h"
#include "imaging/jpeg.h"
#include "reference/pays.h"
#include "system/texte.h"
#include "widgets/erreurs.h"
#include "widgets/habillage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Used both to place edImg and as the size DefinirImage decodes the JPEG to, so the decoded
// picture always matches its box.
constexpr QRect CadreImage(25, 2, 233, 320);

// The longest text the store keeps in the field.
int TailleChamp(const char* champ)
{
    // Looks the field up by name in the films schema; an unknown name gives 0, which ZoneTexte
    // reads as no limit.
    const DescriptionChamp* c = SchemaFilms().Champ(QString::fromLatin1(champ));
    return c != nullptr ? c->taille : 0;
}

// The line's maximum length is the store's size for `champ`, so typing stops where a stored text
// would be cut; `nom` only sets the object name.
QLineEdit* Ligne(QWidget* parent, const char* nom, const char* champ, const QRect& bornes)
{
    auto* ligne = new QLineEdit(parent);
    ligne->setObjectName(QString::fromLatin1(nom));
    ligne->setGeometry(bornes);
    ligne->setMaxLength(TailleChamp(champ));
    return ligne;
}

// `taille` defaults to 0, no limit; of the zones made here, only edTitre passes a schema size.
ZoneTexte* Zone(QWidget* parent, const char* nom, const QRect& bornes, int taille = 0)
{
    auto* zone = new ZoneTexte(parent);
    zone->setObjectName(QString::fromLatin1(nom));
    zone->setGeometry(bornes);
    zone->setMaxLength(taille);
    return zone;
}

// A read-only list with `entrees` in the given order; the selected index is what Saisie stores.
QComboBox* Liste(QWidget* parent, const char* nom, const QRect& bornes, const QStringList& entrees)
{
    auto* liste = new QComboBox(parent);
    liste->setObjectName(QString::fromLatin1(nom));
    liste->setGeometry(bornes);
    liste->addItems(entrees);
    // The drop-down shows at most twelve entries before it scrolls.
    liste->setMaxVisibleItems(12);
    return liste;
}

// The captions painted on the panel, where the editors leave room for them.
struct Legende
{
    // Panel coordinates; for the vertical bands the width is the band's thickness and the height
    // its length.
    QRect bornes;
    const char* texte;
    // Horizontal placement only; paintEvent adds vertical centring to the horizontal captions.
    Qt::Alignment alignement;
};

// Drawn bold in ink brown. The right-aligned ones end just left of the editors that start at x
// 336, on the same rows: "Genre" at y 32 faces edGenre at y 32.
const Legende Legendes[] = {
    {{262, 32, 70, 17}, "Genre", Qt::AlignRight},
    {{262, 51, 70, 17}, "Réalisateur", Qt::AlignRight},
    {{262, 70, 70, 17}, "Scénario", Qt::AlignRight},
    {{262, 89, 70, 17}, "Musique", Qt::AlignRight},
    {{262, 108, 70, 17}, "Durée", Qt::AlignRight},
    {{262, 127, 70, 17}, "Site Internet", Qt::AlignRight},
    {{262, 146, 70, 17}, "Éditeur", Qt::AlignRight},
    {{25, 330, 222, 16}, "Notes personnelles", Qt::AlignLeft},
    {{284, 347, 212, 15}, "Format cinéma", Qt::AlignLeft},
    {{284, 379, 212, 15}, "Format vidéo", Qt::AlignLeft},
    {{284, 411, 212, 15}, "Support", Qt::AlignLeft},
    {{284, 443, 212, 15}, "Zone", Qt::AlignLeft},
    {{284, 475, 212, 15}, "Standard", Qt::AlignLeft},
    {{284, 509, 40, 17}, "Prix", Qt::AlignLeft},
    {{529, 348, 262, 15}, "Date de sortie en DVD", Qt::AlignLeft},
    {{529, 382, 262, 15}, "Son", Qt::AlignLeft},
    {{529, 415, 262, 15}, "Langues audio", Qt::AlignLeft},
    {{529, 463, 262, 15}, "Sous-titres", Qt::AlignLeft},
};

// The two tall boxes carry their caption on a band along their left side.
const Legende LegendesVerticales[] = {
    {{262, 166, 13, 56}, "Acteurs", Qt::AlignCenter},
    {{262, 226, 13, 119}, "Résumé", Qt::AlignCenter},
};

} // namespace

PanneauGestion::PanneauGestion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnGestion"));
    // The panel's place in its parent; OuvrirEditeur moves it back to the same point each time it
    // opens.
    setGeometry(0, 55, 800, 544);
    // Without auto-fill the Window colour set next would not be painted behind the editors.
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Habillage::Creme);
    setPalette(fond);
    // The order matters: CreerCommandes sets bnAnnuler's text and connects both buttons,
    // OrdonnerTabulation chains every editor, and ViderSaisie reaches Supprimerlaphoto1 through
    // DefinirImage, so each runs only after what it uses exists.
    CreerComposants();
    CreerListes();
    CreerCommandes();
    OrdonnerTabulation();
    ViderSaisie();
    // Stays hidden until OuvrirEditeur shows it.
    hide();
}

void PanneauGestion::AttacherDataModule(Tdm& dm)
{
    // Only a pointer is kept, and nothing here owns it; until this is called m_dm stays null, and
    // the write commands test for that before touching a table.
    m_dm = &dm;
}

void PanneauGestion::CreerComposants()
{
    // A ZoneTexte rather than a line, so the title may hold line breaks; its limit is the schema's
    // size for Titre.
    edTitre = Zone(this, "edTitre", {262, 2, 535, 28}, TailleChamp("Titre"));
    edTitre->setPlaceholderText(QStringLiteral("Titre du film"));
    edTitre->setStyleSheet(QStringLiteral("QPlainTextEdit { font-weight: bold; }"));
    edGenre = Ligne(this, "edGenre", "Genre", {336, 32, 462, 17});
    edRealisateur = Ligne(this, "edRealisateur", "Realisateur", {336, 51, 462, 17});
    edScenario = Ligne(this, "edScenario", "Scenario", {336, 70, 329, 17});
    edMusique = Ligne(this, "edMusique", "Musique", {336, 89, 329, 17});
    // In the mask, 0 is a digit that may be left out and 9 one that must be typed, so only the
    // first hour digit is optional.
    edDuree = new ChampMasque(QStringLiteral("09:99:99"), this);
    edDuree->setObjectName(QStringLiteral("edDuree"));
    edDuree->setGeometry(336, 108, 329, 17);
    edSite = Ligne(this, "edSite", "Site", {336, 127, 329, 17});
    edEditeur = Ligne(this, "edEditeur", "Editeur", {336, 146, 329, 17});

    edDateSortie = new ChampDate(this);
    edDateSortie->setObjectName(QStringLiteral("edDateSortie"));
    edDateSortie->setGeometry(676, 117, 120, 17);
    edDateSortie->setToolTip(QStringLiteral("Date de la sortie"));

    // A price typed with a full stop; shown, so that what is stored is what the user sees.
    edPrix = new QLineEdit(this);
    edPrix->setObjectName(QStringLiteral("edPrix"));
    edPrix->setGeometry(320, 509, 176, 17);
    edPrix->setToolTip(QStringLiteral("Prix"));
    // Accepts up to 14 digits, optionally followed by a full stop or comma and up to 4 digits:
    // "12.50" and "12,5" pass, "1.2.3" does not. The validator is parented to edPrix, so it goes
    // with it.
    edPrix->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,14}([.,]\\d{0,4})?")), edPrix));

    // These five zones get no length limit.
    edActeurs = Zone(this, "edActeurs", {277, 166, 506, 56});
    edResume = Zone(this, "edResume", {277, 226, 506, 119});
    edLangueG = Zone(this, "edLangueG", {529, 430, 262, 32});
    edSousTitreG = Zone(this, "edSousTitreG", {529, 478, 262, 32});
    edNotes = Zone(this, "edNotes", {25, 348, 222, 171});
    // The notes box shows its vertical scroll bar only when its text overflows.
    edNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    edDejaVu = new QCheckBox(QStringLiteral("Déja vu"), this);
    edDejaVu->setObjectName(QStringLiteral("edDejaVu"));
    edDejaVu->setGeometry(25, 521, 233, 22);

    edDateSortieDVD = new ChampDate(this);
    edDateSortieDVD->setObjectName(QStringLiteral("edDateSortieDVD"));
    edDateSortieDVD->setGeometry(529, 363, 262, 17);

    // The cover, stretched to its box; a click or the context menu offers pmImg.
    edImg = new QLabel(this);
    edImg->setObjectName(QStringLiteral("edImg"));
    edImg->setGeometry(CadreImage);
    // The pixmap is stretched to the label's full size; its proportions are not kept.
    edImg->setScaledContents(true);
    edImg->setAlignment(Qt::AlignCenter);
    // Wrapping serves the texts DefinirImage shows when there is no picture or it cannot be read.
    edImg->setWordWrap(true);
    edImg->setCursor(Qt::PointingHandCursor);
    edImg->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid %1; background-color: #f1e0b8; color: %2; }")
            .arg(Habillage::Caramel.name(), Habillage::BrunEncre.name()));
    // Mouse presses on the cover reach eventFilter, which opens pmImg.
    edImg->installEventFilter(this);

    bnAnnuler = new QPushButton(this);
    bnAnnuler->setObjectName(QStringLiteral("bnAnnuler"));
    bnAnnuler->setGeometry(586, 517, 65, 25);
    bnValider = new QPushButton(this);
    bnValider->setObjectName(QStringLiteral("bnValider"));
    bnValider->setGeometry(655, 517, 136, 25);
    // Both buttons get the same compact padding and hand cursor.
    for (QPushButton* bouton : {bnAnnuler, bnValider}) {
        bouton->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 6px; min-height: 0; }"));
        bouton->setCursor(Qt::PointingHandCursor);
    }
}

void PanneauGestion::CreerListes()
{
    edEtoiles = Liste(this, "edEtoiles", {676, 97, 120, 17}, EntreesEtoiles());
    edEtoiles->setToolTip(QStringLiteral("Préférence"));
    edPublic = Liste(this, "edPublic", {676, 140, 120, 17}, EntreesPublic());
    edPublic->setToolTip(QStringLiteral("Public"));
    edCinema = Liste(this, "edCinema", {284, 362, 212, 17}, EntreesCinema());
    // The first entry starts with a carriage return, which a stored film keeps.
    edFormat = Liste(this, "edFormat", {284, 394, 212, 17}, EntreesFormat());
    edZone = Liste(this, "edZone", {284, 458, 212, 17}, EntreesZone());
    // Support and sound lists are kept sorted: their entries come in order already, and the index
    // of an entry is what the editor's values hold.
    edSupport = Liste(this, "edSupport", {284, 426, 212, 17}, EntreesSupport());
    edSon = Liste(this, "edSon", {528, 397, 264, 17}, EntreesSon());
    edStandard = Liste(this, "edStandard", {284, 490, 212, 17}, EntreesStandard());

    // The country list is editable so that a country can be typed; with NoInsert a typed text
    // never becomes a new entry.
    edPays = Liste(this, "edPays", {676, 77, 120, 17}, ListePays());
    edPays->setToolTip(QStringLiteral("Pays"));
    edPays->setEditable(true);
    edPays->setInsertPolicy(QComboBox::NoInsert);
    // Takes the store's size for the Langue field, the key under which AfficherSaisie finds a kept
    // free text for this box.
    edPays->lineEdit()->setMaxLength(TailleChamp("Langue"));
    edPays->lineEdit()->setPlaceholderText(QStringLiteral("Pays"));
    // Typing "fr" completes inline to the first entry starting with those letters, whatever their
    // case.
    edPays->completer()->setCompletionMode(QCompleter::InlineCompletion);
    edPays->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void PanneauGestion::CreerCommandes()
{
    pmImg = new QMenu(this);
    pmImg->setObjectName(QStringLiteral("pmImg"));
    // Both photo entries live in pmImg, which eventFilter pops up over the cover.
    Ajouterunephoto1 = pmImg->addAction(QStringLiteral("Ajouter/Modifier une photo"));
    Supprimerlaphoto1 = pmImg->addAction(QStringLiteral("Supprimer la photo"));
    connect(Ajouterunephoto1, &QAction::triggered, this,
            Commande(this, &PanneauGestion::Ajouterunephoto1Click));
    connect(Supprimerlaphoto1, &QAction::triggered, this,
            Commande(this, &PanneauGestion::Supprimerlaphoto1Click));

    AnnulerGestion = new QAction(QStringLiteral("Annuler"), this);
    ValiderModficationsGestion = new QAction(QStringLiteral("Valider les modifications"), this);
    ValiderNouvelleFiche = new QAction(QStringLiteral("Ajouter ce nouveau film"), this);
    connect(AnnulerGestion, &QAction::triggered, this,
            Commande(this, &PanneauGestion::AnnulerGestionExecute));
    connect(ValiderModficationsGestion, &QAction::triggered, this,
            Commande(this, &PanneauGestion::ValiderModficationsGestionExecute));
    connect(ValiderNouvelleFiche, &QAction::triggered, this,
            Commande(this, &PanneauGestion::ValiderNouvelleFicheExecute));

    // The cancel button copies its action's caption and triggers it, so both paths end in
    // AnnulerGestionExecute.
    bnAnnuler->setText(AnnulerGestion->text());
    connect(bnAnnuler, &QPushButton::clicked, AnnulerGestion, &QAction::trigger);
    // bnValider runs whichever action the opening bound it to.
    connect(bnValider, &QPushButton::clicked, this,
            [this] { (m_nouveauFilm ? ValiderNouvelleFiche : ValiderModficationsGestion)->trigger(); });
}

void PanneauGestion::OrdonnerTabulation()
{
    const QList<QWidget*> ordre = {edTitre,       edGenre,
                                   edRealisateur, edScenario,
                                   edMusique,     edDuree,
                                   edSite,        edEditeur,
                                   edEtoiles,     edDateSortie,
                                   edPublic,      edPrix,
                                   edActeurs,     edResume,
                                   edCinema,      edFormat,
                                   edZone,        edSupport,
                                   edSon,         edLangueG,
                                   edSousTitreG,  edNotes,
                                   edStandard,    edPays,
                                   edDejaVu,      edDateSortieDVD->edition,
                                   bnAnnuler,     bnValider};
    // Each call ties one editor to the next: the list holds 28 widgets, so 27 calls, from edTitre
    // to bnValider.
    for (int i = 1; i < ordre.size(); ++i) {
        setTabOrder(ordre.at(i - 1), ordre.at(i));
    }
}

void PanneauGestion::paintEvent(QPaintEvent* evenement)
{
    // Captions are drawn after the base painting, on top of the cream background.
    QWidget::paintEvent(evenement);
    QPainter peintre(this);
    // A bold copy of the panel's own font, so the captions follow its size.
    QFont police = font();
    police.setBold(true);
    peintre.setFont(police);
    peintre.setPen(Habillage::BrunEncre);
    for (const Legende& l : Legendes) {
        // The table's horizontal alignment combined with vertical centring in the caption's box.
        peintre.drawText(l.bornes, static_cast<int>(l.alignement | Qt::AlignVCenter),
                         QString::fromUtf8(l.texte));
    }
    // Caramel bands with the caption read upwards.
    for (const Legende& l : LegendesVerticales) {
        peintre.fillRect(l.bornes, Habillage::Caramel);
        // Saved so that the rotation and the cream pen do not carry over to the next band or to
        // the rule drawn afterwards.
        peintre.save();
        // QRect::bottom is top + height - 1, hence the + 1: the "Acteurs" band at (262, 166), 56
        // high, puts the origin at (262, 222), its bottom-left corner.
        peintre.translate(l.bornes.left(), l.bornes.bottom() + 1);
        // After turning by -90 degrees, x runs up the band, so the text box swaps width and height
        // (56 by 13 for "Acteurs") and the caption reads from bottom to top.
        peintre.rotate(-90);
        peintre.setPen(Habillage::Creme);
        peintre.drawText(QRect(0, 0, l.bornes.height(), l.bornes.width()), Qt::AlignCenter,
                         QString::fromUtf8(l.texte));
        peintre.restore();
    }
    // A thin rule between the sheet's text and its technical part.
    peintre.setPen(Habillage::Caramel);
    // At y 346, just below the "Résumé" band (226 + 119 = 345) and just above the technical
    // captions that start at y 347.
    peintre.drawLine(262, 346, 797, 346);
}

bool PanneauGestion::eventFilter(QObject* objet, QEvent* evenement)
{
    // Any button press on the cover, left or right, opens the menu at the pointer and is consumed;
    // other events go on to the base filter.
    if (objet == edImg && evenement->type() == QEvent::MouseButtonPress) {
        pmImg->popup(static_cast<QMouseEvent*>(evenement)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(objet, evenement);
}

// Editors and values

ValeursSaisie PanneauGestion::Saisie() const
{
    // Lists give their current index (-1 when none is selected); text boxes give their text as
    // shown.
    ValeursSaisie s;
    // Only the title goes through LignesCrLf; the other zones give their text unchanged.
    s.edTitre = LignesCrLf(edTitre->toPlainText());
    s.edGenre = edGenre->text();
    s.edRealisateur = edRealisateur->text();
    s.edScenario = edScenario->text();
    s.edMusique = edMusique->text();
    s.edDuree = edDuree->texte();
    s.edSite = edSite->text();
    s.edEditeur = edEditeur->text();
    s.edEtoiles = edEtoiles->currentIndex();
    s.edDateSortie = edDateSortie->texte();
    s.edPublic = edPublic->currentIndex();
    s.edPrix = edPrix->text();
    s.edActeurs = edActeurs->toPlainText();
    s.edResume = edResume->toPlainText();
    s.edNotes = edNotes->toPlainText();
    // The country box is typed in: the entry is the one its text names.
    s.edPays = EntreeEgale(ListePays(), edPays->currentText().trimmed());
    s.edCinema = edCinema->currentIndex();
    s.edFormat = edFormat->currentIndex();
    s.edSupport = edSupport->currentIndex();
    s.edZone = edZone->currentIndex();
    s.edStandard = edStandard->currentIndex();
    s.edDateSortieDVD = edDateSortieDVD->texte();
    s.edSon = edSon->currentIndex();
    s.edLangueG = edLangueG->toPlainText();
    s.edSousTitreG = edSousTitreG->toPlainText();
    s.edDejaVu = edDejaVu->isChecked();
    // The cover is the bytes DefinirImage last stored, not the picture shown.
    s.edImg = m_image;
    return s;
}

void PanneauGestion::AfficherSaisie(const ValeursSaisie& s)
{
    // The inverse of Saisie, editor by editor; the title comes back through LignesLf.
    edTitre->setPlainText(LignesLf(s.edTitre));
    edGenre->setText(s.edGenre);
    edRealisateur->setText(s.edRealisateur);
    edScenario->setText(s.edScenario);
    edMusique->setText(s.edMusique);
    edDuree->setText(s.edDuree);
    edSite->setText(s.edSite);
    edEditeur->setText(s.edEditeur);
    edEtoiles->setCurrentIndex(s.edEtoiles);
    edDateSortie->setTexte(s.edDateSortie);
    edPublic->setCurrentIndex(s.edPublic);
    edPrix->setText(s.edPrix);
    edActeurs->setPlainText(s.edActeurs);
    edResume->setPlainText(s.edResume);
    edNotes->setPlainText(s.edNotes);
    // A negative index clears the selection; the text kept under Langue in m_conservees is then
    // put back in the box, so a typed country that names no entry survives a load.
    edPays->setCurrentIndex(s.edPays);
    if (s.edPays < 0) {
        edPays->setEditText(m_conservees.value(QStringLiteral("Langue")));
    }
    edCinema->setCurrentIndex(s.edCinema);
    edFormat->setCurrentIndex(s.edFormat);
    edSupport->setCurrentIndex(s.edSupport);
    edZone->setCurrentIndex(s.edZone);
    edStandard->setCurrentIndex(s.edStandard);
    edDateSortieDVD->setTexte(s.edDateSortieDVD);
    edSon->setCurrentIndex(s.edSon);
    edLangueG->setPlainText(s.edLangueG);
    edSousTitreG->setPlainText(s.edSousTitreG);
    edDejaVu->setChecked(s.edDejaVu);
    // Last, so that both the picture and the delete-photo action follow the values' bytes.
    DefinirImage(s.edImg);
}

void PanneauGestion::ViderSaisie()
{
    // A new film starts unseen, with nothing kept from the film edited before.
    m_conservees.clear();
    // The empty values are built from today's date.
    AfficherSaisie(SaisieVide(QDate::currentDate()));
}

void PanneauGestion::DefinirImage(const QByteArray& octets)
{
    // Kept as given even when they do not decode, so Saisie hands the same bytes on.
    m_image = octets;
    // Deleting is offered only when there are bytes to delete.
    Supprimerlaphoto1->setEnabled(!octets.isEmpty());
    if (octets.isEmpty()) {
        edImg->setPixmap(QPixmap());
        edImg->setText(QStringLiteral("Aucune photo\n\nCliquez ici pour en ajouter une"));
        return;
    }
    // Decoded at the box's size, as the box stretches it anyway.
    const QImage image = DecoderJpeg(octets, CadreImage.size());
    // A null image is shown as unreadable, while m_image keeps the bytes.
    if (image.isNull()) {
        edImg->setPixmap(QPixmap());
        edImg->setText(QStringLiteral("Photo illisible"));
        return;
    }
    edImg->setPixmap(QPixmap::fromImage(image));
}
