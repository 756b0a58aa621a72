#pragma once

#include "resultat.h"

#include <QByteArray>
#include <QString>

struct DocumentFiche;

inline const QString TitrePageWeb = QStringLiteral("Mavrel - Kinobral 2005");

// The sheet as an HTML 4.01 page with its style sheet inside. The cover, when there is one, is referred to
// as src="nomImage". Field values are escaped, so they show as typed and cannot add markup.
QString EcrirePageWeb(const DocumentFiche& document, const QString& nomImage);

// How a page that lives among others differs from the saved or mailed one.
struct PresentationPageWeb
{
    QString jeuCaracteres = QStringLiteral("windows-1252"); // as declared in the head
    QString feuilleLiee; // when set, the style sheet is this file, linked, instead of being inside
    QString avantFiche;  // markup put at the start of the body, before the sheet
};
QString EcrirePageWeb(const DocumentFiche& document, const QString& nomImage,
                      const PresentationPageWeb& presentation);

// The page's style sheet, lines ended by LF: the same for every document whose styles and margins are
// the same (MemeFeuilleDeStyle tells it without writing the sheet).
QString FeuilleDeStylePageWeb(const DocumentFiche& document);
bool MemeFeuilleDeStyle(const DocumentFiche& a, const DocumentFiche& b);

// The page's text in windows-1252, as its head declares; a character outside the code page becomes a
// numeric character reference, so nothing is lost.
QByteArray EncoderPageWeb(const QString& html);

// How the cover's file is named beside the page.
enum class ImagePage
{
    // The mail page in export/: always img1.jpg, the next number only while the name is taken by a
    // read-only file.
    Courriel,
    // A page the user saves: an existing imgN.jpg holding another picture is kept (another page
    // refers to it) and the number goes on; one holding this very cover is used again.
    Conservee
};

// Writes the page to `chemin` (replaced when it exists) and the cover's stored bytes, unchanged, beside it
// as imgN.jpg, named as `image` says; the page refers to the name used. No picture file without a cover.
// A failure leaves a French message.
Resultat EnregistrerPageWeb(const DocumentFiche& document, const QString& chemin,
                            ImagePage image = ImagePage::Courriel);
