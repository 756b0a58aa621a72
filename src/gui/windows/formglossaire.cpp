/*
 * A frameless tool window for looking up glossary terms. A combo box lists the terms, and each
 * change of its edit text, typed or picked, looks the text up and shows the definition in a
 * read-only memo. Creer builds the window and then calls FormCreate, which loads the glossary and
 * fills the list. Only the first show centres the window on the screen. paintEvent draws the
 * caption, the term band and the frame; the caption's height is handed to m_deplacement.
 */
#include "formglossaire.h"

#include "system/programme.h"
#include "widgets/bandeaulegende.h"
#include "widgets/erreurs.h"
#include "widgets/habillage.h"
#include "widgets/placementfenetre.h"

#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

// Drawn in the caption by paintEvent and also used as the window title.
const QString Legende = QStringLiteral(" - Glossaire - ");
constexpr int Largeur = 429;
// A fixed size: the caption (20) and the term band (38) take the top 58 pixels, and the memo fills
// the rest.
constexpr int Hauteur = 198;

} // namespace

TFormGlossaire::TFormGlossaire(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormGlossaire"));
    setWindowTitle(Legende);
    setFixedSize(Largeur, Hauteur);
    // Without a parent there is no program window to stay above: keep it above the desktop instead.
    if (parent == nullptr)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    CreerComposants();
    // m_deplacement is given the caption's height, the band it watches.
    m_deplacement.SuivreBandeau(HauteurLegende);
}

std::unique_ptr<TFormGlossaire> TFormGlossaire::Creer(QWidget* parent)
{
    auto fenetre = std::make_unique<TFormGlossaire>(parent);
    SignalerEchec(fenetre->FormCreate());
    return fenetre;
}

void TFormGlossaire::CreerComposants()
{
    // Controls are placed from the caption's height down: the label starts at y 21 and the combo
    // box at y 35, both inside the term band.
    const int bandeau = HauteurLegende;

    lbTerme = new QLabel(QStringLiteral("Terme à rechercher"), this);
    lbTerme->setObjectName(QStringLiteral("lbTerme"));
    lbTerme->setGeometry(6, bandeau + 1, 216, 14);

    cbGlossaire = new QComboBox(this);
    cbGlossaire->setObjectName(QStringLiteral("cbGlossaire"));
    cbGlossaire->setGeometry(6, bandeau + 15, 216, 20);
    cbGlossaire->setEditable(true);
    // A typed text that is no term is never added to the list.
    cbGlossaire->setInsertPolicy(QComboBox::NoInsert);
    cbGlossaire->setMaxVisibleItems(12);
    // Typing completes with the first term that starts with the letters typed; terms are told apart
    // by case, so the completion is too.
    cbGlossaire->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cbGlossaire->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // editTextChanged fires both on typing and on picking an item, so both paths go through
    // cbGlossaireChange.
    connect(cbGlossaire, &QComboBox::editTextChanged, this,
            Commande(this, &TFormGlossaire::cbGlossaireChange));

    bnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    bnFermer->setObjectName(QStringLiteral("bnFermer"));
    // Right-aligned: x 429 − 86 = 343, which leaves 6 pixels to the window's edge, as on the left.
    bnFermer->setGeometry(Largeur - 86, bandeau + 8, 80, 23);
    bnFermer->setAutoDefault(false);
    connect(bnFermer, &QPushButton::clicked, this, Commande(this, &TFormGlossaire::bnFermerClick));

    memoDef = new QPlainTextEdit(this);
    memoDef->setObjectName(QStringLiteral("memoDef"));
    // One pixel in from the window's edges, which the frame takes.
    memoDef->setGeometry(1, bandeau + HauteurBandeau, Largeur - 2, Hauteur - bandeau - HauteurBandeau - 1);
    memoDef->setReadOnly(true);
    memoDef->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoDef->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoDef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette creme = memoDef->palette();
    creme.setColor(QPalette::Base, Habillage::Creme);
    memoDef->setPalette(creme);
    // Lets eventFilter see the memo's focus events.
    memoDef->installEventFilter(this);
    // The memo's own scroll bar, given an object name.
    sbMemoResume = memoDef->verticalScrollBar();
    sbMemoResume->setObjectName(QStringLiteral("sbMemoResume"));
}

Resultat TFormGlossaire::FormCreate()
{
    // The read's result is kept and returned only after the list is filled from whatever Termes
    // yields.
    const Resultat lecture = m_glossaire.Charger(Glossaire::Chemin(DossierDonnees()));
    // Clearing first keeps a second call from listing every term twice.
    cbGlossaire->clear();
    cbGlossaire->addItems(m_glossaire.Termes());
    // Selecting the first term shows its definition for the first opening.
    if (cbGlossaire->count() > 0)
        cbGlossaire->setCurrentIndex(0);
    return lecture;
}

void TFormGlossaire::cbGlossaireChange(const QString& texte)
{
    // Cleared first, so an unknown or partly typed term leaves the memo empty instead of keeping
    // the previous definition.
    memoDef->clear();
    QString definition;
    if (m_glossaire.Chercher(texte, definition))
        memoDef->setPlainText(definition);
}

void TFormGlossaire::memoDefEnter()
{
    // Typing always goes to the term.
    cbGlossaire->setFocus();
}

void TFormGlossaire::bnFermerClick()
{
    hide();
}

void TFormGlossaire::Afficher()
{
    show();
    // raise and activateWindow bring a window already open behind others to the front and give it
    // the keyboard.
    raise();
    activateWindow();
}

void TFormGlossaire::showEvent(QShowEvent* evenement)
{
    QWidget::showEvent(evenement);
    // Only the first show centres the window. Later shows leave it where the user dragged it.
    if (!m_centree) {
        m_centree = true;
        Centrer();
    }
}

void TFormGlossaire::Centrer()
{
    CentrerSurEcran(*this, size());
}

bool TFormGlossaire::eventFilter(QObject* objet, QEvent* evenement)
{
    // The event is not consumed. The memo takes focus, and memoDefEnter then passes it to the term
    // box.
    if (objet == memoDef && evenement->type() == QEvent::FocusIn)
        ExecuterCommande([this] { memoDefEnter(); });
    return QWidget::eventFilter(objet, evenement);
}

void TFormGlossaire::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    BandeauLegende::Peindre(peintre, *this, Legende, HauteurLegende);
    // The band that holds the term, and the frame that sets the window apart from what lies behind.
    peintre.fillRect(QRect(0, HauteurLegende, width(), HauteurBandeau), Habillage::Caramel);
    peintre.setPen(Habillage::BrunBarre);
    // With a 1-pixel pen, drawing rect() itself would put the right and bottom lines one pixel
    // outside the widget, hence the inset.
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
}
