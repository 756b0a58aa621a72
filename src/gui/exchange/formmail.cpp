/*
 * A small tool window, always on top, that sends a page by mail from a worker thread. The
 * constructor builds the fixed layout, then FormCreate fills the server fields from the desktop
 * mail account, or else from the last account that worked, and loads the address history. A click
 * on Envoyer starts one send at a time on a QThread; its finished signal is delivered on the
 * window's thread, where it re-enables the button and passes the result to FinEnvoi. FinEnvoi
 * shows a failure in the status line, or hides the window, remembers the address and the server
 * settings, and emits EnvoiTermine.
 */
#include "formmail.h"

#include "exchange/courriel.h"
#include "exchange/courrielcompte.h"
#include "widgets/erreurs.h"
#include "widgets/habillage.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <memory>

namespace {

void Colorer(QWidget* w, const QColor& couleur)
{
    // Without auto-fill the Window colour would not be painted.
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, couleur);
    w->setPalette(palette);
}

} // namespace

// An empty configuration folder falls back to the data folder.
TFormMail::TFormMail(const QString& dossierDonnees, QWidget* parent, const QString& dossierThunderbird,
                     const QString& dossierConfiguration)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_dossierDonnees(dossierDonnees),
      m_dossierConfiguration(dossierConfiguration.isEmpty() ? dossierDonnees : dossierConfiguration)
{
    setObjectName(QStringLiteral("FormMail"));
    setWindowTitle(QStringLiteral("Envoyer vers un destinataire"));
    // Not modal: the main window stays usable while the form is open.
    setModal(false);
    setFixedSize(369, 241);

    pnBottom = new QWidget(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    pnBottom->setGeometry(0, 0, 369, 72);
    Colorer(pnBottom, QColor(216, 175, 114));

    Label1 = new QLabel(QStringLiteral("Adresse courriel destinataire"), pnBottom);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0);"));
    Label1->setGeometry(8, 3, 270, 14);

    edAdresseMail = new QComboBox(pnBottom);
    edAdresseMail->setObjectName(QStringLiteral("edAdresseMail"));
    edAdresseMail->setEditable(true);
    edAdresseMail->setInsertPolicy(QComboBox::NoInsert);
    edAdresseMail->completer()->setCompletionMode(QCompleter::InlineCompletion);
    edAdresseMail->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    edAdresseMail->setGeometry(8, 18, 272, 22);

    bnEnvoyer = new QPushButton(QStringLiteral("Envoyer"), pnBottom);
    bnEnvoyer->setObjectName(QStringLiteral("bnEnvoyer"));
    // Not an automatic default, so Enter in the address box does not start a send.
    bnEnvoyer->setAutoDefault(false);
    bnEnvoyer->setGeometry(286, 17, 75, 24);

    lbStatus = new QLabel(pnBottom);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setAlignment(Qt::AlignCenter);
    lbStatus->setWordWrap(true);
    // Status messages are shown literally, never read as rich text.
    lbStatus->setTextFormat(Qt::PlainText);
    lbStatus->setGeometry(8, 43, 353, 27);
    Colorer(lbStatus, Habillage::Creme);

    gpMail = new QGroupBox(QStringLiteral("Informations du serveur mail"), this);
    gpMail->setObjectName(QStringLiteral("gpMail"));
    gpMail->setGeometry(4, 74, 361, 163);
    auto* champs = new QFormLayout(gpMail);
    champs->setContentsMargins(10, 14, 10, 8);
    champs->setVerticalSpacing(8);
    // The lines are made without a parent; addRow puts them in gpMail's layout, which takes them.
    auto edit = [](const char* nom) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nom));
        return e;
    };
    EditSMTP = edit("EditSMTP");
    EditCompte = edit("EditCompte");
    EditPort = edit("EditPort");
    EditUser = edit("EditUser");
    champs->addRow(QStringLiteral("Serveur mail"), EditSMTP);
    champs->addRow(QStringLiteral("Compte"), EditCompte);
    champs->addRow(QStringLiteral("Port"), EditPort);
    champs->addRow(QStringLiteral("Utilisateur"), EditUser);

    connect(bnEnvoyer, &QPushButton::clicked, this, Commande(this, &TFormMail::bnEnvoyerClick));

    // Runs last, once every field it fills exists.
    FormCreate(dossierThunderbird);
}

TFormMail::~TFormMail()
{
    // A send still under way ends within its time limits; the thread must not outlive the window.
    if (m_envoi) {
        // Cut first, so a thread ending now cannot call back into a window being destroyed; wait
        // then blocks until the send returns, and the delete replaces the deleteLater that will
        // never run.
        m_envoi->disconnect(this);
        m_envoi->wait();
        delete m_envoi;
    }
}

