/*
 * Shows a print preview, built with QPrintPreviewWidget, of a document drawn at 300 dpi on A4. The
 * widget asks Dessiner to draw; Dessiner hands the printer to TFormApercu::Imprimer and keeps the
 * Resultat in m_dessin, so that Paginer can tell a failed drawing from an empty document. Afficher
 * shows the window without blocking and AfficherModal runs it through exec; both paginate first,
 * cover the work area and bring page 1 into view. The zoom box, the page buttons and a click on
 * the page change the zoom or the page, and the status bar follows each change. Event filters on
 * the box and on the view's viewport carry Enter, focus loss and clicks.
 */
#include "formpreview.h"

#include "formapercu.h"
#include "widgets/boitemessage.h"
#include "widgets/dialogueimpression.h"
#include "widgets/erreurs.h"
#include "widgets/habillage.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Room left around page 1 when it is brought into view.
constexpr int MargeApercu = 10;
// AppliquerZoom recognises these two entries by comparing text, so the list and the comparison
// must keep using these same constants.
const QString LargeurPage = QStringLiteral("Largeur page");
const QString PageEntiere = QStringLiteral("Page entière");

// The palette is taken by value and returned changed, leaving the caller's copy untouched.
QPalette Fond(QPalette palette, const QColor& couleur)
{
    palette.setColor(QPalette::Window, couleur);
    return palette;
}

} // namespace

// The 100% entry is found by its text when the constructor selects it, so it must stay spelled
// this way.
const QStringList TfrmPreview::EntreesZoom = {
    QStringLiteral("500%"),
    QStringLiteral("400%"),
    QStringLiteral("300%"),
    QStringLiteral("200%"),
    QStringLiteral("150%"),
    QStringLiteral("100%"),
    QStringLiteral("75%"),
    QStringLiteral("50%"),
    QStringLiteral("25%"),
    QStringLiteral("10%"),
    LargeurPage,
    PageEntiere,
};

