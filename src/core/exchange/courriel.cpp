/*
 * Sends an HTML page by SMTP through libcurl, with the picture beside the page attached inline
 * when the page refers to it. EnvoyerCourriel checks the port, the recipients and every value
 * bound for the protocol, reads the page and rewrites each src attribute to a cid: reference, then
 * builds the message: a multipart/alternative block of an empty text part and the HTML, followed
 * by the picture part. Failures found before any connection are reported as preparation errors;
 * those of the picture and of the exchange are reported as exchange errors, with libcurl's common
 * codes turned into French messages.
 */
#include "courriel.h"

#include "system/fichiers.h"
#include "system/messagesysteme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>
#include <cerrno>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// The picture's one name: read from the page's directory, found in the page as "cid:img1.jpg", and
// sent with Content-ID <img1.jpg>; the literals of the picture part repeat it.
const QString NomImage = QStringLiteral("img1.jpg");

// The two failure kinds differ only in the code passed along with the bracketed message.
Resultat EchecPreparation(const QString& message)
{
    return Resultat::Echec(QStringLiteral("Erreur d'envoi : [") + message + u']', ErreurPreparation);
}

Resultat EchecEchange(const QString& message)
{
    return Resultat::Echec(QStringLiteral("Erreur d'envoie : [") + message + u']', ErreurEchange);
}

// curl's messages are English; the common cases get the program's French.
QString MessageCurl(CURLcode code, const char* detail, const QString& serveur, int port, bool tlsImplicite)
{
    // Codes not listed end as the server's refusal, whose text is libcurl's error buffer when it
    // holds anything, else libcurl's generic text for the code.
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
        // With TLS from the first byte, the usual cause is a server that speaks plain SMTP there.
        if (tlsImplicite)
            return QStringLiteral(
                       "La connexion chiffrée (TLS) avec le serveur « %1 » sur le port %2 a échoué : "
                       "sur ce port, le serveur doit chiffrer dès la connexion.")
                .arg(serveur)
                .arg(port);
        return QStringLiteral("La connexion chiffrée (TLS) avec le serveur « %1 » sur le port %2 a échoué.")
            .arg(serveur)
            .arg(port);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Le certificat du serveur « %1 » n'est pas reconnu : le message n'a pas été "
                              "envoyé.")
            .arg(serveur);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Le serveur « %1 » est introuvable.").arg(serveur);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Connexion impossible au serveur « %1 » sur le port %2.")
            .arg(serveur)
            .arg(port);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Le serveur « %1 » ne répond pas.").arg(serveur);
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Le nom du serveur « %1 » n'est pas valide.").arg(serveur);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("La connexion avec le serveur « %1 » a été interrompue.").arg(serveur);
    default:
        break;
    }
    const QString texte =
        detail && *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
    return QStringLiteral("Le serveur a refusé le message : %1").arg(texte.trimmed());
}

// curl_global_init must not run concurrently with other libcurl calls; call_once runs it once per
// process, whichever thread sends first.
void InitialiserCurl()
{
    static std::once_flag fait;
    std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One deleter for the three libcurl handle types, each released by its own free function, for use
// with unique_ptr.
struct LibererCurl
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// curl_slist_append returns null when it fails and leaves the list alone; returning the list given
// keeps the lines already added owned, the new line left out.
curl_slist* Ajouter(curl_slist* liste, const QByteArray& ligne)
{
    curl_slist* r = curl_slist_append(liste, ligne.constData());
    return r ? r : liste;
}

QByteArray EnTete(const char* nom, const QString& valeur)
{
    // Header values are single lines.
    QString v = valeur;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    return QByteArray(nom) + ": " + v.toUtf8();
}

} // namespace

// <img SRC="img1.jpg"> becomes <img SRC="cid:img1.jpg">. Lower-casing keeps each byte at its
// position, so an index found in minuscules cuts page at the same place.
QByteArray RemplacerSourcesParCid(const QByteArray& page)
{
    static const QByteArray source("src=\"");
    // Letter case ignored: the bytes are compared in lower case and copied as they are.
    const QByteArray minuscules = page.toLower();
    QByteArray r;
    r.reserve(page.size() + 64);
    qsizetype copie = 0;
    for (qsizetype i = minuscules.indexOf(source); i >= 0; i = minuscules.indexOf(source, copie)) {
        r += page.mid(copie, i + source.size() - copie);
        r += "cid:";
        copie = i + source.size();
    }
    r += page.mid(copie);
    return r;
}