void TFormMail::FormCreate(const QString& dossierThunderbird)
{
    CompteMessagerie compte = LireCompteMessagerie(dossierThunderbird);
    // Without a desktop account, the settings of the last send that went through.
    if (compte.serveur.isEmpty())
        compte = LireDernierCompte(CheminDernierCompte());
    if (!compte.serveur.isEmpty()) {
        edAdresseMail->clearEditText();
        // A blank port becomes 25.
        EditPort->setText(compte.port.isEmpty() ? QStringLiteral("25") : compte.port);
        EditSMTP->setText(compte.serveur);
        EditCompte->setText(compte.adresse);
        EditUser->setText(compte.nomCompte);
        lbStatus->clear();
    }
    m_historique = LireHistoriqueAdresses(CheminConfig());
    edAdresseMail->addItems(m_historique);
    // No address selected and an empty box, rather than the first address of the history.
    edAdresseMail->setCurrentIndex(-1);
    edAdresseMail->clearEditText();
}

QString TFormMail::CheminPage() const
{
    return QDir(m_dossierDonnees).filePath(QStringLiteral("export/courriel.htm"));
}

QString TFormMail::CheminConfig() const
{
    return QDir(m_dossierConfiguration).filePath(QStringLiteral("Config.ini"));
}

QString TFormMail::CheminDernierCompte() const
{
    return QDir(m_dossierConfiguration).filePath(FichierDernierCompte);
}

void TFormMail::Afficher()
{
    show();
    raise();
    activateWindow();
}

void TFormMail::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // While a send is running, its in-progress text stays.
    if (!m_envoi)
        lbStatus->clear();
    // Centred over the parent only on the first show; later shows keep wherever the user moved it.
    if (m_place)
        return;
    m_place = true;
    if (const QWidget* principale = parentWidget()) {
        QRect cadre(QPoint(0, 0), frameGeometry().size());
        cadre.moveCenter(principale->frameGeometry().center());
        move(cadre.topLeft());
    }
}

void TFormMail::bnEnvoyerClick()
{
    EnvoyerCourriel(CheminPage());
}

void TFormMail::EnvoyerCourriel(const QString& cheminPage)
{
    // A second send waits for the first to end; the button is disabled meanwhile as well.
    if (m_envoi)
        return;
    lbStatus->setText(StatutEnvoiEnCours);
    ParametresCourriel parametres;
    parametres.serveur = EditSMTP->text();
    parametres.port = EditPort->text();
    parametres.expediteur = EditCompte->text();
    parametres.utilisateur = EditUser->text();
    parametres.destinataires = edAdresseMail->currentText();
    parametres.delaiConnexionMs = delaiMs;
    parametres.delaiReponseMs = delaiMs;

    // The result is shared by the thread's lambda, which writes it, and the finished lambda, which
    // reads it, so it outlives both.
    auto resultat = std::make_shared<Resultat>();
    m_envoi = QThread::create(
        [cheminPage, parametres, resultat] { *resultat = ::EnvoyerCourriel(cheminPage, parametres); });
    connect(m_envoi, &QThread::finished, this, [this, resultat, parametres] {
        // deleteLater, because the thread object is still delivering its signal; the pointer is
        // cleared at once so a new send may start.
        m_envoi->deleteLater();
        m_envoi = nullptr;
        bnEnvoyer->setEnabled(true);
        ExecuterCommande([&] { FinEnvoi(*resultat, parametres); });
    });
    bnEnvoyer->setEnabled(false);
    m_envoi->start();
}

void TFormMail::FinEnvoi(const Resultat& resultat, const ParametresCourriel& parametres)
{
    const QString& adresse = parametres.destinataires;
    if (!resultat) {
        // On failure the window stays open, showing the message, with the address still typed.
        lbStatus->setText(resultat.message());
        emit EnvoiTermine(false);
        return;
    }
    lbStatus->setText(StatutEnvoiTermine);
    hide();
    bool ajoutee = false;
    // `ajoutee` reports whether the address was new; the list is rebuilt only then.
    const Resultat memoire = MemoriserAdresse(CheminConfig(), m_historique, adresse, &ajoutee);
    if (ajoutee) {
        edAdresseMail->clear();
        edAdresseMail->addItems(m_historique);
    }
    edAdresseMail->setCurrentIndex(-1);
    edAdresseMail->clearEditText();
    // The server that worked is offered next time, where the desktop has no account of its own.
    const Resultat reglages = MemoriserDernierCompte(
        CheminDernierCompte(),
        CompteMessagerie{parametres.serveur, parametres.expediteur, parametres.utilisateur, parametres.port});
    emit EnvoiTermine(true);
    // At most one error is shown: the settings' failure only when the address was stored.
    if (SignalerEchec(memoire))
        SignalerEchec(reglages);
}
