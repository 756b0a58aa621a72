/*
 * Shows the statistics chart for the category chosen in the combo box and prints it. Choosing a
 * category runs `ChargerStatistiques`, which counts the data module's query for that category,
 * fills the chart and shows the panel. Nothing is counted until `AttacherDataModule` has been
 * called. Printing asks for the member printer's settings, then prints the chart in landscape. A
 * guard puts the orientation the user chose back once printing ends.
 */
#include "panneaustatistiques.h"

#include "catalogue/tdm.h"
#include "graphiquestatistiques.h"
#include "search/statistiques.h"
#include "widgets/dialogueimpression.h"
#include "widgets/erreurs.h"
#include "widgets/polices.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor FondPanneau(246, 234, 200);

// Puts the printer's orientation back however the printing ends.
class OrientationGardee
{
public:
    // Reads the orientation when the guard is made; the destructor restores it on every exit from
    // the scope, including an exception thrown while printing.
    explicit OrientationGardee(QPrinter& imprimante)
        : m_imprimante(imprimante), m_orientation(imprimante.pageLayout().orientation())
    {}
    ~OrientationGardee() { m_imprimante.setPageOrientation(m_orientation); }
    OrientationGardee(const OrientationGardee&) = delete;
    OrientationGardee& operator=(const OrientationGardee&) = delete;

private:
    QPrinter& m_imprimante;
    QPageLayout::Orientation m_orientation;
};

} // namespace

PanneauStatistiques::PanneauStatistiques(QWidget* parent) : PanneauImage(parent, FondPanneau)
{
    setObjectName(QStringLiteral("pnStatistiques"));
    resize(800, 545);

    Graphique = new GraphiqueStatistiques(this);
    Graphique->setGeometry(24, 4, 769, 507);

    lbStats = new QLabel(QStringLiteral("Statistiques par"), this);
    lbStats->setObjectName(QStringLiteral("lbStats"));
    QFont police = Polices::Programme();
    police.setUnderline(true);
    lbStats->setFont(police);
    lbStats->setGeometry(32, 518, 90, 20);

    cbChoix = new QComboBox(this);
    cbChoix->setObjectName(QStringLiteral("cbChoix"));
    cbChoix->setGeometry(124, 517, 170, 21);
    cbChoix->setMaxVisibleItems(10);
    // `addItems` moves the empty combo to index 0 before the signal is connected, so building the
    // panel loads nothing; choosing the item already shown emits nothing and does not reload.
    cbChoix->addItems(CategoriesStatistiques());
    cbChoix->setCurrentIndex(0);
    connect(cbChoix, &QComboBox::currentIndexChanged, this,
            Commande(this, &PanneauStatistiques::cbChoixChange));

    bnPrintStats = new QPushButton(QStringLiteral("Imprimer"), this);
    bnPrintStats->setObjectName(QStringLiteral("bnPrintStats"));
    bnPrintStats->setGeometry(610, 515, 82, 24);
    bnPrintStats->setCursor(Qt::PointingHandCursor);
    connect(bnPrintStats, &QPushButton::clicked, this,
            Commande(this, &PanneauStatistiques::bnPrintStatsClick));

    bnFermerStats = new QPushButton(QStringLiteral("Fermer"), this);
    bnFermerStats->setObjectName(QStringLiteral("bnFermerStats"));
    bnFermerStats->setGeometry(700, 515, 82, 24);
    bnFermerStats->setCursor(Qt::PointingHandCursor);
    connect(bnFermerStats, &QPushButton::clicked, this, &PanneauStatistiques::Fermer);
}

void PanneauStatistiques::AttacherDataModule(Tdm& dm)
{
    m_dm = &dm;
}

void PanneauStatistiques::ChargerStatistiques(const QString& legende)
{
    // No data module yet: the call does nothing and shows no message.
    if (m_dm == nullptr)
        return;
    Statistiques stats;
    // On failure `SignalerEchec` reports the message unless the result is silent; the chart keeps
    // its previous contents and the panel is not shown.
    if (!SignalerEchec(CompterStatistiques(m_dm->query(), legende, stats)))
        return;
    Graphique->Remplir(stats);
    show();
}

void PanneauStatistiques::cbChoixChange(int indice)
{
    ChargerStatistiques(cbChoix->itemText(indice));
}

void PanneauStatistiques::bnPrintStatsClick()
{
    // A cancelled dialog leaves the printer as it was. The printer is a member, so the settings
    // chosen are kept from one print to the next.
    if (!DialogueImpression::Demander(m_imprimante, this))
        return;
    // Made after the dialog, so it saves the orientation the user just picked; the forced
    // landscape lasts only for this print.
    OrientationGardee orientation(m_imprimante);
    m_imprimante.setPageOrientation(QPageLayout::Landscape);
    SignalerEchec(Graphique->Imprimer(m_imprimante));
}
