/*
 * Builds and drives the film list panel: a brown top band with the search field, the tree of
 * titles fed by ModeleListeFilms, a separate scroll bar kept in step with the tree's own, and a
 * bottom band with the film count. The list is filled either flat under one root or grouped by a
 * field's distinct values, each group's titles read through the data module's query; each fill
 * ends by resynchronising the scroll bar and returning to the top. A click, a key release or the
 * search field selects a title, and LocaliserEtAfficher moves the film table to it and asks the
 * sheet to show it through afficherFiche. Loads made before AttacherDataModule fail.
 */
#include "listefilms.h"

#include "catalogue/formes.h"
#include "catalogue/lectures.h"
#include "catalogue/schema.h"
#include "catalogue/tdm.h"
#include "listefilms_arbre.h"
#include "search/statistiques.h"
#include "system/programme.h"
#include "widgets/erreurs.h"
#include "widgets/imagemouseoutstate.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <climits>
#include <iterator>
#include <utility>

namespace {

const QColor Creme(246, 234, 200);
const QColor Brun(52, 21, 9);
const QString ChampTitre = QStringLiteral("Titre");

// The wait cursor for as long as the store works, also when it fails.
class CurseurAttente
{
public:
    // Set here and restored in the destructor, so nested waits, one per load within a grouped
    // fill, each push and pop one override cursor.
    CurseurAttente() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurAttente() { QGuiApplication::restoreOverrideCursor(); }
    CurseurAttente(const CurseurAttente&) = delete;
    CurseurAttente& operator=(const CurseurAttente&) = delete;
};

// Pairs a display-menu caption with the films field the list is grouped by.
struct EntreeAffichage
{
    const char* legende;
    const char* champ;
};

// The display menu's entries, in order; an entry's tag is its place here.
const EntreeAffichage EntreesAffichage[] = {
    {"titre", "Titre"},       {"date de sortie", "Sortie"}, {"réalisateur", "Realisateur"},
    {"scénario", "Scenario"}, {"Musique", "Musique"},       {"Editeur", "Editeur"},
    {"Public", "Public"},     {"Préférence", "Etoiles"},
};

void Colorer(QWidget* w, const QColor& couleur)
{
    // Without automatic filling, the palette's Window colour would not be painted behind the
    // widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
}

} // namespace

ListeFilms::ListeFilms(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnVst"));
    Colorer(this, Creme);
    const QFont police = DelegueListeFilms::PoliceListe();

    pnVstTop = new QLabel(this);
    pnVstTop->setObjectName(QStringLiteral("pnVstTop"));
    Colorer(pnVstTop, Brun);
    // A cream margin around the search edit, set on the brown band.
    fondRecherche = new QWidget(pnVstTop);
    fondRecherche->setObjectName(QStringLiteral("fondRecherche"));
    fondRecherche->setGeometry(0, 3, 180, 26);
    Colorer(fondRecherche, Creme);
    edRecherche = new QLineEdit(pnVstTop);
    edRecherche->setObjectName(QStringLiteral("edRecherche"));
    edRecherche->setGeometry(3, 8, 174, 17);
    edRecherche->setFont(police);

    m_modele = new ModeleListeFilms(this);
    m_delegue = new DelegueListeFilms(this);
    Vst = new ArbreFilms(this);
    Vst->setObjectName(QStringLiteral("Vst"));
    Vst->setModel(m_modele);
    Vst->setItemDelegate(m_delegue);
    Vst->setFont(police);
    Vst->setContextMenuPolicy(Qt::CustomContextMenu);

    sbVst = new QScrollBar(Qt::Vertical, this);
    sbVst->setObjectName(QStringLiteral("sbVst"));
    // Empty and hidden until SynchroniserDefilement has measured the content.
    sbVst->setRange(0, 0);
    sbVst->hide();

    pnVstBottom = new QLabel(QStringLiteral("..."), this);
    pnVstBottom->setObjectName(QStringLiteral("pnVstBottom"));
    Colorer(pnVstBottom, Brun);
    QFont gras = police;
    gras.setBold(true);
    pnVstBottom->setFont(gras);
    pnVstBottom->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnVstBottom->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

    CreerMenu();

    connect(Vst, &ArbreFilms::SourisEnfoncee, this, Commande(this, &ListeFilms::VstMouseDown));
    connect(Vst, &ArbreFilms::ToucheRelachee, this, Commande(this, &ListeFilms::VstKeyUp));
    connect(Vst, &ArbreFilms::Redimensionne, this, Commande(this, &ListeFilms::VstResize));
    connect(Vst, &QTreeView::expanded, this,
            [this](const QModelIndex&) { ExecuterCommande([this] { VstExpanded(); }); });
    connect(Vst, &QTreeView::collapsed, this,
            [this](const QModelIndex&) { ExecuterCommande([this] { VstCollapsed(); }); });
    // The tree's own bar and sbVst mirror each other; setValue with an unchanged value emits
    // nothing, which ends the back-and-forth.
    connect(Vst->verticalScrollBar(), &QScrollBar::valueChanged, this,
            Commande(this, &ListeFilms::VstScroll));
    connect(sbVst, &QScrollBar::valueChanged, this, Commande(this, &ListeFilms::sbVstChange));
    connect(Vst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { pmTrier->popup(Vst->viewport()->mapToGlobal(position)); });
    connect(edRecherche, &QLineEdit::textChanged, this, Commande(this, &ListeFilms::edRechercheChange));
    connect(edRecherche, &QLineEdit::returnPressed, this, Commande(this, &ListeFilms::edRechercheKeyPress));

    // Starts at the normal place and height; bnZoomListeClick switches between these and the
    // enlarged ones.
    setGeometry(24, HautNormal, 235, HauteurNormale);
}

