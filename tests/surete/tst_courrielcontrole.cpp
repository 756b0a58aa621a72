/*
 * Tests EnvoyerCourriel against local listeners. Rows with CR, LF or NUL in the recipients, sender
 * or user must fail without the listener ever seeing a connection; the clean row does connect and
 * fails only by timing out. A scripted Python SMTP server that answers 550 to RCPT checks that the
 * returned message reports a refusal with its reply code.
 */
#include "exchange/courriel.h"
#include "outils_test.h"

#include <QProcess>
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
    void refusDuServeur();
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
    // Each rejected row puts the control character in one field only and leaves the others clean,
    // so the refusal can come from that field alone.
    QTest::newRow("destinataire CR LF") << "a@exemple.fr>\r\nRCPT TO:<espion@exemple.fr"
                                        << "moi@exemple.fr"
                                        << "" << true;
    QTest::newRow("expéditeur LF") << "a@exemple.fr"
                                   << "moi@exemple.fr>\nRSET"
                                   << "" << true;
    QTest::newRow("utilisateur CR") << "a@exemple.fr"
                                    << "moi@exemple.fr"
                                    << "moi\rQUIT" << true;
    // QChar(0) is appended because a NUL inside a C string literal would end the string there.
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
    // Port 0 lets the system choose a free port, which is read back with serverPort().
    QVERIFY(serveur.listen(QHostAddress::LocalHost, 0));

    ParametresCourriel p;
    p.serveur = QStringLiteral("127.0.0.1");
    p.port = QString::number(serveur.serverPort());
    p.expediteur = expediteur;
    p.utilisateur = utilisateur;
    p.destinataires = destinataires;
    // Half-second delays keep the clean row, whose server never sends a greeting, from stalling
    // the test.
    p.delaiConnexionMs = 500;
    p.delaiReponseMs = 500;
    const Resultat r = EnvoyerCourriel(page, p);
    QVERIFY(!r);
    // A pending connection is awaited for 200 ms. One is expected for the clean row and never for
    // a refused one.
    QCOMPARE(serveur.waitForNewConnection(200), !refuse);
    if (refuse) {
        // Refusals keep the "Erreur d'envoi : [" framing and name a control character.
        QVERIFY2(r.message().startsWith(QStringLiteral("Erreur d'envoi : [")), qPrintable(r.message()));
        QVERIFY2(r.message().contains(QStringLiteral("caractère de contrôle")), qPrintable(r.message()));
    }
}

// A server that answers 550 to the recipient: the user reads that the server refused the message, not
// that the connection broke.
void TestCourrielControle::refusDuServeur()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString page = dossier.filePath(QStringLiteral("fiche.htm"));
    QVERIFY(EcrireFichier(page, "<html><body>Brume</body></html>"));
    QProcess serveur;
    // The script prints its port on stdout and greets with 220. It accepts EHLO/HELO and MAIL with
    // 250, refuses RCPT with 550, answers QUIT with 221 and then stops, and answers anything else
    // with 503.
    serveur.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import socket, sys
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
f = c.makefile('rwb')
f.write(b'220 test\r\n'); f.flush()
for ligne in f:
    commande = ligne[:4].upper()
    if commande in (b'EHLO', b'HELO'):
        f.write(b'250 test\r\n')
    elif commande == b'MAIL':
        f.write(b'250 ok\r\n')
    elif commande == b'RCPT':
        f.write(b'550 5.1.1 mailbox unavailable\r\n')
    elif commande == b'QUIT':
        f.write(b'221 bye\r\n'); f.flush(); break
    else:
        f.write(b'503 bad sequence\r\n')
    f.flush()
)")});
    // The first line the script prints is its port; up to 10 s is allowed for Python to start.
    QVERIFY(serveur.waitForReadyRead(10000));
    const QString port = QString::fromLatin1(serveur.readLine()).trimmed();

    ParametresCourriel p;
    p.serveur = QStringLiteral("127.0.0.1");
    p.port = port;
    p.expediteur = QStringLiteral("moi@exemple.fr");
    p.destinataires = QStringLiteral("absent@exemple.fr");
    p.delaiConnexionMs = 5000;
    p.delaiReponseMs = 5000;
    const Resultat r = EnvoyerCourriel(page, p);
    // Gives the script up to 5 s to end before the QProcess goes out of scope.
    serveur.waitForFinished(5000);
    QVERIFY(!r);
    QCOMPARE(
        r.message(),
        QStringLiteral("Erreur d'envoie : [Le serveur « 127.0.0.1 » a refusé le message (réponse 550).]"));
}

KINOBRAL_TEST_CLASSE(TestCourrielControle)

#include "tst_courrielcontrole.moc"
