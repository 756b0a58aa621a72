// Mail settings: the server of the last send that went through is offered again where the desktop has
// no account; a server that offers STARTTLS gets the message over TLS.
#include "exchange/courriel.h"
#include "exchange/courrielcompte.h"
#include "exchange/formmail.h"
#include "outils_test.h"
#include "serveursmtp.h"
#include "widgets/erreurs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Messages the maildir holds.
int Recus(const QString& boite)
{
    // Each received message is one file in the maildir's new subfolder.
    return int(QDir(boite + QStringLiteral("/new")).entryList(QDir::Files).size());
}

// dossierProgramme must end with a separator, since the subfolder names are appended to it.
bool EcrirePage(const QString& dossierProgramme)
{
    QDir().mkpath(dossierProgramme + QStringLiteral("export"));
    QFile page(dossierProgramme + QStringLiteral("export/courriel.htm"));
    // Only the file's opening and writing decide the result; the folder creation's result is not
    // checked.
    return page.open(QIODevice::WriteOnly) && page.write("<html><body><p>Casablanca</p></body></html>") > 0;
}

} // namespace

class TestCourriel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dossier;
    QStringList erreurs;

    QString Programme() const { return dossier.filePath(QStringLiteral("programme/")); }
    // An empty folder given to TFormMail, so no desktop account is found and only the saved server
    // can fill the fields.
    QString SansCompte() const { return dossier.filePath(QStringLiteral("thunderbird")); }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        QVERIFY(QDir().mkpath(SansCompte()));
        // Programme() ends with "/", so EcrirePage's concatenation gives
        // programme/export/courriel.htm.
        QVERIFY(EcrirePage(Programme()));
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
    }

    void cleanupTestCase() { DefinirAfficheurErreur({}); }

    // A first session types the server; the next one finds it in the fields, and Config.ini keeps
    // its own format.
    void dernierServeurPropose()
    {
        // A local SMTP server that stores what it receives under the given maildir folder.
        ServeurSmtp serveur(dossier.filePath(QStringLiteral("boite")));
        QVERIFY(serveur.Pret());
        {
            // The block destroys the first window before its account and Config.ini are read back.
            TFormMail premiere(Programme(), nullptr, SansCompte());
            QCOMPARE(premiere.EditSMTP->text(), QString());
            premiere.EditSMTP->setText(QStringLiteral("127.0.0.1"));
            premiere.EditPort->setText(QString::number(serveur.Port()));
            premiere.EditCompte->setText(QStringLiteral("moi@exemple.fr"));
            premiere.EditUser->setText(QStringLiteral("moi"));
            premiere.edAdresseMail->setEditText(QStringLiteral("toi@exemple.fr"));
            premiere.Afficher();
            // The spy is created before the click, so the end signal cannot be missed.
            QSignalSpy fin(&premiere, &TFormMail::EnvoiTermine);
            premiere.bnEnvoyer->click();
            QVERIFY(fin.wait(120000));
            // The signal's first argument is the send's success; the status label gives the reason
            // when it fails.
            QVERIFY2(fin.at(0).at(0).toBool(), qPrintable(premiere.lbStatus->text()));
        }
        QCOMPARE(erreurs, QStringList());
        QCOMPARE(Recus(serveur.Boite()), 1);
        QFile config(Programme() + QStringLiteral("Config.ini"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        // Config.ini holds only the recipient, followed by CRLF.
        QCOMPARE(config.readAll(), QByteArray("toi@exemple.fr\r\n"));

        // A new window built on the same folders finds the last server, port, account and user in
        // its fields.
        TFormMail seconde(Programme(), nullptr, SansCompte());
        QCOMPARE(seconde.EditSMTP->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(seconde.EditPort->text(), QString::number(serveur.Port()));
        QCOMPARE(seconde.EditCompte->text(), QStringLiteral("moi@exemple.fr"));
        QCOMPARE(seconde.EditUser->text(), QStringLiteral("moi"));

        // A send that fails leaves the settings that worked.
        seconde.EditSMTP->setText(QStringLiteral("127.0.0.1"));
        // A free port with nothing listening on it, so this send fails.
        seconde.EditPort->setText(QString::number(PortLibre()));
        seconde.edAdresseMail->setEditText(QStringLiteral("toi@exemple.fr"));
        QSignalSpy fin(&seconde, &TFormMail::EnvoiTermine);
        seconde.bnEnvoyer->click();
        QVERIFY(fin.wait(120000));
        QCOMPARE(fin.at(0).at(0).toBool(), false);
        // The saved account still holds the first server's port after the failed send.
        QCOMPARE(LireDernierCompte(Programme() + FichierDernierCompte).port, QString::number(serveur.Port()));
    }

    // A server that demands STARTTLS before MAIL FROM receives the message: the exchange moved to TLS.
    void starttls()
    {
        const QString certificat = dossier.filePath(QStringLiteral("serveur.pem"));
        const QString cle = dossier.filePath(QStringLiteral("serveur.key"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", cle, "-out",
                       certificat});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);

        const QString boite = dossier.filePath(QStringLiteral("boite_tls"));
        const quint16 port = PortLibre();
        QProcess serveur;
        serveur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // aiosmtpd is given this certificate and key and stores messages in the boite_tls maildir.
        serveur.start(QStringLiteral("/usr/bin/python3"),
                      {"-m", "aiosmtpd", "-n", "-l", QStringLiteral("127.0.0.1:%1").arg(port), "--tlscert",
                       certificat, "--tlskey", cle, "-c", "aiosmtpd.handlers.Mailbox", boite});
        QVERIFY(serveur.waitForStarted());
        bool pret = false;
        // Up to 200 tries, each waiting 200 ms to connect and 2 s for the greeting, with 50 ms
        // between failed tries, until the server answers.
        for (int essai = 0; essai < 200 && !pret; ++essai) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            pret = s.waitForConnected(200) && s.waitForReadyRead(2000);
            if (!pret)
                QThread::msleep(50);
        }
        QVERIFY(pret);

        ParametresCourriel p;
        p.serveur = QStringLiteral("127.0.0.1");
        p.port = QString::number(port);
        p.expediteur = QStringLiteral("moi@exemple.fr");
        p.destinataires = QStringLiteral("toi@exemple.fr");
        // Both the connection and the reply timeouts are 30 s.
        p.delaiConnexionMs = p.delaiReponseMs = 30000;
        // The self-signed certificate is given as the authority, so the client accepts the
        // server's certificate.
        p.autorites = certificat;
        const QString page = Programme() + QStringLiteral("export/courriel.htm");
        const Resultat envoi = EnvoyerCourriel(page, p);
        QVERIFY2(envoi.estSucces(), qPrintable(envoi.message()));
        QCOMPARE(Recus(boite), 1);

        // A certificate the program does not trust stops the send rather than going on in clear text.
        p.autorites.clear();
        QVERIFY(!EnvoyerCourriel(page, p).estSucces());
        // The failed send added nothing: the maildir still holds the single earlier message.
        QCOMPARE(Recus(boite), 1);
        // The server is killed and waited for, so no process outlives the test.
        serveur.kill();
        serveur.waitForFinished();
    }
};

KINOBRAL_TEST_CLASSE(TestCourriel)

#include "tst_courriel.moc"