void ListeFilms::CreerMenu()
{
    pmTrier = new QMenu(this);
    pmTrier->setObjectName(QStringLiteral("pmTrier"));
    Afficherpar1 = pmTrier->addMenu(QStringLiteral("Afficher par"));
    Afficherpar1->setObjectName(QStringLiteral("Afficherpar1"));
    // Each action's data is its index in EntreesAffichage, which ssTitreClick reads back as the
    // tag.
    int tag = 0;
    for (const EntreeAffichage& e : EntreesAffichage) {
        QAction* entree = Afficherpar1->addAction(QString::fromUtf8(e.legende));
        entree->setData(tag++);
    }
    connect(Afficherpar1, &QMenu::triggered, this, Commande(this, &ListeFilms::ssTitreClick));
}

void ListeFilms::AttacherDataModule(Tdm& dm)
{
    m_dm = &dm;
}

void ListeFilms::AttacherBoutons(TImageMouseOutState* zoom, TImageMouseOutState* affichage)
{
    bnZoomListe = zoom;
    bnAffichage = affichage;
    // The button stays pressed while the menu is up and comes back to rest when it closes.
    if (bnAffichage != nullptr)
        connect(pmTrier, &QMenu::aboutToHide, bnAffichage,
                [this] { bnAffichage->setPicture(bnAffichage->NormalPicture()); });
}

void ListeFilms::resizeEvent(QResizeEvent* evenement)
{
    QWidget::resizeEvent(evenement);
    // The tree follows the panel on all four sides, the scroll bar on the right, top and bottom.
    const int l = width();
    const int h = height();
    pnVstTop->setGeometry(0, 0, l, 31);
    // 32 pixels above the tree and the 21-pixel bottom band below it; 16 pixels on the right are
    // left for sbVst, so a 235-pixel panel gives a 219-pixel tree.
    Vst->setGeometry(1, 32, l - 16, h - 55);
    sbVst->setGeometry(l - 15, 33, 19, h - 55);
    pnVstBottom->setGeometry(0, h - 21, l, 21);
    // A panel laid out only when first shown has a tree of another height than at the last fill.
    SynchroniserDefilement();
}

void ListeFilms::paintEvent(QPaintEvent*)
{
    // The frame between the two bands.
    QPainter peintre(this);
    peintre.setPen(Brun);
    peintre.setBrush(Creme);
    // From the top band's bottom (31) to the bottom band's top (height − 21), one pixel narrower
    // and shorter so the pen stays inside.
    peintre.drawRect(QRect(0, 31, width(), height() - 52).adjusted(0, 0, -1, -1));
}

// Nodes

ListeFilms::Noeud ListeFilms::PremierSelectionne() const
{
    const QModelIndexList lignes = Vst->selectionModel()->selectedRows();
    // Only the first selected row counts; no selection gives null.
    return lignes.isEmpty() ? nullptr : m_modele->NoeudDe(lignes.first());
}

