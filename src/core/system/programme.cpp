/*
 * Holds the program's places in one function-local static that DefinirEmplacements fills and the
 * accessors read by reference. Until it is set, every folder is empty and installe is false. Also
 * keeps the process-wide title list and fixes the number formats.
 */
#include "programme.h"

#include <QLocale>
#include <clocale>

namespace {

DossiersProgramme& emplacements()
{
    static DossiersProgramme e;
    return e;
}

QString AvecSeparateur(QString d)
{
    if (!d.isEmpty() && !d.endsWith(u'/'))
        d += u'/';
    return d;
}

} // namespace

const QString& DossierProgramme()
{
    return emplacements().programme;
}

const QString& DossierDonnees()
{
    return emplacements().donnees;
}

const QString& DossierConfiguration()
{
    return emplacements().configuration;
}

bool ProgrammeInstalle()
{
    return emplacements().installe;
}

void DefinirEmplacements(const DossiersProgramme& e)
{
    // Trailing separators are added, but empty strings stay empty, e.g. "/opt/k" becomes
    // "/opt/k/".
    emplacements() = {AvecSeparateur(e.programme), AvecSeparateur(e.donnees), AvecSeparateur(e.configuration),
                      e.installe};
}

void DefinirDossierProgramme(const QString& dossier)
{
    DefinirEmplacements({dossier, dossier, dossier, false});
}

QStringList& ListeTitres()
{
    static QStringList titres;
    return titres;
}

void FixerFormatsProcessus()
{
    QLocale c = QLocale::c();
    // OmitGroupSeparator keeps numbers such as 1234.5 free of thousands separators when written,
    // and RejectGroupSeparator refuses them when parsed.
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(c);
    // QCoreApplication applies the user's locale to the C library on Unix; numbers stay with '.'.
    std::setlocale(LC_NUMERIC, "C");
}
