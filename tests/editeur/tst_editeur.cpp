/*
 * Drives the film editor panel inside the real main window, as a user would. Each test gets a
 * fresh Banc from init, which builds the window in its own folder and opens the data module;
 * cleanup destroys it. Tests call the window's menu handlers to open the editor for a new film or
 * for a change, fill its controls, and press the confirm button through Banc::Valider. They then
 * read the store back with Banc::Lire or Banc::Catalogue and compare records as maps of field
 * texts, with the cover as hexadecimal. Message boxes, error boxes and file dialogs are answered
 * by the bench, which records them, so tests can check which warnings were shown and decide how
 * questions are answered.
 */
#include "banc.h"
#include "browse/listefilms.h"
#include "editor/champssaisie.h"
#include "imaging/jpeg.h"
#include "outils_test.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// The texts of a list in index order, so a comparison checks both content and order.
QStringList Entrees(const QComboBox* liste)
{
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees << liste->itemText(i);
    return entrees;
}

// Today's date in the editor's dd/MM/yyyy form, to compare with the date a new film gets by
// default.
QString Aujourdhui()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A film with every field the editor shows.
const Fiche FilmComplet = {
    {"Titre", "Le Voyage"},
    {"Genre", "Aventure"},
    {"Realisateur", "Jean Dupont"},
    {"Scenario", "Anne Martin"},
    {"Musique", "Paul Petit"},
    {"Duree", "01:45:00"},
    {"Site", "http://levoyage.example"},
    {"Editeur", "Studio Sud"},
    {"Etoiles", "3 étoiles"},
    {"Sortie", "12/05/2004"},
    {"Public", "Interdit - 12 ans"},
    {"Prix", "19.9"},
    {"Acteur", "Léa Tardieu\r\nMarc Kessler"},
    {"Resume", "Un long voyage.\r\nSur deux lignes."},
    {"Notes", "Vu deux fois"},
    {"Langue", "France"},
    {"FormatCinema", "2.35"},
    {"FormatVideo", "\r1.33 (4/3)"},
    {"Support", "DVD"},
    {"ZoneDvd", "Zone 2"},
    {"Standard", "Pal"},
    {"DateSortieDvd", "03/11/2004"},
    {"Son", "DTS"},
    {"Audio", "Français\r\nAnglais"},
    {"SousTitres", "Anglais"},
    {"DejaVu", "Vrai"},
};

} // namespace

class TestEditeur : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test and destroyed after it; the bench's destructor restores the
    // environment variables and removes the answerers it installed.
    std::unique_ptr<Banc> b;