ListeFilms::Noeud ListeFilms::Precedent(Noeud noeud) const
{
    const auto& noeuds = m_modele->Noeuds();
    // The model's nodes form one array in list order, so the previous node is the pointer before;
    // a node unknown to the model, or the first one, has none.
    if (!m_modele->IndexDe(noeud).isValid() || noeud == noeuds.data())
        return nullptr;
    return noeud - 1;
}

ListeFilms::Noeud ListeFilms::Suivant(Noeud noeud) const
{
    const auto& noeuds = m_modele->Noeuds();
    // Likewise the last node has no next one.
    if (!m_modele->IndexDe(noeud).isValid() || noeud + 1 == noeuds.data() + noeuds.size())
        return nullptr;
    return noeud + 1;
}

int ListeFilms::Niveau(Noeud noeud) const
{
    // -1 stands for no node.
    return noeud ? noeud->niveau : -1;
}

QString ListeFilms::Texte(Noeud noeud) const
{
    return noeud ? noeud->texte : QString();
}

void ListeFilms::SelectionnerNoeud(Noeud noeud)
{
    const QModelIndex index = m_modele->IndexDe(noeud);
    if (!index.isValid())
        return;
    // Clearing, then ClearAndSelect by rows, leaves exactly this row selected and current.
    Vst->selectionModel()->clearSelection();
    Vst->selectionModel()->setCurrentIndex(index,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A title inside a collapsed group is shown by expanding its group.
    Vst->scrollTo(index);
}

ListeFilms::Noeud ListeFilms::SelectionnerTitre(const QString& texte, bool localiser)
{
    if (texte.isEmpty())
        return nullptr;
    // Case-insensitive prefix match on each node's minuscule, first in list order, headings and
    // groups included: "le" selects the first node starting with "Le".
    const QString cherche = texte.toLower();
    for (const NoeudListe& noeud : m_modele->Noeuds()) {
        if (noeud.minuscule.startsWith(cherche)) {
            SelectionnerNoeud(&noeud);
            if (localiser)
                LocaliserEtAfficher(&noeud);
            return &noeud;
        }
    }
    return nullptr;
}

void ListeFilms::LocaliserEtAfficher(Noeud noeud)
{
    // A heading or a group is no film: the current film stays and is shown again.
    if (m_dm != nullptr && m_dm->tbFilms().EstOuverte())
        m_dm->tbFilms().Locate(ChampTitre, noeud->texte);
    if (afficherFiche)
        afficherFiche();
}

// Filling

Resultat ListeFilms::ChargerValeursDistinctes(const QString& champ, QStringList& liste)
{
    CurseurAttente attente;
    liste.clear();
    if (m_dm == nullptr)
        return Resultat::Echec(QStringLiteral("La requête n'est reliée à aucun catalogue."));
    // The loader is given a callback that selects, locates and shows the title it passes back.
    return ::ChargerValeursDistinctes(m_dm->query(), champ, liste,
                                      [this](const QString& premiere) { SelectionnerTitre(premiere, true); });
}

void ListeFilms::EcrireCompte(int nombre)
{
    // 12 gives " 12 films trouvés"; zero or a negative count gives "Pas de film !".
    if (nombre > 1)
        pnVstBottom->setText(QLatin1Char(' ') + QString::number(nombre) + QStringLiteral(" films trouvés"));
    else if (nombre == 1)
        pnVstBottom->setText(QStringLiteral(" Un film trouvé"));
    else
        pnVstBottom->setText(QStringLiteral(" Pas de film !"));
}

void ListeFilms::RemplirListeFilms(const QStringList& liste, const QString& legende)
{
    pnVstTop->setText(legende);
    // One root holding every title as its child.
    m_modele->AjouterRacine(QStringLiteral("Liste alphabétique"));
    for (const QString& titre : liste)
        m_modele->AjouterEnfant(titre);
    m_modele->Publier();
    EcrireCompte(static_cast<int>(liste.size()));
    // Expanding comes before the scroll sync, which counts only the rows of expanded groups.
    Vst->expandAll();
    SynchroniserDefilement();
    RevenirEnHaut();
}

void ListeFilms::RevenirEnHaut()
{
    // A new list starts at its first node, whatever the previous one was scrolled to.
    Vst->scrollToTop();
    sbVst->setValue(0);
}

Resultat ListeFilms::RemplirListeGroupee(const QString& champGroupe, const QString& champTitre)
{
    CurseurAttente attente;
    m_modele->Vider();
    QStringList valeurs;
    Resultat r = ChargerValeursDistinctes(champGroupe, valeurs);
    if (r) {
        const DescriptionChamp* champ = SchemaFilms().Champ(champGroupe);
        // For a date field each value is parsed back into a QDate, so the group's query is given a
        // date; a value that does not parse is passed as text.
        const bool date = champ != nullptr && champ->type == TypeChamp::Date;
        QStringList titres;
        for (const QString& valeur : std::as_const(valeurs)) {
            // An empty value gets no group.
            if (valeur.isEmpty())
                continue;
            m_modele->AjouterRacine(valeur);
            QVariant parametre = valeur;
            QDate jour;
            if (date && Formes::LireDate(valeur, jour))
                parametre = jour;
            // A group's titles read before a failure are still added, then no later group is read.
            r = ChargerTitresGroupe(champTitre, champGroupe, parametre, titres);
            for (const QString& titre : std::as_const(titres))
                m_modele->AjouterEnfant(titre);
            if (!r)
                break;
        }
        // What was read before a failure stays in the list.
        m_modele->Publier();
    }
    SynchroniserDefilement();
    RevenirEnHaut();
    return r;
}

Resultat ListeFilms::ChargerTitresGroupe(const QString& champTitre, const QString& champGroupe,
                                         const QVariant& valeur, QStringList& liste)
{
    CurseurAttente attente;
    liste.clear();
    if (m_dm == nullptr)
        return Resultat::Echec(QStringLiteral("La requête n'est reliée à aucun catalogue."));
    return ::ChargerTitresGroupe(m_dm->query(), champTitre, champGroupe, valeur, liste);
}

Resultat ListeFilms::RafraichirApresOuverture()
{
    Resultat r = ChargerValeursDistinctes(ChampTitre, ListeTitres());
    if (!r)
        return r;
    RemplirListeFilms(ListeTitres(), QString());
    // An empty catalogue selects nothing, and its sheet shows the empty state all the same.
    if (m_dm == nullptr || SelectionnerTitre(m_dm->tbFilms().Texte(ChampTitre), true) == nullptr) {
        if (afficherFiche)
            afficherFiche();
    }
    // The reopened list starts at its first node, wherever the current film stands in it.
    RevenirEnHaut();
    return Resultat::Succes();
}

Resultat ListeFilms::AfficherFilmAlphabetique(const QString& titre)
{
    const Resultat r = ChargerValeursDistinctes(ChampTitre, ListeTitres());
    if (!r)
        return r;
    RemplirListeFilms(ListeTitres(), QString());
    SelectionnerTitre(titre, true);
    return Resultat::Succes();
}

Resultat ListeFilms::RelireTitresApresModification()
{
    if (m_dm == nullptr)
        return Resultat::Succes();
    // Called without the member wrapper: no wait cursor and no selection callback. The selection
    // below does not locate, as the film table already stands on the modified film.
    const Resultat r = ::ChargerValeursDistinctes(m_dm->query(), ChampTitre, ListeTitres());
    if (!r)
        return r;
    RemplirListeFilms(ListeTitres(), QString());
    SelectionnerTitre(m_dm->tbFilms().Texte(ChampTitre), false);
    return Resultat::Succes();
}

Resultat ListeFilms::RelireTitresApresSuppression()
{
    // After a deletion nothing is selected and the sheet is not refreshed here.
    const Resultat r = ChargerValeursDistinctes(ChampTitre, ListeTitres());
    if (!r)
        return r;
    RemplirListeFilms(ListeTitres(), QString());
    return Resultat::Succes();
}

QString ListeFilms::NomChampCategorie(const QString& legende)
{
    // The statistics panel and the command-line tool share the one mapping.
    return ::NomChampCategorie(legende);
}

// Scrolling

void ListeFilms::SynchroniserDefilement()
{
    // Every row is as high as the others: the content's height follows from the rows shown.
    qint64 lignes = 0;
    // Each group counts one row, plus its children when expanded: 3 groups, one of them expanded
    // with 5 titles, give 8 rows.
    for (int groupe = 0; groupe < m_modele->NombreGroupes(); ++groupe) {
        ++lignes;
        if (Vst->isExpanded(m_modele->index(groupe, 0)))
            lignes += m_modele->NombreEnfants(groupe);
    }
    // Capped at INT_MAX / 2 so the int conversion and the range arithmetic below cannot overflow.
    const int hauteur = static_cast<int>(qMin<qint64>(lignes * ArbreFilms::HauteurLigne, INT_MAX / 2));
    // The bar is shown only when the rows are taller than the tree.
    const bool barre = Vst->height() < hauteur;
    sbVst->setVisible(barre);
    // Without the scroll bar, the rows reach the frame's right edge.
    Vst->resize(barre ? width() - 16 : width() - 2, Vst->height());
    if (hauteur > 0) {
        // A page of the client height plus one over a range as high as the content: the bar's
        // positions run from 0 to the content's height less the client height.
        const int page = qMax(0, Vst->viewport()->height() + 1);
        sbVst->setPageStep(page);
        sbVst->setRange(0, qMax(0, hauteur - page + 1));
    } else {
        sbVst->setPageStep(0);
        sbVst->setRange(0, 0);
    }
    sbVst->setSingleStep(ArbreFilms::HauteurLigne);
}

void ListeFilms::VstScroll(int position)
{
    sbVst->setValue(position);
}

void ListeFilms::sbVstChange(int position)
{
    Vst->verticalScrollBar()->setValue(position);
}

void ListeFilms::VstExpanded()
{
    SynchroniserDefilement();
}

void ListeFilms::VstCollapsed()
{
    SynchroniserDefilement();
}

void ListeFilms::VstResize()
{
    // The single column is held to the tree's width less 4, so it never reaches past the tree; the
    // maximum stays at least 1.
    Vst->header()->setMaximumSectionSize(qMax(Vst->width(), 1));
    Vst->header()->resizeSection(0, qMax(0, Vst->width() - 4));
}

// Commands

void ListeFilms::VstMouseDown(QMouseEvent* evenement)
{
    if (evenement->button() != Qt::LeftButton)
        return;
    const NoeudListe* noeud = m_modele->NoeudDe(Vst->indexAt(evenement->position().toPoint()));
    // Only nodes at level 1 move the film table; clicks on other levels are ignored.
    if (noeud != nullptr && noeud->niveau == 1)
        LocaliserEtAfficher(noeud);
}

void ListeFilms::VstKeyUp(QKeyEvent*)
{
    // Read on the key's release, after the tree has moved its selection.
    const NoeudListe* noeud = PremierSelectionne();
    if (noeud != nullptr && noeud->niveau == 1)
        LocaliserEtAfficher(noeud);
}

void ListeFilms::edRechercheChange(const QString& texte)
{
    // Typing only moves the selection; Return also locates and shows the film.
    SelectionnerTitre(texte, false);
}

void ListeFilms::edRechercheKeyPress()
{
    SelectionnerTitre(edRecherche->text(), true);
}

void ListeFilms::ssTitreClick(QAction* entree)
{
    const int tag = entree->data().toInt();
    // A tag outside the menu's entries does nothing.
    if (tag < 0 || tag >= static_cast<int>(std::size(EntreesAffichage)))
        return;
    // Tag 0 gives the flat alphabetical list; any other tag groups the titles by that entry's
    // field.
    if (tag == 0) {
        if (!SignalerEchec(ChargerValeursDistinctes(ChampTitre, ListeTitres())))
            return;
        RemplirListeFilms(ListeTitres(), QString());
        return;
    }
    SignalerEchec(RemplirListeGroupee(QString::fromLatin1(EntreesAffichage[tag].champ), ChampTitre));
}

void ListeFilms::bnAffichageMouseDown(QMouseEvent*)
{
    // At the button's top-left corner, on the press itself.
    QWidget* bouton = bnAffichage != nullptr ? static_cast<QWidget*>(bnAffichage) : pnVstTop;
    pmTrier->popup(bouton->mapToGlobal(QPoint(0, 0)));
}

void ListeFilms::bnZoomListeClick()
{
    // Any height other than the enlarged one counts as normal, so from any other height a click
    // enlarges.
    if (height() == HauteurAgrandie)
        setGeometry(x(), HautNormal, width(), HauteurNormale);
    else
        setGeometry(x(), HautAgrandi, width(), HauteurAgrandie);
    // The scroll range follows the new height.
    SynchroniserDefilement();
}
