#pragma once

#include <QObject>
#include <QString>

class Tdm;
class QWidget;

// The management menu's "Importer une collection..." and "Exporter la collection...": the file dialogs
// with the formats, the question about titles already there, a progress window that can be cancelled,
// and the report at the end. The catalogue is reopened after an import (OuvrirBase), which refreshes
// the list, the sheet and the home page.
class CommandesCollections : public QObject
{
    Q_OBJECT

public:
    // `fenetre` is the main window: it owns the dialogs and the message boxes.
    CommandesCollections(QWidget* fenetre, Tdm& dm);

    // The progress window shows only once the work has lasted this long (tests set 0).
    static int delaiAffichageMs;

public slots:
    void ImporterCollectionClick();
    void ExporterCollectionClick();

private:
    QString DossierDepart() const;

    QWidget* m_fenetre;
    Tdm& m_dm;
    QString m_dernierFichier;
};