TfrmPreview::TfrmPreview(TFormApercu& apercu, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_apercu(apercu)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral(" - Aperçu & Impression - "));
    setModal(false);
    setWindowState(Qt::WindowMaximized);
    // This size is the one the window returns to when it leaves the maximised state.
    resize(800, 600);

    // The pages and the printable area used by TracerMarges are measured in pixels at this
    // resolution.
    m_imprimante.setResolution(300);
    m_imprimante.setPageSize(QPageSize(QPageSize::A4));
    m_imprimante.setDocName(QStringLiteral("Kinobral 2005"));

    pnBottom = new QWidget(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    pnBottom->setFixedHeight(31);
    pnBottom->setAutoFillBackground(true);
    pnBottom->setPalette(Fond(pnBottom->palette(), Habillage::Creme));

    // A drop-down list that also shows the percentage a fitted zoom gives: editable for display only.
    cmb = new QComboBox(pnBottom);
    cmb->setObjectName(QStringLiteral("cmb"));
    cmb->setEditable(true);
    // With a read-only text and NoInsert, the text changes only by picking from the list or
    // through rvppZoomChanged.
    cmb->lineEdit()->setReadOnly(true);
    cmb->setInsertPolicy(QComboBox::NoInsert);
    cmb->addItems(EntreesZoom);
    cmb->setMaxVisibleItems(EntreesZoom.size());
    cmb->setCurrentIndex(EntreesZoom.indexOf(QStringLiteral("100%")));
    cmb->setMinimumWidth(110);
    // The box and its line edit receive events separately, so both are filtered.
    cmb->installEventFilter(this);
    cmb->lineEdit()->installEventFilter(this);

    auto bouton = [this](const char* nom, const QString& texte) {
        auto* b = new QPushButton(texte, pnBottom);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        // TabFocus keeps a mouse click from moving the keyboard focus onto the button.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    bnPremiere = bouton("bnPremiere", QStringLiteral("Première page"));
    bnPrior = bouton("bnPrior", QStringLiteral("Précédente"));
    bnNext = bouton("bnNext", QStringLiteral("Suivante"));
    bnDerniere = bouton("bnDerniere", QStringLiteral("Dernière page"));
    bnPrint = bouton("bnPrint", QStringLiteral("Imprimer"));
    bnClose = bouton("bnClose", QStringLiteral("Fermer"));

    auto* barre = new QHBoxLayout(pnBottom);
    barre->setContentsMargins(4, 3, 4, 3);
    barre->setSpacing(4);
    barre->addWidget(cmb);
    barre->addSpacing(8);
    for (QPushButton* b : {bnPremiere, bnPrior, bnNext, bnDerniere})
        barre->addWidget(b);
    barre->addSpacing(8);
    barre->addWidget(bnPrint);
    barre->addStretch(1);
    barre->addWidget(bnClose);

    rvpp = new QPrintPreviewWidget(&m_imprimante, this);
    rvpp->setObjectName(QStringLiteral("rvpp"));
    rvpp->setZoomFactor(1.0);
    // The filter on the viewport gives click-to-zoom; if the inner view is not found, the preview
    // works without it.
    if (auto* vue = rvpp->findChild<QGraphicsView*>()) {
        vue->viewport()->installEventFilter(this);
        vue->setBackgroundBrush(QColor(128, 128, 128));
    }

    LabelInfo = new QStatusBar(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setFixedHeight(19);
    LabelInfo->setSizeGripEnabled(false);
    LabelInfo->setStyleSheet(QStringLiteral("QStatusBar { background-color: %1; border-top: 1px solid %2; }")
                                 .arg(Habillage::Creme.name(), Habillage::Caramel.name()));

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(pnBottom);
    disposition->addWidget(rvpp, 1);
    disposition->addWidget(LabelInfo);

    // The widget calls Dessiner whenever it regenerates its pages, for example on updatePreview.
    connect(rvpp, &QPrintPreviewWidget::paintRequested, this, &TfrmPreview::Dessiner);
    // Scrolling changes the page shown, a fitted zoom follows the window's size.
    connect(rvpp, &QPrintPreviewWidget::previewChanged, this, [this] {
        EcrireStatut();
        if (rvpp->zoomMode() != QPrintPreviewWidget::CustomZoom)
            rvppZoomChanged();
    });
    // activated fires only when an entry is picked from the list, not when the text is set by
    // code.
    connect(cmb, &QComboBox::activated, this, Commande(this, &TfrmPreview::cmbExit));
    connect(bnPremiere, &QPushButton::clicked, this, Commande(this, &TfrmPreview::bnPremiereClick));
    connect(bnPrior, &QPushButton::clicked, this, Commande(this, &TfrmPreview::bnPriorClick));
    connect(bnNext, &QPushButton::clicked, this, Commande(this, &TfrmPreview::bnNextClick));
    connect(bnDerniere, &QPushButton::clicked, this, Commande(this, &TfrmPreview::bnDerniereClick));
    connect(bnPrint, &QPushButton::clicked, this, Commande(this, &TfrmPreview::bnPrintClick));
    connect(bnClose, &QPushButton::clicked, this, Commande(this, &TfrmPreview::bnCloseClick));
}

TfrmPreview::~TfrmPreview()
{
    // The zoom box reports its focus leaving while the window is taken down: nothing to apply then.
    cmb->disconnect(this);
    // Both filters are removed along with the connections, so no event reaches this half-destroyed
    // window.
    cmb->removeEventFilter(this);
    cmb->lineEdit()->removeEventFilter(this);
}

void TfrmPreview::Dessiner(QPrinter* imprimante)
{
    // The result is kept rather than returned, because the widget ignores it; Paginer reads it.
    m_dessin = m_apercu.Imprimer(*imprimante);
}

Resultat TfrmPreview::Paginer()
{
    // Reset before the update, so m_dessin reflects only this drawing. If no drawing is requested,
    // it stays a success.
    m_dessin = Resultat::Succes();
    rvpp->updatePreview();
    // An open preview would be left with nothing to show.
    if (!m_dessin || rvpp->pageCount() <= 0)
        close();
    if (!m_dessin)
        return m_dessin;
    if (rvpp->pageCount() <= 0)
        return Resultat::Echec(QStringLiteral("Le document à imprimer n'a aucune page."));
    // Margins are added to the pages that exist after this update, then the view is brought back
    // to page 1.
    TracerMarges();
    bnPremiereClick();
    return Resultat::Succes();
}

Resultat TfrmPreview::Afficher()
{
    const Resultat r = Paginer();
    if (!r)
        return r;
    setModal(false);
    // Agrandir is applied before showing, so the window covers the work area even where maximising
    // is not honoured.
    Agrandir();
    showMaximized();
    raise();
    activateWindow();
    // Laid out at the window's size, the view starts again at page 1's top.
    bnPremiereClick();
    return r;
}

Resultat TfrmPreview::AfficherModal()
{
    const Resultat r = Paginer();
    if (!r)
        return r;
    // Shown afresh, so that the modality takes effect even when the sheet's preview was open.
    hide();
    setModal(true);
    Agrandir();
    showMaximized();
    raise();
    activateWindow();
    // Laid out at the window's size, the view starts again at page 1's top.
    bnPremiereClick();
    // exec blocks until the window closes; modality is switched off afterwards so that a later
    // Afficher does not block.
    exec();
    setModal(false);
    return r;
}

void TfrmPreview::TracerMarges()
{
    // The pages are the scene's top-level items, in paper pixels; the printable area is drawn on each.
    auto* vue = rvpp->findChild<QGraphicsView*>();
    if (vue == nullptr || vue->scene() == nullptr)
        return;
    // paintRectPixels at the printer's resolution gives the printable area in the same paper
    // pixels as the page items.
    const QRectF zone = m_imprimante.pageLayout().paintRectPixels(m_imprimante.resolution());
    QPen crayon(QColor(160, 160, 160));
    crayon.setCosmetic(true);
    crayon.setStyle(Qt::DotLine);
    // Child items are skipped, so margin rectangles added earlier are never taken for pages
    // themselves.
    for (QGraphicsItem* page : vue->scene()->items()) {
        if (page->parentItem() != nullptr)
            continue;
        auto* marges = new QGraphicsRectItem(zone, page);
        marges->setPen(crayon);
        marges->setBrush(Qt::NoBrush);
    }
}

void TfrmPreview::Agrandir()
{
    // The whole work area even where no window manager maximises windows.
    if (const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen())
        setGeometry(ecran->availableGeometry());
}

void TfrmPreview::EcrireStatut()
{
    // The text reads, for example, "3 sur 12": the current page, then the count.
    LabelInfo->showMessage(QStringLiteral("%1 sur %2").arg(rvpp->currentPage()).arg(rvpp->pageCount()));
}

void TfrmPreview::bnPremiereClick()
{
    rvpp->setCurrentPage(1);
    // The widget only scrolls when the page changes: page 1's top-left corner is brought into view
    // here, whatever the view was scrolled to before.
    auto* vue = rvpp->findChild<QGraphicsView*>();
    if (vue != nullptr && vue->scene() != nullptr) {
        const QGraphicsItem* premiere = nullptr;
        // The first page is the top-level item with the smallest scene top, whatever order items()
        // returns.
        for (const QGraphicsItem* page : vue->scene()->items()) {
            if (page->parentItem() == nullptr &&
                (premiere == nullptr ||
                 page->sceneBoundingRect().top() < premiere->sceneBoundingRect().top()))
                premiere = page;
        }
        if (premiere != nullptr) {
            const QPointF coin = premiere->sceneBoundingRect().topLeft();
            // Both bars go back to their minimum first. ensureVisible scrolls only as far as
            // needed, so starting from the minimum puts the corner near the top-left, at
            // MargeApercu from the edge.
            vue->horizontalScrollBar()->setValue(vue->horizontalScrollBar()->minimum());
            vue->verticalScrollBar()->setValue(vue->verticalScrollBar()->minimum());
            vue->ensureVisible(QRectF(coin, QSizeF(1, 1)), MargeApercu, MargeApercu);
        }
    }
    EcrireStatut();
}

void TfrmPreview::bnPriorClick()
{
    // At page 1 nothing changes; the status is still refreshed.
    if (rvpp->currentPage() > 1)
        rvpp->setCurrentPage(rvpp->currentPage() - 1);
    EcrireStatut();
}

void TfrmPreview::bnNextClick()
{
    // At the last page nothing changes.
    if (rvpp->currentPage() < rvpp->pageCount())
        rvpp->setCurrentPage(rvpp->currentPage() + 1);
    EcrireStatut();
}

void TfrmPreview::bnDerniereClick()
{
    rvpp->setCurrentPage(rvpp->pageCount());
    EcrireStatut();
}

int TfrmPreview::Pourcentage() const
{
    // For example, a factor of 0.754 gives 75.
    return qRound(rvpp->zoomFactor() * 100);
}

void TfrmPreview::cmbExit()
{
    AppliquerZoom();
}

void TfrmPreview::AppliquerZoom()
{
    QString texte = cmb->currentText().trimmed();
    if (texte == LargeurPage) {
        rvpp->fitToWidth();
        return;
    }
    if (texte == PageEntiere) {
        rvpp->fitInView();
        return;
    }
    // For example, "150%" loses its sign, gives 150 and a factor of 1.5. Text that is not a number
    // becomes 0 and is refused like "5%".
    if (texte.endsWith(u'%'))
        texte.chop(1);
    bool nombre = false;
    int valeur = texte.toInt(&nombre);
    if (!nombre)
        valeur = 0;
    if (valeur < 10 || valeur > 500) {
        BoiteMessage::Afficher(this, BoiteMessage::Type::Erreur,
                               QStringLiteral("Veuillez entrer un nombre de 10 à 500"),
                               QStringLiteral("Agrandissement"));
        return;
    }
    // The percentage a fitted zoom wrote back keeps the fitting.
    if (valeur == Pourcentage())
        return;
    rvpp->setZoomFactor(valeur / 100.0);
    rvppZoomChanged();
}

void TfrmPreview::rvppZoomChanged()
{
    // The box shows the zoom in effect, whether it was typed, picked or fitted by the widget.
    cmb->setEditText(QStringLiteral("%1%").arg(Pourcentage()));
}

void TfrmPreview::bnPrintClick()
{
    // Nothing happens if the print dialog is cancelled.
    if (!DialogueImpression::Demander(m_imprimante, this))
        return;
    // These are set after the dialog, so whatever the user chose there for the name, copies and
    // collation is overwritten.
    m_imprimante.setDocName(QStringLiteral("Kinobral 2005"));
    m_imprimante.setCopyCount(1);
    m_imprimante.setCollateCopies(false);
    if (!SignalerEchec(m_apercu.Imprimer(m_imprimante)))
        return;
    // The preview closes only after a successful print; a failure is reported and the window stays
    // open.
    close();
}

void TfrmPreview::bnCloseClick()
{
    close();
}

bool TfrmPreview::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == cmb || objet == cmb->lineEdit()) {
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(evenement)->key();
            // Enter is consumed, so the combo box never handles it itself.
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                ExecuterCommande([this] { AppliquerZoom(); });
                return true;
            }
        } else if (evenement->type() == QEvent::FocusOut) {
            // Focus loss is not consumed; it still reaches the box after the zoom is applied.
            ExecuterCommande([this] { cmbExit(); });
        } else if (objet == cmb->lineEdit() && (evenement->type() == QEvent::MouseButtonPress ||
                                                evenement->type() == QEvent::MouseButtonDblClick)) {
            // Presses are swallowed so the read-only text never takes a cursor or a selection; the
            // release below opens the list instead.
            return true;
        } else if (objet == cmb->lineEdit() && evenement->type() == QEvent::MouseButtonRelease) {
            // The box is a list: a click on its text opens it.
            cmb->showPopup();
            return true;
        }
        return QDialog::eventFilter(objet, evenement);
    }
    // A click on the page (not a drag) switches between 100 % and the whole page.
    if (evenement->type() == QEvent::MouseButtonPress) {
        // The press position is remembered so that the release can tell a click from a drag of the
        // page.
        m_appui = static_cast<QMouseEvent*>(evenement)->position().toPoint();
    } else if (evenement->type() == QEvent::MouseButtonRelease) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() == Qt::LeftButton &&
            (souris->position().toPoint() - m_appui).manhattanLength() < QApplication::startDragDistance()) {
            // At exactly 100 % the page is fitted whole; at any other zoom it goes back to 100 %
            // and the box is updated.
            if (Pourcentage() == 100) {
                rvpp->fitInView();
            } else {
                rvpp->setZoomFactor(1.0);
                rvppZoomChanged();
            }
        }
    }
    // Viewport events are passed on, so scrolling and dragging in the preview still work.
    return QDialog::eventFilter(objet, evenement);
}

void TfrmPreview::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Refreshed on every showing, as the page count may have changed since the last time.
    EcrireStatut();
}

void TfrmPreview::changeEvent(QEvent* evenement)
{
    QDialog::changeEvent(evenement);
    // Refreshed when the window becomes active again, in case the page or the count changed
    // meanwhile.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow())
        EcrireStatut();
}
