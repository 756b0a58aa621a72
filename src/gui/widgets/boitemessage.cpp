/*
 * Builds the skinned message box and the static helpers that show it. `Afficher` either lets a
 * test responder answer without creating any widget, or runs the box modally and returns its
 * `reponse()`. Each button calls `repondre`, which stores its answer and ends the dialog. `reject`
 * gives the default answer for Escape or a close. `paintEvent` draws the background, the caption
 * band and a border. `m_deplacement` lets the band drag the frameless box.
 */
#include "boitemessage.h"

#include "bandeaulegende.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int HauteurBandeau = 22;
const QString Titre = QStringLiteral("Kinobral 2005");

// A function-local static, shared by every call and empty until set, so the real box is shown by
// default.
BoiteMessage::Repondeur& repondeur()
{
    static BoiteMessage::Repondeur r;
    return r;
}

} // namespace

void BoiteMessage::definirRepondeur(Repondeur r)
{
    repondeur() = std::move(r);
}

BoiteMessage::Reponse BoiteMessage::Afficher(QWidget* parent, Type type, const QString& texte,
                                             const QString& titre)
{
    // With a responder set, `parent` and `titre` are ignored and no dialog exists.
    if (repondeur())
        return repondeur()(type, texte);
    BoiteMessage boite(parent, type, texte, titre);
    boite.exec();
    return boite.reponse();
}

void BoiteMessage::Avertir(QWidget* parent, const QString& texte)
{
    Afficher(parent, Type::Avertissement, texte);
}

void BoiteMessage::Informer(QWidget* parent, const QString& texte)
{
    Afficher(parent, Type::Information, texte);
}

bool BoiteMessage::Confirmer(QWidget* parent, const QString& texte)
{
    // Only "Oui" gives true; Escape or closing the box leaves `Non`, so the command stops.
    return Afficher(parent, Type::Confirmation, texte) == Reponse::Oui;
}

// `m_reponse` starts at the same default that `reject` gives, so the answer is defined even before
// any button is pressed.
BoiteMessage::BoiteMessage(QWidget* parent, Type type, const QString& texte, const QString& titre)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_type(type),
      m_reponse(type == Type::Confirmation ? Reponse::Non : Reponse::Ok),
      m_titre(titre.isEmpty() ? Titre : titre)
{
    setObjectName(QStringLiteral("BoiteMessage"));
    setWindowTitle(m_titre);
    setModal(true);

    auto* icone = new QLabel(this);
    // `Avertissement` falls through to the warning icon.
    const auto pictogramme = type == Type::Confirmation  ? QStyle::SP_MessageBoxQuestion
                             : type == Type::Erreur      ? QStyle::SP_MessageBoxCritical
                             : type == Type::Information ? QStyle::SP_MessageBoxInformation
                                                         : QStyle::SP_MessageBoxWarning;
    icone->setPixmap(style()->standardIcon(pictogramme).pixmap(32, 32));
    icone->setAlignment(Qt::AlignTop);

    auto* message = new QLabel(texte, this);
    message->setObjectName(QStringLiteral("texteBoiteMessage"));
    message->setWordWrap(true);
    // Plain text, so characters such as '<' or '&' in the message are shown as they are rather
    // than read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setMinimumWidth(260);
    message->setMaximumWidth(420);

    auto* ligneTexte = new QHBoxLayout;
    ligneTexte->setSpacing(14);
    ligneTexte->addWidget(icone);
    ligneTexte->addWidget(message, 1);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    auto ajouterBouton = [&](const QString& texteBouton, Reponse reponse) {
        auto* bouton = new QPushButton(texteBouton, this);
        bouton->setMinimumWidth(75);
        // Each button captures its own answer by value; with `this` as context, the connection
        // ends with the box.
        connect(bouton, &QPushButton::clicked, this, [this, reponse] { repondre(reponse); });
        boutons->addWidget(bouton);
        return bouton;
    };
    if (type == Type::Confirmation) {
        // The default button answers Enter: "Oui" for a confirmation, "OK" otherwise.
        ajouterBouton(QStringLiteral("Oui"), Reponse::Oui)->setDefault(true);
        ajouterBouton(QStringLiteral("Non"), Reponse::Non);
    } else {
        ajouterBouton(QStringLiteral("OK"), Reponse::Ok)->setDefault(true);
    }
    boutons->addStretch(1);

    auto* colonne = new QVBoxLayout(this);
    // The top margin of 22 + 14 = 36 pixels keeps the content below the 24-pixel painted band and
    // its edge.
    colonne->setContentsMargins(16, HauteurBandeau + 14, 16, 12);
    colonne->setSpacing(14);
    colonne->addLayout(ligneTexte);
    colonne->addLayout(boutons);
    // The dialog takes its layout's size and cannot be resized; the message wraps between 260 and
    // 420 pixels wide.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    // The band sits above its own 2-pixel edge.
    m_deplacement.SuivreBandeau(HauteurBandeau + 2);
}

void BoiteMessage::repondre(Reponse reponse)
{
    m_reponse = reponse;
    // `Afficher` reads `reponse()`, not the exec result; the Accepted/Rejected code only matters
    // to callers that use `exec()` directly.
    done(reponse == Reponse::Non ? QDialog::Rejected : QDialog::Accepted);
}

void BoiteMessage::reject()
{
    // Escape or closing the box: a confirmation counts as "Non", a warning as "OK".
    m_reponse = m_type == Type::Confirmation ? Reponse::Non : Reponse::Ok;
    QDialog::reject();
}

void BoiteMessage::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    // The background is filled first so that the band and the border paint over it.
    peintre.fillRect(rect(), QColor(246, 234, 200));
    // The box's band sits above its own 2-pixel edge.
    BandeauLegende::Peindre(peintre, *this, m_titre, HauteurBandeau + 2);
    peintre.setPen(QColor(52, 21, 9));
    // Shrunk by one pixel so the right and bottom lines of the 1-pixel border fall inside the
    // widget.
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
}
