// The user's documentation keeps up with the program: every command the built kinobral-cli lists is
// described, and nothing more, in the help page, the manual page and the bash completion; every entry
// of the management menu is named in the help page.
#include "app/formmain.h"
#include "outils_test.h"
#include "widgets/boitemessage.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Sources = QStringLiteral(KINOBRAL_SOURCES);

QString LireTexte(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString PageAide()
{
    return LireTexte(QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME) + QStringLiteral("aide_html/aide.html"));
}

// The commands as the tool itself lists them under "Commandes :" in its --help.
QSet<QString> CommandesDeLOutil()
{
    const Execution e = Executer(CheminCli(), {QStringLiteral("--help")});
    QSet<QString> commandes;
    bool dansLaListe = false;
    for (const QString& ligne : e.sortie.split(u'\n')) {
        if (ligne.startsWith(QLatin1String("Commandes")))
            dansLaListe = true;
        else if (dansLaListe && ligne.startsWith(QLatin1String("  ")))
            commandes.insert(ligne.trimmed().section(u' ', 0, 0));
    }
    return commandes;
}

// The first word of each command named in the first column of the help's command table.
QSet<QString> CommandesDeLAide(const QString& html)
{
    const qsizetype debut = html.indexOf(QStringLiteral("<a name=\"cli\">"));
    const qsizetype fin = html.indexOf(QStringLiteral("<a name="), debut + 1);
    const QString section = html.mid(debut, fin - debut);
    QSet<QString> commandes;
    static const QRegularExpression cellule(QStringLiteral("<tr><td>(.*?)</td>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    for (auto m = cellule.globalMatch(section); m.hasNext();) {
        const QString texte = m.next().captured(1).remove(balise).simplified();
        for (const QString& morceau : texte.split(QStringLiteral(", ")))
            commandes.insert(morceau.section(u' ', 0, 0));
    }
    return commandes;
}

} // namespace

class TestAideComplete : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir environnement;

private slots:
    void initTestCase()
    {
        // The main window registers the sheet-file type and makes its staging folders: in this test's
        // own folders.
        QVERIFY(IsolerEnvironnement(environnement));
        BoiteMessage::definirRepondeur(
            [](BoiteMessage::Type, const QString&) { return BoiteMessage::Reponse::Ok; });
    }

    void cleanupTestCase() { BoiteMessage::definirRepondeur({}); }

    void commandesDecrites()
    {
        const QSet<QString> outil = CommandesDeLOutil();
        QVERIFY2(outil.contains(QStringLiteral("verifier")), qPrintable(outil.values().join(u' ')));

        QCOMPARE(CommandesDeLAide(PageAide()), outil);

        // The manual page: the tag line of each entry of its COMMANDES section.
        const QString manuel = LireTexte(Sources + QStringLiteral("packaging/kinobral-cli.1"));
        const QString commandes =
            manuel.section(QStringLiteral(".SH COMMANDES"), 1).section(QStringLiteral(".SH"), 0, 0);
        QSet<QString> duManuel;
        static const QRegularExpression entree(QStringLiteral("\\.TP\\n\\.BI? (\\S+)"));
        for (auto m = entree.globalMatch(commandes); m.hasNext();)
            duManuel.insert(m.next().captured(1).replace(QStringLiteral("\\-"), QStringLiteral("-")));
        QCOMPARE(duManuel, outil);

        // The bash completion's list of commands.
        const QString completion = LireTexte(Sources + QStringLiteral("packaging/kinobral-cli.bash"));
        static const QRegularExpression liste(QStringLiteral("local commandes=\"([^\"]*)\""));
        const QStringList mots = liste.match(completion)
                                     .captured(1)
                                     .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QCOMPARE(QSet<QString>(mots.cbegin(), mots.cend()), outil);
    }

    void menuGestionNomme()
    {
        const QString html = PageAide();
        TFormMain f({QStringLiteral("kinobral")}, QStringLiteral(KINOBRAL_DOSSIER_PROGRAMME));
        int entrees = 0;
        for (const QAction* action : f.pmGestion->actions()) {
            if (action->isSeparator())
                continue;
            ++entrees;
            QVERIFY2(html.contains(action->text()), qPrintable(action->text()));
        }
        QVERIFY(entrees >= 9);
    }
};

KINOBRAL_TEST_CLASSE(TestAideComplete)

#include "tst_aidecomplete.moc"
