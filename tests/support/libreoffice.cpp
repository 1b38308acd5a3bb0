/*
 * Runs soffice once, blocking until it ends, and works out the output's path from the input's name
 * instead of reading it from LibreOffice.
 */
#include "support/libreoffice.h"

#include "support/required_tool.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace support {

// The C locale, whose paper is US Letter, is the one that a document without a paper size of its
// own is laid out wrong under.
QString convertWithLibreOffice(const QDir& scratch, const QString& file, const QString& format,
                               const QStringList& importOptions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), scratch.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), scratch.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));
    // LC_ALL and the other LC_ variables outrank LANG, so one left from the user's session would
    // undo the C locale set above. keys() returns a list of its own, so removing entries does not
    // disturb the loop.
    for (const QString& variable : environment.keys()) {
        if (variable.startsWith(QStringLiteral("LC_")))
            environment.remove(variable);
    }
    QProcess soffice;
    soffice.setProcessEnvironment(environment);
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(
        support::requiredTool("soffice"),
        QStringList{QStringLiteral("-env:UserInstallation=")
                        + QUrl::fromLocalFile(scratch.filePath(QStringLiteral("profile"))).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore")}
            + importOptions
            + QStringList{QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), scratch.path(), file});
    // Up to three minutes (180000 ms) are allowed; past that, the QProcess destructor kills
    // soffice on return.
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0)
        qWarning("soffice: %s", soffice.readAll().constData());
    // completeBaseName() drops the last suffix only: oferta.v2.fods with pdf gives oferta.v2.pdf.
    // The format doubles as the suffix, so it has to be a plain one without a filter name.
    return scratch.filePath(QFileInfo(file).completeBaseName() + QLatin1Char('.') + format);
}

} // namespace support
