/*
 * Builds the home page over an existing panel: a strip picture carrying one layer per cover, a
 * notice laid over it while the catalogue is empty, and the animation that opens and closes the
 * page. Covers come only once AttacherDataModule has been called and ChargerAccueil runs. Pointer
 * moves light the cover under the pointer, and a press asks ouvrirFilm to open that film before
 * the panel is hidden.
 */
#include "pageaccueil.h"

#include "catalogue/table.h"
#include "catalogue/tdm.h"
#include "couverturesaccueil.h"
#include "imgaccueil.h"
#include "system/programme.h"
#include "widgets/erreurs.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace {

// Cover opacity at rest, and under the pointer or on a press.
constexpr int OpacitePale = 180;
constexpr int OpaciteVive = 255;

} // namespace

QUrl AdresseTelechargement()
{
    // The relative page is resolved against the site address, so the two constants join into one
    // absolute link.
    return QUrl(AdresseSiteEditeur).resolved(QUrl(PageTelechargement));
}

PageAccueil::PageAccueil(QWidget* pnAccueil, QWidget* client) : QObject(pnAccueil), m_pnAccueil(pnAccueil)
{
    setObjectName(QStringLiteral("PageAccueil"));
    imgAccueil = new ImgAccueil(pnAccueil);
    imgAccueil->setGeometry(44, 153, 734, 315);
    connect(imgAccueil, &ImgAccueil::OnMouseMove, this, Commande(this, &PageAccueil::ImgAccueilMouseMove));
    connect(imgAccueil, &ImgAccueil::OnMouseDown, this, Commande(this, &PageAccueil::ImgAccueilMouseDown));
    animation = new AnimationAccueil(pnAccueil, client);

    // Covers the strip and its invitation to click a cover, which an empty catalogue has none of.
    lbCatalogueVide = new QLabel(pnAccueil);
    lbCatalogueVide->setObjectName(QStringLiteral("lbCatalogueVide"));
    lbCatalogueVide->setGeometry(36, 145, 750, 370);
    lbCatalogueVide->setAlignment(Qt::AlignCenter);
    lbCatalogueVide->setWordWrap(true);
    lbCatalogueVide->setTextFormat(Qt::RichText);
    lbCatalogueVide->setStyleSheet(
        QStringLiteral("QLabel { background-color: rgb(52, 21, 9); color: rgb(246, 234, 200);"
                       " border: 2px solid rgb(208, 154, 98); padding: 30px; }"));
    lbCatalogueVide->setText(QStringLiteral(
        "<p style=\"font-family: 'Liberation Serif'; font-size: 22px; font-style: italic;\">Votre catalogue "
        "est "
        "vide.</p><p style=\"font-size: 13px;\">Pour y mettre votre premier film, choisissez "
        "<b>Gestion › Ajouter une nouvelle fiche</b> dans l'écran principal.</p><p style=\"font-size: "
        "13px;\">"
        "Pour découvrir le programme avec douze films déjà catalogués, choisissez <b>Gestion › Restaurer la "
        "base</b> et ouvrez le fichier <b>exemples/demonstration.zip</b> du dossier du programme.</p>"));
    lbCatalogueVide->hide();
}

void PageAccueil::ChargerImages()
{
    imgAccueil->DefinirImage(
        QPixmap(DossierProgramme() + QStringLiteral("images/interface/bandeau_accueil.png")));
}

void PageAccueil::ViderCouvertures()
{
    // Each slot's layer is taken off the strip and the slot reset to no layer and no title, so a
    // later search by layer cannot match a removed cover.
    for (CouvertureAccueil& c : CouverturesAccueil) {
        imgAccueil->DetruireCouche(c.couche);
        c = CouvertureAccueil();
    }
}

Resultat PageAccueil::ChargerAccueil()
{
    ViderCouvertures();
    // The notice covers the strip when no data module is attached or the film table is empty; with
    // no data module nothing can be read, and that counts as success.
    lbCatalogueVide->setVisible(m_dm == nullptr || m_dm->tbFilms().RecordCount() == 0);
    if (m_dm == nullptr)
        return Resultat::Succes();
    std::vector<CouvertureLue> couvertures;
    const Resultat r = LireCouverturesAccueil(m_dm->query(), couvertures);
    // What was read before a failure still shows.
    for (int k = 0; k < static_cast<int>(couvertures.size()); ++k) {
        // At most three covers are read by default, so k stays within the four slots and the last
        // slot keeps no layer.
        CoucheImage* couche = imgAccueil->AjouterCouche();
        CouverturesAccueil[k].couche = couche;
        CouverturesAccueil[k].titre = couvertures[k].titre;
        couche->DefinirBitmap(couvertures[k].image);
        couche->DefinirOpacite(OpacitePale);
        couche->DefinirEmplacement(EmplacementCouvertureAccueil(k));
    }
    return r;
}

void PageAccueil::ImgAccueilMouseMove(QMouseEvent*, CoucheImage* couche)
{
    // Every cover goes back to pale before the hovered one is lit, so at most one is lit at a
    // time.
    for (CouvertureAccueil& c : CouverturesAccueil) {
        if (c.couche != nullptr)
            c.couche->DefinirOpacite(OpacitePale);
    }
    if (couche != nullptr)
        couche->DefinirOpacite(OpaciteVive);
    else if (QWidget::mouseGrabber() == imgAccueil)
        imgAccueil->releaseMouse();
}

void PageAccueil::ImgAccueilMouseDown(QMouseEvent*, CoucheImage* couche)
{
    if (couche == nullptr) {
        if (QWidget::mouseGrabber() == imgAccueil)
            imgAccueil->releaseMouse();
        return;
    }
    couche->DefinirOpacite(OpaciteVive);
    const CouvertureAccueil* choisie = nullptr;
    for (const CouvertureAccueil& c : CouverturesAccueil) {
        if (c.couche == couche) {
            choisie = &c;
            break;
        }
    }
    // A layer that matches no slot, or a missing ouvrirFilm, ends here with the pressed cover left
    // lit.
    if (choisie == nullptr || !ouvrirFilm)
        return;
    const QString titre = choisie->titre;
    // The list back to its alphabetical titles, the film selected in it and shown.
    if (!SignalerEchec(ouvrirFilm(titre)))
        return;
    // At once, whatever animation was running.
    animation->Interrompre();
    // Reached only when SignalerEchec lets the opening through; the panel is hidden at once,
    // without the closing animation.
    m_pnAccueil->hide();
}

void PageAccueil::OuvrirAccueil()
{
    animation->Ouvrir();
}

void PageAccueil::FermerAccueil()
{
    animation->Fermer();
}

void PageAccueil::bnLienTelechargerClick()
{
    QDesktopServices::openUrl(AdresseTelechargement());
}