Resultat EnvoyerCourriel(const QString& cheminPage, const ParametresCourriel& p)
{
    bool nombre = false;
    // " 587 " is trimmed to 587; "abc" fails to parse, while "0" or "70000" parse and fail the
    // range check below.
    const int port = p.port.trimmed().toInt(&nombre);
    if (!nombre)
        return EchecPreparation(QStringLiteral("« %1 » n'est pas un nombre entier valide.").arg(p.port));
    if (port < 1 || port > 65535)
        return EchecPreparation(QStringLiteral("Le port %1 n'existe pas (1 à 65535).").arg(port));

    QByteArray octetsPage;
    const Resultat lu = LireFichierBorne(cheminPage, LimiteFichierTexte, octetsPage);
    // A missing page gets the system's own text for ENOENT with the path in native separators.
    if (lu.est(Erreur::Introuvable))
        return EchecPreparation(QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2")
                                    .arg(QDir::toNativeSeparators(cheminPage), MessageSysteme(ENOENT)));
    if (!lu)
        return EchecPreparation(lu.message());
    const QByteArray page = RemplacerSourcesParCid(octetsPage);

    QStringList destinataires;
    // "a@x, ,b@y" yields two recipients; blank pieces are dropped.
    for (const QString& adresse : p.destinataires.split(u',')) {
        if (!adresse.trimmed().isEmpty())
            destinataires << adresse.trimmed();
    }
    if (destinataires.isEmpty())
        return EchecPreparation(QStringLiteral("Aucune adresse de destinataire."));
    // A line break inside a value would reach the server as a command of its own.
    const QList<std::pair<QString, QString>> valeurs = {
        {QStringLiteral("le serveur"), p.serveur},
        {QStringLiteral("l'adresse de l'expéditeur"), p.expediteur},
        {QStringLiteral("le nom d'utilisateur"), p.utilisateur},
        {QStringLiteral("l'adresse du destinataire"), p.destinataires}};
    for (const auto& [nom, valeur] : valeurs) {
        for (const QChar ch : valeur) {
            // Rejected are C0 controls, DEL and the C1 range, plus the line and paragraph
            // separators. A newline in the server name gives "Le serveur contient un caractère de
            // contrôle (U+000A)…", first letter raised.
            if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7f && ch.unicode() < 0xa0) || ch == QChar(0x2028) ||
                ch == QChar(0x2029))
                return EchecPreparation(
                    QStringLiteral("%1 contient un caractère de contrôle (U+%2), par exemple "
                                   "un retour à la ligne : il est refusé.")
                        .arg(nom.left(1).toUpper() + nom.mid(1),
                             QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper()));
        }
    }

    // The picture part, when the page shows the cover.
    QByteArray image;
    // The Latin-1 view serves only the search, which ignores case.
    const bool avecImage =
        QString::fromLatin1(page).contains(QStringLiteral("\"cid:") + NomImage + u'"', Qt::CaseInsensitive);
    if (avecImage) {
        const Resultat luImage =
            LireFichierBorne(QFileInfo(cheminPage).absoluteDir().filePath(NomImage), LimiteImage, image);
        if (!luImage)
            return EchecEchange(luImage.message());
    }

    InitialiserCurl();
    std::unique_ptr<CURL, LibererCurl> curl(curl_easy_init());
    if (!curl)
        return EchecEchange(QStringLiteral("La bibliothèque d'envoi n'a pas pu démarrer."));
    CURL* c = curl.get();

    // Host names go into the URL as they are; an IPv6 address needs its brackets.
    QString hote = p.serveur.trimmed();
    // "::1" becomes "[::1]"; a bracketed address is kept as it is.
    if (hote.contains(u':') && !hote.startsWith(u'['))
        hote = u'[' + hote + u']';
    // Port 465 speaks TLS from the first byte; any other port moves to TLS when the server offers
    // STARTTLS, and goes on in clear text with one that does not.
    const bool tlsImplicite = p.tlsImplicite || port == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(tlsImplicite ? QStringLiteral("smtps") : QStringLiteral("smtp"), hote)
                               .arg(port)
                               .toUtf8();
    const QByteArray autorites = QFile::encodeName(p.autorites);
    if (!tlsImplicite)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // Without a CA file, libcurl verifies against its default store.
    if (!autorites.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, autorites.constData());
    const QByteArray utilisateur = p.utilisateur.toUtf8();
    const QByteArray deOctets = (u'<' + p.expediteur.trimmed() + u'>').toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, deOctets.constData());
    if (!utilisateur.isEmpty())
        curl_easy_setopt(c, CURLOPT_USERNAME, utilisateur.constData());
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which a multi-threaded program
    // needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Both delays are held to at least 1; the response delay is rounded up to seconds: 1500 ms
    // gives 2 s, 0 gives 1 s.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(qMax(1, p.delaiConnexionMs)));
    // Whole seconds only in this libcurl.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>(qMax(1, (p.delaiReponseMs + 999) / 1000)));

    // Each recipient goes to RCPT in angle brackets; curl_slist_append copies each string it is
    // given.
    std::unique_ptr<curl_slist, LibererCurl> rcpt;
    QList<QByteArray> adresses;
    for (const QString& a : destinataires)
        adresses << (u'<' + a + u'>').toUtf8();
    for (const QByteArray& a : adresses)
        rcpt.reset(Ajouter(rcpt.release(), a));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // The Message-ID's domain is the host name, or "localhost" when the system gives none.
    const QString domaine =
        QSysInfo::machineHostName().isEmpty() ? QStringLiteral("localhost") : QSysInfo::machineHostName();
    std::unique_ptr<curl_slist, LibererCurl> entetes;
    // For a MIME message libcurl takes the top-level headers from CURLOPT_HTTPHEADER, for SMTP as
    // well.
    for (const QByteArray& ligne :
         {EnTete("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date)),
          EnTete("Message-ID",
                 QStringLiteral("<%1@%2>").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), domaine)),
          EnTete("From", p.expediteur.trimmed()), EnTete("To", destinataires.join(QStringLiteral(", "))),
          EnTete("Subject", SujetCourriel)})
        entetes.reset(Ajouter(entetes.release(), ligne));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes.get());

    // The top-level message is owned here; its parts belong to it and are freed with it.
    std::unique_ptr<curl_mime, LibererCurl> message(curl_mime_init(c));
    curl_mime* alternative = curl_mime_init(c);
    curl_mimepart* texte = curl_mime_addpart(alternative);
    // An empty plain-text alternative beside the HTML one.
    curl_mime_data(texte, "", 0);
    curl_mime_type(texte, "text/plain");
    curl_mime_encoder(texte, "quoted-printable");
    curl_mimepart* html = curl_mime_addpart(alternative);
    curl_mime_data(html, page.constData(), static_cast<size_t>(page.size()));
    curl_mime_type(html, "text/html");
    curl_mime_encoder(html, "quoted-printable");
    curl_mimepart* bloc = curl_mime_addpart(message.get());
    curl_mime_subparts(bloc, alternative); // the block owns the alternative from here
    curl_mime_type(bloc, "multipart/alternative");

    std::unique_ptr<curl_slist, LibererCurl> entetesImage;
    if (avecImage) {
        // The picture's headers are handed to libcurl with ownership (last argument 1), hence the
        // release from the unique_ptr.
        curl_mimepart* partie = curl_mime_addpart(message.get());
        curl_mime_data(partie, image.constData(), static_cast<size_t>(image.size()));
        curl_mime_type(partie, "image/jpeg; name=\"img1.jpg\"");
        curl_mime_encoder(partie, "base64");
        entetesImage.reset(
            Ajouter(entetesImage.release(), "Content-Disposition: inline; filename=\"img1.jpg\""));
        entetesImage.reset(Ajouter(entetesImage.release(), "Content-ID: <img1.jpg>"));
        curl_mime_headers(partie, entetesImage.release(), 1);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, message.get());

    // Zeroed first, so an empty buffer after a failure means libcurl wrote no detail.
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        // A refusal (a 550 to a recipient, say) comes back from curl as a failed send: the server's
        // answer tells it apart from a connection that broke.
        long reponse = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse);
        // A 550 from the server, say, gives the refusal with its code; below 400, including 0 when
        // no answer came, the libcurl code decides the message.
        if (reponse >= 400)
            return EchecEchange(QStringLiteral("Le serveur « %1 » a refusé le message (réponse %2).")
                                    .arg(p.serveur.trimmed())
                                    .arg(reponse));
        return EchecEchange(MessageCurl(code, detail, p.serveur.trimmed(), port, tlsImplicite));
    }
    return Resultat::Succes();
}
