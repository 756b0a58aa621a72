/*
 * Shows the progress of a backup or restore in a frameless modal window. The core calls Rapporter
 * through the Progression handed out by progression(). Each call updates the file and byte texts
 * and a bar that runs from 0 to 1000. It shows the window once delaiAffichageMs has passed since
 * construction, then processes pending events so the window repaints and its button can be
 * clicked. Cancelling only raises the shared atomic flag: the core reads it and stops, and the
 * window goes when its owner destroys it.
 */
#include "dialogueprogression.h"

#include "widgets/habillage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HauteurBandeau = 22;

// Below 1024 bytes the count is written whole. Above that it is divided by powers of 1024, with
// one decimal for Ko and Mo and two for Go. For example, 1572864 bytes gives 1572864 / 1048576 =
// 1,5, shown as "1,5 Mo".
QString Taille(qint64 octets)
{
    // French forms: comma decimals, whatever the process's number settings.
    const QLocale francais(QLocale::French, QLocale::France);
    if (octets < 1024)
        return QStringLiteral("%1 octets").arg(octets);
    if (octets < 1024 * 1024)
        return francais.toString(octets / 1024.0, 'f', 1) + QStringLiteral(" Ko");
    if (octets < qint64(1024) * 1024 * 1024)
        return francais.toString(octets / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Mo");
    return francais.toString(octets / (1024.0 * 1024.0 * 1024.0), 'f', 2) + QStringLiteral(" Go");
}

} // namespace

int DialogueProgression::delaiAffichageMs = 300;

DialogueProgression::DialogueProgression(QWidget* parent, const QString& titre)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_titre(titre)
{
    setObjectName(QStringLiteral("DialogueProgression"));
    setWindowTitle(titre);
    setWindowModality(Qt::ApplicationModal);

    lbFichiers = new QLabel(this);
    lbFichiers->setObjectName(QStringLiteral("lbFichiers"));
    lbOctets = new QLabel(this);
    lbOctets->setObjectName(QStringLiteral("lbOctets"));
    lbOctets->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pbAvancement = new QProgressBar(this);
    pbAvancement->setRange(0, 1000);
    pbAvancement->setValue(0);
    pbAvancement->setTextVisible(false);
    pbAvancement->setFixedHeight(16);
    bnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    bnAnnuler->setObjectName(QStringLiteral("bnAnnuler"));
    bnAnnuler->setMinimumWidth(75);
    connect(bnAnnuler, &QPushButton::clicked, this, &DialogueProgression::reject);

    auto* textes = new QHBoxLayout;
    textes->addWidget(lbFichiers);
    textes->addStretch(1);
    textes->addWidget(lbOctets);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(bnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, HauteurBandeau + 14, 16, 12);
    colonne->setSpacing(10);
    colonne->addLayout(textes);
    colonne->addWidget(pbAvancement);
    colonne->addLayout(boutons);
    setFixedWidth(360);

    // The band and its 2-pixel edge.
    m_deplacement.SuivreBandeau(HauteurBandeau + 2);
    // The empty report shows "Préparation..." and an empty bar. The chrono is not started yet, so
    // this call can never show the window, and the delay counts from the next line.
    Rapporter(Avancement());
    m_chrono.start();
}

Progression DialogueProgression::progression()
{
    Progression p;
    p.rapporter = [this](const Avancement& a) { Rapporter(a); };
    // The core gets a raw pointer to m_annulation, so the Progression must not be used after this
    // dialog is destroyed.
    p.annulation = &m_annulation;
    return p;
}

QString DialogueProgression::TexteFichiers(const Avancement& a)
{
    if (a.fichiersTotal <= 0)
        return QStringLiteral("Préparation...");
    // The file being worked on; the last one once all are done.
    const int courant = std::min(a.fichiersFaits + 1, a.fichiersTotal);
    return QStringLiteral("Fichier %1 sur %2").arg(courant).arg(a.fichiersTotal);
}

QString DialogueProgression::TexteOctets(const Avancement& a)
{
    if (a.octetsTotal <= 0)
        return QString();
    return QStringLiteral("%1 sur %2").arg(Taille(a.octetsFaits), Taille(a.octetsTotal));
}

void DialogueProgression::Rapporter(const Avancement& a)
{
    lbFichiers->setText(TexteFichiers(a));
    lbOctets->setText(TexteOctets(a));
    int valeur = 0;
    // Bytes win over files whenever their total is known. The done count is clamped, so an
    // over-report cannot push the bar past 1000 or below 0. For example, 750 of 3000 bytes gives
    // 1000 * 750 / 3000 = 250; the product is computed in qint64.
    if (a.octetsTotal > 0)
        valeur = static_cast<int>(1000 * std::clamp(a.octetsFaits, qint64(0), a.octetsTotal) / a.octetsTotal);
    else if (a.fichiersTotal > 0)
        valeur = 1000 * std::clamp(a.fichiersFaits, 0, a.fichiersTotal) / a.fichiersTotal;
    pbAvancement->setValue(valeur);
    // The window appears at the first report that comes after the delay, so work that ends sooner
    // never shows it.
    if (!isVisible() && m_chrono.isValid() && m_chrono.elapsed() >= delaiAffichageMs)
        show();
    // Letting events through here is what delivers a click on Annuler, or Escape, to reject while
    // the work is still running.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// QDialog::reject is not called, so the window stays open. It only disables its button and changes
// its text until the core notices the flag.
void DialogueProgression::reject()
{
    // Closing the window or Escape stops the work too; the window goes when the work has stopped.
    m_annulation.store(true);
    bnAnnuler->setEnabled(false);
    lbFichiers->setText(QStringLiteral("Arrêt en cours..."));
}

// The window has no system frame, so it paints its own title band, a caramel edge under it and a
// one-pixel brown border.
void DialogueProgression::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    peintre.fillRect(rect(), Habillage::Creme);
    const QRect bandeau(0, 0, width(), HauteurBandeau);
    peintre.fillRect(bandeau, Habillage::BrunBarre);
    peintre.fillRect(QRect(0, HauteurBandeau, width(), 2), Habillage::Caramel);
    QFont police = font();
    police.setBold(true);
    peintre.setFont(police);
    peintre.setPen(Habillage::Creme);
    peintre.drawText(bandeau.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_titre);
    peintre.setPen(Habillage::Brun);
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
}