private slots:
    void init()
    {
        b = std::make_unique<Banc>();
        // The data module is made and the catalogue opened after the window, in the order the
        // start-up uses.
        b->Ouvrir();
    }

    void cleanup() { b.reset(); }

    // Every editor at its place with its kind; the tab order runs as the sheet reads.
    void disposition()
    {
        PanneauGestion& e = b->editeur();
        // The panel's position, size and background colour are fixed pixel values.
        QCOMPARE(e.geometry(), QRect(0, 55, 800, 544));
        QCOMPARE(e.palette().color(QPalette::Window), QColor(246, 234, 200));
        const QList<std::pair<QWidget*, QRect>> places = {
            {e.edTitre, {262, 2, 535, 28}},           {e.edGenre, {336, 32, 462, 17}},
            {e.edRealisateur, {336, 51, 462, 17}},    {e.edScenario, {336, 70, 329, 17}},
            {e.edMusique, {336, 89, 329, 17}},        {e.edDuree, {336, 108, 329, 17}},
            {e.edSite, {336, 127, 329, 17}},          {e.edEditeur, {336, 146, 329, 17}},
            {e.edEtoiles, {676, 97, 120, 17}},        {e.edDateSortie, {676, 117, 120, 17}},
            {e.edPublic, {676, 140, 120, 17}},        {e.edActeurs, {277, 166, 506, 56}},
            {e.edResume, {277, 226, 506, 119}},       {e.edCinema, {284, 362, 212, 17}},
            {e.edFormat, {284, 394, 212, 17}},        {e.edZone, {284, 458, 212, 17}},
            {e.edSupport, {284, 426, 212, 17}},       {e.edSon, {528, 397, 264, 17}},
            {e.edLangueG, {529, 430, 262, 32}},       {e.edSousTitreG, {529, 478, 262, 32}},
            {e.edNotes, {25, 348, 222, 171}},         {e.edStandard, {284, 490, 212, 17}},
            {e.edPays, {676, 77, 120, 17}},           {e.edDejaVu, {25, 521, 233, 22}},
            {e.edDateSortieDVD, {529, 363, 262, 17}}, {e.edImg, {25, 2, 233, 320}},
            {e.bnAnnuler, {586, 517, 65, 25}},        {e.bnValider, {655, 517, 136, 25}},
        };
        // Each widget is checked on its own; its object name tells which one failed.
        for (const auto& [editeur, place] : places)
            QVERIFY2(editeur->geometry() == place, qPrintable(editeur->objectName()));

        // The price is shown, below the technical lists, clear of the actors' box.
        QVERIFY(!e.edPrix->isHidden());
        // The price has no fixed rectangle in this test; it only must not overlap these two
        // controls.
        QVERIFY(!e.edPrix->geometry().intersects(e.edActeurs->geometry()));
        QVERIFY(!e.edPrix->geometry().intersects(e.edStandard->geometry()));

        QCOMPARE(e.edDejaVu->text(), QStringLiteral("Déja vu"));
        QVERIFY(!e.edEtoiles->isEditable());
        QVERIFY(e.edPays->isEditable());
        QCOMPARE(e.edEtoiles->toolTip(), QStringLiteral("Préférence"));
        QCOMPARE(e.edDateSortie->toolTip(), QStringLiteral("Date de la sortie"));
        QCOMPARE(e.edImg->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(e.edImg->hasScaledContents());

        // Tab order, from the title to the DVD date, as the keyboard walks it.
        const QList<QWidget*> ordre = {
            e.edTitre,   e.edGenre,         e.edRealisateur, e.edScenario,   e.edMusique,  e.edDuree,
            e.edSite,    e.edEditeur,       e.edEtoiles,     e.edDateSortie, e.edPublic,   e.edPrix,
            e.edActeurs, e.edResume,        e.edCinema,      e.edFormat,     e.edZone,     e.edSupport,
            e.edSon,     e.edLangueG,       e.edSousTitreG,  e.edNotes,      e.edStandard, e.edPays,
            e.edDejaVu,  e.edDateSortieDVD, e.bnAnnuler,     e.bnValider};
        // The editor is opened and the window activated first, because keyboard focus only moves
        // inside the active window.
        b->fenetre->Ajouterunnouveaufilm1Click();
        b->fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b->fenetre.get()));
        e.edTitre->setFocus();
        // Focus starts on the title; each Tab must land on the next editor or on a widget inside
        // it, as composite editors hold a line edit of their own.
        for (int i = 1; i < ordre.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(
                focus == ordre.at(i) || ordre.at(i)->isAncestorOf(focus),
                qPrintable(QStringLiteral("%1 attendu, %2 reçu")
                               .arg(ordre.at(i)->objectName(), focus ? focus->objectName() : QString())));
        }
    }

    // The lists hold their entries in the written order; the video format's first one starts with
    // a carriage return, the cinema format's does not.
    void listes()
    {
        PanneauGestion& e = b->editeur();
        // Each list is compared with its full set of entries in order, since stored values are
        // matched against these texts.
        QCOMPARE(Entrees(e.edEtoiles), (QStringList{"Pas d'étoile", "1 étoile", "2 étoiles", "3 étoiles",
                                                    "4 étoiles", "5 étoiles"}));
        QCOMPARE(Entrees(e.edPublic), (QStringList{"Tous publics", "Interdit - 10 ans", "Interdit - 12 ans",
                                                   "Interdit - 16 ans", "Interdit - 18 ans"}));
        QCOMPARE(Entrees(e.edCinema), (QStringList{"1.33 (4/3)", "16/9", "16/9 compatible 4/3", "1.77",
                                                   "1.85", "2.35", "Full Screen"}));
        // Only the video format's first entry begins with "\r"; the same text in the cinema list
        // has none.
        QCOMPARE(Entrees(e.edFormat),
                 (QStringList{"\r1.33 (4/3)", "16/9", "16/9 compatible 4/3", "1.77", "1.85", "2.35"}));
        QCOMPARE(Entrees(e.edSupport), (QStringList{"35 mm", "Betamax", "DVD", "LASER DISC", "MPEG4-DIVX",
                                                    "Super-8", "SVCD", "S-VHS", "V2000", "VHS", "Vidéo CD"}));
        QCOMPARE(Entrees(e.edZone),
                 (QStringList{"Zone 1", "Zone 2", "Zone 3", "Zone 4", "Zone 5", "Zone 6"}));
        QCOMPARE(Entrees(e.edStandard), (QStringList{"Secam", "Pal", "Ntsc"}));
        QCOMPARE(Entrees(e.edSon), (QStringList{"Dolby Digital 5.1", "Dolby numérique", "Dolby Surround",
                                                "DTS", "Hifi Stéréo", "Mono", "THX"}));
        // 137 countries, with "Inconnu" first, the entry a new film uses.
        QCOMPARE(e.edPays->count(), 137);
        QCOMPARE(e.edPays->itemText(0), QStringLiteral("Inconnu"));
        // The country box completes what is typed from its list.
        b->fenetre->Ajouterunnouveaufilm1Click();
        b->fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b->fenetre.get()));
        e.edPays->setFocus();
        // The edit is cleared so the completion starts from the four typed letters alone.
        e.edPays->lineEdit()->clear();
        QTest::keyClicks(e.edPays->lineEdit(), QStringLiteral("belg"));
        // The completed text keeps the case that was typed: "belg" becomes "belgique" in lower
        // case.
        QCOMPARE(e.edPays->currentText(), QStringLiteral("belgique"));
    }

    // An editor takes no more characters than its field keeps: typing and pasting stop there.
    void longueursMaximales()
    {
        PanneauGestion& e = b->editeur();
        b->fenetre->Ajouterunnouveaufilm1Click();
        // Single-line editors are limited to their field's length.
        QCOMPARE(e.edGenre->maxLength(), 120);
        QCOMPARE(e.edSite->maxLength(), 240);
        QCOMPARE(e.edEditeur->maxLength(), 150);
        QCOMPARE(e.edRealisateur->maxLength(), 250);
        e.edTitre->setFocus();
        // 249 characters are inserted and three more typed; only "b" fits, bringing the title to
        // 250.
        e.edTitre->insertPlainText(QString(249, u'a'));
        QTest::keyClicks(e.edTitre, QStringLiteral("bcd"));
        QCOMPARE(e.edTitre->toPlainText(), QString(249, u'a') + u'b');
        // A line break is stored as two characters: it no longer fits either.
        e.edTitre->setPlainText(QString(249, u'a'));
        e.edTitre->moveCursor(QTextCursor::End);
        QTest::keyClick(e.edTitre, Qt::Key_Return);
        QCOMPARE(e.edTitre->toPlainText(), QString(249, u'a'));
        // A memo has no limit.
        e.edResume->setPlainText(QString(5000, u'r'));
        QCOMPARE(e.edResume->toPlainText().size(), 5000);
    }

    // A new film with only a title gets the editor's reset values, whatever was loaded before: a
    // seen film edited and left does not make the new one seen.
    void nouveauFilmParDefaut()
    {
        // A seen film with a price and five stars is shown in the editor and then cancelled, so
        // the editor last held these values.
        QVERIFY(b->Ajouter({{"Titre", "Vu"}, {"DejaVu", "Vrai"}, {"Prix", "12"}, {"Etoiles", "5 étoiles"}}));
        b->fenetre->Modifiercettefiche1Click();
        QVERIFY(b->editeur().edDejaVu->isChecked());
        b->fenetre->AnnulerGestion();

        PanneauGestion& e = b->editeur();
        b->fenetre->Ajouterunnouveaufilm1Click();
        QVERIFY(b->EditeurOuvert());
        QVERIFY(!b->fenetre->bnGestion->isVisible());
        QCOMPARE(e.bnValider->text(), QStringLiteral("Ajouter ce nouveau film"));
        // The reset values: a zero duration, today's date and an empty DVD date that shows its
        // mask's blanks.
        QCOMPARE(e.edDuree->texte(), QStringLiteral("00:00:00"));
        QCOMPARE(e.edDateSortie->texte(), Aujourdhui());
        QCOMPARE(e.edDateSortieDVD->texte(), QStringLiteral("  /  /    "));
        QCOMPARE(e.edPrix->text(), QString());
        QVERIFY(!e.edDejaVu->isChecked());
        QVERIFY(e.image().isEmpty());
        // The cinema format starts without a selection.
        QCOMPARE(e.edCinema->currentIndex(), -1);

        // A leading space is kept: the title is stored and listed exactly as typed.
        e.edTitre->setPlainText(QStringLiteral(" Le Voyage"));
        b->Valider();
        QVERIFY(!b->EditeurOuvert());
        QVERIFY(b->fenetre->bnGestion->isVisible());
        QVERIFY(b->avertissements.isEmpty());
        QVERIFY(ListeTitres().contains(QStringLiteral(" Le Voyage")));
        const Fiche f = b->Lire(QStringLiteral(" Le Voyage"));
        // The store receives the reset's defaults for the duration, release date, stars, audience
        // and country.
        QCOMPARE(f.value("Duree"), QStringLiteral("00:00:00"));
        QCOMPARE(f.value("Sortie"), Aujourdhui());
        QCOMPARE(f.value("Etoiles"), QStringLiteral("Pas d'étoile"));
        QCOMPARE(f.value("Public"), QStringLiteral("Tous publics"));
        QCOMPARE(f.value("Langue"), QStringLiteral("Inconnu"));
        QCOMPARE(f.value("DejaVu"), QStringLiteral("Faux"));
        // Fields the reset leaves empty or unselected are stored as null, not as empty text.
        for (const char* nul : {"FormatCinema", "FormatVideo", "Support", "ZoneDvd", "Standard", "Son",
                                "DateSortieDvd", "BlobPicture", "Prix", "Genre", "Acteur"}) {
            QVERIFY2(b->films().EstNul(QString::fromLatin1(nul)), nul);
        }
    }

    // Everything typed in the editor is stored, and the editor shows it back when the film is
    // changed, memo lines and the video format's carriage return included.
    void ajouterPuisRelire()
    {
        // The record is written field by field, and the expected record is read back from the
        // store, so it holds the store's own forms.
        QVERIFY(b->Ajouter(FilmComplet));
        Fiche attendu = b->Lire(QStringLiteral("Le Voyage"));
        b->fenetre->Modifiercettefiche1Click();
        PanneauGestion& e = b->editeur();
        QCOMPARE(e.bnValider->text(), QStringLiteral("Valider les modifications"));
        // The stored "\r\n" between memo lines shows as a single line break in the editor.
        QCOMPARE(e.edActeurs->toPlainText(), QStringLiteral("Léa Tardieu\nMarc Kessler"));
        // The stored "\r1.33 (4/3)" selects the video list's first entry.
        QCOMPARE(e.edFormat->currentIndex(), 0);
        QCOMPARE(e.edPays->currentText(), QStringLiteral("France"));
        // The editor's values are taken before cancelling, to be typed again below as a new film.
        const ValeursSaisie chargee = e.Saisie();
        b->fenetre->AnnulerGestion();

        // The same values typed as a new film give the same record.
        QVERIFY(b->films().Delete().estSucces());
        b->fenetre->Ajouterunnouveaufilm1Click();
        e.AfficherSaisie(chargee);
        b->Valider();
        QVERIFY2(b->avertissements.isEmpty(), qPrintable(b->avertissements.join(u'\n')));
        // Re-entering those values as a new film must give the very same record, notes and seen
        // flag included.
        QCOMPARE(b->Lire(QStringLiteral("Le Voyage")), attendu);

        // Unchanged and validated, the record stays as it was.
        b->fenetre->Modifiercettefiche1Click();
        // Confirming without changing anything must leave every field as stored.
        b->Valider();
        QCOMPARE(b->Lire(QStringLiteral("Le Voyage")), attendu);
    }

    // An empty title or one already in the catalogue (exactly) is refused by the editor, which stays
    // open with what was typed; a title differing only in letter case is a new film.
    void titreRefuse_data()
    {
        QTest::addColumn<QString>("titre");
        QTest::addColumn<bool>("refuse");
        // An empty title and the exact existing title are refused; a different case or a leading
        // space makes another film.
        QTest::newRow("vide") << "" << true;
        QTest::newRow("existant") << "Alpha" << true;
        QTest::newRow("autre casse") << "alpha" << false;
        QTest::newRow("espace devant") << " Alpha" << false;
    }

    void titreRefuse()
    {
        QFETCH(QString, titre);
        QFETCH(bool, refuse);
        // Each row starts with one film, whose genre must survive a refused attempt.
        QVERIFY(b->Ajouter({{"Titre", "Alpha"}, {"Genre", "Drame"}}));
        b->fenetre->Ajouterunnouveaufilm1Click();
        b->editeur().edTitre->setPlainText(titre);
        b->editeur().edGenre->setText(QStringLiteral("Comédie"));
        b->Valider();
        // The editor stays open only when the title is refused, and the record count grows by one
        // only when it is accepted.
        QCOMPARE(b->EditeurOuvert(), refuse);
        QCOMPARE(b->films().RecordCount(), refuse ? 1 : 2);
        if (refuse) {
            // Exactly one warning is shown, with this text.
            QCOMPARE(b->avertissements,
                     QStringList{
                         QStringLiteral("Attention, ce titre est incorrect ou existe déjà dans la base !")});
            // What was typed stays in the editor, so the user can correct it.
            QCOMPARE(b->editeur().edGenre->text(), QStringLiteral("Comédie"));
            QCOMPARE(b->Lire(QStringLiteral("Alpha")).value("Genre"), QStringLiteral("Drame"));
        } else {
            QVERIFY(b->avertissements.isEmpty());
        }
    }

    // A date or a duration that is half typed or impossible, or a price that is not one, is refused
    // before anything is written, with a warning naming the field; the editor stays open with the
    // text typed, and the catalogue is as it was, with no record left pending.
    void ecritureRefusee_data()
    {
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<QString>("editeur");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("debut");
        // Every case runs twice: once for a new film and once for a change to an existing one.
        for (bool nouveau : {true, false}) {
            const char* mode = nouveau ? "nouveau" : "modification";
            QTest::addRow("%s, sortie impossible", mode) << nouveau << "edDateSortie"
                                                         << "31/02/2005"
                                                         << "La date de sortie « 31/02/2005 »";
            // Only "12" is typed into the date; the warning quotes the editor's text with its
            // mask's blanks.
            QTest::addRow("%s, sortie à moitié", mode) << nouveau << "edDateSortie"
                                                       << "12"
                                                       << "La date de sortie « 12/  /     »";
            QTest::addRow("%s, durée impossible", mode) << nouveau << "edDuree"
                                                        << "25:61:00"
                                                        << "La durée « 25:61:00 »";
            QTest::addRow("%s, DVD à moitié", mode) << nouveau << "edDateSortieDVD"
                                                    << "01/01"
                                                    << "La date de sortie en DVD « 01/01/     »";
            QTest::addRow("%s, prix", mode) << nouveau << "edPrix"
                                            << "12.5.0"
                                            << "Le prix « 12.5.0 »";
        }
    }

    void ecritureRefusee()
    {
        QFETCH(bool, nouveau);
        QFETCH(QString, editeur);
        QFETCH(QString, texte);
        QFETCH(QString, debut);
        QVERIFY(b->Ajouter(FilmComplet));
        // A snapshot of every record, to prove afterwards that nothing changed.
        const QList<Fiche> avant = b->Catalogue();
        PanneauGestion& e = b->editeur();
        // A new film gets a title and a change gets another genre, so the only thing that can make
        // the write fail is the bad value.
        if (nouveau) {
            b->fenetre->Ajouterunnouveaufilm1Click();
            e.edTitre->setPlainText(QStringLiteral("Nouveau"));
        } else {
            b->fenetre->Modifiercettefiche1Click();
            e.edGenre->setText(QStringLiteral("Changé"));
        }
        // The editor is either a line edit itself or a composite holding a line edit named
        // "edition".
        QLineEdit* champ = e.findChild<QLineEdit*>(editeur);
        if (champ == nullptr)
            champ = e.findChild<QWidget*>(editeur)->findChild<QLineEdit*>(QStringLiteral("edition"));
        QVERIFY(champ != nullptr);
        champ->setText(texte);
        // The text as shown, mask included, is kept to check that the refusal does not change it.
        const QString affiche = champ->displayText();
        b->Valider();

        // One warning, starting with the field's own wording.
        QCOMPARE(b->avertissements.size(), 1);
        QVERIFY2(b->avertissements.constFirst().startsWith(debut),
                 qPrintable(b->avertissements.constFirst()));
        QVERIFY(b->EditeurOuvert());
        QCOMPARE(champ->displayText(), affiche);
        // No append or edit is left open on the table, and the records are exactly as before.
        QCOMPARE(b->films().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(b->Catalogue(), avant);
    }

    // A title taken by another film, given in modification: the store's warning, the editor open,
    // nothing pending.
    void modificationTitreExistant()
    {
        QVERIFY(b->Ajouter({{"Titre", "Alpha"}}));
        QVERIFY(b->Ajouter({{"Titre", "Beta"}, {"Genre", "Drame"}}));
        const QList<Fiche> avant = b->Catalogue();
        // Making "Beta" the current record makes the change apply to it.
        QVERIFY(b->films().Locate(QStringLiteral("Titre"), QStringLiteral("Beta")));
        b->fenetre->Modifiercettefiche1Click();
        b->editeur().edTitre->setPlainText(QStringLiteral("Alpha"));
        b->Valider();
        QCOMPARE(b->avertissements, QStringList{QStringLiteral(
                                        "Attention, ce titre est incorrect ou existe déjà dans la base !")});
        // The refusal comes as a warning only; no error box is shown.
        QVERIFY(b->erreurs.isEmpty());
        QVERIFY(b->EditeurOuvert());
        QCOMPARE(b->films().EtatTable(), Table::Etat::Navigation);
        QCOMPARE(b->Catalogue(), avant);
    }

    // Emptied editors clear their fields; a removed photo is removed from the record.
    void champsVides()
    {
        // The record starts with a cover read from a fixture file.
        QVERIFY(b->Ajouter(FilmComplet, LireFichier(QStringLiteral(KINOBRAL_FIXTURES "couverture.jpg"))));
        b->fenetre->Modifiercettefiche1Click();
        PanneauGestion& e = b->editeur();
        QVERIFY(!e.image().isEmpty());
        // Each optional editor is emptied in its own way, and the photo is removed through the
        // editor's menu action.
        e.edDateSortie->setTexte(QString());
        e.edDuree->clear();
        e.edDateSortieDVD->setTexte(QString());
        e.edPrix->clear();
        e.edPays->setEditText(QString());
        e.Supprimerlaphoto1->trigger();
        QVERIFY(e.image().isEmpty());
        b->Valider();
        QVERIFY(b->avertissements.isEmpty());
        QVERIFY(!b->EditeurOuvert());
        // Reading by title also makes that record the current one, which EstNul then inspects.
        b->Lire(QStringLiteral("Le Voyage"));
        for (const char* nul : {"Sortie", "Duree", "DateSortieDvd", "Prix", "BlobPicture", "Langue"})
            QVERIFY2(b->films().EstNul(QString::fromLatin1(nul)), nul);
        // A field that was not touched keeps its value.
        QCOMPARE(b->films().Texte(QStringLiteral("Genre")), QStringLiteral("Aventure"));
    }

    // A stored value in other letters selects its entry and is written back in the entry's
    // spelling; one that no entry matches leaves the list without selection and stays stored.
    void valeursHorsListe()
    {
        // The audience differs from an entry only by case; sound, country and support match no
        // entry.
        QVERIFY(b->Ajouter({{"Titre", "Ancien"},
                            {"Public", "TOUS PUBLICS"},
                            {"Son", "Dolby Atmos"},
                            {"Langue", "Angleterre"},
                            {"Support", "Blu-ray"}}));
        b->fenetre->Modifiercettefiche1Click();
        PanneauGestion& e = b->editeur();
        // The audience matches its first entry regardless of case.
        QCOMPARE(e.edPublic->currentIndex(), 0);
        // An unknown sound and missing stars leave their lists without a selection.
        QCOMPARE(e.edSon->currentIndex(), -1);
        QCOMPARE(e.edEtoiles->currentIndex(), -1);
        // The country box is editable, so a name outside its list is shown as stored.
        QCOMPARE(e.edPays->currentText(), QStringLiteral("Angleterre"));
        // Index 2 of the support list is "DVD".
        e.edSupport->setCurrentIndex(2);
        b->Valider();
        QVERIFY(b->avertissements.isEmpty());
        const Fiche f = b->Lire(QStringLiteral("Ancien"));
        // A value matched regardless of case is written back with the entry's spelling.
        QCOMPARE(f.value("Public"), QStringLiteral("Tous publics"));
        // Values that no entry matched are written back unchanged.
        QCOMPARE(f.value("Son"), QStringLiteral("Dolby Atmos"));
        QCOMPARE(f.value("Langue"), QStringLiteral("Angleterre"));
        QCOMPARE(f.value("Support"), QStringLiteral("DVD"));
        // Stars with no selection are stored as empty text.
        QCOMPARE(f.value("Etoiles"), QString());
    }

    // A changed title shows in the list at once; the changed film stays the current one.
    void titreChangeDansLaListe()
    {
        QVERIFY(b->Ajouter({{"Titre", "Alpha"}}));
        QVERIFY(b->Ajouter({{"Titre", "Beta"}}));
        // The data module is opened again after the direct appends, before the record to change is
        // located.
        QVERIFY(b->dm->OuvrirBase().estSucces());
        QVERIFY(b->films().Locate(QStringLiteral("Titre"), QStringLiteral("Alpha")));
        b->fenetre->Modifiercettefiche1Click();
        b->editeur().edTitre->setPlainText(QStringLiteral("Zeta"));
        b->Valider();
        // The list of titles shows the new title at once, and the changed film stays the current
        // one.
        QCOMPARE(ListeTitres(), (QStringList{"Beta", "Zeta"}));
        QCOMPARE(b->films().Texte(QStringLiteral("Titre")), QStringLiteral("Zeta"));
        // The list model has a single root row whose children are the film titles; the second
        // child must carry the new title.
        QAbstractItemModel* modele = b->fenetre->listeFilms->modele();
        const QModelIndex racine = modele->index(0, 0);
        QCOMPARE(modele->rowCount(racine), 2);
        QCOMPARE(modele->index(1, 0, racine).data().toString(), QStringLiteral("Zeta"));
    }

    // "Annuler" writes nothing; opening again in modification shows the stored values.
    void annuler()
    {
        QVERIFY(b->Ajouter({{"Titre", "Alpha"}, {"Genre", "Drame"}}));
        b->fenetre->Modifiercettefiche1Click();
        b->editeur().edGenre->setText(QStringLiteral("Comédie"));
        // The cancel button is pressed with the mouse, as a user would.
        QTest::mouseClick(b->editeur().bnAnnuler, Qt::LeftButton);
        QVERIFY(!b->EditeurOuvert());
        QVERIFY(b->fenetre->bnGestion->isVisible());
        QCOMPARE(b->Lire(QStringLiteral("Alpha")).value("Genre"), QStringLiteral("Drame"));
        b->fenetre->Modifiercettefiche1Click();
        // Opening the same film again shows the stored genre, not the one typed before cancelling.
        QCOMPARE(b->editeur().edGenre->text(), QStringLiteral("Drame"));
    }

    // With an empty catalogue, a modification stores the editor's content as a new film.
    void modificationCatalogueVide()
    {
        // The catalogue has no film, so the change ends up as the first record.
        b->fenetre->Modifiercettefiche1Click();
        b->editeur().edTitre->setPlainText(QStringLiteral("Premier"));
        b->Valider();
        QCOMPARE(b->films().RecordCount(), 1);
        QCOMPARE(ListeTitres(), QStringList{QStringLiteral("Premier")});
    }

    // The picture dialog; a JPEG is kept byte for byte, a bitmap becomes a JPEG, anything else is
    // refused with the picture left as it was.
    void photo_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::newRow("jpeg") << "jpeg";
        QTest::newRow("bitmap") << "bmp";
        QTest::newRow("ni l'un ni l'autre") << "texte";
        QTest::newRow("absent") << "absent";
    }

    void photo()
    {
        QFETCH(QString, sorte);
        // The fixture cover, checked to be a JPEG, is the reference for the byte-for-byte case.
        const QByteArray jpeg = LireFichier(QStringLiteral(KINOBRAL_FIXTURES "couverture.jpg"));
        QVERIFY(EstJpeg(jpeg));
        QString chemin = b->dossier.filePath(QStringLiteral("photo.jpg"));
        // The chosen file is a copy of that JPEG, a 40 x 60 bitmap filled with one colour, or a
        // text file; for "absent" no file is created at the path.
        if (sorte == QLatin1String("jpeg")) {
            QFile::copy(QStringLiteral(KINOBRAL_FIXTURES "couverture.jpg"), chemin);
        } else if (sorte == QLatin1String("bmp")) {
            chemin = b->dossier.filePath(QStringLiteral("photo.bmp"));
            QImage image(40, 60, QImage::Format_RGB32);
            image.fill(QColor(200, 30, 30));
            QVERIFY(image.save(chemin, "BMP"));
        } else if (sorte == QLatin1String("texte")) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("pas une image");
        }
        QVERIFY(b->Ajouter({{"Titre", "Alpha"}}));
        b->fenetre->Modifiercettefiche1Click();
        PanneauGestion& e = b->editeur();
        // Removing the photo is disabled while the film has no picture.
        QVERIFY(!e.Supprimerlaphoto1->isEnabled());
        // The bench's dialog returns this path when the picture dialog opens.
        b->fichierChoisi = chemin;
        e.Ajouterunephoto1->trigger();
        QCOMPARE(b->dialogues.size(), 1);
        QCOMPARE(b->dialogues.constFirst().titre, QStringLiteral("Insérer une photo"));
        // The filter is given as description and pattern pairs separated by "|".
        QCOMPARE(b->dialogues.constFirst().filtre,
                 QStringLiteral("Fichier compressé (*.jpg)|*.jpg|Fichier bitmap (*.bmp)|*.bmp"));
        b->Valider();
        // Reading by title makes the record current, so its picture can be read.
        b->Lire(QStringLiteral("Alpha"));
        const QByteArray stocke = b->films().Blob(QStringLiteral("BlobPicture"));
        if (sorte == QLatin1String("jpeg")) {
            QCOMPARE(stocke, jpeg);
        } else if (sorte == QLatin1String("bmp")) {
            // The bitmap is stored converted to JPEG; compression is lossy, so the centre pixel's
            // red only has to be within 12 of 200.
            QVERIFY(EstJpeg(stocke));
            const QImage lue = DecoderJpeg(stocke);
            QCOMPARE(lue.size(), QSize(40, 60));
            QVERIFY(qAbs(qRed(lue.pixel(20, 30)) - 200) < 12);
        } else {
            // A file that is not an image, or one that does not exist, gives one error naming its
            // native path, and no picture is stored.
            QCOMPARE(b->erreurs.size(), 1);
            QVERIFY(b->erreurs.constFirst().contains(QDir::toNativeSeparators(chemin)));
            QVERIFY(stocke.isEmpty());
        }
    }

    // Deleting asks first; only "Oui" deletes. An empty catalogue asks nothing.
    void supprimer_data()
    {
        QTest::addColumn<int>("films");
        QTest::addColumn<BoiteMessage::Reponse>("reponse");
        // Answering "Non" keeps both films, "Oui" deletes the current one, and with no film no
        // question is asked.
        QTest::newRow("Non") << 2 << BoiteMessage::Reponse::Non;
        QTest::newRow("Oui") << 2 << BoiteMessage::Reponse::Oui;
        QTest::newRow("catalogue vide") << 0 << BoiteMessage::Reponse::Oui;
    }

    void supprimer()
    {
        QFETCH(int, films);
        QFETCH(BoiteMessage::Reponse, reponse);
        if (films > 0) {
            QVERIFY(b->Ajouter({{"Titre", "Alpha"}}));
            QVERIFY(b->Ajouter({{"Titre", "Beta"}}));
            QVERIFY(b->dm->OuvrirBase().estSucces());
            // "Beta" is made current, so it is the film to delete.
            QVERIFY(b->films().Locate(QStringLiteral("Titre"), QStringLiteral("Beta")));
        }
        // The answer the bench gives to the confirmation box.
        b->reponse = reponse;
        b->fenetre->Supprimercettefiche1Click();
        if (films == 0) {
            // No question is asked and nothing is deleted when the catalogue is empty.
            QVERIFY(b->questions.isEmpty());
            QCOMPARE(b->films().RecordCount(), 0);
            return;
        }
        QCOMPARE(b->questions,
                 QStringList{QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer cette fiche ?")});
        const bool supprime = reponse == BoiteMessage::Reponse::Oui;
        // Only a "Oui" answer removes a record.
        QCOMPARE(b->films().RecordCount(), supprime ? 1 : 2);
        QCOMPARE(ListeTitres(), supprime ? QStringList{"Alpha"} : (QStringList{"Alpha", "Beta"}));
        // After the deletion, the remaining film "Alpha" becomes the current record.
        if (supprime)
            QCOMPARE(b->films().Texte(QStringLiteral("Titre")), QStringLiteral("Alpha"));
    }
};

KINOBRAL_TEST_CLASSE(TestEditeur)

#include "tst_editeur.moc"
