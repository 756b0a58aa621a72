// Mail over TLS from the first byte (SMTPS, the rule of port 465), to a real aiosmtpd server on a free
// port of 127.0.0.1 with a certificate of its own.
#include "exchange/courriel.h"
#include "outils_test.h"
#include "serveursmtp.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

class TestCourrielTls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dossier;
    QString certificat;
    QString cle;
    QByteArray couverture;

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
    QString Page() const { return Chemin(QStringLiteral("export/courriel.htm")); }

    ParametresCourriel Parametres(quint16 port) const
    {
        ParametresCourriel p;
        p.serveur = QStringLiteral("127.0.0.1");
        p.port = QString::number(port);
        p.expediteur = QStringLiteral("moi@exemple.fr");
        p.destinataires = QStringLiteral("toi@exemple.fr");
        p.delaiConnexionMs = p.delaiReponseMs = 30000;
        p.autorites = certificat;
        p.tlsImplicite = true;
        return p;
    }

    static int Recus(const QString& boite)
    {
        return int(QDir(boite + QStringLiteral("/new")).entryList(QDir::Files).size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        certificat = Chemin(QStringLiteral("serveur.pem"));
        cle = Chemin(QStringLiteral("serveur.key"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", cle, "-out",
                       certificat});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        couverture = Jpeg(QSize(120, 160), qRgb(30, 90, 160));
        QVERIFY(EcrireFichier(Page(), "<html><body><p>Le Quai des brumes \xE9t\xE9</p>"
                                      "<img src=\"img1.jpg\"></body></html>"));
        QVERIFY(EcrireFichier(Chemin(QStringLiteral("export/img1.jpg")), couverture));
    }

    // The message reaches an SMTPS server whole, as a mail program reads it.
    void messageEntier()
    {
        ServeurSmtp serveur(Chemin(QStringLiteral("boite")), {"--smtpscert", certificat, "--smtpskey", cle});
        QVERIFY(serveur.Pret());
        const Resultat envoi = EnvoyerCourriel(Page(), Parametres(serveur.Port()));
        QVERIFY2(envoi.estSucces(), qPrintable(envoi.message()));

        const QString image = Chemin(QStringLiteral("image.bin"));
        const Execution lu =
            Executer(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(KINOBRAL_EXPORT_OUTILS "lire_courriel.py"), serveur.Boite(), image});
        QCOMPARE(lu.code, 0);
        const QJsonObject m = QJsonDocument::fromJson(lu.sortie.toUtf8()).object();
        QVERIFY2(!m.contains("erreur"), qPrintable(lu.sortie + lu.erreur));
        QCOMPARE(m.value("subject").toString(), QStringLiteral("Kinobral 2005"));
        QCOMPARE(m.value("mail_from").toString(), QStringLiteral("moi@exemple.fr"));
        QCOMPARE(m.value("rcpt").toString(), QStringLiteral("toi@exemple.fr"));
        const QJsonArray parties = m.value("parties").toArray();
        QStringList types;
        for (const QJsonValue& partie : parties)
            types << partie.toObject().value("type").toString();
        QCOMPARE(types, (QStringList{"multipart/mixed", "multipart/alternative", "text/plain", "text/html",
                                     "image/jpeg"}));
        QCOMPARE(parties[3].toObject().value("corps").toString().toLatin1().replace('\r', ""),
                 RemplacerSourcesParCid(LireFichier(Page())));
        QCOMPARE(parties[4].toObject().value("content_id").toString(), QStringLiteral("<img1.jpg>"));
        QCOMPARE(LireFichier(image), couverture);

        // The same server with the system's certificates only: the send stops on the certificate.
        ParametresCourriel sansConfiance = Parametres(serveur.Port());
        sansConfiance.autorites.clear();
        const Resultat refus = EnvoyerCourriel(Page(), sansConfiance);
        QCOMPARE(refus.code(), int(ErreurEchange));
        QCOMPARE(refus.message(), QStringLiteral("Erreur d'envoie : [Le certificat du serveur « 127.0.0.1 » "
                                                 "n'est pas reconnu : le message n'a pas été envoyé.]"));
        QCOMPARE(Recus(serveur.Boite()), 1);
    }

    // Port 465 speaks TLS from the first byte without being asked. Only a privileged user may listen
    // there.
    void port465()
    {
        {
            QTcpServer essai;
            if (!essai.listen(QHostAddress::LocalHost, 465))
                QSKIP("Le port 465 de 127.0.0.1 n'est pas libre pour ce compte.");
        }
        ServeurSmtp serveur(Chemin(QStringLiteral("boite465")),
                            {"--smtpscert", certificat, "--smtpskey", cle}, 465);
        QVERIFY(serveur.Pret());
        ParametresCourriel p = Parametres(465);
        p.tlsImplicite = false;
        const Resultat envoi = EnvoyerCourriel(Page(), p);
        QVERIFY2(envoi.estSucces(), qPrintable(envoi.message()));
        QCOMPARE(Recus(serveur.Boite()), 1);
    }

    // A plain SMTP server where TLS is expected from the first byte: a clear message, nothing sent in
    // clear text.
    void serveurSansTls()
    {
        ServeurSmtp serveur(Chemin(QStringLiteral("boite_claire")));
        QVERIFY(serveur.Pret());
        const Resultat envoi = EnvoyerCourriel(Page(), Parametres(serveur.Port()));
        QCOMPARE(envoi.code(), int(ErreurEchange));
        QCOMPARE(
            envoi.message(),
            QStringLiteral("Erreur d'envoie : [La connexion chiffrée (TLS) avec le serveur « 127.0.0.1 » sur "
                           "le port %1 a échoué : sur ce port, le serveur doit chiffrer dès la connexion.]")
                .arg(serveur.Port()));
        QCOMPARE(Recus(serveur.Boite()), 0);
    }
};

KINOBRAL_TEST_CLASSE(TestCourrielTls)

#include "tst_courrieltls.moc"
