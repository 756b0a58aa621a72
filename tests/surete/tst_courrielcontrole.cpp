#include "exchange/courriel.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// A line break in an address or any other value of the exchange would reach the server as a command of
// its own ("RCPT TO:<a@b.fr>" then "DATA"...): such a value is refused before any connection is made.
class TestCourrielControle : public QObject
{
    Q_OBJECT

private slots:
    void refuseAvantConnexion_data();
    void refuseAvantConnexion();
};

void TestCourrielControle::refuseAvantConnexion_data()
{
    QTest::addColumn<QString>("destinataires");
    QTest::addColumn<QString>("expediteur");
    QTest::addColumn<QString>("utilisateur");
    QTest::addColumn<bool>("refuse");
    QTest::newRow("adresses saines") << "a@exemple.fr, b@exemple.fr"
                                     << "moi@exemple.fr"
                                     << "moi" << false;
    QTest::newRow("destinataire CR LF") << "a@exemple.fr>\r\nRCPT TO:<espion@exemple.fr"
                                        << "moi@exemple.fr"
                                        << "" << true;
    QTest::newRow("expéditeur LF") << "a@exemple.fr"
                                   << "moi@exemple.fr>\nRSET"
                                   << "" << true;
    QTest::newRow("utilisateur CR") << "a@exemple.fr"
                                    << "moi@exemple.fr"
                                    << "moi\rQUIT" << true;
    QTest::newRow("NUL") << QStringLiteral("a@exemple.fr") + QChar(0) + "x"
                         << "moi@exemple.fr"
                         << "" << true;
}

void TestCourrielControle::refuseAvantConnexion()
{
    QFETCH(QString, destinataires);
    QFETCH(QString, expediteur);
    QFETCH(QString, utilisateur);
    QFETCH(bool, refuse);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString page = dossier.filePath(QStringLiteral("fiche.htm"));
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body>Brume</body></html>");
    f.close();
    // A listener that never greets: a client that gets through is counted, then times out.
    QTcpServer serveur;
    QVERIFY(serveur.listen(QHostAddress::LocalHost, 0));

    ParametresCourriel p;
    p.serveur = QStringLiteral("127.0.0.1");
    p.port = QString::number(serveur.serverPort());
    p.expediteur = expediteur;
    p.utilisateur = utilisateur;
    p.destinataires = destinataires;
    p.delaiConnexionMs = 500;
    p.delaiReponseMs = 500;
    const Resultat r = EnvoyerCourriel(page, p);
    QVERIFY(!r);
    QCOMPARE(serveur.waitForNewConnection(200), !refuse);
    if (refuse) {
        QVERIFY2(r.message().startsWith(QStringLiteral("Erreur d'envoi : [")), qPrintable(r.message()));
        QVERIFY2(r.message().contains(QStringLiteral("caractère de contrôle")), qPrintable(r.message()));
    }
}

int ExecuterTestsCourrielControle(int argc, char** argv)
{
    TestCourrielControle t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_courrielcontrole.moc"
