/*
 * Turns a fax document into a PDF in the working folder and hands it to the mail program. The file
 * is written before the mail is composed, so an error thrown while writing leaves no mail begun.
 */
#include "fax/fax_mail.h"

#include "fax/fax_pdf.h"
#include "fax/mailed_fax_name.h"
#include "fax/working_files.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/shell.h"
#include "settings/contact_settings.h"
#include "settings/links.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace fax {

namespace {

QString noMailProgramMessage(const QString& pdfFile)
{
    // Both values go in with one arg call, so a "%2" inside the path is not itself filled in.
    return QString::fromUtf8("Nie można uruchomić programu pocztowego.\n\n"
                             "Faks zapisano jako plik PDF:\n%1\n\n"
                             "Dołącz ten plik do wiadomości e-mail na adres %2.")
        .arg(pdfFile, QString::fromUtf8(settings::order_contact_address));
}

} // namespace

QByteArray mailFax(const QTextDocument& fax, const orders::CustomerDetails& customer, const QDateTime& orderedAt)
{
    const QDir folder(QString::fromLatin1(workingFolder));
    removeOldMailedFaxes(folder, QDateTime::currentDateTime());
    // Mailing one order twice gives the same file name; while the first PDF is there, the second
    // gets "-2" and does not overwrite it.
    const QString pdfFile = freeMailedFaxPath(folder, mailedFaxFileName(customer, orderedAt));
    const QByteArray pdf = writeFaxPdf(fax, pdfFile);
    // workingFolder is relative to the current directory, which a mail program need not share.
    const QString attachment = QFileInfo(pdfFile).absoluteFilePath();
    // Whenever the fax does not reach a mail program, the user learns where it lies to send by hand.
    platform::composeMailWithAttachment(QString::fromUtf8(settings::order_contact_address),
                                        QString::fromUtf8(links::order_subject), attachment,
                                        [attachment] { platform::reportError(noMailProgramMessage(attachment)); });
    return pdf;
}

} // namespace fax
