// Links through xdg-open and e-mail with an attachment through xdg-email, since a mailto link
// cannot carry a file. Both are watched to their end, so that a failure reaches the user.
#include "platform/desktop/shell.h"

#include "platform/desktop/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

#include <unistd.h>

namespace platform {

namespace {

LinkOpener& replacementOpener()
{
    static LinkOpener opener;
    return opener;
}

QUrl linkUrl(const QString& linkText)
{
    const QUrl url(linkText, QUrl::TolerantMode);
    if (!url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(linkText));
}

// Starts one of the desktop's xdg tools as a desktop launcher does: in a session of its own,
// with nothing on standard input or output, so that no terminal program it may fall back to
// takes over the terminal this program was started from; its complaints still go to this
// program's standard error. Arguments go as a list, through no shell. Never waited for.
void startDesktopTool(const QString& tool, const QStringList& arguments, const std::function<void()>& failed)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        failed();
        return;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setChildProcessModifier([] { ::setsid(); });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus exitStatus) {
                         process->deleteLater();
                         if (exitStatus != QProcess::NormalExit || exitCode != 0)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        failed();
    });
    process->start();
}

// What the user does by hand when the desktop could not open the link.
QString linkFailureMessage(const QUrl& url)
{
    if (url.scheme() == QLatin1String("mailto")) {
        const QString subject = QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
        return QString::fromUtf8("Nie można uruchomić programu pocztowego.\n\n"
                                 "Napisz wiadomość na adres %1, temat: %2.")
            .arg(url.path(QUrl::FullyDecoded), subject);
    }
    if (url.isLocalFile())
        return QString::fromUtf8("Nie można otworzyć pliku:\n%1\n\nOtwórz go ręcznie w przeglądarce internetowej.")
            .arg(url.toLocalFile());
    return QString::fromUtf8("Nie można otworzyć przeglądarki internetowej.\n\nOtwórz ręcznie adres:\n%1")
        .arg(url.toDisplayString());
}

} // namespace

void openLink(const QString& linkText)
{
    const QUrl url = linkUrl(linkText);
    if (replacementOpener()) {
        replacementOpener()(url);
        return;
    }
    // A file goes by its path, which every opener takes; anything else as an encoded URL.
    const QString argument = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    startDesktopTool(QStringLiteral("xdg-open"), {argument}, [url] { reportError(linkFailureMessage(url)); });
}

void composeMailWithAttachment(const QString& address, const QString& subject, const QString& attachment,
                               std::function<void()> failed)
{
    // --utf8: the subject is UTF-8 whatever the locale; without it xdg-email reads it in the
    // locale's encoding and cuts it at the first non-ASCII letter.
    startDesktopTool(QStringLiteral("xdg-email"),
                     {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                      attachment, address},
                     failed);
}

void setLinkOpener(LinkOpener opener)
{
    replacementOpener() = std::move(opener);
}

} // namespace platform
