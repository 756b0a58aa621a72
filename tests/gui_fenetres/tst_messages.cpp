// A backup and a restore that went well are told with the information icon, not the warning's.
#include "banc.h"
#include "maintenance/dialogueprogression.h"
#include "outils_test.h"
#include "widgets/boitemessage.h"
#include "widgets/dialoguesfichier.h"
#include "widgets/erreurs.h"

#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QTest>

// Every message box's kind and text are recorded in order, and file dialogs answer with
// reponseDialogue.
class TestMessages : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole test case, since the isolated environment points into it.
    QTemporaryDir environnement;
    QList<QPair<BoiteMessage::Type, QString>> messages;
    QStringList erreurs;
    QString reponseDialogue;

private slots:
    void initTestCase()
    {
        // The restore's staging folder and the trash stay in the test's own folder.
        QVERIFY(IsolerEnvironnement(environnement));
        // Confirmations are answered Oui so the restore goes ahead; any other box is answered Ok.
        BoiteMessage::definirRepondeur([this](BoiteMessage::Type type, const QString& texte) {
            messages << qMakePair(type, texte);
            return type == BoiteMessage::Type::Confirmation ? BoiteMessage::Reponse::Oui
                                                            : BoiteMessage::Reponse::Ok;
        });
        DefinirAfficheurErreur([this](const QString& texte) { erreurs << texte; });
        DialoguesFichier::DefinirRepondeur(
            [this](const DialoguesFichier::Demande&) { return reponseDialogue; });
    }

    void cleanupTestCase()
    {
        BoiteMessage::definirRepondeur({});
        DefinirAfficheurErreur({});
        DialoguesFichier::DefinirRepondeur({});
    }

    void sauvegardeEtRestauration()
    {
        FenetrePrincipale banc(QList<Champs>{Champs{{"Titre", "Casablanca"}}});
        QVERIFY(banc.estPrete());
        QTemporaryDir sortie;
        // The backup is given "base" with no extension, and the restore then reads base.zip from
        // the same folder, so the backup must write base.zip.
        reponseDialogue = sortie.filePath(QStringLiteral("base"));
        banc.f().Sauvegarderlabase1Click();
        reponseDialogue = sortie.filePath(QStringLiteral("base.zip"));
        banc.f().Restaurerlabase1Click();
        QCOMPARE(erreurs, QStringList());
        using T = BoiteMessage::Type;
        const QList<QPair<T, QString>> attendus{
            {T::Information, QStringLiteral("Votre base a bien été sauvegardée.")},
            {T::Confirmation,
             QStringLiteral("Cette fonction va remplacer la base actuelle, voulez-vous continuer ?")},
            {T::Information, QStringLiteral("La base de données a bien été importée.")}};
        // Compares the kinds and exact texts of all three boxes, in order.
        QCOMPARE(messages, attendus);
    }

    // The box itself draws the icon of its kind.
    void icone_data()
    {
        QTest::addColumn<BoiteMessage::Type>("type");
        QTest::addColumn<int>("pictogramme");
        // The standard pixmap is stored as an int and cast back in icone.
        QTest::newRow("information") << BoiteMessage::Type::Information
                                     << int(QStyle::SP_MessageBoxInformation);
        QTest::newRow("avertissement")
            << BoiteMessage::Type::Avertissement << int(QStyle::SP_MessageBoxWarning);
    }
    void icone()
    {
        QFETCH(BoiteMessage::Type, type);
        QFETCH(int, pictogramme);
        // The box is built but not shown; its children already exist.
        BoiteMessage boite(nullptr, type, QStringLiteral("Votre base a bien été sauvegardée."));
        QLabel* icone = nullptr;
        // The icon is taken to be the label holding a pixmap; if several do, the last one found
        // wins.
        for (QLabel* label : boite.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                icone = label;
        }
        QVERIFY(icone);
        const QImage attendue =
            boite.style()->standardIcon(QStyle::StandardPixmap(pictogramme)).pixmap(32, 32).toImage();
        // Both images are converted to ARGB32 so the comparison is on pixels, not storage format.
        QCOMPARE(icone->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 attendue.convertToFormat(QImage::Format_ARGB32));
    }
};

KINOBRAL_TEST_CLASSE(TestMessages)

#include "tst_messages.moc"
