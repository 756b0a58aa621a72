/*
 * Draws the sheet's labels itself rather than through QLabel. With no fitting floor, the text is
 * drawn in the label's font, colour and alignment, with '&' accelerators honoured when enabled.
 * With a floor, miseEnPage first shrinks the font and then breaks the text onto two centred lines.
 * Each setter stores its value and calls update(), so the next paintEvent uses it, and a left
 * double-click emits doubleClic before QLabel's own handling.
 */
#include "fichefilm_etiquette.h"

#include "widgets/habillage.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TEtiquetteFiche::TEtiquetteFiche(QWidget* parent) : QLabel(parent), m_couleur(Habillage::BrunEncre)
{
    // Plain text, so the stored text is never taken as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TEtiquetteFiche::definirAccelerateur(bool accelerateur)
{
    m_accelerateur = accelerateur;
    update();
}

void TEtiquetteFiche::definirCouleur(const QColor& couleur)
{
    m_couleur = couleur;
    update();
}

void TEtiquetteFiche::definirAjustement(int plancher)
{
    m_plancher = plancher;
    update();
}

TEtiquetteFiche::MiseEnPage TEtiquetteFiche::miseEnPage() const
{
    // Starts from the widget's font and the whole text on one line; this is returned unchanged
    // when fitting is off, the text is empty or it already fits the contents width.
    MiseEnPage page{font(), {text()}};
    const int largeur = contentsRect().width();
    if (m_plancher <= 0 || text().isEmpty() || QFontMetrics(page.police).horizontalAdvance(text()) <= largeur)
        return page;
    // Smaller first, down to the floor, while one line is enough.
    for (int taille = page.police.pixelSize() - 1; taille >= m_plancher; --taille) {
        // For a font set in points pixelSize() is -1, so this loop never runs and the text goes
        // straight to two lines; with 14 pixels and a floor of 10 it tries 13, 12, 11 and 10.
        page.police.setPixelSize(taille);
        if (QFontMetrics(page.police).horizontalAdvance(text()) <= largeur)
            return page;
    }
    // Then two lines at the floor size, broken between words where possible.
    const QFontMetrics mesure(page.police);
    const QString texte = text().simplified();
    // coupure keeps the longest fitting prefix that ends before a space or at the text's end: with
    // "Le grand bleu" fitting up to "Le grand b", coupure is 8 and the first line is "Le grand".
    int coupure = 0;
    for (int i = 1; i <= texte.size(); ++i) {
        if (mesure.horizontalAdvance(texte.left(i)) > largeur)
            break;
        if (i == texte.size() || texte.at(i) == u' ')
            coupure = i;
    }
    // If even the first character is wider than the line, coupure stays 0, the first line is empty
    // and the whole text goes to the elided second line.
    if (coupure == 0) {
        // One word wider than the line: cut it where the line ends.
        while (coupure < texte.size() && mesure.horizontalAdvance(texte.left(coupure + 1)) <= largeur)
            ++coupure;
    }
    const QString reste = texte.mid(coupure).trimmed();
    page.lignes = QStringList{texte.left(coupure)};
    if (!reste.isEmpty())
        page.lignes << mesure.elidedText(reste, Qt::ElideRight, largeur);
    return page;
}

void TEtiquetteFiche::paintEvent(QPaintEvent*)
{
    if (text().isEmpty())
        return;
    if (m_plancher > 0) {
        const MiseEnPage page = miseEnPage();
        QPainter peintre(this);
        peintre.setFont(page.police);
        peintre.setPen(m_couleur);
        const QFontMetrics mesure(page.police);
        const int hauteurLigne = mesure.height();
        const QRect zone = contentsRect();
        // The lines are centred as a block: two 16-pixel lines in a 40-pixel area start 4 pixels
        // below its top.
        int haut = zone.top() + (zone.height() - hauteurLigne * int(page.lignes.size())) / 2;
        const int options = Qt::AlignHCenter | Qt::AlignVCenter | (m_accelerateur ? Qt::TextShowMnemonic : 0);
        for (const QString& ligne : page.lignes) {
            peintre.drawText(QRect(zone.left(), haut, zone.width(), hauteurLigne), options, ligne);
            haut += hauteurLigne;
        }
        return;
    }
    // Drawn here rather than by QLabel, which only honours '&' when the label has a buddy.
    QPainter peintre(this);
    peintre.setFont(font());
    peintre.setPen(m_couleur);
    // Without a floor, the label's alignment (left and top from the constructor unless changed)
    // places the text.
    int options = static_cast<int>(alignment());
    if (m_accelerateur)
        options |= Qt::TextShowMnemonic;
    peintre.drawText(contentsRect(), options, text());
}

void TEtiquetteFiche::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    if (evenement->button() == Qt::LeftButton)
        emit doubleClic();
    QLabel::mouseDoubleClickEvent(evenement);
}
